/*
 * Reads and writes the single number that holds the music setting, leaving INI parsing and saving
 * to the base helpers.
 */
#include "side_windows/music_file.h"

#include <string>

#include "base/ini_file.h"
#include "base/ini_text.h"

namespace side_windows {
namespace {

constexpr char kSection[] = "Music configuration";
constexpr char kKey[] = "configuration";

}  // namespace

bool MusicFileExists(const std::filesystem::path& file) {
    // With an error code the test returns false on failure instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

int ReadMusicSetting(const std::filesystem::path& file) {
    const auto value = base::IniFile::Load(file).Value(kSection, kKey);
    if (!value) return 0;
    std::string_view digits = *value;
    const bool negative = digits.starts_with('-');
    if (negative) digits.remove_prefix(1);
    long number = 0;
    for (char c : digits) {
        // Stops at the first non-digit, so "12ab" gives 12. The limit is tested before
        // multiplying, so the number never exceeds 1000000009, which fits an int.
        if (c < '0' || c > '9' || number > 100000000) break;
        number = number * 10 + (c - '0');
    }
    return static_cast<int>(negative ? -number : number);
}

bool WriteMusicSetting(const std::filesystem::path& file, int value) {
    return base::EditIniFile(
        file, [value](base::IniText& text) { text.Set(kSection, kKey, std::to_string(value)); });
}

}  // namespace side_windows
