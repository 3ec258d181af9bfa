// Result and category pages as a site of the table reads them (its own row pattern,
// groups and link base), and the search body it gets for a word: page \0 word. The
// page's last byte picks the site, so each run costs one pattern, not sixteen.
#include "fuzz/fuzz_input.h"
#include "search/site_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::Parts(data, size, 2);
    base::SiteRoots roots;
    for (int i = 0; i < base::kSiteCount; ++i)
        roots[i] = "http://127.0.0.1:1/s" + std::to_string(i + 1);
    const auto sites = search::Sites();
    const std::size_t pick = size == 0 ? 0 : data[size - 1] % sites.size();
    const search::ResourceSite& site = sites[pick];
    for (const search::ResultRow& row : search::RowsOfPage(site, roots, parts[0]))
        FUZZ_CHECK(row.site == site.name);
    search::SearchBody(site, parts[1]);
    return 0;
}
