/*
 * Loads and saves the player's volume, speed and auto-next setting, and steps the speed through a
 * fixed table.
 */
#include "player/play_preferences.h"

#include <array>
#include <string>

#include "base/ini_text.h"

namespace player {
namespace {

// Must stay in ascending order: both searches take the first step they meet beyond the current
// speed.
constexpr std::array kSpeeds = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0};

}  // namespace

PlayPreferences LoadPlayPreferences(const std::filesystem::path& iniFile) {
    return base::Settings::Load(iniFile).play;
}

bool SavePlayPreferences(const std::filesystem::path& iniFile, const PlayPreferences& preferences) {
    return base::EditIniFile(iniFile, [&](base::IniText& text) {
        text.Set("player", "Volume", std::to_string(preferences.volume));
        text.Set("player", "Speed", base::SpeedText(preferences.speed));
        text.Set("player", "AutoNext", preferences.autoNext ? "1" : "0");
    });
}

// The small margin keeps a speed a rounding error above a step from landing on that same step.
// From 1.1 this gives 1.0 and FasterSpeed 1.25; at either end of the table the speed stays.
double SlowerSpeed(double speed) {
    for (auto step = kSpeeds.rbegin(); step != kSpeeds.rend(); ++step)
        if (*step < speed - 1e-9) return *step;
    return kSpeeds.front();
}

double FasterSpeed(double speed) {
    for (double step : kSpeeds)
        if (step > speed + 1e-9) return step;
    return kSpeeds.back();
}

}  // namespace player
