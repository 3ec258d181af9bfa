// Plain text: "NAME=ADDRESS" lines (under [apisites], or before any heading), "NAME,ADDRESS"
// lines, a bare address per line (named after its host), and collection-API addresses picked
// out of any other text (a Markdown table, a forum post) with the name written beside them.
// Under an explicit [apisites] heading every line must be NAME=ADDRESS; elsewhere a line
// that holds no source is passed over, as prose is.
#include <algorithm>

#include "base/ini_text.h"
#include "extract/gbk_literal.h"
#include "sources/import_address.h"
#include "sources/import_readers.h"

namespace sources {
namespace {

bool HasScheme(std::string_view text) { return text.find("://") != std::string_view::npos; }

// Bytes that end an address written in running text.
bool EndsAddress(char c) {
    // Addresses in shared lists are ASCII; a byte past it starts the text after them ("。").
    return static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x80 ||
           std::string_view("|()[]<>\"'`").find(c) != std::string_view::npos;
}

// The name written before an address (a table's cell, "名称：", a link's text), else after it.
std::string NameBeside(std::string_view before, std::string_view after) {
    constexpr std::string_view kMarks = " \t|[]()*:=,-`<>";
    auto cleaned = [&kMarks](std::string_view text, bool last) {
        // The cell nearest the address.
        while (!text.empty() &&
               kMarks.find(last ? text.back() : text.front()) != std::string_view::npos)
            last ? text.remove_suffix(1) : text.remove_prefix(1);
        for (const std::string_view mark : {"\xEF\xBC\x9A", "\xEF\xBC\x8C"})  // ：，
            while (last ? text.ends_with(mark) : text.starts_with(mark))
                last ? text.remove_suffix(mark.size()) : text.remove_prefix(mark.size());
        const auto cut = last ? text.find_last_of("|(") : text.find_first_of("|)");
        if (cut != std::string_view::npos) {
            text = last ? text.substr(cut + 1) : text.substr(0, cut);
        } else {
            // Running text, not a table's cell: the word nearest the address.
            const auto blank = last ? text.find_last_of(" \t") : text.find_first_of(" \t");
            if (blank != std::string_view::npos)
                text = last ? text.substr(blank + 1) : text.substr(0, blank);
        }
        return std::string(base::TrimAsciiBlanks(text));
    };
    auto name = cleaned(before, true);
    if (name.empty() || HasScheme(name)) name = cleaned(after, false);
    std::erase_if(name, [](char c) { return c == '*' || c == '[' || c == ']' || c == '`'; });
    return HasScheme(name) ? std::string() : std::string(base::TrimAsciiBlanks(name));
}

// "[name]" (a comment may follow); not "[name](https://…)", a Markdown link.
std::optional<std::string_view> HeadingOf(std::string_view line) {
    const auto section = base::IniSectionName(line);
    if (!section) return std::nullopt;
    const auto after = base::TrimAsciiBlanks(line.substr(line.find(']') + 1));
    if (!after.empty() && after.front() != ';' && after.front() != '#') return std::nullopt;
    return section;
}

// Every collection-API address in the line, with the name beside it.
bool PickAddresses(ImportRead& read, const Text& where, std::string_view line) {
    bool found = false;
    for (std::size_t at = 0; (at = line.find("http", at)) != std::string_view::npos;) {
        const auto rest = extract::AsciiLower(line.substr(at, 8));
        if (!rest.starts_with("http://") && !rest.starts_with("https://")) {
            at += 4;
            continue;
        }
        auto end = at;
        while (end < line.size() && !EndsAddress(line[end])) ++end;
        auto address = line.substr(at, end - at);
        while (!address.empty() &&
               std::string_view(".,;:").find(address.back()) != std::string_view::npos)
            address.remove_suffix(1);
        if (LooksLikeCollectionApi(address)) {
            auto name = NameBeside(line.substr(0, at), line.substr(end));
            if (name.empty()) name = HostOf(address);
            AddImportEntry(read, where, name, address, true);
            found = true;
        }
        at = end;
    }
    return found;
}

// "NAME<sep>ADDRESS" with the address whole after the separator; false when the line is not so.
bool SplitPair(ImportRead& read, const Text& where, std::string_view line,
               std::string_view separator) {
    const auto at = line.find(separator);
    if (at == std::string_view::npos) return false;
    const auto name = base::TrimAsciiBlanks(line.substr(0, at));
    const auto address = base::TrimAsciiBlanks(line.substr(at + separator.size()));
    if (name.empty() || HasScheme(name) || !IsWebAddress(address)) return false;
    AddImportEntry(read, where, name, address, true);
    return true;
}

void ReadFreeLine(ImportRead& read, const Text& where, std::string_view line) {
    if (line.empty() || line[0] == ';' || line[0] == '#') return;
    const auto equals = line.find('=');
    if (equals != std::string_view::npos && !HasScheme(line.substr(0, equals))) {
        AddImportEntry(read, where, line.substr(0, equals), line.substr(equals + 1), true);
        return;
    }
    for (const std::string_view separator : {",", "\xEF\xBC\x8C", "\t"})  // "，" too
        if (SplitPair(read, where, line, separator)) return;
    if (IsWebAddress(line)) {
        AddImportEntry(read, where, HostOf(line), line, true);
        return;
    }
    PickAddresses(read, where, line);
}

}  // namespace

void ReadTextImport(std::string_view text, ImportRead& read) {
    enum class Part { BeforeAnyHeading, ApiSites, Other } part = Part::BeforeAnyHeading;
    std::size_t number = 0;
    for (std::size_t start = 0; start <= text.size();) {
        const auto end = text.find('\n', start);
        const auto stop = end == std::string_view::npos ? text.size() : end;
        const auto line = base::TrimAsciiBlanks(text.substr(start, stop - start));
        start = stop + 1;
        const Text where = ImportLineWhere(++number);
        if (const auto section = HeadingOf(line)) {
            part = base::SameIniName(*section, "apisites") ? Part::ApiSites : Part::Other;
            continue;
        }
        if (part == Part::Other) continue;
        if (const auto off = SwitchedOffLine(line)) {
            const auto equals = off->find('=');
            if (equals != std::string_view::npos)
                AddImportEntry(read, where, off->substr(0, equals), off->substr(equals + 1), false);
            else if (part == Part::ApiSites)
                read.problems.push_back({where, "没有“=”，不是 名称=地址"_gbk});
            continue;
        }
        if (part == Part::BeforeAnyHeading) {
            ReadFreeLine(read, where, line);
            continue;
        }
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            read.problems.push_back({where, "没有“=”，不是 名称=地址"_gbk});
            continue;
        }
        AddImportEntry(read, where, line.substr(0, equals), line.substr(equals + 1), true);
    }
    if (read.entries.empty() && read.problems.empty())
        read.problems.push_back({"文件"_gbk, "没有找到资源站地址"_gbk});
}

}  // namespace sources
