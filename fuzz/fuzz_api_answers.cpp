// A collection-API answer read both ways: as a search answer (ac=videolist) into result
// rows, and as a detail answer (ac=detail) into a cover and the play sources' episodes.
#include "fuzz/fuzz_input.h"
#include "search/api_details.h"
#include "search/api_listing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    const search::ApiSource source{"api", "http://127.0.0.1:1/api/lizi/api.php/provide/vod/"};
    const search::ApiListing listing = search::ReadApiListing(source, answer);
    FUZZ_CHECK(listing.readable || listing.rows.empty());
    for (const search::ResultRow& row : listing.rows) {
        FUZZ_CHECK(row.site == source.name && !row.title.empty());
        FUZZ_CHECK(row.address.starts_with(source.address + "?ac=detail&ids="));
    }
    const search::PlatformMarkers markers{"qq.com", "le.com", "pptv.com", "iqiyi.com", "sohu.com",
                                          "youku.com", "mgtv.com", "wasu.cn", "kuyun"};
    const search::DetailResult detail = search::ReadApiDetail(answer, markers);
    FUZZ_CHECK(detail.knownSite && detail.coverAddress == detail.copyText);
    search::EnabledButtons(detail.episodes);
    return 0;
}
