/*
 * Keeps the traits of the sample sites in one constant table and derives their detail links from
 * it. FormOfSite turns a site number into a table row, and DetailLink takes that row to decide how
 * a link begins.
 */
#include "sampleweb/site_forms.h"

namespace sampleweb {
namespace {

constexpr const char* kMaccms = "/index.php?m=vod-search";

using enum DetailLayout;

// Rows must stay in order of their number, since the lookup goes by position and never reads the
// number field.
constexpr SiteForm kSites[kSiteCount] = {
    {1, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, true, false, LazyLinkItems},
    {2, kMaccms, "wd", Charset::Utf8, RowFormat::RedNote, false, false, CopySelValues},
    {3, kMaccms, "wd", Charset::Utf8, RowFormat::RedNote, false, false, CopySelValues},
    {4, "//index.php?m=vod-search", "wd", Charset::Utf8, RowFormat::XingVb, true, false,
     PlainLazyItems},
    {5, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, false, LazyItems},
    {6, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, false, PlainLazyItems},
    {7, "/search.asp", "searchword", Charset::Gbk, RowFormat::AspTable, false, false,
     RowImgAnchors},
    {8, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, true, PlainLazyItems},
    {9, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, false, LdgLazyItems},
    {10, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, false, LdgLazyItems},
    {11, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, false, LdgLazyItems},
    {12, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, false, LdgLazyItems},
    {13, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, false, LdgLazyItems},
    {14, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, false, PlainLazyItems},
    {15, "/search.asp", "searchword", Charset::Gbk, RowFormat::AspCells, false, false,
     RowImgAnchors},
    {16, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, false, LazyItems},
};

}  // namespace

// Site 1 is at index 0. The pointer leads into the static table, so callers neither free it nor
// outlive it; 0 and 17 give nullptr.
const SiteForm* FormOfSite(int site) {
    return site >= 1 && site <= kSiteCount ? &kSites[site - 1] : nullptr;
}

// Item 7 gives "?m=vod-detail-id-7.html" on site 1 and "/?m=vod-detail-id-7.html" on site 2.
std::string DetailLink(const SiteForm& site, int itemId) {
    std::string link = "?m=vod-detail-id-" + std::to_string(itemId) + ".html";
    return site.relativeLinks ? link : "/" + link;
}

}  // namespace sampleweb
