// A detail page as a known site's rules read it (cover, copy text, episodes sorted into
// the play sources), and as a site in no group. The page's last byte picks the site.
#include <vector>

#include "fuzz/fuzz_input.h"
#include "search/detail_page.h"
#include "search/detail_rules.h"

namespace {

std::vector<Text> KnownSites() {
    std::vector<Text> sites;
    for (const search::DetailGroupRule& rule : search::DetailGroups())
        sites.insert(sites.end(), rule.sites.begin(), rule.sites.end());
    return sites;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<Text> sites = KnownSites();
    const Text page(reinterpret_cast<const char*>(data), size);
    search::DetailSettings settings;
    settings.markers = {"qq.com",    "le.com",   "pptv.com", "iqiyi.com", "sohu.com",
                        "youku.com", "mgtv.com", "wasu.cn",  "kuyun"};
    settings.suduniuRoot = "http://127.0.0.1:1/s5";
    const Text& site = sites[size == 0 ? 0 : data[size - 1] % sites.size()];
    const search::DetailResult result = search::ReadDetailPage(site, page, settings);
    FUZZ_CHECK(result.knownSite);
    search::EnabledButtons(result.episodes);
    search::CoverCopyText(site, page);
    FUZZ_CHECK(!search::ReadDetailPage("no such site", page, settings).knownSite);
    return 0;
}
