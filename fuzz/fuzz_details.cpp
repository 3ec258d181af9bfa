// A detail page as every known site's rules read it (cover, copy text, episodes sorted
// into the play sources), and as a site in no group: site number \0 page.
#include "fuzz/fuzz_input.h"
#include "search/detail_page.h"
#include "search/detail_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::Parts(data, size, 1);
    const Text& page = parts[0];
    search::DetailSettings settings;
    settings.markers = {"qq.com", "le.com", "pptv.com", "iqiyi.com", "sohu.com", "youku.com", "mgtv.com", "wasu.cn", "kuyun"};
    settings.suduniuRoot = "http://127.0.0.1:1/s5";
    for (const search::DetailGroupRule& rule : search::DetailGroups()) {
        for (const Text& site : rule.sites) {
            const search::DetailResult result = search::ReadDetailPage(site, page, settings);
            FUZZ_CHECK(result.knownSite);
            search::EnabledButtons(result.episodes);
        }
    }
    FUZZ_CHECK(!search::ReadDetailPage("no such site", page, settings).knownSite);
    return 0;
}
