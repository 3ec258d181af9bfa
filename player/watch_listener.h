#pragma once
// WatchListener: what a player window tells whoever follows what it plays. The shell gives
// the player the watch history's listener; the player itself knows nothing of the history.
// One listener per window, called on the window's thread; none of its calls waits for the
// disk.
#include <functional>
#include <memory>
#include <optional>

#include "player/hand_over.h"
#include "player/platform_rules.h"

namespace player {

class WatchListener {
public:
    virtual ~WatchListener() = default;

    enum class Start { New, Resumed };
    // An episode starts; tracksPosition: its position will be told as it plays.
    virtual void EpisodeStarted(const HandOver& handOver, const EpisodeRow& row,
                                bool tracksPosition, Start start) = 0;
    // The position in seconds (length: the episode's, when known).
    virtual void PositionRead(double seconds, std::optional<double> length) = 0;
    virtual void PlayerClosed() = 0;

    // Seconds into every episode of a title and source: the intro ends, the outro starts.
    struct SkipMarks {
        std::optional<double> introEnd;
        std::optional<double> outroStart;
    };
    // The marks kept for the title; reply may be called on another thread.
    virtual void ReadSkipMarks(const Text& title, const Text& source,
                               std::function<void(SkipMarks)> reply) = 0;
    virtual void SaveSkipMark(const Text& title, const Text& source, bool intro,
                              double seconds) = 0;
};

// Makes the listener of each player window opened.
using WatchListeners = std::function<std::unique_ptr<WatchListener>()>;

}  // namespace player
