#pragma once
// The XML flavour of the collection API, read into what the JSON answers give:
//   <rss><list page="1" pagecount="3"><video><id>417</id><name>...</name><type>...</type>
//   <pic>...</pic><last>...</last><dl><dd flag="LINE">label$address#...</dd></dl></video>
// The callers choose by the answer itself (api_format.h), in ReadApiListing and ReadApiDetail.
#include <string_view>

#include "search/api_listing.h"
#include "search/detail_page.h"

namespace search {

// Each <video> with an <id> and a <name> gives a row: 名称 name, 来源 the source's name,
// 地址 the detail address of id, 类别 type, 更新时间 last. The page count is the list's
// "pagecount". No XML answer refuses: one without <rss><list> is unreadable.
ApiListing ReadXmlListing(const ApiSource& source, std::string_view answer);

// The first <video> of a detail answer: the cover and the copied text are its <pic>;
// each <dd> of its <dl> is one play line, named by its "flag" (or "from", as older
// answers write it; "线路N" when it has none), its text split at "#" into items. An item's
// address ends before a further "$" (the line's flag, as older answers repeat it) and a
// trailing "|". An answer without <rss><list> is unreadable.
DetailResult ReadXmlDetail(std::string_view answer);

}  // namespace search
