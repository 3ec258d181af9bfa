#pragma once
// "Music configuration.ini": whether the music plays at start. A plain INI file
// ("[Music configuration]", "configuration=1") that any INI reader reads and writes. It
// lies in the settings folder (base::SettingsFolder), beside lizhou.ini.
#include <filesystem>

namespace side_windows {

bool MusicFileExists(const std::filesystem::path& file);

// The key "configuration" of the section "Music configuration" as a whole number (leading
// digits, as Windows reads INI numbers); a missing file or key, or no digits, reads as 0.
int ReadMusicSetting(const std::filesystem::path& file);

// Writes the value through base::EditIniFile, keeping everything else the file holds. False
// on failure.
bool WriteMusicSetting(const std::filesystem::path& file, int value);

}  // namespace side_windows
