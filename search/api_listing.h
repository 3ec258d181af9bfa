#pragma once
// One collection-API search answer (ac=videolist) turned into result rows, in either
// flavour the interface answers: JSON, or the XML one
//   <rss><list page="1" pagecount="3"><video><id>417</id><name>...</name><type>...</type>
//   <pic>...</pic><last>...</last>...</video></list></rss>
#include <string_view>
#include <vector>

#include "search/api_sources.h"
#include "search/worker_sink.h"

namespace search {

struct ApiListing {
    // The answer is the expected JSON (an object with a "list" array) or XML (<rss><list>),
    // of which at least one item could be read when it holds any.
    bool readable = false;
    std::vector<ResultRow> rows;  // in list order
    // The JSON answer carries a numeric "code" other than 1: the source refused the search.
    bool refused = false;
    Text message;        // the refusal's "msg"
    int pageCount = 1;   // pages of hits the answer says there are
    Text unreadableWhy;  // why an unreadable answer is so, for a person; "" when readable
};

// answer: the body as sent: JSON in UTF-8, or the XML flavour, which the answer itself
// tells (api::FormatOf). Each JSON item with vod_id and vod_name gives a row: 名称
// vod_name (trimmed), 来源 the source's name, 地址 the detail address of vod_id, 类别
// type_name, 更新时间 vod_time. Other items are skipped.
ApiListing ReadApiListing(const ApiSource& source, std::string_view answer);

// The XML flavour alone: each <video> with an <id> and a <name> gives a row: 名称 name,
// 来源 the source's name, 地址 the detail address of id, 类别 type, 更新时间 last. The page
// count is the list's "pagecount". No XML answer refuses: one without <rss><list> is
// unreadable (ReadApiListing says why).
ApiListing ReadXmlListing(const ApiSource& source, std::string_view answer);

}  // namespace search
