/*
 * Parses INI text into two stores filled by one loop: a map for single values and a list in file
 * order for whole sections. Section and key names are lowered on storing and on lookup, so their
 * case does not matter.
 */
#include "base/ini_file.h"

#include <fstream>
#include <sstream>

#include "base/ini_text.h"

namespace base {
namespace {

// Changes ASCII letters only, so the bytes of UTF-8 characters stay intact.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace

// A file that cannot be opened gives an empty IniFile, not an error.
IniFile IniFile::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream content;
    content << in.rdbuf();
    return Parse(content.str());
}

IniFile IniFile::Parse(std::string_view content) {
    // Editors on Windows like to put a byte order mark in front.
    if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    IniFile ini;
    std::string section;
    while (!content.empty()) {
        const auto end = content.find('\n');
        const auto line = TrimAsciiBlanks(content.substr(0, end));
        content = end == std::string_view::npos ? std::string_view{} : content.substr(end + 1);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            // Without a closing bracket the previous section stays in force.
            const auto close = line.find(']');
            if (close != std::string_view::npos)
                section = Lower(TrimAsciiBlanks(line.substr(1, close - 1)));
            continue;
        }
        // The first equals sign splits, so "a=b=c" gives key a and value "b=c".
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const auto key = TrimAsciiBlanks(line.substr(0, equals));
        if (key.empty()) continue;
        std::string value(TrimAsciiBlanks(line.substr(equals + 1)));
        // The first of duplicate keys wins here: after "a=1" and "A=2", Value gives 1, while
        // Entries returns both.
        ini.values_.try_emplace({section, Lower(key)}, value);
        ini.lines_.push_back({section, {std::string(key), std::move(value)}});
    }
    return ini;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    const auto found = values_.find({Lower(section), Lower(key)});
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::vector<IniFile::Entry> IniFile::Entries(std::string_view section) const {
    const auto wanted = Lower(section);
    std::vector<Entry> entries;
    for (const auto& [lineSection, entry] : lines_)
        if (lineSection == wanted) entries.push_back(entry);
    return entries;
}

}  // namespace base
