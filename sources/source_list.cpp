/*
 * Keeps the sources in one vector: the built-in sites first, in number order, then the user's own
 * in the order they chose. FromIni fills it from [sites] and [apisites], the edit methods change
 * it in memory, and WriteInto puts it back into the INI text. Reading and writing share
 * ReadSourceLine and NameReadsBack, so the lines replaced on saving are those that loading
 * understands. Edits return a refusal text, empty on success, and check everything before changing
 * anything. Throughout, a source without an address is never on.
 */
#include "sources/source_list.h"

#include <algorithm>

#include "extract/gbk_literal.h"
#include "search/site_table.h"
#include "sources/import_address.h"
#include "web/encoding.h"

namespace sources {
namespace {

// The blank at the end belongs to the prefix: ";offline=x" stays an ordinary comment.
constexpr std::string_view kOffPrefix = ";off ";
constexpr char kSitesSection[] = "sites";
constexpr char kApiSection[] = "apisites";

struct KeyValue {
    std::string key;
    std::string value;
};

std::optional<KeyValue> SplitEntry(std::string_view line) {
    // Splits at the first "=", so a value may hold more of them: "A=b?c=d" gives "A" and "b?c=d".
    // An empty value is allowed, an empty key is not.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const auto key = base::TrimAsciiBlanks(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return KeyValue{std::string(key), std::string(base::TrimAsciiBlanks(line.substr(equals + 1)))};
}

// A source's line: "KEY=VALUE", or ";off KEY=VALUE" for one switched off.
struct SourceLine {
    KeyValue entry;
    bool off;
};
std::optional<SourceLine> ReadSourceLine(std::string_view line) {
    // Must come before the IniKeyOf test, as a switched-off line begins with the INI's comment
    // mark.
    if (const auto off = SwitchedOffLine(line)) {
        auto entry = SplitEntry(*off);
        if (!entry) return std::nullopt;
        return SourceLine{std::move(*entry), true};
    }
    if (!base::IniKeyOf(line)) return std::nullopt;
    // The dereference relies on IniKeyOf accepting only lines with "=" after a non-empty key.
    return SourceLine{*SplitEntry(line), false};
}

// The line of a source under this key: ";off KEY=VALUE" for one switched off with an address.
std::string SourceLineText(const Text& key, const Source& source) {
    const std::string entry = web::TextToUtf8(key) + "=" + web::TextToUtf8(source.address);
    // Without an address the prefix is not needed: FromIni reads "KEY=" as off anyway.
    return source.on || source.address.empty() ? entry : std::string(kOffPrefix) + entry;
}

// Whether a source of this name, written as a line, reads back as itself: a name that the
// conversion empties or turns into a comment or heading (a stray byte-order mark before ";")
// is no source, and its line is left as it stands.
bool NameReadsBack(const Text& name) {
    if (name.empty()) return false;
    const auto line = ReadSourceLine(web::TextToUtf8(name) + "=x");
    // The off test rejects a name that itself begins with the switched-off prefix; comparing after
    // the round trip through UTF-8 catches characters lost on the way.
    return line && !line->off && web::Utf8ToText(line->entry.key) == name;
}

// A [sites] key: "1" .. "16".
int SiteNumber(std::string_view key) {
    // At most two digits reach stoi, so it cannot throw. "01" gives 1, the same site as "1"; "0"
    // and "17" give 0, which stands for no site.
    if (key.empty() || key.size() > 2 ||
        key.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    const int number = std::stoi(std::string(key));
    return number >= 1 && number <= search::kSiteCount ? number : 0;
}

}  // namespace

std::optional<std::string_view> SwitchedOffLine(std::string_view line) {
    line = base::TrimAsciiBlanks(line);
    if (!line.starts_with(kOffPrefix)) return std::nullopt;
    return base::TrimAsciiBlanks(line.substr(kOffPrefix.size()));
}

bool IsWebAddress(std::string_view address) {
    auto lower = std::string(address.substr(0, 8));
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const std::size_t scheme = lower.starts_with("http://")    ? 7
                               : lower.starts_with("https://") ? 8
                                                               : 0;
    // A scheme with nothing after it is no address.
    if (scheme == 0 || address.size() == scheme) return false;
    return std::none_of(address.begin(), address.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
}

SourceList::SourceList() {
    // Site number n must stand at index n - 1: FromIni writes to that place, and Move keeps the
    // first kSiteCount places for sites.
    for (const auto& site : search::Sites())
        sources_.push_back({site.name, "", false, site.number});
}

SourceList SourceList::FromIni(const base::IniText& ini) {
    SourceList list;
    // One larger than the count, as site numbers start at 1 and index it directly.
    std::vector<bool> given(search::kSiteCount + 1, false);  // the first line of a key counts
    for (const auto& text : ini.SectionLines(kSitesSection)) {
        const auto line = ReadSourceLine(text);
        if (!line) continue;
        const int number = SiteNumber(line->entry.key);
        if (number == 0 || given[number]) continue;
        // Set even when the line is off or has no address: after "3=", a later "3=ADDRESS" is
        // ignored.
        given[number] = true;
        auto& site = list.sources_[number - 1];
        site.address = web::Utf8ToText(line->entry.value);
        site.on = !line->off && !site.address.empty();
    }
    for (const auto& text : ini.SectionLines(kApiSection)) {
        const auto line = ReadSourceLine(text);
        if (!line) continue;
        Source source{web::Utf8ToText(line->entry.key), web::Utf8ToText(line->entry.value), false,
                      0};
        // Tests the converted name, as that is what gets written back. WriteInto leaves lines
        // failing this test alone, so they are neither loaded nor lost.
        if (!NameReadsBack(source.name)) continue;
        source.on = !line->off && !source.address.empty();
        list.sources_.push_back(std::move(source));
    }
    return list;
}

std::optional<std::size_t> SourceList::IndexOf(const Text& name) const {
    // FromIni does not reject repeated names, so several sources may match; the first one counts.
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (sources_[i].name == name) return i;
    return std::nullopt;
}

std::optional<std::size_t> SourceList::IndexOfAddress(const Text& address) const {
    const auto wanted = AddressKey(address);
    // Sources without an address are passed over, so an empty address finds nothing.
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (!sources_[i].address.empty() && AddressKey(sources_[i].address) == wanted) return i;
    return std::nullopt;
}

bool SourceList::AnyOn() const {
    return std::any_of(sources_.begin(), sources_.end(),
                       [](const Source& source) { return source.on; });
}

EditRefusal SourceList::SetAddress(std::size_t index, const Text& address) {
    if (index >= sources_.size()) return "没有这个资源站"_gbk;
    const Text trimmed(base::TrimAsciiBlanks(address));
    if (!trimmed.empty() && !IsWebAddress(trimmed))
        return "地址要以 http:// 或 https:// 开头，不含空格"_gbk;
    auto& source = sources_[index];
    source.address = trimmed;
    // Clearing the address switches the source off; setting one leaves the switch as it was.
    if (trimmed.empty()) source.on = false;
    return {};
}

EditRefusal SourceList::SetOn(std::size_t index, bool on) {
    if (index >= sources_.size()) return "没有这个资源站"_gbk;
    if (on && sources_[index].address.empty()) return "没有地址的资源站不能启用"_gbk;
    sources_[index].on = on;
    return {};
}

EditRefusal SourceList::NameRefusal(const Text& name, std::optional<std::size_t> self) const {
    if (name.empty()) return "名称不能为空"_gbk;
    if (name.find_first_of(kNameMarks) != Text::npos || name.front() == ' ' || name.back() == ' ')
        return "名称不能含有 = [ ] ; # 或首尾空格"_gbk;
    const auto other = IndexOf(name);
    // self is the source being renamed, so keeping its own name is no clash; Add passes nullopt,
    // which makes any match a clash.
    if (other && other != self) return "名称已被使用"_gbk;
    return {};
}

EditRefusal SourceList::Rename(std::size_t index, const Text& name) {
    if (index >= sources_.size()) return "没有这个资源站"_gbk;
    if (sources_[index].IsSite()) return "资源站的名称不能改"_gbk;
    if (auto refusal = NameRefusal(name, index); !refusal.empty()) return refusal;
    sources_[index].name = name;
    return {};
}

EditRefusal SourceList::Add(const Text& name, const Text& address, bool on) {
    if (auto refusal = NameRefusal(name, std::nullopt); !refusal.empty()) return refusal;
    const Text trimmed(base::TrimAsciiBlanks(address));
    if (!trimmed.empty() && !IsWebAddress(trimmed))
        return "地址要以 http:// 或 https:// 开头，不含空格"_gbk;
    // Asking for on without an address adds the source switched off instead of refusing it. A
    // repeated address is not refused here; PlanImport looks for those.
    sources_.push_back({name, trimmed, on && !trimmed.empty(), 0});
    return {};
}

EditRefusal SourceList::Remove(std::size_t index) {
    if (index >= sources_.size()) return "没有这个资源站"_gbk;
    if (sources_[index].IsSite()) return "资源站不能删除，只能停用"_gbk;
    sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(index));
    return {};
}

EditRefusal SourceList::Move(std::size_t index, int step) {
    if (index >= sources_.size()) return "没有这个资源站"_gbk;
    // Signed, so a step back past the start goes negative instead of wrapping. With sixteen sites,
    // index 16 and step -1 give 15, a site's place, and the move is refused.
    const auto target = static_cast<std::ptrdiff_t>(index) + step;
    if (sources_[index].IsSite() || target < search::kSiteCount ||
        target >= static_cast<std::ptrdiff_t>(sources_.size()))
        return "不能再移动"_gbk;
    // Exchanges the two sources; with a step beyond one, those between them stay where they are.
    std::swap(sources_[index], sources_[static_cast<std::size_t>(target)]);
    return {};
}

int SourceList::SwitchAllOn() {
    int switched = 0;
    for (auto& source : sources_) {
        // Sources already on are not counted, so the result is the number really changed.
        if (source.on || source.address.empty()) continue;
        source.on = true;
        ++switched;
    }
    return switched;
}

int SourceList::SwitchOff(const std::vector<Text>& names) {
    int switched = 0;
    for (auto& source : sources_) {
        // Names that match nothing are ignored, and every source bearing a listed name is switched
        // off.
        if (!source.on || std::find(names.begin(), names.end(), source.name) == names.end())
            continue;
        source.on = false;
        ++switched;
    }
    return switched;
}

Text SourceList::FreeName(const Text& name) const {
    if (!IndexOf(name)) return name;
    // Ends because the list is finite: with "A" and "A2" taken, the result is "A3". Only clashes
    // are looked at, not the marks NameRefusal forbids.
    for (int number = 2;; ++number)
        if (const Text numbered = name + std::to_string(number); !IndexOf(numbered))
            return numbered;
}

void SourceList::WriteInto(base::IniText& ini) const {
    // The program owns every source line of [apisites], and the sixteen keys of [sites].
    auto ownedIn = [](bool sites) {
        return [sites](std::string_view text) {
            const auto line = ReadSourceLine(text);
            // Must accept just what FromIni understands: a line loaded but not owned would be
            // written a second time, and one owned but not loaded would be lost. A key such as
            // "17" in [sites] is not owned.
            return line && (sites ? SiteNumber(line->entry.key) != 0
                                  : NameReadsBack(web::Utf8ToText(line->entry.key)));
        };
    };
    std::vector<std::string> siteLines, apiLines;
    for (const auto& source : sources_) {
        if (source.IsSite()) {
            // A site without an address needs no line: its built-in value is empty (off).
            if (!source.address.empty())
                siteLines.push_back(SourceLineText(std::to_string(source.site), source));
        } else {
            apiLines.push_back(SourceLineText(source.name, source));
        }
    }
    ini.ReplaceOwnedLines(kSitesSection, ownedIn(true), siteLines);
    ini.ReplaceOwnedLines(kApiSection, ownedIn(false), apiLines);
}

std::string SourceList::ExportText() const {
    std::string text = "[apisites]\n";
    for (const auto& source : sources_)
        if (!source.IsSite()) text += SourceLineText(source.name, source) + "\n";
    return text;
}

}  // namespace sources
