/*
 * Writes a collection API's XML answer from the catalogue. XmlApiAnswer picks the items by ids or
 * by word, works out the page and has VideoXml write each item on it; play lines are added only
 * when asked for, in the style each entry of kXmlLines sets. All text is put together in UTF-8 and
 * converted once at the very end, so the helpers must not convert anything themselves.
 */
#include "sampleweb/xml_api_answers.h"

#include <algorithm>
#include <vector>

#include "sampleweb/api_answers.h"
#include "sampleweb/catalogue.h"
#include "sampleweb/play_lists.h"
#include "web/encoding.h"

namespace sampleweb {
namespace {

// The same lines as the JSON source, each written as another generation of servers wrote
// its lines: the name in "flag" or in "from", the episodes in CDATA or escaped, an address
// followed by the line's flag or by "|".
struct XmlLine {
    PlayKind kind;
    const char* name;
    const char* nameAttribute;
    // Follows every address, before the "#" that parts episodes, so a reader has to cut it off:
    // "label$address$mp4#label$address$mp4".
    const char* afterAddress;
    bool cdata;
};
constexpr XmlLine kXmlLines[] = {
    {PlayKind::M3u8, "栗子m3u8", "flag", "", true},
    {PlayKind::Mp4, "栗子mp4", "flag", "$mp4", true},
    {PlayKind::Tencent, "腾讯线路", "from", "|", false},
};

// Works character by character on the input, so the ampersands it writes itself are not escaped
// again.
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// The text must not hold "]]>", which would end the section early.
std::string Cdata(std::string_view text) { return "<![CDATA[" + std::string(text) + "]]>"; }

std::string PlayLinesXml(const CatalogueItem& item, const std::string& root) {
    std::string dl = "<dl>";
    for (const XmlLine& line : kXmlLines) {
        std::string episodes;
        const PlayList list = PlayListOf(item, line.kind, 0, root);
        // The separators are put in before the wrapping, so CDATA or escaping covers the joined
        // string as a whole.
        for (std::size_t i = 0; i < list.episodes.size(); ++i)
            episodes += (i ? "#" : "") + list.episodes[i].label + "$" + list.episodes[i].address +
                        line.afterAddress;
        dl += "<dd " + std::string(line.nameAttribute) + "=\"" + line.name + "\">" +
              (line.cdata ? Cdata(episodes) : Escaped(episodes)) + "</dd>";
    }
    return dl + "</dl>";
}

// Without lines only the time, id, type and name are written, the short form for any ac other than
// "videolist".
std::string VideoXml(const CatalogueItem& item, const std::string& root, bool withLines) {
    std::string video = "<video><last>" + std::string(item.updated) + "</last><id>" +
                        std::to_string(item.id) + "</id><tid>" + std::to_string(item.typeId) +
                        "</tid><name>" + Cdata(item.title) + "</name><type>" +
                        Escaped(CategoryName(item.typeId)) + "</type>";
    if (withLines) {
        video += "<pic>" + Escaped(root + "/covers/" + std::to_string(item.id) + ".jpg") +
                 "</pic><lang>" + Escaped(item.language) + "</lang><area>" + Escaped(item.area) +
                 "</area><note>" + Cdata(item.note) + "</note>" + PlayLinesXml(item, root);
    }
    return video + "</video>\r\n";
}

}  // namespace

std::string XmlApiAnswer(const XmlApiQuery& query, const std::string& root) {
    // Ids win over the word: when both are given, the word is ignored.
    const auto items = query.ids.empty() ? ApiItemsHolding(query.word) : ApiItemsWithIds(query.ids);
    const int page = query.ids.empty() ? ApiPageNumber(query.page) : 1;
    const int total = static_cast<int>(items.size());
    // Rounds up: if a page held 20 items, 41 of them would give (41 + 19) / 20 = 3 pages, and no
    // items give 0.
    const int pages = (total + kApiPageSize - 1) / kApiPageSize;
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<rss version=\"5.1\"><list page=\"" +
        std::to_string(page) + "\" pagecount=\"" + std::to_string(pages) + "\" pagesize=\"" +
        std::to_string(kApiPageSize) + "\" recordcount=\"" + std::to_string(total) + "\">\r\n";
    // A page past the end starts at or beyond total, so the loop does not run and the list stays
    // empty, with the counts still in its head.
    for (int i = (page - 1) * kApiPageSize; i < std::min(total, page * kApiPageSize); ++i)
        xml += VideoXml(*items[i], root, query.ac == "videolist");
    xml += "</list></rss>\r\n";
    // Only after this step do the bytes agree with the encoding declared in the first line.
    return web::Utf8ToText(xml);
}

}  // namespace sampleweb
