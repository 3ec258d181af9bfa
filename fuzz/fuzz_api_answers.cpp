// A collection-API answer read both ways: as a search answer (ac=videolist) into result
// rows, a refusal and a page count, and as a detail answer (ac=videolist&ids=) into a cover and
// its play lines, whose items read back from their texts.
#include "fuzz/fuzz_input.h"
#include "search/api_details.h"
#include "search/api_listing.h"
#include "search/play_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    const search::ApiSource source{"api", "http://127.0.0.1:1/api/lizi/api.php/provide/vod/"};
    const search::ApiListing listing = search::ReadApiListing(source, answer);
    FUZZ_CHECK(listing.readable || listing.rows.empty());
    FUZZ_CHECK(listing.pageCount >= 1);
    FUZZ_CHECK(listing.refused || listing.message.empty());
    for (const search::ResultRow& row : listing.rows) {
        FUZZ_CHECK(row.site == source.name && !row.title.empty());
        FUZZ_CHECK(row.address.starts_with(source.address + "?ac=videolist&ids="));
    }
    const search::DetailResult detail = search::ReadApiDetail(answer);
    FUZZ_CHECK(detail.knownSite && detail.coverAddress == detail.copyText);
    FUZZ_CHECK(!detail.problem || detail.lines.empty());
    for (const search::PlayLine& line : detail.lines) {
        FUZZ_CHECK(!line.name.empty() && !line.items.empty());
        for (const search::LineItem& item : line.items) {
            // An address ends before a further "$", and an item reads back from its text.
            FUZZ_CHECK(item.address.find('$') == Text::npos);
            FUZZ_CHECK(search::ReadLineItem(search::LineItemText(item)) == item);
        }
    }
    return 0;
}
