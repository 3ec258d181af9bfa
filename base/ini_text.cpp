#include "base/ini_text.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace base {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string_view TrimAsciiBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Folds only A to Z; other bytes, such as those of a UTF-8 name, must match exactly.
bool SameIniName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::optional<std::string_view> IniSectionName(std::string_view line) {
    line = TrimAsciiBlanks(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimAsciiBlanks(line.substr(1, close - 1));
}

std::optional<std::string_view> IniKeyOf(std::string_view line) {
    line = TrimAsciiBlanks(line);
    if (line.empty() || line[0] == ';' || line[0] == '#' || line[0] == '[') return std::nullopt;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const auto key = TrimAsciiBlanks(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return key;
}

IniText::IniText(std::string_view content) {
    // The reader skips the mark: the first line is a heading like any other.
    if (content.starts_with(kByteOrderMark)) {
        byteOrderMark_ = true;
        content.remove_prefix(kByteOrderMark.size());
    }
    // One CRLF anywhere settles the line end for the whole text, so a file with mixed ends comes
    // out uniformly CRLF.
    if (content.find("\r\n") != std::string_view::npos) eol_ = "\r\n";
    // A final line end adds no empty line: "a\nb\n" and "a\nb" both give two lines.
    for (std::size_t start = 0; start < content.size();) {
        const auto end = content.find('\n', start);
        const auto stop = end == std::string_view::npos ? content.size() : end;
        auto line = content.substr(start, stop - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines_.emplace_back(line);
        start = stop + 1;
    }
}

void IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string entry = std::string(key) + "=" + std::string(value);
    bool inSection = false;
    for (auto& line : lines_) {
        if (const auto name = IniSectionName(line)) {
            inSection = SameIniName(*name, section);
        } else if (inSection) {
            if (const auto lineKey = IniKeyOf(line); lineKey && SameIniName(*lineKey, key)) {
                line = entry;
                return;
            }
        }
    }
    // No line matched. A predicate that claims nothing turns the replacement into a pure
    // insertion.
    ReplaceOwnedLines(section, [](std::string_view) { return false; }, {entry});
}

std::vector<std::string> IniText::SectionLines(std::string_view section) const {
    std::vector<std::string> lines;
    bool inSection = false;
    for (const auto& line : lines_) {
        if (const auto name = IniSectionName(line))
            inSection = SameIniName(*name, section);
        else if (inSection)
            lines.push_back(line);
    }
    return lines;
}

void IniText::ReplaceOwnedLines(std::string_view section,
                                const std::function<bool(std::string_view)>& owned,
                                const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    std::optional<std::size_t> firstOwned;     // in out
    std::optional<std::size_t> lastOfSection;  // in out: a new line goes after it
    bool inSection = false;
    for (auto& line : lines_) {
        if (const auto name = IniSectionName(line)) {
            inSection = SameIniName(*name, section);
            out.push_back(std::move(line));
            if (inSection) lastOfSection = out.size() - 1;
            continue;
        }
        if (inSection && owned(line)) {
            if (!firstOwned) firstOwned = out.size();
            continue;
        }
        out.push_back(std::move(line));
        if (inSection && !TrimAsciiBlanks(out.back()).empty()) lastOfSection = out.size() - 1;
    }
    std::size_t at = out.size();
    if (firstOwned) {
        at = *firstOwned;
    } else if (lastOfSection) {
        at = *lastOfSection + 1;
    } else if (!lines.empty()) {
        out.push_back("[" + std::string(section) + "]");
        at = out.size();
    }
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), lines.begin(), lines.end());
    lines_ = std::move(out);
}

std::string IniText::Content() const {
    std::string text(byteOrderMark_ ? kByteOrderMark : std::string_view{});
    for (const auto& line : lines_) text += line + eol_;
    return text;
}

std::string ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    if (in) content << in.rdbuf();
    return content.str();
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                         std::string* why) {
    auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    std::error_code error;
    // A file the user made read-only stays as it is, even where the folder would let a
    // rename replace it (or the user is root).
    const auto status = std::filesystem::status(file, error);
    if (std::filesystem::exists(status) &&
        ((status.permissions() & std::filesystem::perms::owner_write) ==
             std::filesystem::perms::none ||
         ::access(file.c_str(), W_OK) != 0))
        return fail(file.string() + " is read-only");
    // A first start: the settings folder (~/.config/lizhou) is not there yet.
    if (file.has_parent_path() && !std::filesystem::create_directories(file.parent_path(), error) &&
        error)
        return fail("cannot make the folder " + file.parent_path().string() + ": " +
                    error.message());
    auto temporary = file;
    temporary += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return fail("cannot create " + temporary.string() + ": " + std::strerror(errno));
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temporary, error);
            return fail("cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (!error) return true;
    const std::string reason = "cannot replace " + file.string() + ": " + error.message();
    std::filesystem::remove(temporary, error);
    return fail(reason);
}

bool EditIniFile(const std::filesystem::path& file, const std::function<void(IniText&)>& edit,
                 std::string* why) {
    IniText text(ReadFileBytes(file));
    edit(text);
    return WriteFileAtomically(file, text.Content(), why);
}

}  // namespace base
