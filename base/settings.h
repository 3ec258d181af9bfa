#pragma once
// lizhou.ini: the addresses the program talks to. A UTF-8 INI file in the settings folder
// (base/settings_place.h); values are converted to GBK texts. A missing file or key means the
// built-in default.
//
//   [config]  Address = the remote configuration document, Probe = the connection test page
//   [sites]   1 .. 16 = root address of each resource site (no trailing "/", may hold a path)
//   [markers] Tencent LeTV PPTV iQIYI Sohu Youku MangoTV Wasu CloudPlay = the words that
//             sort episode links into play platforms
//   [player]  OtherParseEndpoint = the parse endpoint of "其他" episodes (no trailing "/")
//   [rankings] DoubanListService, MaoyanSite = scheme and host of the two list sites
//   [slides]  one base address per platform page kind (Tencent, LeTVFilm, ...); a slide
//             page is its base plus the rule's path
//   [feedback] Board Token Ip Tel Mail QQ = the feedback board and the fixed form values
//   [music]   KugouSongPage StopAddress = song pages and the page that stops the music
//   [about]   Contact UserGroup = the maker's contact and user-group pages
//   [search]  SiteTimeout = seconds one search or listing request may take; ApiPages =
//             pages of hits read per collection-API source; ApiParallel = API requests at once
//   [apisites] NAME = ADDRESS of a collection-API source, asked at once beside the sites
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "extract/text.h"

namespace base {

class IniFile;

// A [slides] key and its built-in address: the platform's own public site.
struct SlideSiteKey {
    const char* key;
    const char* defaultAddress;
};
std::span<const SlideSiteKey> SlideSiteKeys();

inline constexpr int kSiteCount = 16;
using SiteRoots = std::array<Text, kSiteCount>;  // index 0 is site 1

// Platform domain names (registered names, matched anywhere in an episode link) and the
// cloud-play word of 酷云资源网: the markers that sort a detail page's episode links into
// play platforms. An empty value matches nothing.
struct PlatformMarkers {
    Text tencent;
    Text letv;
    Text pptv;
    Text iqiyi;
    Text sohu;
    Text youku;
    Text mangoTv;
    Text wasu;
    Text cloudPlay;  // default: the first word of site 15's host name
};

// The feedback board (scheme and host) and the fixed values its form expects.
struct FeedbackSettings {
    Text board;
    Text token;  // 32 lowercase hexadecimal digits
    Text ip;
    Text tel;
    Text mail;  // plain address; the report body writes its "@" as "%40"
    Text qq;
};

struct MusicSettings {
    Text kugouSongPage;          // song pages are this + "/song/#hash=..."
    Text stopAddress;            // loads nothing: takes the music browser off the song page
    std::filesystem::path file;  // "Music configuration.ini" in the folder of lizhou.ini
};

struct AboutSettings {
    Text contact;    // opened in the default browser
    Text userGroup;  // loaded into the about window's hidden browser
};

// One line of [apisites] as written (converted to GBK); search::ReadApiSources checks it.
struct ApiSiteLine {
    Text name;
    Text address;
};

inline constexpr int kDefaultApiPages = 3, kMaxApiPages = 50;
inline constexpr int kDefaultApiParallel = 16, kMaxApiParallel = 64;

// [player] Volume (0 .. 100), Speed (0.5 .. 3), AutoNext (1: the next episode starts by
// itself at the end): what the native player keeps across episodes and runs.
struct PlayPreferences {
    int volume = 100;
    double speed = 1.0;
    bool autoNext = true;
    bool operator==(const PlayPreferences&) const = default;
};

struct Settings final {
    Text configAddress;  // plain address (the built-in one is decoded from character references)
    Text probeAddress;
    SiteRoots siteRoots;
    PlatformMarkers markers;
    Text otherParseEndpoint;    // the player loads it + "/jx/?url=" + episode address
    bool removeAdverts = true;  // [player] RemoveAdverts: adverts spliced into HLS playlists go
    PlayPreferences play;       // [player] Volume, Speed, AutoNext; out of range: clamped
    Text doubanListService;     // no trailing "/"
    Text maoyanSite;            // no trailing "/"
    std::map<std::string, Text> slideSites;  // [slides] key -> base address, no trailing "/"
    FeedbackSettings feedback;
    MusicSettings music;
    AboutSettings about;
    // Whole seconds, > 0; unset: the fetch routine's own limit.
    std::optional<int> siteTimeoutSeconds;
    std::vector<ApiSiteLine> apiSites;      // in file order
    int apiPages = kDefaultApiPages;        // 1 .. kMaxApiPages
    int apiParallel = kDefaultApiParallel;  // 1 .. kMaxApiParallel
    std::filesystem::path file;             // the lizhou.ini these were read from (or would be)

    // Root of site n, 1-based; "" outside 1..16.
    const Text& SiteRoot(int site) const;
    // A site whose root is set to "" is off: the search and the listing skip it.
    bool SiteOn(int site) const { return !SiteRoot(site).empty(); }

    static Settings Defaults();
    // Defaults overlaid with whatever the file holds; an unreadable file gives the defaults.
    static Settings Load(const std::filesystem::path& iniFile);
    // The same for a file already read, which lies in `folder`.
    static Settings FromIni(const IniFile& ini, const std::filesystem::path& folder);
    // Every key as the program uses it, built-in values included, as lizhou.ini lines
    // (UTF-8, one section after another).
    std::string EffectiveIni() const;

    // From base::SettingsFile(): beside the program, or in the user's configuration folder.
    static Settings LoadInUse();
};

// A speed as [player] Speed writes it ("1", "1.25").
std::string SpeedText(double speed);

}  // namespace base
