#pragma once
// "Music configuration.ini": whether the music plays at start. A plain INI file
// ("[Music configuration]", "configuration=1") that any INI reader reads and writes.
#include <filesystem>
#include <string>
#include <string_view>

namespace windows {

// The file as the settings name it when its folder (the program's) takes files; else the
// same name in the user's configuration folder ($XDG_CONFIG_HOME or ~/.config, "lizhou").
std::filesystem::path UsableMusicFile(const std::filesystem::path& preferred);

bool MusicFileExists(const std::filesystem::path& file);

// The key "configuration" of the section "Music configuration" as a whole number (leading
// digits, as Windows reads INI numbers); a missing file or key, or no digits, reads as 0.
int ReadMusicSetting(const std::filesystem::path& file);

// Writes the value, keeping everything else the file holds. Atomic: a temporary file
// beside it is renamed over it, so a crash never leaves half a file. False on failure.
bool WriteMusicSetting(const std::filesystem::path& file, int value);

// content with key=value in [section]: the first such line replaced, or the line added at
// the end of the section, or the section added at the end. Keeps the file's line ends.
std::string WithIniValue(std::string_view content, std::string_view section,
                         std::string_view key, std::string_view value);

}  // namespace windows
