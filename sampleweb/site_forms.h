#pragma once
// How each of the sixteen sample sites takes its search form and lays out its result
// rows, as the real sites did. Site n lives under the path "/s" + n of the server.
#include <string>
#include <string_view>

namespace sampleweb {

enum class Charset { Utf8, Gbk };

enum class RowFormat {
    XingVb,    // "xing_vb" list rows: link, title, category, time on one line
    RedNote,   // table rows with a red note after the title and six cells
    AspTable,  // grey separator row, then a row of five cells
    AspCells,  // the five cells without the separator row
};

// The detail page template a site uses; the program reads each with its group's rules.
enum class DetailLayout {
    LazyItems,       // lazy cover behind "/img.php?pic=", items "checked=\"\" />label$address</li>"
    LazyLinkItems,   // the same with each address also as a link
    CopySelValues,   // plain <img src> cover, items as copy_sel values
    PlainLazyItems,  // lazy cover as it is
    RowImgAnchors,   // cover in a table row, items in bare <a> elements
    LdgLazyItems,    // lazy cover behind "/LdgImg.php?url="
};

struct SiteForm {
    int number;
    const char* searchPath;  // below the site's root; site 4 has "//"
    const char* wordField;   // "wd" or "searchword" (a "submit" field is ignored)
    Charset charset;         // of the word and of the pages
    RowFormat rows;
    bool relativeLinks;  // detail links without the leading "/"
    bool nbspTitles;     // pads every other title with "&nbsp;"
    DetailLayout detail;
};

inline constexpr int kSiteCount = 16;

// Site n (1..16), or nullptr.
const SiteForm* FormOfSite(int site);

// The detail link as it stands in the site's rows.
std::string DetailLink(const SiteForm& site, int itemId);

}  // namespace sampleweb
