// A list answer as both ranking readers cut it: the Douban list service's JSON and the
// Maoyan now-showing page. Each always gives the list's seventeen numbered rows.
#include <string>

#include "fuzz/fuzz_input.h"
#include "rankings/list_pages.h"

namespace {

void CheckRows(const rankings::RankingRows& rows) {
    FUZZ_CHECK(rows.size() == static_cast<std::size_t>(rankings::kListRows));
    for (std::size_t i = 0; i < rows.size(); ++i)
        FUZZ_CHECK(rows[i].number == std::to_string(i + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckRows(rankings::ParseDoubanList(bytes));
    const Text site = "http://127.0.0.1:1/maoyan";
    const rankings::RankingRows rows = rankings::ParseMaoyanList(bytes, site);
    CheckRows(rows);
    for (const rankings::RankingRow& row : rows)
        FUZZ_CHECK(row.link.empty() || row.link.starts_with(site));
    return 0;
}
