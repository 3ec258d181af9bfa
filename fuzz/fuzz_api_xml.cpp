// An answer of the collection API's XML flavour read both ways, straight through the XML
// reader (whatever the bytes look like, so its encoding handling meets every input): as a
// search answer into rows and a page count, and as a detail answer into a cover and its
// play lines, whose items read back from their texts.
#include "fuzz/fuzz_input.h"
#include "search/api_details.h"
#include "search/api_listing.h"
#include "search/play_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    const search::ApiSource source{"xml", "http://127.0.0.1:1/xml/inc/api.php"};
    const search::ApiListing listing = search::ReadXmlListing(source, answer);
    FUZZ_CHECK(listing.readable || listing.rows.empty());
    FUZZ_CHECK(listing.pageCount >= 1 && !listing.refused && listing.message.empty());
    for (const search::ResultRow& row : listing.rows) {
        FUZZ_CHECK(row.site == source.name && !row.title.empty());
        FUZZ_CHECK(row.address.starts_with(source.address + "?ac=videolist&ids="));
    }
    const search::DetailResult detail = search::ReadXmlDetail(answer);
    FUZZ_CHECK(detail.knownSite && detail.coverAddress == detail.copyText);
    FUZZ_CHECK(!detail.problem || (detail.lines.empty() && detail.coverAddress == Text()));
    for (const search::PlayLine& line : detail.lines) {
        FUZZ_CHECK(!line.name.empty() && !line.items.empty());
        for (const search::LineItem& item : line.items) {
            // Items are cut at "#", and an address ends before a further "$".
            FUZZ_CHECK(item.label.find('#') == Text::npos && item.address.find('#') == Text::npos);
            FUZZ_CHECK(item.label.find('$') == Text::npos && item.address.find('$') == Text::npos);
            FUZZ_CHECK(search::ReadLineItem(search::LineItemText(item)) == item);
        }
    }
    return 0;
}
