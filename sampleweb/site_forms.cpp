#include "sampleweb/site_forms.h"

namespace sampleweb {
namespace {

constexpr const char* kMaccms = "/index.php?m=vod-search";

constexpr SiteForm kSites[kSiteCount] = {
    {1, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, true, false},
    {2, kMaccms, "wd", Charset::Utf8, RowFormat::RedNote, false, false},
    {3, kMaccms, "wd", Charset::Utf8, RowFormat::RedNote, false, false},
    {4, "//index.php?m=vod-search", "wd", Charset::Utf8, RowFormat::XingVb, true, false},
    {5, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, false},
    {6, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, false},
    {7, "/search.asp", "searchword", Charset::Gbk, RowFormat::AspTable, false, false},
    {8, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, true},
    {9, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, false},
    {10, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, false},
    {11, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, false},
    {12, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, false},
    {13, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, false},
    {14, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, false},
    {15, "/search.asp", "searchword", Charset::Gbk, RowFormat::AspCells, false, false},
    {16, kMaccms, "wd", Charset::Utf8, RowFormat::XingVb, false, false},
};

}  // namespace

const SiteForm* FormOfSite(int site) {
    return site >= 1 && site <= kSiteCount ? &kSites[site - 1] : nullptr;
}

std::string DetailLink(const SiteForm& site, int itemId) {
    std::string link = "?m=vod-detail-id-" + std::to_string(itemId) + ".html";
    return site.relativeLinks ? link : "/" + link;
}

}  // namespace sampleweb
