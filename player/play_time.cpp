/*
 * Formats playback times for display, cutting them to whole seconds first and then choosing the
 * form with or without hours.
 */
#include "player/play_time.h"

#include <cmath>
#include <cstdio>

namespace player {
namespace {

// Past this a length is no length (a live stream's or a broken header's).
constexpr double kLongest = 1e9;

// The range is checked before the cast, because converting NaN, infinity or a value too large for
// long long is undefined.
long long WholeSeconds(double seconds) {
    return std::isfinite(seconds) && seconds > 0 && seconds < kLongest
               ? static_cast<long long>(seconds)
               : 0;
}

Text Written(long long seconds, bool withHours) {
    char text[32];
    if (withHours)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

}  // namespace

Text PlayTime(double seconds) {
    const long long whole = WholeSeconds(seconds);
    return Written(whole, whole >= 3600);
}

// Either time reaching an hour gives both the hour form: 65 and 3700 read "0:01:05 / 1:01:40".
Text PlayTimes(double position, double length) {
    const bool hours = WholeSeconds(length) >= 3600 || WholeSeconds(position) >= 3600;
    return Written(WholeSeconds(position), hours) + " / " + Written(WholeSeconds(length), hours);
}

}  // namespace player
