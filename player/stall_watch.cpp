/*
 * Keeps the time of the start and of the last sign of progress, which the player's events move on
 * and Check compares with the limit.
 */
#include "player/stall_watch.h"

namespace player {

void StallWatch::Started(std::int64_t now) {
    *this = StallWatch();
    running_ = true;
    startedAt_ = progressAt_ = now;
}

void StallWatch::Picture(std::int64_t now) {
    picture_ = true;
    progressAt_ = now;
}

void StallWatch::Progress(std::int64_t now) { progressAt_ = now; }

void StallWatch::Buffering(int percent, std::int64_t now) {
    // Only a rising percentage counts as progress: 40, 40, 41 restarts the wait at the first and
    // the third.
    if (!buffering_ || percent > percent_) progressAt_ = now;
    buffering_ = true;
    percent_ = percent;
}

void StallWatch::BufferingEnded(std::int64_t now) {
    buffering_ = false;
    progressAt_ = now;
}

std::optional<PlayFailure> StallWatch::Check(std::int64_t now) {
    if (!running_) return std::nullopt;
    std::optional<PlayFailure> failure;
    if (!picture_ && now - startedAt_ >= kStallLimitMs)
        failure = PlayFailure{FailureKind::NoPicture, 0, {}};
    else if (picture_ && buffering_ && now - progressAt_ >= kStallLimitMs)
        failure = PlayFailure{FailureKind::Stalled, 0, {}};
    // Ends the watch, so the failure is told once until Started is called again.
    if (failure) running_ = false;
    return failure;
}

}  // namespace player
