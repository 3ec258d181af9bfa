#include "history/watch_recorder.h"

#include <cmath>

#include "search/play_lines.h"
#include "search/play_source.h"

namespace history {
namespace {

// A position is saved once the video moved this far from the one saved last.
constexpr double kSaveStepSeconds = 3;

}  // namespace

WatchEntry EntryFor(const player::HandOver& handOver, const player::EpisodeRow& row,
                    std::int64_t when) {
    WatchEntry entry;
    entry.title = handOver.currentTitle;
    entry.source = handOver.source;
    entry.detailAddress = handOver.detailAddress;
    entry.platform = handOver.currentPlatform;
    entry.playLine = handOver.line.has_value();
    entry.episodeLabel = row.label;
    entry.episodeAddress = row.address;
    entry.episodeText = handOver.CurrentEpisodes().value_or(Text());
    entry.watchedAt = when;
    return entry;
}

player::HandOver ResumeHandOver(const WatchEntry& entry, const std::vector<Text>& platformDomains) {
    player::HandOver handOver;
    handOver.currentPlatform = entry.platform;
    handOver.currentTitle = entry.title;
    handOver.source = entry.source;
    handOver.detailAddress = entry.detailAddress;
    // An entry kept before the whole list was (version 1) resumes with its one episode.
    const Text text = entry.episodeText.empty()
                          ? entry.episodeLabel + "$" + entry.episodeAddress + "\r\n"
                          : entry.episodeText;
    if (!entry.playLine) {
        if (const auto source = search::PlaySourceNamed(entry.platform))
            search::EpisodesOf(handOver.episodeTexts, *source) = text;
        return handOver;
    }
    // A collection-API line: its items were kept one a line.
    handOver.line =
        player::LineHandOver{{entry.platform, search::ReadEpisodeList(text)}, platformDomains};
    return handOver;
}

void WatchRecorder::EpisodeStarted(const player::HandOver& handOver, const player::EpisodeRow& row,
                                   bool tracksPosition, Start start) {
    current_ = EntryFor(handOver, row, NowSeconds());
    tracks_ = tracksPosition;
    lastRead_.reset();
    lastSaved_.reset();
    length_.reset();
    unrecorded_ = start == Start::Resumed && tracksPosition;
    if (!unrecorded_)
        keeper_.Post([entry = *current_](RecordStore& store) { store.RecordEpisode(entry); });
}

void WatchRecorder::PositionRead(double seconds, std::optional<double> length) {
    if (!Tracking() || !std::isfinite(seconds) || seconds < 0) return;
    lastRead_ = seconds;
    if (length && std::isfinite(*length) && *length > 0) length_ = length;
    if (unrecorded_) {
        // The resumed episode plays: now it is the newest entry, at this position.
        if (seconds <= 0) return;
        unrecorded_ = false;
        WatchEntry entry = *current_;
        entry.watchedAt = NowSeconds();
        entry.position = seconds;
        entry.length = length_;
        lastSaved_ = seconds;
        keeper_.Post([entry](RecordStore& store) { store.RecordEpisode(entry); });
        return;
    }
    // A paused video is not written again and again, a playing one every few seconds.
    if (lastSaved_ && std::fabs(*lastSaved_ - seconds) < kSaveStepSeconds) return;
    Save(seconds);
}

void WatchRecorder::PlayerClosed() {
    if (Tracking() && !unrecorded_ && lastRead_ && lastRead_ != lastSaved_) Save(*lastRead_);
}

void WatchRecorder::Save(double seconds) {
    lastSaved_ = seconds;
    keeper_.Post([title = current_->title, source = current_->source,
                  address = current_->episodeAddress, seconds,
                  length = length_](RecordStore& store) {
        store.SavePosition(title, source, address, seconds, length);
    });
}

}  // namespace history
