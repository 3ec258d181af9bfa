/*
 * Turns what a player window plays into watch entries and back, and queues their writes. EntryFor
 * copies a hand-over into an entry, which ResumeHandOver later unpacks. The recorder holds the
 * current episode with the last position read and the last one queued; EpisodeStarted clears both
 * positions, and later readings are compared with them.
 */
#include "history/watch_recorder.h"

#include <cmath>

#include "search/play_source.h"

namespace history {

bool TracksPosition(const Text& platform, const player::PlayTarget& target) {
    return target.mode == player::PlayMode::HlsPage || (target.mode == player::PlayMode::Direct && platform == "mp4");
}

WatchEntry EntryFor(const player::HandOver& handOver, const player::EpisodeRow& row, std::int64_t when) {
    WatchEntry entry;
    entry.title = handOver.currentTitle;
    entry.source = handOver.source;
    entry.detailAddress = handOver.detailAddress;
    entry.platform = handOver.currentPlatform;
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
    if (const auto source = search::PlaySourceNamed(entry.platform)) {
        search::EpisodesOf(handOver.episodeTexts, *source) = entry.episodeText;
        return handOver;
    }
    // A collection-API line: its items were kept one a line.
    player::LineHandOver line{{entry.platform, {}}, platformDomains};
    // Blank lines give no item: in "a\r\n\r\nb" the ends found are 1, 3 and 6, the second equal to
    // its start, so only a and b are kept.
    std::size_t start = 0;
    while (start < entry.episodeText.size()) {
        std::size_t end = entry.episodeText.find("\r\n", start);
        if (end == Text::npos) end = entry.episodeText.size();
        if (end > start) line.line.items.push_back(entry.episodeText.substr(start, end - start));
        start = end + 2;
    }
    handOver.line = std::move(line);
    return handOver;
}

void WatchRecorder::EpisodeStarted(const player::HandOver& handOver, const player::EpisodeRow& row,
                                   bool tracksPosition) {
    current_ = EntryFor(handOver, row, NowSeconds());
    tracks_ = tracksPosition;
    // Cleared so that closing before the first reading cannot save the former episode's position
    // under the new one.
    lastRead_.reset();
    lastSaved_.reset();
    keeper_.Post([entry = *current_](RecordStore& store) { store.RecordEpisode(entry); });
}

void WatchRecorder::PositionRead(double seconds) {
    if (!Tracking() || !std::isfinite(seconds) || seconds < 0) return;
    // Kept even when the write below is skipped: after a save at 10.0, a reading of 10.6 waits
    // here for PlayerClosed.
    lastRead_ = seconds;
    // A paused video is not written again and again.
    if (lastSaved_ && std::fabs(*lastSaved_ - seconds) < 1) return;
    Save(seconds);
}

void WatchRecorder::PlayerClosed() {
    if (Tracking() && lastRead_ && lastRead_ != lastSaved_) Save(*lastRead_);
}

// Callers check Tracking() first, since current_ is dereferenced here. The queued change holds
// copies, so a later EpisodeStarted cannot alter it.
void WatchRecorder::Save(double seconds) {
    lastSaved_ = seconds;
    keeper_.Post([title = current_->title, source = current_->source, address = current_->episodeAddress,
                  seconds](RecordStore& store) { store.SavePosition(title, source, address, seconds); });
}

}  // namespace history
