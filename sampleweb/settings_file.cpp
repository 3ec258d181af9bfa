#include "sampleweb/settings_file.h"

#include "base/settings.h"
#include "sampleweb/api_answers.h"
#include "sampleweb/feedback_board.h"
#include "sampleweb/music_pages.h"
#include "sampleweb/site_forms.h"
#include "sampleweb/test_streams.h"
#include "sampleweb/xml_api_answers.h"

namespace sampleweb {
namespace {

// The platforms' registered domain names; the cloud-play word is the first word of the
// sample 酷云 host the detail pages use.
constexpr PlatformDomain kDomains[] = {
    {"Tencent", "qq.com"},   {"LeTV", "le.com"},   {"PPTV", "pptv.com"},
    {"iQIYI", "iqiyi.com"},  {"Sohu", "sohu.com"}, {"Youku", "youku.com"},
    {"MangoTV", "mgtv.com"}, {"Wasu", "wasu.cn"},  {"CloudPlay", "kuyun"},
};

}  // namespace

std::string SiteRoot(const std::string& root, int site) {
    return root + "/s" + std::to_string(site);
}

std::string SettingsText(const std::string& root, std::string_view configName, bool withApiSites,
                         bool withXmlApi, bool withStreams) {
    std::string ini = "[config]\n";
    ini += "Address=" + root + "/config/" + std::string(configName) + ".html\n";
    ini += "Probe=" + root + "/probe\n";
    ini += "\n[sites]\n";
    for (int site = 1; site <= kSiteCount; ++site) {
        ini += std::to_string(site) + "=" + SiteRoot(root, site) + "\n";
    }
    ini += "\n[markers]\n";
    for (const PlatformDomain& entry : kDomains) {
        ini += std::string(entry.key) + "=" + entry.domain + "\n";
    }
    // "其他" episodes play through the sample web's own "/jx/" page.
    ini += "\n[player]\nOtherParseEndpoint=" + root + "\n";
    ini += "\n[rankings]\nDoubanListService=" + root + "/douban\nMaoyanSite=" + root + "/maoyan\n";
    ini += "\n[slides]\n";
    for (const base::SlideSiteKey& site : base::SlideSiteKeys())
        ini += std::string(site.key) + "=" + root + "/slides/" + site.key + "\n";
    // The side windows: the board answers at the root, songs below "/kugou".
    ini += "\n[feedback]\nBoard=" + root + "\nToken=" + kFeedbackToken + "\n";
    ini += "\n[music]\nKugouSongPage=" + root + kSongPagePrefix + "\nStopAddress=" + root +
           kStopPath + "\n";
    ini +=
        "\n[about]\nContact=" + root + kContactPath + "\nUserGroup=" + root + kUserGroupPath + "\n";
    if (withApiSites) {
        const std::string api(kApiPath);
        ini += "\n[apisites]\n";
        ini +=
            std::string(kGoodApiName) + "=" + root + "/api/" + std::string(kGoodApi) + api + "\n";
        ini += std::string(kBrokenApiName) + "=" + root + "/api/" + std::string(kBrokenApi) +
               api.substr(0, api.size() - 1) + "\n";
        if (withXmlApi)
            ini += std::string(kXmlApiName) + "=" + root + std::string(kXmlApiPath) + "\n";
        if (withStreams)
            ini += std::string(kStreamsApiName) + "=" + root + "/api/" + std::string(kStreamsApi) +
                   api + "\n";
    }
    return ini;
}

}  // namespace sampleweb
