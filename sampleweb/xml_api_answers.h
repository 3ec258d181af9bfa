#pragma once
// The sample web's collection-API source of the XML flavour, an older-generation server at
// a script's own address: it answers "<rss><list ...><video>..." declared GB2312 (GBK
// bytes), knows ac=list and ac=videolist but no ac=detail, and carries the JSON source's
// three play lines, each with another trap of such answers: episodes in CDATA, addresses
// followed by "$flag", a line named by "from" with addresses followed by "|".
#include <string>
#include <string_view>

namespace sampleweb {

// Below the server's root, without a final "/".
inline constexpr std::string_view kXmlApiPath = "/xml/inc/api.php";
// Its name in lizhou.ini's [apisites].
inline constexpr std::string_view kXmlApiName = "栗子XML";

struct XmlApiQuery {
    std::string_view ac;    // "videolist": items with their play lines; anything else as "list"
    std::string_view word;  // wd: the items whose title holds it (all for an empty word)
    std::string_view ids;   // ids=ID[,ID...]: those items instead (unknown ids left out)
    std::string_view page;  // pg: from 1; the first page when missing or no number
};

// The answer's bytes, in pages of kApiPageSize items.
std::string XmlApiAnswer(const XmlApiQuery& query, const std::string& root);

}  // namespace sampleweb
