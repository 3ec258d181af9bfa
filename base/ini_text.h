#pragma once
// The one writer of the INI files a user may edit (lizhou.ini, Music configuration.ini): the
// file's lines edited in place, so every line the program does not own stays as it was
// (comments, blank lines, other sections and keys), with the file's line ends and its
// byte-order mark. It reads sections and keys as base::IniFile does: a mark in front is not
// part of the first line, "[name]" and keys are trimmed and ignore ASCII case.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

class IniText final {
public:
    explicit IniText(std::string_view content);

    // key=value in [section]: the first such line replaced (the one readers take), else the
    // line added after the section's last non-blank line, else the section added at the end.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    // The lines of every [section] block in file order, as written, without line ends.
    std::vector<std::string> SectionLines(std::string_view section) const;

    // Removes every line of [section] that `owned` claims and puts `lines` where the first
    // of them was (else after the section's last non-blank line, else in a new section at
    // the end). The section's other lines stay where they are.
    void ReplaceOwnedLines(std::string_view section,
                           const std::function<bool(std::string_view)>& owned,
                           const std::vector<std::string>& lines);

    // The text to write: the mark if the file had one, every line ended as the file ends
    // them (CRLF when any line did, else LF).
    std::string Content() const;

private:
    bool byteOrderMark_ = false;
    std::string eol_ = "\n";
    std::vector<std::string> lines_;
};

// The text without ASCII blanks (space, tab, CR, LF) at both ends, as INI lines, keys and
// values are read; safe on UTF-8 and GBK.
std::string_view TrimAsciiBlanks(std::string_view text);
// "[name]" -> name (trimmed); nothing for other lines.
std::optional<std::string_view> IniSectionName(std::string_view line);
// The trimmed key of a "key=value" line that is no comment; nothing for other lines.
std::optional<std::string_view> IniKeyOf(std::string_view line);
bool SameIniName(std::string_view a, std::string_view b);

// The file's bytes; "" when it is missing or unreadable.
std::string ReadFileBytes(const std::filesystem::path& file);

// Writes through a temporary file beside it renamed over it (its folder made first), so a
// crash never leaves half a file. On failure: false, and `why` says what went wrong.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                         std::string* why = nullptr);

// Reads the file, lets `edit` change its lines, writes it back atomically.
bool EditIniFile(const std::filesystem::path& file, const std::function<void(IniText&)>& edit,
                 std::string* why = nullptr);

}  // namespace base
