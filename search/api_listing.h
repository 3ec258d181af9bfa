#pragma once
// One collection-API search answer (ac=videolist) turned into result rows.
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
    Text message;       // the refusal's "msg"
    int pageCount = 1;  // pages of hits the answer says there are
    Text unreadableWhy;  // why an unreadable answer is so, for a person; "" when readable
};

// answer: the body as sent: JSON in UTF-8, or the XML flavour (api_xml.h), which the answer
// itself tells (api_format.h). Each JSON item with vod_id and vod_name gives a row:
// 名称 vod_name (trimmed), 来源 the source's name, 地址 the detail address of vod_id, 类别
// type_name, 更新时间 vod_time. Other items are skipped.
ApiListing ReadApiListing(const ApiSource& source, std::string_view answer);

}  // namespace search
