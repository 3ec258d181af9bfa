#include "base/settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "base/ini_file.h"
#include "base/remote_config.h"
#include "base/settings_place.h"
#include "web/encoding.h"
#include "web/url_join.h"

namespace base {
namespace {

// The configuration address is not kept as plain text in the program.
constexpr char kDefaultConfigAddress[] =
    "&#104;&#116;&#116;&#112;&#58;&#47;&#47;&#99;&#111;&#110;&#102;&#105;&#103;&#46;&#108;"
    "&#105;&#122;&#104;&#111;&#117;&#46;&#101;&#120;&#97;&#109;&#112;&#108;&#101;&#47;&#108;"
    "&#105;&#122;&#104;&#111;&#117;&#46;&#116;&#120;&#116;";
// Any HTTP answer counts as a connection: a page of the biggest Chinese search engine
// answers from wherever the program's users are, fast and without TLS.
constexpr char kDefaultProbeAddress[] = "http://www.baidu.com/";
constexpr char kDefaultOtherParseEndpoint[] = "http://jx.lizhou.example";
constexpr char kDefaultDoubanListService[] = "https://movie.douban.com";
constexpr char kDefaultMaoyanSite[] = "https://www.maoyan.com";

// The schemes are those the platforms' pages were read with (some home pages over http).
constexpr SlideSiteKey kSlideSiteKeys[] = {
    {"Tencent", "https://v.qq.com"},
    {"Sohu", "https://tv.sohu.com"},
    {"MangoTV", "https://www.mgtv.com"},
    {"iQIYIHome", "http://www.iqiyi.com"},
    {"iQIYI", "https://www.iqiyi.com"},
    {"LeTVHome", "http://www.le.com"},
    {"LeTVFilm", "http://movie.le.com"},
    {"LeTVTV", "http://tv.le.com"},
    {"LeTVVariety", "http://zongyi.le.com"},
    {"LeTVAnimation", "http://comic.le.com"},
    {"YoukuHome", "http://www.youku.com"},
    {"YoukuFilm", "https://movie.youku.com"},
    {"YoukuTV", "https://tv.youku.com"},
    {"YoukuVariety", "https://zy.youku.com"},
    {"YoukuAnimation", "https://comic.youku.com"},
    {"PPTVHome", "http://www.pptv.com"},
    {"PPTVFilm", "http://movie.pptv.com"},
    {"PPTVTV", "http://tv.pptv.com"},
    {"PPTVVariety", "http://zongyi.pptv.com"},
    {"PPTVAnimation", "http://cartoon.pptv.com"},
};

// The side windows' keys of [feedback], [music] and [about] with their built-in values.
// The feedback form values are the dummy sender details the board expects.
struct WindowKey {
    const char* section;
    const char* key;
    // A function instead of a member pointer, because the fields sit in different nested structs
    // of Settings, which a single member pointer type cannot reach.
    Text& (*field)(Settings&);
    const char* defaultValue;
};

const WindowKey kWindowKeys[] = {
    {"feedback", "Board", [](Settings& s) -> Text& { return s.feedback.board; },
     "http://feedback.lizhou.example"},
    {"feedback", "Token", [](Settings& s) -> Text& { return s.feedback.token; },
     "7c4a8d09ca3762af61e59520943dc264"},
    {"feedback", "Ip", [](Settings& s) -> Text& { return s.feedback.ip; }, "192.0.2.16"},
    {"feedback", "Tel", [](Settings& s) -> Text& { return s.feedback.tel; }, "13800000000"},
    {"feedback", "Mail", [](Settings& s) -> Text& { return s.feedback.mail; },
     "lizhou@example.com"},
    {"feedback", "QQ", [](Settings& s) -> Text& { return s.feedback.qq; }, "100000001"},
    {"music", "KugouSongPage", [](Settings& s) -> Text& { return s.music.kugouSongPage; },
     "https://www.kugou.com"},
    {"music", "StopAddress", [](Settings& s) -> Text& { return s.music.stopAddress; },
     "about:blank"},
    {"about", "Contact", [](Settings& s) -> Text& { return s.about.contact; },
     "http://contact.lizhou.example/"},
    {"about", "UserGroup", [](Settings& s) -> Text& { return s.about.userGroup; },
     "http://group.lizhou.example/"},
};

// Defaults uses this bare name; FromIni puts the settings folder in front of it.
constexpr char kMusicFileName[] = "Music configuration.ini";

struct MarkerKey {
    const char* key;
    Text PlatformMarkers::*field;
    const char* defaultValue;
};

// CloudPlay has no row here because its default is derived and not fixed; FromIni and EffectiveIni
// handle it by hand.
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

// "http://abc.example.com:80/x" -> "abc".
Text FirstWordOfHost(const Text& address) {
    const std::string_view authority = web::AuthorityOf(address);
    return Text(authority.substr(0, std::min(authority.find(':'), authority.find('.'))));
}

// nullopt means the key is absent. A key with nothing behind "=" gives an empty Text instead,
// which replaces the default, so a user can blank a built-in value.
std::optional<Text> IniText(const IniFile& ini, const char* section, const char* key) {
    const auto value = ini.Value(section, key);
    if (!value) return std::nullopt;
    return web::Utf8ToText(*value);
}

// A whole number of seconds above 0; anything else leaves the limit unset.
std::optional<int> PositiveSeconds(const std::string& value) {
    if (value.empty() || value.size() > 6 ||
        value.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int seconds = std::stoi(value);
    return seconds > 0 ? std::optional<int>(seconds) : std::nullopt;
}

Text WithoutTrailingSlashes(Text root) {
    while (!root.empty() && root.back() == '/') root.pop_back();
    return root;
}

// "0", "false", "no" or "off" (any letter case, blanks around): a switch set off.
template <typename Number>
bool ReadNumber(const std::optional<std::string>& value, Number& out) {
    if (!value) return false;
    Number read{};
    const char* end = value->data() + value->size();
    const auto [rest, error] = std::from_chars(value->data(), end, read);
    if (error != std::errc() || rest != end || read != read) return false;
    out = read;
    return true;
}

void ReadPlayPreferences(const IniFile& ini, PlayPreferences& play) {
    int volume = play.volume;
    if (ReadNumber(ini.Value("player", "Volume"), volume)) play.volume = std::clamp(volume, 0, 100);
    double speed = play.speed;
    if (ReadNumber(ini.Value("player", "Speed"), speed)) play.speed = std::clamp(speed, 0.5, 3.0);
    int autoNext = 1;
    if (ReadNumber(ini.Value("player", "AutoNext"), autoNext)) play.autoNext = autoNext != 0;
}

bool IsSwitchedOff(std::string_view value) {
    const Text word = extract::AsciiLower(extract::Trim(value));
    return word == "0" || word == "false" || word == "no" || word == "off";
}

}  // namespace

// The table has static lifetime, so the span stays valid for the whole run.
std::span<const SlideSiteKey> SlideSiteKeys() { return kSlideSiteKeys; }

const Text& Settings::SiteRoot(int site) const {
    // Sites count from 1 while the array starts at 0. A number out of range gets a reference to
    // this one empty Text, so the caller sees the same as for a site left blank and the reference
    // never dangles.
    static const Text kNone;
    if (site < 1 || site > kSiteCount) return kNone;
    return siteRoots[site - 1];
}

Settings Settings::Defaults() {
    Settings settings;
    settings.configAddress = DecodeCharRefs(kDefaultConfigAddress);
    settings.probeAddress = kDefaultProbeAddress;
    settings.otherParseEndpoint = kDefaultOtherParseEndpoint;
    // The sixteen sites have no known address: off until the user gives one.
    for (const auto& marker : kMarkerKeys) settings.markers.*marker.field = marker.defaultValue;
    // The sites have no roots at this point, so the marker comes out empty; FromIni derives it
    // again once the roots are read.
    settings.markers.cloudPlay = FirstWordOfHost(settings.SiteRoot(kCloudPlaySite));
    settings.doubanListService = kDefaultDoubanListService;
    settings.maoyanSite = kDefaultMaoyanSite;
    for (const auto& site : kSlideSiteKeys) settings.slideSites[site.key] = site.defaultAddress;
    for (const auto& key : kWindowKeys) key.field(settings) = key.defaultValue;
    settings.music.file = kMusicFileName;
    return settings;
}

// The folder is passed along because the music file is placed beside the INI file. A missing file
// gives an empty IniFile and therefore the defaults.
Settings Settings::Load(const std::filesystem::path& iniFile) {
    auto settings = FromIni(IniFile::Load(iniFile), iniFile.parent_path());
    settings.file = iniFile;
    return settings;
}

Settings Settings::FromIni(const IniFile& ini, const std::filesystem::path& folder) {
    auto settings = Defaults();
    if (auto value = IniText(ini, "config", "Address")) settings.configAddress = *value;
    if (auto value = IniText(ini, "config", "Probe")) settings.probeAddress = *value;
    // The player appends "/jx/?url=": a final "/" would double it.
    if (auto value = IniText(ini, "player", "OtherParseEndpoint"))
        settings.otherParseEndpoint = WithoutTrailingSlashes(*value);
    if (auto value = ini.Value("player", "RemoveAdverts"))
        settings.removeAdverts = !IsSwitchedOff(*value);
    ReadPlayPreferences(ini, settings.play);
    for (int site = 1; site <= kSiteCount; ++site) {
        // A root written with a final "/" would double the slash of every search path.
        if (auto value = IniText(ini, "sites", std::to_string(site).c_str()))
            settings.siteRoots[site - 1] = WithoutTrailingSlashes(*value);
    }
    for (const auto& marker : kMarkerKeys)
        if (auto value = IniText(ini, "markers", marker.key))
            settings.markers.*marker.field = *value;
    // Paths are appended to these addresses.
    if (auto value = IniText(ini, "rankings", "DoubanListService"))
        settings.doubanListService = WithoutTrailingSlashes(*value);
    if (auto value = IniText(ini, "rankings", "MaoyanSite"))
        settings.maoyanSite = WithoutTrailingSlashes(*value);
    for (const auto& site : kSlideSiteKeys)
        if (auto value = IniText(ini, "slides", site.key))
            settings.slideSites[site.key] = WithoutTrailingSlashes(*value);
    if (auto value = IniText(ini, "markers", "CloudPlay"))
        settings.markers.cloudPlay = *value;
    else
        settings.markers.cloudPlay = FirstWordOfHost(settings.SiteRoot(kCloudPlaySite));
    for (const auto& key : kWindowKeys)
        if (auto value = IniText(ini, key.section, key.key)) key.field(settings) = *value;
    // Both get paths appended ("/song/...", "/code.php...").
    settings.music.kugouSongPage = WithoutTrailingSlashes(settings.music.kugouSongPage);
    settings.feedback.board = WithoutTrailingSlashes(settings.feedback.board);
    // The music switch lives beside lizhou.ini, in the settings folder.
    settings.music.file = folder / kMusicFileName;
    if (auto value = ini.Value("search", "SiteTimeout"))
        settings.siteTimeoutSeconds = PositiveSeconds(*value);
    if (auto value = ini.Value("search", "ApiPages"))
        settings.apiPages =
            std::min(PositiveSeconds(*value).value_or(kDefaultApiPages), kMaxApiPages);
    if (auto value = ini.Value("search", "ApiParallel"))
        settings.apiParallel =
            std::min(PositiveSeconds(*value).value_or(kDefaultApiParallel), kMaxApiParallel);
    for (const auto& entry : ini.Entries("apisites"))
        settings.apiSites.push_back({web::Utf8ToText(entry.key), web::Utf8ToText(entry.value)});
    return settings;
}

std::string Settings::EffectiveIni() const {
    std::string ini;
    auto section = [&ini](const char* name) {
        ini += (ini.empty() ? "[" : "\n[") + std::string(name) + "]\n";
    };
    auto key = [&ini](const std::string& name, const Text& value) {
        ini += name + "=" + web::TextToUtf8(value) + "\n";
    };
    section("config");
    key("Address", configAddress);
    key("Probe", probeAddress);
    section("sites");
    for (int site = 1; site <= kSiteCount; ++site) key(std::to_string(site), SiteRoot(site));
    section("search");
    if (siteTimeoutSeconds)
        key("SiteTimeout", std::to_string(*siteTimeoutSeconds));
    else
        ini += "; SiteTimeout unset: the fetch's own 30 s\n";
    key("ApiPages", std::to_string(apiPages));
    key("ApiParallel", std::to_string(apiParallel));
    section("apisites");
    for (const auto& line : apiSites) key(web::TextToUtf8(line.name), line.address);
    section("markers");
    for (const auto& marker : kMarkerKeys) key(marker.key, markers.*marker.field);
    key("CloudPlay", markers.cloudPlay);
    section("player");
    key("OtherParseEndpoint", otherParseEndpoint);
    key("RemoveAdverts", removeAdverts ? "1" : "0");
    key("Volume", std::to_string(play.volume));
    key("Speed", SpeedText(play.speed));
    key("AutoNext", play.autoNext ? "1" : "0");
    section("rankings");
    key("DoubanListService", doubanListService);
    key("MaoyanSite", maoyanSite);
    section("slides");
    for (const auto& site : kSlideSiteKeys) key(site.key, slideSites.at(site.key));
    Settings copy = *this;  // the table reaches fields through a mutable Settings
    const char* current = "";
    for (const auto& windowKey : kWindowKeys) {
        if (std::string_view(current) != windowKey.section) section(current = windowKey.section);
        key(windowKey.key, windowKey.field(copy));
    }
    return ini;
}

Settings Settings::LoadInUse() { return Load(SettingsFile()); }

std::string SpeedText(double speed) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", speed);
    return text;
}

}  // namespace base
