#pragma once
// Which flavour of the collection API an answer speaks. The answer itself tells: a source's
// list entry may say JSON and answer XML (or the other way round), and one server answers
// either depending on its address.
#include <string_view>

namespace search::api {

enum class AnswerFormat {
    Json,  // the video CMS's "/provide/vod/" answer
    Xml,   // "<rss><list ...><video>...", as "/at/xml/" and older CMSes answer
};

// Xml when the first thing past a byte-order mark and blanks is "<" (an HTML error page
// too, which the XML reader then finds unreadable); Json otherwise.
AnswerFormat FormatOf(std::string_view answer);

}  // namespace search::api
