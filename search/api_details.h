#pragma once
// One collection-API detail answer (ac=videolist&ids=ID): the cover, what a cover click
// copies, and the play lines whole, each under its name, in either flavour the interface
// answers: JSON, or the XML one (<rss><list><video>...<dl><dd
// flag="LINE">label$address#...</dd></dl>).
#include <string_view>

#include "search/detail_page.h"

namespace search {

// answer: the body as sent: JSON in UTF-8, or the XML flavour (ReadXmlDetail), which the
// answer itself tells (api::FormatOf). Of JSON, the first list item is the title. The
// cover and the copied text are vod_pic; the lines are ReadPlayLines of vod_play_from and
// vod_play_url (the twelve play sources stay empty). An answer that is not the expected
// JSON or XML, or that refuses (a code other than 1), gives an empty cover, no lines and
// its problem.
DetailResult ReadApiDetail(std::string_view answer);

// The XML flavour alone, of its first <video>: the cover and the copied text are its
// <pic>; each <dd> of its <dl> is one play line, named by its "flag" (or "from", as older
// answers write it; "线路N" when it has none), its text split at "#" into items. An item's
// address ends before a further "$" (the line's flag, as older answers repeat it) and a
// trailing "|". An answer without <rss><list> is unreadable.
DetailResult ReadXmlDetail(std::string_view answer);

// What a detail answer that could not be read gives: an empty cover (the loading picture
// goes), nothing to copy but "", no lines, and why.
DetailResult ApiDetailProblem(DetailProblem problem);

}  // namespace search
