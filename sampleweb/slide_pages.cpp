#include "sampleweb/slide_pages.h"

#include <functional>
#include <map>
#include <utility>

#include "sampleweb/ranking_pages.h"
#include "sampleweb/sample_words.h"

namespace sampleweb {
namespace {

constexpr int kEntries = 6;

// What one carousel entry carries; the writers put it into each platform's markup.
struct Entry {
    // UTF-8 as it is; a writer that needs escapes applies them itself.
    std::string title;
    std::string picture;          // absolute, http
    std::string pictureNoScheme;  // the same address protocol-relative ("//127.0.0.1:...")
    std::string link;             // absolute, http
    std::string linkNoScheme;
};

using Writer = std::function<std::string(const std::vector<Entry>&)>;

// One row of the page table. The writer is either a plain function or a closure that already holds
// the variable or class name its markup needs.
struct Page {
    const char* channelName;  // in the titles
    bool declaresCharset;     // false: a raw UTF-8 page without a meta tag
    Writer writer;
};

std::string WithoutScheme(const std::string& address) { return address.substr(address.find("//")); }

std::vector<Entry> Entries(const std::string& siteKey, const std::string& channelName,
                           const std::string& root) {
    std::vector<Entry> entries;
    const int offset = static_cast<int>(siteKey.size() + channelName.size());
    for (int n = 1; n <= kEntries; ++n) {
        Entry entry;
        entry.title = SampleWord(offset + n) + "·" + channelName + std::to_string(n);
        entry.picture = root + "/preview/slide-" +
                        std::to_string((offset + n) % kSlidePictureCount + 1) + ".jpg";
        entry.link = root + "/watch/" + siteKey + "/" + std::to_string(n) + ".html";
        entry.pictureNoScheme = WithoutScheme(entry.picture);
        entry.linkNoScheme = WithoutScheme(entry.link);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Most pages give absolute addresses; the last entry is protocol-relative, as some are.
const std::string& Picture(const std::vector<Entry>& all, const Entry& entry) {
    // Compares addresses, not contents: entry must be an element of all itself. A copy would never
    // match, and the last entry would then keep its absolute address.
    return &entry == &all.back() ? entry.pictureNoScheme : entry.picture;
}

// Joins what write returns for the entries, in their order. It hands over references to the
// vector's own elements, which Picture and the writers' tests for the last entry depend on.
std::string Each(const std::vector<Entry>& entries,
                 const std::function<std::string(const Entry&)>& write) {
    std::string text;
    for (const Entry& entry : entries) text += write(entry);
    return text;
}

std::string TencentT1(const std::vector<Entry>& e) {
    return "<div class=\"slider_nav\">\n" +
           Each(e,
                [&](const Entry& x) {
                    return "<a href=\"" + x.link +
                           "\" class=\"slider_nav_item\">\n  <div class=\"bg\" data-bgimage=\"" +
                           Picture(e, x) + "\"></div>\n  <div class=\"tit\">" + x.title +
                           "</div>\n</a>\n";
                }) +
           "</div>\n<div class=\"slider_mask\"></div>\n";
}

std::string TencentT2(const std::vector<Entry>& e) {
    return "<div class=\"slider_nav\">\n" +
           Each(e,
                [&](const Entry& x) {
                    return "<a href=\"" + x.link + "\" data-image=\"" + Picture(e, x) + "\">" +
                           x.title + "</a>\n";
                }) +
           "</div>\n<div class=\"slider_mask\"></div>\n";
}

// Sohu's pictures carry "https:" in a tracking parameter, so the rule keeps them whole.
std::string SohuPicture(const Entry& x) { return x.picture + "?ref=https://tv.sohu.com/"; }

std::string SohuS1(const std::vector<Entry>& e) {
    return "<div id=\"top_ad\"><script>var focusData = [\n" +
           Each(e,
                [](const Entry& x) {
                    return "{p:\"" + SohuPicture(x) + "\",p1:\"" + x.pictureNoScheme + "\",l:\"" +
                           x.linkNoScheme + "\",t:\"" + x.title + "\",d:\"\"},\n";
                }) +
           "];</script></div>\n<div class=\"main\"></div>\n";
}

std::string SohuS2(const std::vector<Entry>& e) {
    return "<div id=\"top_ad\"><script>\n" +
           Each(e,
                [](const Entry& x) {
                    return "p:\"" + SohuPicture(x) + "\",\np1:\"" + x.pictureNoScheme +
                           "\",\nl:\"" + x.linkNoScheme + "\",\nt:\"" + x.title + "\",\n";
                }) +
           "</script>\n<span>按排序</span></div>\n";
}

std::string LeTVL1(const std::vector<Entry>& e) {
    return "<div class=\"focus_list\"><ul>\n" +
           Each(e,
                [](const Entry& x) {
                    return "<li style=\"background:url(" + x.picture + ");\"><a title=\"" +
                           x.title + "\"target=\"_blank\"href=\"" + x.link + "\"></a></li>\n";
                }) +
           "</ul></div>\n<div class=\"focus_nav\"></div>\n";
}

std::string LeTVL2(const std::vector<Entry>& e) {
    std::string items;
    for (const Entry& x : e) {
        items += std::string(items.empty() ? "" : "</li>\n") +
                 "<li><a class=\"pic\" style=\"background-image:url(" + x.picture + ")\" href=\"" +
                 x.link + "\"></a><a title=\"" + x.title + "\"target=\"_blank\"href=\"" + x.link +
                 "\">" + x.title + "</a>";
    }
    return "<div class=\"slides\"><ul>\n" + items + "</li></ul></div>\n";
}

std::string MangoM1(const std::vector<Entry>& e) {
    const std::string indent(20, ' ');
    return "<ul class=\"honey-focus-list\">\n" +
           Each(e,
                [&](const Entry& x) {
                    const std::string subtitle = &x == &e.back() ? "" : "独家热播";
                    return "<li><a href=\"" + x.link + "\" target=\"_blank\" data-img=\"" +
                           Picture(e, x) + "\" data-bgcolor=\"#1b2a3c\">\n" + indent +
                           "<p class=\"til\">" + x.title + "</p>\n" + indent + "<p class=\"txt\">" +
                           subtitle + "</p>\n                </a></li>\n";
                }) +
           "</ul>\n";
}

std::string IQiyiQ1(const std::vector<Entry>& e) {
    return "<ul class=\"focus-index-list\">\n" +
           Each(e,
                [&](const Entry& x) {
                    return "<li class=\"focus-item\" img=\"" + Picture(e, x) + "\">\n<a href=\"" +
                           (&x == &e.back() ? x.linkNoScheme : x.link) + "\" class=\"pic\" alt=\"" +
                           x.title + "\"></a></li>\n";
                }) +
           "</ul>\n";
}

std::string IQiyiQ2(const std::vector<Entry>& e) {
    return "<div class=\"img-list\">\n" +
           Each(e,
                [&](const Entry& x) {
                    return "<li style=\"background-image:url('" + Picture(e, x) +
                           "')\"\n    data-index=\"1\">\n"
                           "<a class=\"img-link\" href=\"" +
                           x.link +
                           "\" rseat=\"focus\" "
                           "data-indexfocus-currenttitleelem=\"" +
                           x.title + "\" ></a></li>\n";
                }) +
           "</div>\n<div class=\"focus_title\"></div>\n";
}

std::string IQiyiQ3(const std::vector<Entry>& e) {
    return "<div class=\"img-list\">\n" +
           Each(e,
                [&](const Entry& x) {
                    return "<li style=\"background:url(" + Picture(e, x) +
                           ");\" data-index=\"1\">"
                           "<a href=\"" +
                           x.link +
                           "\" class=\"img-link\" rseat=\"focus\" "
                           "data-indexfocus-currenttitleelem=\"" +
                           x.title + "\"></a></li>\n";
                }) +
           "</div>\n<div class=\"focus_title\"></div>\n";
}

std::string IQiyiQ4(const std::vector<Entry>& e) {
    return "<ul class=\"img-list\">\n" +
           Each(e,
                [&](const Entry& x) {
                    return "<li style=\"background:url('" + Picture(e, x) + "');\"><a href=\"" +
                           x.link + "\" class=\"img-link\" title=\"" + x.title + "\"></a></li>\n";
                }) +
           "</ul>\n";
}

std::string IQiyiQ5(const std::vector<Entry>& e) {
    int n = 0;
    return "<ul class=\"img-list\">\n" +
           Each(e,
                [&](const Entry& x) {
                    return "<li style=\"background:url(" + x.pictureNoScheme +
                           ");\"><a target=\"_blank\" rseat=\"focus_" + std::to_string(++n) +
                           "\" href=\"" + x.linkNoScheme + "\"></a></li>\n";
                }) +
           "</ul>\n<div class=\"focus-title\"></div>\n";
}

std::string YoukuY1(const std::vector<Entry>& e) {
    return "<ul class=\"focus-list\">\n" +
           Each(e,
                [](const Entry& x) {
                    return "<li style=\"background-image:url('" + x.pictureNoScheme +
                           "');\"><a href=\"" + x.linkNoScheme + "\" alt=\"" + x.title +
                           "\"></a></li>\n";
                }) +
           "</ul>\n";
}

std::string Escaped(const std::string& address) {
    std::string text;
    for (char c : address) text += c == '/' ? std::string("\\/") : std::string(1, c);
    return text;
}

std::string YoukuItems(const std::vector<Entry>& e) {
    std::string items;
    for (const Entry& x : e) {
        items += std::string(items.empty() ? "" : ",") + "{\"img\":\"" +
                 Escaped(x.pictureNoScheme) + "\",\"title\":\"" + JsUnicodeEscaped(x.title) +
                 "\",\"url\":\"" + Escaped(x.linkNoScheme) + "\"}";
    }
    return items;
}

std::string YoukuFilmY2(const std::vector<Entry>& e) {
    return "<script>window.__INITIAL_DATA__ = {data: [" + YoukuItems(e) +
           "], more: true})</script>\n";
}

Writer YoukuGridY2(const char* variable) {
    return [variable](const std::vector<Entry>& e) {
        return "<script>var " + std::string(variable) + " = initGrid([" + YoukuItems(e) +
               "]);</script>\n";
    };
}

std::string PPTVP1(const std::vector<Entry>& e) {
    return "<ul id=\"sliderBtns\" class=\"slider-btns\">\n" +
           Each(e,
                [](const Entry& x) {
                    return "<li><a source=\"" + x.picture + "\"  title=\"" + x.title +
                           "\"  href='" + x.link + "?rcc_src=www_index'></a></li>\n";
                }) +
           "</ul>\n";
}

Writer PPTVP2(const char* listClass) {
    return [listClass](const std::vector<Entry>& e) {
        return "<ul class=\"" + std::string(listClass) + "\">\n" +
               Each(e,
                    [](const Entry& x) {
                        return "<li><a data-source=\"" + x.picture + "\" title=\"" + x.title +
                               "\"  href='" + x.link + "'></a></li>\n";
                    }) +
               "</ul>\n";
    };
}

std::string PPTVP3(const std::vector<Entry>& e) {
    return "<ul class=\"slider_btns\">\n" +
           Each(e,
                [](const Entry& x) {
                    return "<li><a  href='" + x.link + "' class=\"pic\">\n<img data-source=\"" +
                           x.picture + "\" title=\"" + x.title + "\"></a></li>\n";
                }) +
           "</ul>\n";
}

// Built on the first call and constant from then on; the language makes that first initialization
// safe across threads. A new page needs one row here, and its writer can be shared with other
// rows.
const std::map<std::pair<std::string, std::string>, Page>& Pages() {
    static const std::map<std::pair<std::string, std::string>, Page> pages = {
        {{"Tencent", "/"}, {"腾讯首页", true, TencentT1}},
        {{"Tencent", "/movie/"}, {"腾讯电影", true, TencentT1}},
        {{"Tencent", "/tv/"}, {"腾讯剧集", true, TencentT2}},
        {{"Tencent", "/x/variety/"}, {"腾讯综艺", true, TencentT1}},
        {{"Tencent", "/cartoon/"}, {"腾讯动漫", true, TencentT1}},
        {{"Sohu", "/drama/"}, {"搜狐剧集", true, SohuS1}},
        {{"Sohu", "/movie/"}, {"搜狐电影", true, SohuS2}},
        {{"Sohu", "/show/"}, {"搜狐综艺", true, SohuS1}},
        {{"Sohu", "/comic/"}, {"搜狐动漫", true, SohuS1}},
        {{"LeTVHome", "/"}, {"乐视首页", true, LeTVL1}},
        {{"LeTVFilm", "/"}, {"乐视电影", true, LeTVL2}},
        {{"LeTVTV", "/"}, {"乐视剧集", true, LeTVL1}},
        {{"LeTVVariety", "/"}, {"乐视综艺", true, LeTVL1}},
        {{"LeTVAnimation", "/"}, {"乐视动漫", true, LeTVL2}},
        {{"MangoTV", "/"}, {"芒果首页", true, MangoM1}},
        {{"MangoTV", "/movie/"}, {"芒果电影", true, MangoM1}},
        {{"MangoTV", "/tv/"}, {"芒果剧集", true, MangoM1}},
        {{"MangoTV", "/show/"}, {"芒果综艺", true, MangoM1}},
        {{"MangoTV", "/cartoon/"}, {"芒果动漫", true, MangoM1}},
        {{"iQIYIHome", "/"}, {"爱奇艺首页", true, IQiyiQ1}},
        // These two pages declare no charset: their blocks stay UTF-8 for the reader.
        {{"iQIYI", "/dianying/"}, {"爱奇艺电影", false, IQiyiQ2}},
        {{"iQIYI", "/dianshiju/"}, {"爱奇艺剧集", false, IQiyiQ3}},
        {{"iQIYI", "/zongyi/"}, {"爱奇艺综艺", true, IQiyiQ5}},
        {{"iQIYI", "/dongman/"}, {"爱奇艺动漫", true, IQiyiQ4}},
        {{"YoukuHome", "/"}, {"优酷首页", true, YoukuY1}},
        {{"YoukuFilm", "/"}, {"优酷电影", true, YoukuFilmY2}},
        {{"YoukuTV", "/"}, {"优酷剧集", true, YoukuGridY2("posterTvGrid")}},
        {{"YoukuVariety", "/"}, {"优酷综艺", true, YoukuGridY2("posterTvGrid")}},
        {{"YoukuAnimation", "/"}, {"优酷动漫", true, YoukuGridY2("posterMovieGrid")}},
        {{"PPTVHome", "/"}, {"PPTV首页", true, PPTVP1}},
        {{"PPTVFilm", "/"}, {"PPTV电影", true, PPTVP2("sliderBtns")}},
        {{"PPTVTV", "/"}, {"PPTV剧集", true, PPTVP2("sliderBtns")}},
        {{"PPTVVariety", "/"}, {"PPTV综艺", true, PPTVP3}},
        {{"PPTVAnimation", "/"}, {"PPTV动漫", true, PPTVP2("slider_btns")}},
    };
    return pages;
}

}  // namespace

std::optional<std::string> SlidePage(const std::string& siteKey, const std::string& path,
                                     const std::string& root) {
    const auto page = Pages().find({siteKey, path});
    if (page == Pages().end()) return std::nullopt;
    const Page& entry = page->second;
    const std::string head = entry.declaresCharset ? "<meta charset=\"utf-8\">\n" : "";
    return "<!DOCTYPE html>\n<html>\n<head>\n" + head + "<title>" + entry.channelName +
           "</title>\n</head>\n<body>\n<div class=\"header\"><a href=\"/\">" + entry.channelName +
           "</a></div>\n" + entry.writer(Entries(siteKey, entry.channelName, root)) +
           "</body>\n</html>\n";
}

}  // namespace sampleweb
