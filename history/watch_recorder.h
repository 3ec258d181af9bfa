#pragma once
// WatchRecorder: what one player tells the watch history, the same for every kind of
// player (the engine's pages, a native one). The player calls, on its own thread:
//   EpisodeStarted  when an episode starts: recorded at once and moved to the top; when
//                   it resumes an entry (Start::Resumed) and tracks the position, only
//                   once it reports a position, so a resume that never played leaves the
//                   history as it was;
//   PositionRead    with the position it plays at (and the episode's length, when known),
//                   as often as it likes: it is saved once it moved 3 s or more;
//   PlayerClosed    when it closes: the last position read is saved.
// Everything goes through the keeper's queue; nothing waits for the disk.
#include <optional>

#include "history/record_keeper.h"
#include "player/hand_over.h"
#include "player/platform_rules.h"

namespace history {

// The watch entry of an episode opened from a hand-over.
WatchEntry EntryFor(const player::HandOver& handOver, const player::EpisodeRow& row,
                    std::int64_t when);

// The hand-over that opens the player again on an entry's platform or line with its whole list.
player::HandOver ResumeHandOver(const WatchEntry& entry,
                                const std::vector<Text>& platformDomains = {});

class WatchRecorder final {
public:
    explicit WatchRecorder(RecordKeeper& keeper) : keeper_(keeper) {}

    enum class Start { New, Resumed };
    void EpisodeStarted(const player::HandOver& handOver, const player::EpisodeRow& row,
                        bool tracksPosition, Start start = Start::New);
    // The position in seconds (length: the episode's, when known); ignored unless the
    // episode tracks it.
    void PositionRead(double seconds, std::optional<double> length = std::nullopt);
    void PlayerClosed();
    bool Tracking() const { return current_.has_value() && tracks_; }

private:
    void Save(double seconds);

    RecordKeeper& keeper_;
    std::optional<WatchEntry> current_;
    bool tracks_ = false;
    bool unrecorded_ = false;  // a resume that has not played yet
    std::optional<double> lastRead_;
    std::optional<double> lastSaved_;
    std::optional<double> length_;
};

}  // namespace history
