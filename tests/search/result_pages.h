#pragma once
// Result rows laid out as the four kinds of resource-site pages print them, for building
// test pages. GBK texts in, GBK page text out.
#include <string>

#include "extract/gbk_literal.h"

namespace testsites {

// The "xing_vb" list line.
inline std::string RowA(const std::string& link, const std::string& title,
                        const std::string& category, const std::string& updated) {
    return "<li><span class=\"tt\"></span><span class=\"xing_vb4\"><a href=\"" + link +
           "\" target=\"_blank\">" + title + "</a></span> <span class=\"xing_vb5\">" + category +
           "</span> <span class=\"xing_vb6\">" + updated + "</span></li>\r\n";
}

// The table row with a red note after the title.
inline std::string RowB(const std::string& link, const std::string& title, const std::string& note,
                        const std::string& category, const std::string& updated) {
    return "<tr>\r\n"
           "  <td class=\"l\"><a href=\"" +
           link + "\" target=\"_blank\">" + title + "<font color=\"red\">" + note +
           "</font>\r\n"
           "  <td><a href=\"/?m=vod-type-id-1.html\" target=\"_blank\">" +
           category +
           "</a></td>\r\n"
           "  <td><p><font color=\"Black\">国语</font></p></td>\r\n"_gbk
           "  <td><span class=\"bts_1\"><font color=\"#000000\">大陆</font></span></td>\r\n"_gbk
           "  <td><font color=\"#2932E1\">" +
           updated +
           "</font></td>\r\n"
           "</tr>\r\n";
}

// The ASP row: 5 cells; withSeparator puts the grey separator row in front (site 7).
inline std::string RowAsp(const std::string& link, const std::string& title,
                          const std::string& category, const std::string& updated,
                          bool withSeparator) {
    std::string row;
    if (withSeparator) row += "<tr><td colspan=\"5\" bgcolor=\"#999999\"></td></tr>\r\n";
    row +=
        "<tr class=\"row\" onmouseover=\"this.className='row1'\" "
        "onmouseout=\"this.className='row'\">\r\n"
        "<td height=\"20\" align=\"left\"><a href=\"" +
        link + "\" target=\"_blank\">" + title +
        "</a></td>\r\n"
        "<td align=\"center\">HD</td>\r\n"
        "<td align=\"center\">" +
        category +
        "</td>\r\n"
        "<td align=\"center\"><font color=\"#000\">" +
        updated +
        "</font></td>\r\n"
        "</tr>\r\n";
    return row;
}

inline std::string Page(const std::string& rows) {
    return "<html><head><title>search</title></head><body>\r\n" + rows + "</body></html>\r\n";
}

}  // namespace testsites
