/*
 * Reads and rewrites one whole-number setting in an INI file, leaving the other entries in place.
 * A caller first picks a usable path, then reads or writes there. Writing loads the whole text,
 * edits it in memory as a list of lines, and swaps the result in through a temporary file. Section
 * and key names are compared trimmed and without regard to ASCII case.
 */
#include "windows/music_file.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "app/ini_file.h"

namespace windows {
namespace {

constexpr char kSection[] = "Music configuration";
constexpr char kKey[] = "configuration";

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    // first was found, so the second search cannot fail; the result is a view into the caller's
    // text.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::filesystem::path UserConfigFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "lizhou";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "lizhou";
    return std::filesystem::temp_directory_path() / "lizhou";
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    // A file that cannot be opened yields empty text, which lets the first write start from
    // nothing.
    if (in) content << in.rdbuf();
    return content.str();
}

// "[name]" -> name; nothing for other lines.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trimmed(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // For "[name]" close is 5, so 4 characters are taken; text after the bracket is ignored, and
    // "[]" gives an empty name, not nullopt.
    return Trimmed(line.substr(1, close - 1));
}

bool IsKeyLine(std::string_view line, std::string_view key) {
    line = Trimmed(line);
    const auto equals = line.find('=');
    // The whole text before "=" must match, so ";configuration=1" is not taken for the key.
    return equals != std::string_view::npos && SameName(Trimmed(line.substr(0, equals)), key);
}

std::string Joined(const std::vector<std::string>& lines, const std::string& eol) {
    std::string text;
    for (const auto& line : lines) text += line + eol;
    return text;
}

}  // namespace

std::filesystem::path UsableMusicFile(const std::filesystem::path& preferred) {
    auto folder = preferred.parent_path();
    // A bare file name has an empty parent, which access() would reject; "." tests the current
    // folder instead.
    if (folder.empty()) folder = ".";
    // A folder that does not exist fails here too and leads to the user's folder, which
    // WriteMusicSetting creates when needed.
    if (::access(folder.c_str(), W_OK) == 0) return preferred;
    return UserConfigFolder() / preferred.filename();
}

bool MusicFileExists(const std::filesystem::path& file) {
    // The error_code overload turns a failed lookup into false instead of an exception.
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

int ReadMusicSetting(const std::filesystem::path& file) {
    const auto value = app::IniFile::Load(file).Value(kSection, kKey);
    if (!value) return 0;
    std::string_view digits = *value;
    const bool negative = digits.starts_with('-');
    if (negative) digits.remove_prefix(1);
    long number = 0;
    for (char c : digits) {
        // The cap is tested before multiplying, so the largest result is 1000000009, which fits an
        // int. "-12ab" stops at "a" and gives -12.
        if (c < '0' || c > '9' || number > 100000000) break;
        number = number * 10 + (c - '0');
    }
    return static_cast<int>(negative ? -number : number);
}

std::string WithIniValue(std::string_view content, std::string_view section, std::string_view key,
                         std::string_view value) {
    // One CRLF anywhere makes CRLF the ending of every line written.
    const std::string eol = content.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    const std::string entry = std::string(key) + "=" + std::string(value);

    std::vector<std::string_view> lines;
    // A final line break adds no empty line: "a\nb" and "a\nb\n" both give two lines, and Joined
    // ends each of them with eol.
    for (std::size_t start = 0; start < content.size();) {
        const auto end = content.find('\n', start);
        const auto stop = end == std::string_view::npos ? content.size() : end;
        auto line = content.substr(start, stop - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        start = stop + 1;
    }

    std::vector<std::string> out(lines.begin(), lines.end());
    bool inSection = false;
    std::optional<std::size_t> lastOfSection;  // a missing key goes after this line
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionName(lines[i])) {
            inSection = SameName(*name, section);
            // The header itself is the fallback position, so a section without entries still
            // receives the key directly below it.
            if (inSection && !lastOfSection) lastOfSection = i;
        } else if (inSection && IsKeyLine(lines[i], key)) {
            // The first occurrence is the one readers take.
            out[i] = entry;
            return Joined(out, eol);
        } else if (inSection && !Trimmed(lines[i]).empty()) {
            // Blank lines do not move the position. With "[A]", "x=1", "", "[B]", a new key for A
            // goes in at index 2, ahead of the blank line.
            lastOfSection = i;
        }
    }
    if (lastOfSection) {
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(*lastOfSection) + 1, entry);
    } else {
        out.push_back("[" + std::string(section) + "]");
        out.push_back(entry);
    }
    return Joined(out, eol);
}

bool WriteMusicSetting(const std::filesystem::path& file, int value) {
    std::error_code error;
    // The error is not checked here: if the folder is still missing, opening the temporary file
    // fails and the flush test reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    const std::string content = WithIniValue(ReadAll(file), kSection, kKey, std::to_string(value));
    auto temporary = file;
    // The process id keeps two running copies from sharing a temporary file; staying in the same
    // folder lets rename replace the target in one step.
    temporary += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        // Flushing brings out buffered write errors before the old file is replaced. The enclosing
        // block then closes the stream ahead of the rename.
        if (!out.flush()) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (!error) return true;
    std::filesystem::remove(temporary, error);
    return false;
}

}  // namespace windows
