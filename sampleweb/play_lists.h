#pragma once
// The episodes a sample detail page offers for an item, one play list per source, as the
// real sites wrote them: "label$address". Platform episodes point at the platforms' own
// hosts (the program hands them to a parse page); cloud, mp4 and m3u8 episodes and the
// pages behind them are served by the sample web itself.
#include <string>
#include <vector>

#include "sampleweb/catalogue.h"

namespace sampleweb {

enum class PlayKind {
    Tencent,
    Youku,
    Iqiyi,
    Sohu,
    MangoTv,
    LeTv,
    Wasu,
    Pptv,
    CloudPlay,  // a share page of the sample web ("/share/..."; site 15: "/kuyun/play/...")
    Mp4,        // "/media/....mp4"
    M3u8,       // "/media/hls/.../index.m3u8"
    Other,      // a "=Q5" code only site 1 carries
};

struct Episode {
    std::string label;  // "第01集"; never holds the letters the player splits at
    std::string address;
};

struct PlayList {
    PlayKind kind;
    const char* name;  // the list's heading on the page ("qq", "kuyun", ...)
    std::vector<Episode> episodes;
};

// The lists of one item on one site (1..16) of a server at root, in page order. Items
// differ in the sources they offer; every list holds at least two episodes.
std::vector<PlayList> PlayListsOf(const CatalogueItem& item, int site, const std::string& root);
// One list of one kind, whether the item offers it on a site or not (site 0: no site,
// as the collection API serves it).
PlayList PlayListOf(const CatalogueItem& item, PlayKind kind, int site, const std::string& root);

}  // namespace sampleweb
