#pragma once
// WatchRecorder: what one player window tells the watch history. An episode that starts
// is recorded at once; while it plays on the program's own page (the HLS page, a direct
// .mp4) the position the page reports is saved whenever it moved, and the last one read
// once more when the player closes. Everything goes through the keeper's queue.
#include <optional>

#include "history/record_keeper.h"
#include "player/hand_over.h"
#include "player/platform_rules.h"

namespace history {

// Only a page of the program's own can tell how far it played: the HLS page, and the
// engine's own page for a direct .mp4 (other direct targets are sites' pages).
bool TracksPosition(const Text& platform, const player::PlayTarget& target);

// The watch entry of an episode opened from a hand-over.
WatchEntry EntryFor(const player::HandOver& handOver, const player::EpisodeRow& row, std::int64_t when);

// The hand-over that opens the player again on an entry's platform with its whole list.
player::HandOver ResumeHandOver(const WatchEntry& entry, const std::vector<Text>& platformDomains = {});

class WatchRecorder final {
public:
    explicit WatchRecorder(RecordKeeper& keeper) : keeper_(keeper) {}

    void EpisodeStarted(const player::HandOver& handOver, const player::EpisodeRow& row, bool tracksPosition);
    // The page's position in seconds; ignored unless the episode tracks it.
    void PositionRead(double seconds);
    void PlayerClosed();
    bool Tracking() const { return current_.has_value() && tracks_; }

private:
    void Save(double seconds);

    RecordKeeper& keeper_;
    std::optional<WatchEntry> current_;
    bool tracks_ = false;
    std::optional<double> lastRead_;
    std::optional<double> lastSaved_;
};

}  // namespace history
