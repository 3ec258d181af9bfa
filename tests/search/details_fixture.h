#pragma once
// Detail pages in the markup of each site group, the marker settings the tests use, and a
// check of all twelve episode texts at once.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "search/play_source.h"

namespace detailtest {

// The episode texts a test expects by play source; a source not named expects "".
using Expected = std::map<search::PlaySource, Text>;

inline void ExpectEpisodes(const search::EpisodeTexts& actual, const Expected& expected,
                           const std::string& what) {
    for (const auto& info : search::PlaySources()) {
        const auto found = expected.find(info.source);
        EXPECT_EQ(search::EpisodesOf(actual, info.source),
                  found == expected.end() ? Text() : found->second)
            << what << ": " << info.name;
    }
}

inline search::PlatformMarkers TestMarkers() {
    search::PlatformMarkers m;
    m.tencent = "qq.com";
    m.letv = "le.com";
    m.pptv = "pptv.com";
    m.iqiyi = "iqiyi.com";
    m.sohu = "sohu.com";
    m.youku = "youku.com";
    m.mangoTv = "mgtv.com";
    m.wasu = "wasu.cn";
    m.cloudPlay = "kuyun";
    return m;
}

// Episode items as the templates write them: G1a, G3 and G5 share one markup.
inline std::string LazyListPage(const std::string& cover, const std::vector<std::string>& items) {
    std::string page = "<html><div class=\"vodImg\"><img class=\"lazy\" src=\"" + cover +
                       "\" alt=\"\"/></div>\r\n<ul>\r\n";
    for (const auto& item : items)
        page += "<li><input type=\"checkbox\" name=\"copy_sel\" value=\"x\" checked=\"\" />" +
                item + "</li>\r\n";
    return page + "</ul></html>";
}

// 花园影视: the label before the link, the address as the link's text.
inline std::string HuayuanPage(const std::string& cover,
                               const std::vector<std::pair<std::string, std::string>>& items) {
    std::string page = "<img class=\"lazy\" src=\"" + cover + "\" />\r\n";
    for (const auto& [label, address] : items)
        page += "<li><input type=\"checkbox\" checked=\"\" />" + label +
                "<a target=\"_blank\" href=\"" + address + "\">" + address + "</a></li>\r\n";
    return page;
}

// 极速云, 永久资源网
inline std::string CopySelPage(const std::string& cover, const std::vector<std::string>& items) {
    std::string page = "<div><img src=\"" + cover + "\" width=\"120\"/></div>\r\n";
    for (const auto& item : items)
        page += "<input type=\"checkbox\" name=\"copy_sel\" value=\"" + item +
                "\" checked=\"checked\"/>\r\n";
    return page;
}

// 我爱资源网, 酷云资源网
inline std::string RowImgPage(const std::string& cover, const std::vector<std::string>& items) {
    std::string page = "<img src=\"/logo.gif\"/>\r\n<td style=\"padding:2px;\">\r\n\t<img src=\"" +
                       cover + "\" />\r\n";
    for (const auto& item : items)
        page += "<li><input type=\"checkbox\" checked/> <a>" + item + "</a></li>\r\n";
    return page;
}

}  // namespace detailtest
