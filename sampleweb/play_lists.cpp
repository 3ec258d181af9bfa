#include "sampleweb/play_lists.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <string_view>

namespace sampleweb {
namespace {

// "lz7e02": item 7, episode 2. Codes hold no "hd", which the player strips from cloud lines.
std::string Code(int item, int episode) {
    char code[32];
    std::snprintf(code, sizeof code, "lz%de%02d", item, episode);
    return code;
}

struct Source {
    PlayKind kind;
    const char* name;
    std::string (*address)(const std::string& root, int site, int item, int episode);
};

// Platform addresses have the form of each platform's play pages. None holds a "?": the
// parse pages get them unencoded after "?url=", and the server refuses a second "?".
const Source kSources[] = {
    {PlayKind::Tencent, "qq",
     [](const std::string&, int, int item, int ep) {
         return "https://v.qq.com/x/cover/" + Code(item, ep) + ".html";
     }},
    {PlayKind::Youku, "youku",
     [](const std::string&, int, int item, int ep) {
         return "https://v.youku.com/v_show/id_" + Code(item, ep) + ".html";
     }},
    {PlayKind::Iqiyi, "qiyi",
     [](const std::string&, int, int item, int ep) {
         return "https://www.iqiyi.com/v_" + Code(item, ep) + ".html";
     }},
    {PlayKind::Sohu, "sohu",
     [](const std::string&, int, int item, int ep) {
         return "https://tv.sohu.com/v/" + Code(item, ep) + ".html";
     }},
    {PlayKind::MangoTv, "mgtv",
     [](const std::string&, int, int item, int ep) {
         return "https://www.mgtv.com/b/" + std::to_string(300000 + item) + "/" +
                std::to_string(ep) + ".html";
     }},
    {PlayKind::LeTv, "letv",
     [](const std::string&, int, int item, int ep) {
         return "https://www.le.com/ptv/vplay/" + std::to_string(26000000 + item * 100 + ep) +
                ".html";
     }},
    {PlayKind::Wasu, "wasu",
     [](const std::string&, int, int item, int ep) {
         return "https://www.wasu.cn/Play/show/id/" + std::to_string(9000000 + item * 100 + ep);
     }},
    {PlayKind::Pptv, "pptv",
     [](const std::string&, int, int item, int ep) {
         return "https://v.pptv.com/show/" + Code(item, ep) + ".html";
     }},
    // 酷云资源网's own links carry its host word rather than "share".
    {PlayKind::CloudPlay, "kuyun",
     [](const std::string& root, int site, int item, int ep) {
         return root + (site == 15 ? "/kuyun/play/" : "/share/") + Code(item, ep);
     }},
    {PlayKind::Mp4, "mp4",
     [](const std::string& root, int, int item, int ep) {
         return root + "/media/" + Code(item, ep) + ".mp4";
     }},
    {PlayKind::M3u8, "m3u8",
     [](const std::string& root, int, int item, int ep) {
         return root + "/media/hls/" + Code(item, ep) + "/index.m3u8";
     }},
    // Starts with the letter the player splits "其他" lines at.
    {PlayKind::Other, "q5",
     [](const std::string&, int, int item, int ep) {
         return "av.q5yun.example/play/vid=Q5" + Code(item, ep);
     }},
};

const Source& SourceOf(PlayKind kind) {
    return *std::find_if(std::begin(kSources), std::end(kSources),
                         [kind](const Source& source) { return source.kind == kind; });
}

// Which sources an item offers, by its id; the sets differ so that the program's source
// buttons change from item to item.
using enum PlayKind;
const std::initializer_list<PlayKind> kOffers[] = {
    {Tencent, Mp4, CloudPlay},
    {Youku, Iqiyi, M3u8},
    {Sohu, MangoTv, Mp4, CloudPlay},
    {LeTv, Wasu, Pptv, M3u8},
    {Tencent, Iqiyi, Youku, Mp4, M3u8, CloudPlay},
    {MangoTv, Pptv, Tencent, CloudPlay},
};

bool IsSeries(const CatalogueItem& item) {
    std::string_view note = item.note;
    return note.find("集") != std::string_view::npos || note.find("期") != std::string_view::npos;
}

std::string Label(const CatalogueItem& item, PlayKind kind, int episode) {
    if (IsSeries(item)) {
        char label[32];
        std::snprintf(
            label, sizeof label, "第%02d%s", episode,
            std::string_view(item.note).find("期") != std::string_view::npos ? "期" : "集");
        return label;
    }
    // Cloud sites mark their film copies "HD"; the player drops it from cloud lines.
    if (kind == CloudPlay) return episode == 1 ? "HD中字" : "HD国语";
    return episode == 1 ? "正片" : "抢先版";
}

}  // namespace

std::vector<PlayList> PlayListsOf(const CatalogueItem& item, int site, const std::string& root) {
    std::vector<PlayKind> kinds(kOffers[item.id % std::size(kOffers)]);
    if (site == 1) kinds.push_back(Other);
    std::vector<PlayList> lists;
    for (PlayKind kind : kinds) lists.push_back(PlayListOf(item, kind, site, root));
    return lists;
}

PlayList PlayListOf(const CatalogueItem& item, PlayKind kind, int site, const std::string& root) {
    const int episodes = IsSeries(item) ? 3 : 2;
    const Source& source = SourceOf(kind);
    PlayList list{kind, source.name, {}};
    for (int ep = 1; ep <= episodes; ++ep)
        list.episodes.push_back({Label(item, kind, ep), source.address(root, site, item.id, ep)});
    return list;
}

}  // namespace sampleweb
