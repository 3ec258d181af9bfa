/*
 * Builds the program's settings from built-in defaults overlaid with an ini file next to the
 * executable. Load starts from Defaults() and replaces each value the file has, so a missing key
 * keeps its default. The cloud-play marker comes last, because without a key of its own it is
 * derived from a site root that the file may have changed.
 */
#include "app/settings.h"

#include <array>
#include <string>

#include "app/ini_file.h"
#include "app/remote_config.h"
#include "web/encoding.h"

namespace app {
namespace {

// The configuration address is not kept as plain text in the program.
constexpr char kDefaultConfigAddress[] =
    "&#104;&#116;&#116;&#112;&#58;&#47;&#47;&#99;&#111;&#110;&#102;&#105;&#103;&#46;&#108;"
    "&#105;&#122;&#104;&#111;&#117;&#46;&#101;&#120;&#97;&#109;&#112;&#108;&#101;&#47;&#108;"
    "&#105;&#122;&#104;&#111;&#117;&#46;&#116;&#120;&#116;";
constexpr char kDefaultProbeAddress[] = "http://probe.lizhou.example/";
constexpr char kDefaultOtherParseEndpoint[] = "http://jx.lizhou.example";

// Ties an ini key to a PlatformMarkers member and its default, so that Defaults and Load can each
// handle the markers in one loop.
struct MarkerKey {
    const char* key;
    Text PlatformMarkers::*field;
    const char* defaultValue;
};

// cloudPlay is not in the table because its default is computed, not fixed.
const std::array<MarkerKey, 8> kMarkerKeys = {{
    {"Tencent", &PlatformMarkers::tencent, "qq.com"},
    {"LeTV", &PlatformMarkers::letv, "le.com"},
    {"PPTV", &PlatformMarkers::pptv, "pptv.com"},
    {"iQIYI", &PlatformMarkers::iqiyi, "iqiyi.com"},
    {"Sohu", &PlatformMarkers::sohu, "sohu.com"},
    {"Youku", &PlatformMarkers::youku, "youku.com"},
    {"MangoTV", &PlatformMarkers::mangoTv, "mgtv.com"},
    {"Wasu", &PlatformMarkers::wasu, "wasu.cn"},
}};

constexpr int kCloudPlaySite = 15;  // 酷云资源网: its cloud-play links carry its host's first word

Text DefaultSiteRoot(int site) {
    return "http://site" + std::to_string(site) + ".lizhou.example";
}

// "http://abc.example.com:80/x" -> "abc".
Text FirstWordOfHost(const Text& address) {
    // The scheme has to go first, or the search for ":" would stop right behind "http". An address
    // without a scheme works too.
    auto host = address;
    if (const auto scheme = host.find("://"); scheme != Text::npos) host.erase(0, scheme + 3);
    host = host.substr(0, host.find_first_of("/:?#"));
    return host.substr(0, host.find('.'));
}

// Gives nullopt when the file has no such value, which callers take as "keep the default".
std::optional<Text> IniText(const IniFile& ini, const char* section, const char* key) {
    const auto value = ini.Value(section, key);
    if (!value) return std::nullopt;
    return web::Utf8ToText(*value);
}

// Removes all slashes at the end, so "a//" becomes "a" and "/" becomes empty.
Text WithoutTrailingSlashes(Text root) {
    while (!root.empty() && root.back() == '/') root.pop_back();
    return root;
}

}  // namespace

// Sites count from 1, the array from 0. Other numbers get a static empty text, so the returned
// reference is valid in either case.
const Text& Settings::SiteRoot(int site) const {
    static const Text kNone;
    if (site < 1 || site > kSiteCount) return kNone;
    return siteRoots[site - 1];
}

Settings Settings::Defaults() {
    Settings settings;
    settings.configAddress = DecodeCharRefs(kDefaultConfigAddress);
    settings.probeAddress = kDefaultProbeAddress;
    settings.otherParseEndpoint = kDefaultOtherParseEndpoint;
    for (int site = 1; site <= kSiteCount; ++site) settings.siteRoots[site - 1] = DefaultSiteRoot(site);
    for (const auto& marker : kMarkerKeys) settings.markers.*marker.field = marker.defaultValue;
    // Needs the site roots filled in above; the default root of site 15 gives "site15".
    settings.markers.cloudPlay = FirstWordOfHost(settings.SiteRoot(kCloudPlaySite));
    return settings;
}

Settings Settings::Load(const std::filesystem::path& iniFile) {
    const auto ini = IniFile::Load(iniFile);
    auto settings = Defaults();
    if (auto value = IniText(ini, "config", "Address")) settings.configAddress = *value;
    if (auto value = IniText(ini, "config", "Probe")) settings.probeAddress = *value;
    // The player appends "/jx/?url=": a final "/" would double it.
    if (auto value = IniText(ini, "player", "OtherParseEndpoint"))
        settings.otherParseEndpoint = WithoutTrailingSlashes(*value);
    for (int site = 1; site <= kSiteCount; ++site) {
        // A root written with a final "/" would double the slash of every search path.
        if (auto value = IniText(ini, "sites", std::to_string(site).c_str()))
            settings.siteRoots[site - 1] = WithoutTrailingSlashes(*value);
    }
    for (const auto& marker : kMarkerKeys)
        if (auto value = IniText(ini, "markers", marker.key)) settings.markers.*marker.field = *value;
    // A marker given in the file wins. Otherwise it is derived again, since the root of site 15
    // may have just been replaced: a host abc.example.com gives "abc".
    if (auto value = IniText(ini, "markers", "CloudPlay"))
        settings.markers.cloudPlay = *value;
    else
        settings.markers.cloudPlay = FirstWordOfHost(settings.SiteRoot(kCloudPlaySite));
    return settings;
}

// Asks Linux for the path of the running program. If that fails the current folder is used, and if
// that fails as well the path is just the bare file name. The error_code overloads report failure
// without throwing.
std::filesystem::path Settings::FileBesideExecutable() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto folder = error ? std::filesystem::current_path(error) : program.parent_path();
    return folder / "lizhou.ini";
}

Settings Settings::LoadBesideExecutable() { return Load(FileBesideExecutable()); }

}  // namespace app
