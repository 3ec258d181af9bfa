#pragma once
// What the native player keeps across episodes and runs: lizhou.ini's [player] Volume,
// Speed and AutoNext (base::PlayPreferences, read with the other settings).
#include <filesystem>

#include "base/settings.h"

namespace player {

using base::PlayPreferences;

// From the file as the settings read it: missing or unreadable values give the built-in
// ones, values out of range are clamped.
PlayPreferences LoadPlayPreferences(const std::filesystem::path& iniFile);
// Writes the three keys, keeping every other line of the file.
bool SavePlayPreferences(const std::filesystem::path& iniFile, const PlayPreferences& preferences);

// The speed steps of "[" and "]": 0.5, 0.75, 1, 1.25, 1.5, 2, 2.5, 3.
double SlowerSpeed(double speed);
double FasterSpeed(double speed);

}  // namespace player
