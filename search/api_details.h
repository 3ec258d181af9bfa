#pragma once
// One collection-API detail answer (ac=videolist&ids=ID): the cover, what a cover click copies, and
// the play lines whole, each under its name.
#include <string_view>

#include "search/detail_page.h"

namespace search {

// answer: the body as sent: JSON in UTF-8, or the XML flavour read by ReadXmlDetail
// (api_xml.h), which the answer itself tells (api_format.h). Of JSON, the first list item
// is the title. The cover and the copied text are vod_pic; the lines are ReadPlayLines of
// vod_play_from and vod_play_url (the twelve play sources stay empty). An answer that is
// not the expected JSON or XML, or that refuses (a code other than 1), gives an empty
// cover, no lines and its problem.
DetailResult ReadApiDetail(std::string_view answer);

}  // namespace search
