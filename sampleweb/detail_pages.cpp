/*
 * Writes an item's detail page in the markup of the site that carries it. DetailPage puts the page
 * together from the cover, the facts and the play lists, and site.detail selects the variant in
 * the cover and episode helpers. Those variants differ in where the address stands: in an
 * attribute, in the text or in a link. The functions keep no state and work from the site, the
 * item and the root handed to them.
 */
#include "sampleweb/detail_pages.h"

#include "sampleweb/play_lists.h"
#include "sampleweb/result_pages.h"
#include "sampleweb/settings_file.h"

namespace sampleweb {
namespace {

constexpr std::string_view kUploadPath = "/upload/vod/2026-11/lz9.jpg";

// CoverSource and CoverAddress both ask here, so the path on the page and the full address agree
// on which item is the exception: item 9 on site 5 and no other pair.
bool HasUploadCover(const SiteForm& site, const CatalogueItem& item) {
    return site.number == 5 && item.id == kUploadCoverItem;
}

// The src the page writes for its cover: the address, behind the site's picture proxy
// where the site has one, or the bare upload path.
std::string CoverSource(const SiteForm& site, const CatalogueItem& item, const std::string& root) {
    // Comes before the proxy choice, so this cover stays a bare path whatever layout the site has.
    // A reader has to join it to the site's root to get what CoverAddress returns.
    if (HasUploadCover(site, item)) return std::string(kUploadPath);
    std::string address = CoverAddress(site, item, root);
    switch (site.detail) {
        case DetailLayout::LazyItems:
        case DetailLayout::LazyLinkItems:
            // The address follows "pic=" without percent-encoding, so whoever wants the real cover
            // can cut the proxy part off and use the rest unchanged.
            return "/img.php?pic=" + address;
        case DetailLayout::LdgLazyItems:
            return "/LdgImg.php?url=" + address;
        default:
            return address;
    }
}

std::string CoverBlock(const SiteForm& site, const CatalogueItem& item, const std::string& root) {
    const std::string src = CoverSource(site, item, root);
    const std::string alt = HtmlEscape(item.title);
    switch (site.detail) {
        case DetailLayout::CopySelValues:
            return "<div class=\"vodImg\"><img src=\"" + src + "\" alt=\"" + alt +
                   "\" /></div>\r\n";
        // Leaves the table and its row open after the picture cell. DetailPage adds the facts as
        // the second cell and closes both, so the two places must change together.
        case DetailLayout::RowImgAnchors:
            return "<table width=\"960\" border=\"0\" align=\"center\" cellpadding=\"0\" "
                   "cellspacing=\"0\">\r\n"
                   "<tr>\r\n<td width=\"200\" align=\"center\" style=\"padding:4px;\">\r\n\t<img "
                   "src=\"" +
                   src + "\" width=\"180\" height=\"240\" alt=\"" + alt + "\" /></td>\r\n";
        default:
            return "<div class=\"vodImg\"><img class=\"lazy\" src=\"" + src + "\" alt=\"" + alt +
                   "\" /></div>\r\n";
    }
}

std::string Facts(const CatalogueItem& item) {
    return "<div class=\"vodInfo\">\r\n<h2>" + HtmlEscape(item.title) + "</h2><span>" + item.note +
           "</span>\r\n<ul>\r\n<li>类型：" + std::string(CategoryName(item.typeId)) +
           "</li>\r\n<li>语言：" + item.language + "</li>\r\n<li>地区：" + item.area +
           "</li>\r\n<li>更新：" + item.updated + "</li>\r\n</ul>\r\n</div>\r\n";
}

// One episode as the site's template writes it.
std::string Item(DetailLayout layout, const Episode& episode) {
    // The "label$address" form, such as "第01集$" followed by the address. Some layouts put it in
    // the checkbox value, others show it as text beside a value that holds the address alone.
    const std::string line = episode.label + "$" + episode.address;
    switch (layout) {
        // The value is the bare address here, and the visible text has the label and "$" before a
        // link. The whole line therefore appears only once the tags are taken out.
        case DetailLayout::LazyLinkItems:
            return "<li><input type=\"checkbox\" name=\"copy_sel\" value=\"" + episode.address +
                   "\" checked=\"\" />" + episode.label + "$<a target=\"_blank\" href=\"" +
                   episode.address + "\">" + episode.address + "</a></li>\r\n";
        // The value carries the whole line, label included, and the span repeats it.
        case DetailLayout::CopySelValues:
            return "<li><input type=\"checkbox\" name=\"copy_sel\" value=\"" + line +
                   "\" checked=\"checked\" /><span>" + line + "</span></li>\r\n";
        // Also has the whole line in the value, but with a bare checked attribute and an anchor
        // without href around the text.
        case DetailLayout::RowImgAnchors:
            return "<li><input type=\"checkbox\" name=\"copy_sel\" value=\"" + line +
                   "\" checked/> <a>" + line + "</a></li>\r\n";
        // Layouts not named above get the address as the value and the whole line as plain text
        // after the box.
        default:
            return "<li><input type=\"checkbox\" name=\"copy_sel\" value=\"" + episode.address +
                   "\" checked=\"\" />" + line + "</li>\r\n";
    }
}

std::string PlayLists(const SiteForm& site, const CatalogueItem& item, const std::string& root) {
    std::string block = "<div class=\"vodplayinfo\">\r\n";
    // Counts the lists from 1 in page order, so the first two blocks are "play_1" and "play_2"
    // whatever their sources are.
    int number = 1;
    for (const PlayList& list : PlayListsOf(item, site.number, root)) {
        block += "<div id=\"play_" + std::to_string(number++) +
                 "\"><h3>播放类型：<span class=\"suf\">" + list.name + "</span></h3>\r\n<ul>\r\n";
        for (const Episode& episode : list.episodes) block += Item(site.detail, episode);
        block += "</ul>\r\n</div>\r\n";
    }
    return block + "</div>\r\n";
}

}  // namespace

// Accepts deeper folders too, since only the start and the end of the path are compared.
bool IsUploadCoverPath(std::string_view path) {
    constexpr std::string_view kFolder = "/upload/vod/", kJpg = ".jpg";
    // The length test must come first: it keeps the last substr from starting at a wrapped-around
    // position when the path is shorter than ".jpg". Folder and ending take 16 characters, so
    // "/upload/vod/.jpg" is refused for want of a name, and 17 is the shortest length that passes.
    return path.size() > kFolder.size() + kJpg.size() &&
           path.substr(0, kFolder.size()) == kFolder &&
           path.substr(path.size() - kJpg.size()) == kJpg;
}

// Gives the picture's full address without any proxy; CoverSource adds that part for the page.
std::string CoverAddress(const SiteForm& site, const CatalogueItem& item, const std::string& root) {
    if (HasUploadCover(site, item)) return SiteRoot(root, site.number) + std::string(kUploadPath);
    return root + "/covers/" + std::to_string(item.id) + ".jpg";
}

std::string DetailPage(const SiteForm& site, const CatalogueItem& item, const std::string& root) {
    std::string page;
    page +=
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n";
    page += "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head>\r\n";
    page += CharsetMeta(site.charset);
    page += "\r\n<title>" + HtmlEscape(item.title) + " - 资源站" + std::to_string(site.number) +
            "</title>\r\n";
    page += "</head>\r\n<body>\r\n";
    page += "<div class=\"nav\"><a href=\"/\">首页</a> &raquo; " +
            std::string(CategoryName(item.typeId)) + " &raquo; " + HtmlEscape(item.title) +
            "</div>\r\n";
    page += CoverBlock(site, item, root);
    // Closes the cell, row and table that CoverBlock opened for this layout. In the other layouts
    // the cover block is complete by itself and the facts simply follow it.
    if (site.detail == DetailLayout::RowImgAnchors) {
        page += "<td valign=\"top\">\r\n" + Facts(item) + "</td>\r\n</tr>\r\n</table>\r\n";
    } else {
        page += Facts(item);
    }
    page += PlayLists(site, item, root);
    page += "</body>\r\n</html>\r\n";
    return page;
}

}  // namespace sampleweb
