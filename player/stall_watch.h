#pragma once
// Watches a native playback for the two ways it can hang without failing: no picture
// 20 s after the start, and buffering that moves neither the position nor the buffer for
// 20 s. Times are milliseconds of any steady clock.
#include <cstdint>
#include <optional>

#include "player/play_failure.h"

namespace player {

inline constexpr std::int64_t kStallLimitMs = 20000;

class StallWatch final {
public:
    void Started(std::int64_t now);
    void Picture(std::int64_t now);
    // The position moved on.
    void Progress(std::int64_t now);
    // Playback waits for the network, with the buffer this full (0 .. 100).
    void Buffering(int percent, std::int64_t now);
    void BufferingEnded(std::int64_t now);
    void Stopped() { running_ = false; }

    bool IsBuffering() const { return running_ && buffering_; }
    int BufferPercent() const { return percent_; }
    // The failure to tell now, once; nullopt while all is well.
    std::optional<PlayFailure> Check(std::int64_t now);

private:
    bool running_ = false;
    bool picture_ = false;
    bool buffering_ = false;
    int percent_ = 0;
    std::int64_t startedAt_ = 0;
    std::int64_t progressAt_ = 0;
};

}  // namespace player
