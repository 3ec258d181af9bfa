/*
 * Writes the result list of a site as one complete HTML page in UTF-8. ResultPage joins three
 * parts: Head with the heading and charset tag, the rows in the format the site's form names, and
 * Foot with the item count. Rows chooses among the row builders, which share TitleAsWritten for
 * the title and take links from DetailLink. CharsetMeta and HtmlEscape also serve other pages. The
 * functions keep no state, and the caller keeps ownership of the items.
 */
#include "sampleweb/result_pages.h"

#include <string>

namespace sampleweb {
namespace {

// Sites serve CRLF pages; the row patterns depend on it.
constexpr std::string_view kCrlf = "\r\n";

// Escapes first, so that the "&nbsp;" added for even ids on such sites is not itself turned into
// "&amp;nbsp;".
std::string TitleAsWritten(const SiteForm& site, const CatalogueItem& item) {
    std::string title = HtmlEscape(item.title);
    if (site.nbspTitles && item.id % 2 == 0) return "&nbsp;" + title + "&nbsp;";
    return title;
}

// The heading can hold a search word sent by a client, so both uses escape it.
std::string Head(const SiteForm& site, std::string_view heading) {
    std::string page;
    page +=
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n";
    page += "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head>\r\n";
    // The tag names the charset the page is sent in, not that of the string built here, which is
    // UTF-8 for a GBK site too.
    page += CharsetMeta(site.charset);
    page += kCrlf;
    page += "<title>" + HtmlEscape(heading) + " - 资源站" + std::to_string(site.number) +
            "</title>\r\n";
    page += "<link href=\"/template/style.css\" rel=\"stylesheet\" type=\"text/css\" />\r\n";
    page += "</head>\r\n<body>\r\n";
    page +=
        "<div class=\"nav\"><a href=\"/\">首页</a> &raquo; " + HtmlEscape(heading) + "</div>\r\n";
    return page;
}

// The list is not split, so the page count is fixed at 1/1, also for no items.
std::string Foot(std::size_t count) {
    return "<div class=\"pages\">共" + std::to_string(count) +
           "条数据&nbsp;当前:1/1页</div>\r\n</body>\r\n</html>\r\n";
}

// "xing_vb" list: one line per row.
std::string XingVbRows(const SiteForm& site, const std::vector<const CatalogueItem*>& items) {
    // The heading line uses classes xing_vb1 to xing_vb3 and the item lines xing_vb4 to xing_vb6,
    // which tells them apart; without items the heading line remains.
    std::string rows =
        "<div class=\"xing_vb\">\r\n<ul>\r\n"
        "<li><span class=\"tt\"></span><span class=\"xing_vb1\">影片名称</span> "
        "<span class=\"xing_vb2\">影片类别</span> "
        "<span class=\"xing_vb3\">更新时间</span></li>\r\n";
    for (const CatalogueItem* item : items) {
        rows += "<li><span class=\"tt\"></span><span class=\"xing_vb4\"><a href=\"" +
                DetailLink(site, item->id) + "\" target=\"_blank\">" + TitleAsWritten(site, *item) +
                "</a></span> <span class=\"xing_vb5\">" + std::string(CategoryName(item->typeId)) +
                "</span> <span class=\"xing_vb6\">" + item->updated + "</span></li>\r\n";
    }
    return rows + "</ul>\r\n</div>\r\n";
}

// Table rows whose title cell ends with a red note and no closing tags.
std::string RedNoteRows(const SiteForm& site, const std::vector<const CatalogueItem*>& items) {
    std::string rows =
        "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
        "<tr class=\"top\"><td>影片名称</td><td>类别</td><td>语言</td>"
        "<td>地区</td><td>更新时间</td></tr>\r\n";
    for (const CatalogueItem* item : items) {
        rows += "<tr>\r\n";
        // Leave the link and the cell open after the note: that is this row format, and the next
        // cell simply begins.
        rows += "  <td class=\"l\"><a href=\"" + DetailLink(site, item->id) +
                "\" target=\"_blank\">" + TitleAsWritten(site, *item) + "<font color=\"red\">[" +
                item->note + "]</font>\r\n";
        rows += "  <td><a href=\"/?m=vod-type-id-" + std::to_string(item->typeId) +
                ".html\" target=\"_blank\">" + std::string(CategoryName(item->typeId)) +
                "</a></td>\r\n";
        rows += std::string("  <td><p><font color=\"Black\">") + item->language +
                "</font></p></td>\r\n";
        rows += std::string("  <td><span class=\"bts_1\"><font color=\"#000000\">") + item->area +
                "</font></span></td>\r\n";
        rows += std::string("  <td><font color=\"#2932E1\">") + item->updated + "</font></td>\r\n";
        rows += "</tr>\r\n";
    }
    return rows + "</table>\r\n";
}

// Returns four cells, link, note, category and date, without the row tags, which AspRows writes
// around them.
std::string AspCells(const SiteForm& site, const CatalogueItem& item) {
    return "<td height=\"20\" align=\"left\"><a href=\"" + DetailLink(site, item.id) +
           "\" target=\"_blank\">" + TitleAsWritten(site, item) + "</a></td>\r\n" +
           "<td align=\"center\">" + item.note + "</td>\r\n" + "<td align=\"center\">" +
           std::string(CategoryName(item.typeId)) + "</td>\r\n" +
           "<td align=\"center\"><font color=\"#000\">" + item.updated + "</font></td>\r\n";
}

// Rows of five cells, each after a grey separator row (separator: true) or bare.
std::string AspRows(const SiteForm& site, const std::vector<const CatalogueItem*>& items,
                    bool separator) {
    std::string rows =
        "<table width=\"960\" border=\"0\" align=\"center\" cellpadding=\"0\" "
        "cellspacing=\"1\">\r\n"
        "<tr class=\"top\"><td>影片名称</td><td>状态</td><td>类别</td>"
        "<td>更新时间</td></tr>\r\n";
    for (const CatalogueItem* item : items) {
        // Both formats share the cells and differ in what comes before them: the grey row and the
        // hover handlers belong to AspTable alone.
        if (separator) {
            rows +=
                "<tr><td colspan=\"5\" bgcolor=\"#999999\"></td></tr>\r\n"
                "<tr class=\"row\" onmouseover=\"this.className='row1'\" "
                "onmouseout=\"this.className='row'\">\r\n";
        } else {
            rows += "<tr class=\"row\">\r\n";
        }
        rows += AspCells(site, *item) + "</tr>\r\n";
    }
    return rows + "</table>\r\n";
}

std::string Rows(const SiteForm& site, const std::vector<const CatalogueItem*>& items) {
    // The last return serves a value outside the four formats; a new format needs its case here or
    // its pages have no rows.
    switch (site.rows) {
        case RowFormat::XingVb:
            return XingVbRows(site, items);
        case RowFormat::RedNote:
            return RedNoteRows(site, items);
        case RowFormat::AspTable:
            return AspRows(site, items, true);
        case RowFormat::AspCells:
            return AspRows(site, items, false);
    }
    return {};
}

}  // namespace

// Both results point to string literals, so the view stays valid.
std::string_view CharsetMeta(Charset charset) {
    return charset == Charset::Gbk
               ? "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />"
               : "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />";
}

// Works byte by byte, which leaves UTF-8 intact because the bytes of its multi-byte characters lie
// above 0x7F. Single quotes stay, so attribute values must stand in double quotes. Escape a text
// once: a second pass turns "&amp;" into "&amp;amp;".
std::string HtmlEscape(std::string_view text) {
    std::string escaped;
    for (char c : text) {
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

// Rows follow the order of items, whose pointers must not be null.
std::string ResultPage(const SiteForm& site, std::string_view heading,
                       const std::vector<const CatalogueItem*>& items) {
    return Head(site, heading) + Rows(site, items) + Foot(items.size());
}

}  // namespace sampleweb
