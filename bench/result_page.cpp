/*
 * Builds the page by appending numbered rows between a head and a tail; a row's text follows from
 * its number alone, so the same arguments give the same bytes on every run.
 */
#include "bench/result_page.h"

#include <string>

#include "extract/gbk_literal.h"

namespace bench {

const Text kRowPattern =
    "<a href=\"(.*?)\" target=\"_blank\">(.*?)</a></span> <span class=\"xing_vb5\">(.*?)</span> "
    "<span class=\"xing_vb6\">(.*?)</span>";

// Each generated row supplies the list item, the link and xing_vb5, but the page has no closing
// table row, so the last span runs to the page's end before a try fails.
const Text kFailingPattern =
    "<li>([\\s\\S]*?)<a href=\"([\\s\\S]*?)\"([\\s\\S]*?)xing_vb5([\\s\\S]*?)</tr>";

namespace {

// One result row of about 500 bytes: ASCII markup, a GBK title, category and blurb.
Text ResultRow(int n) {
    static const Text titles[] = {"英雄"_gbk,     "功夫之王第二季"_gbk,
                                  "霸王别姬"_gbk, "大话西游之月光宝盒"_gbk,
                                  "让子弹飞"_gbk, "流浪地球２"_gbk};
    static const Text categories[] = {"电影"_gbk, "电视剧"_gbk, "动漫"_gbk, "综艺"_gbk};
    // Row 7 has id 100007, the second title, episode 8, the fourth category and the date
    // 2024-08-17.
    const std::string id = std::to_string(100000 + n);
    return "<ul><li><span class=\"tt\"></span><span class=\"xing_vb4\"><a "
           "href=\"/?m=vod-detail-id-" +
           id + ".html\" target=\"_blank\">" + titles[n % 6] + " 第"_gbk +
           std::to_string(n % 40 + 1) + "集</a></span> <span class=\"xing_vb5\">"_gbk +
           categories[n % 4] + "</span> <span class=\"xing_vb6\">2024-0" +
           std::to_string(n % 9 + 1) + "-1" + std::to_string(n % 10) +
           "</span></li></ul>\n<div class=\"intro\" style=\"display:none\">主演：张三 李四 王五 "_gbk
           "赵六；导演：某某；地区：大陆；语言：国语；简介：一段不长不短的剧情介绍，"_gbk
           "用来让每一行接近真实页面的长度。</div>\n<!-- row "_gbk +
           id + " -->" + std::string(80, ' ') + "\n";
}

}  // namespace

Text ResultPage(std::size_t minimumBytes, int rows, const Text& charset) {
    Text page =
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset +
        "\"></head><body>\n";
    // A nonzero rows wins over minimumBytes; otherwise the size is tested before each row, so the
    // page can pass the minimum by part of a row and the tail.
    for (int n = 0; rows ? n < rows : page.size() < minimumBytes; ++n) page += ResultRow(n);
    return page + "</body></html>";
}

}  // namespace bench
