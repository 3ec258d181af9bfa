#include "player/play_preferences.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <string>

#include "base/ini_file.h"
#include "base/ini_text.h"

namespace player {
namespace {

constexpr std::array kSpeeds = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0};

template <typename Number>
bool ReadNumber(const std::optional<std::string>& value, Number& out) {
    if (!value) return false;
    Number read{};
    const char* end = value->data() + value->size();
    const auto [rest, error] = std::from_chars(value->data(), end, read);
    if (error != std::errc() || rest != end) return false;
    out = read;
    return true;
}

}  // namespace

PlayPreferences LoadPlayPreferences(const std::filesystem::path& iniFile) {
    const base::IniFile ini = base::IniFile::Load(iniFile);
    PlayPreferences preferences;
    int volume = preferences.volume;
    if (ReadNumber(ini.Value("player", "Volume"), volume))
        preferences.volume = std::clamp(volume, 0, 100);
    double speed = preferences.speed;
    if (ReadNumber(ini.Value("player", "Speed"), speed) && speed == speed)
        preferences.speed = std::clamp(speed, kMinSpeed, kMaxSpeed);
    int autoNext = 1;
    if (ReadNumber(ini.Value("player", "AutoNext"), autoNext)) preferences.autoNext = autoNext != 0;
    return preferences;
}

bool SavePlayPreferences(const std::filesystem::path& iniFile, const PlayPreferences& preferences) {
    char speed[16];
    std::snprintf(speed, sizeof speed, "%g", preferences.speed);
    return base::EditIniFile(iniFile, [&](base::IniText& text) {
        text.Set("player", "Volume", std::to_string(preferences.volume));
        text.Set("player", "Speed", speed);
        text.Set("player", "AutoNext", preferences.autoNext ? "1" : "0");
    });
}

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
