#pragma once
// The native player's time texts: "MM:SS", or "H:MM:SS" from an hour on.
#include "extract/text.h"

namespace player {

// Whole seconds, rounded down; a negative, unknown or absurd time reads as 0.
Text PlayTime(double seconds);
// "position / length"; both are written alike (H:MM:SS when the length passes an hour).
Text PlayTimes(double position, double length);

}  // namespace player
