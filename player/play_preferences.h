#pragma once
// What the native player keeps across episodes and runs, in lizhou.ini's [player]:
// Volume (0 .. 100), Speed (0.5 .. 3) and AutoNext (1: the next episode starts by itself
// at the end; 0: it does not).
#include <filesystem>

namespace player {

inline constexpr double kMinSpeed = 0.5, kMaxSpeed = 3.0;

struct PlayPreferences {
    int volume = 100;
    double speed = 1.0;
    bool autoNext = true;
    bool operator==(const PlayPreferences&) const = default;
};

// Missing or unreadable values give the built-in ones; values out of range are clamped.
PlayPreferences LoadPlayPreferences(const std::filesystem::path& iniFile);
// Writes the three keys, keeping every other line of the file.
bool SavePlayPreferences(const std::filesystem::path& iniFile, const PlayPreferences& preferences);

// The speed steps of "[" and "]": 0.5, 0.75, 1, 1.25, 1.5, 2, 2.5, 3.
double SlowerSpeed(double speed);
double FasterSpeed(double speed);

}  // namespace player
