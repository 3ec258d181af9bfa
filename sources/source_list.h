#pragma once
// Every source a search asks, in search order: the sixteen resource sites (name fixed,
// address editable) and then the collection-API sources (name and address editable, added,
// removed and moved by the user). A source is on or off; off keeps its address.
//
// In lizhou.ini a source that is on is the specified line ("7=ADDRESS" in [sites],
// "NAME=ADDRESS" in [apisites]). A source switched off with an address is the comment line
// ";off 7=ADDRESS" or ";off NAME=ADDRESS" in its section: every INI reader, the search's
// included, passes over it as a comment, so it is off, and the address stays for later.
// "7=" and "NAME=" (empty) still read as off without an address.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ini_text.h"
#include "extract/text.h"

namespace sources {

struct Source {
    Text name;     // GBK; a site's name from the site table
    Text address;  // GBK, as written (a site's root, an API source's interface address)
    bool on = false;
    int site = 0;  // 1..16 for the sixteen sites, 0 for an API source

    bool IsSite() const { return site != 0; }
};

// Why an edit was refused; empty when it was made.
using EditRefusal = Text;

class SourceList final {
public:
    // The sixteen sites (all off) and no API source.
    SourceList();
    // What [sites] and [apisites] of the file say, switched-off lines included.
    static SourceList FromIni(const base::IniText& ini);

    const std::vector<Source>& All() const { return sources_; }
    std::optional<std::size_t> IndexOf(const Text& name) const;
    bool AnyOn() const;

    EditRefusal SetAddress(std::size_t index, const Text& address);
    // On needs an address.
    EditRefusal SetOn(std::size_t index, bool on);
    EditRefusal Rename(std::size_t index, const Text& name);
    // A new API source at the end, on when it has an address.
    EditRefusal Add(const Text& name, const Text& address, bool on = true);
    EditRefusal Remove(std::size_t index);
    // An API source one place up (-1) or down (+1) among the API sources.
    EditRefusal Move(std::size_t index, int step);
    // Every source with an address on; the number switched.
    int SwitchAllOn();
    // The sources of these names off (never deleted); the number switched.
    int SwitchOff(const std::vector<Text>& names);

    // A name no source has: `name`, else `name` with 2, 3, ... added.
    Text FreeName(const Text& name) const;
    // The source with that address (final "/" and the case of scheme and host ignored), if any.
    std::optional<std::size_t> IndexOfAddress(const Text& address) const;

    // Writes [sites] and [apisites] into the file's lines, keeping every other line.
    void WriteInto(base::IniText& ini) const;
    // The API sources as an [apisites] section (UTF-8, LF), the switched-off ones as
    // ";off" lines: what `import` reads back as it was.
    std::string ExportText() const;

private:
    EditRefusal NameRefusal(const Text& name, std::optional<std::size_t> self) const;

    std::vector<Source> sources_;  // the sixteen sites first, in table order
};

// What a source's name cannot hold: the INI's own marks and line breaks.
inline constexpr std::string_view kNameMarks = "=[];#\r\n";
// ";off KEY=VALUE" -> KEY=VALUE, trimmed; nothing for other lines.
std::optional<std::string_view> SwitchedOffLine(std::string_view line);
// Whether the address starts with http:// or https:// and holds no blank or control byte.
bool IsWebAddress(std::string_view address);

}  // namespace sources
