/*
 * Fills a loopback server with generated JSON search answers, one per source and page, and returns
 * the settings that point a search at them. RouteSources has Page build each body, and Page draws
 * its titles from one pool for all sources, with TitleOf varying the spelling by source.
 * Everything follows from the source and page numbers, so repeated runs get the same answers.
 */
#include "bench/grouping_answers.h"

#include <chrono>
#include <string>

#include "extract/gbk_literal.h"
#include "web/encoding.h"

namespace benchgrouping {
namespace {

constexpr int kTitlePool = 400;
const std::string kQuery = "?ac=videolist&wd=%E6%98%9F%E6%B2%B3";

// Title n of the pool as source s writes it.
std::string TitleOf(int n, int s) {
    const std::string number = std::to_string(n);
    switch (s % 4) {
        case 1: {
            // The ten full-width digits differ only in their last UTF-8 byte: '7' becomes EF BC
            // 97, U+FF17.
            std::string wide;  // full-width digits: U+FF10 + d
            for (const char d : number)
                wide += std::string("\xEF\xBC") + static_cast<char>(0x90 + (d - '0'));
            return " " + web::TextToUtf8("星河"_gbk) + wide + web::TextToUtf8("号 第二季"_gbk);
        }
        case 2:
            return web::TextToUtf8("星河"_gbk) + number + web::TextToUtf8("號第2季"_gbk);
        default:
            return web::TextToUtf8("星河"_gbk) + number + web::TextToUtf8("号第二季"_gbk);
    }
}

std::string Page(int s, int page) {
    std::string list;
    for (int i = 0; i < kHitsPerPage; ++i) {
        const int hit = (page - 1) * kHitsPerPage + i;
        // 7 and 400 share no factor, so a source repeats no title within 400 hits in a row. Source
        // 0 begins 0, 7, 14; source 1 begins 37, 44.
        const int title = (s * 37 + hit * 7) % kTitlePool;
        if (i) list += ",";
        list += R"({"vod_id":)" + std::to_string(hit + 1) + R"(,"vod_name":")" + TitleOf(title, s) +
                R"(","type_name":")" + web::TextToUtf8("国产剧"_gbk) +
                R"(","vod_time":"2026-12-0)" + std::to_string(1 + s % 9) + R"( 10:00:00"})";
    }
    return R"({"code":1,"page":)" + std::to_string(page) + R"(,"pagecount":)" +
           std::to_string(kPages) + R"(,"list":[)" + list + "]}";
}

}  // namespace

search::SourceSettings RouteSources(testsupport::LoopbackServer& server, bool delays) {
    search::SourceSettings sources;
    sources.apiPages = kPages;
    for (int s = 0; s < kSources; ++s) {
        const std::string path = "/api" + std::to_string(s) + "/api.php/provide/vod/";
        for (int page = 1; page <= kPages; ++page) {
            // The first page's address carries no pg; the second ends in "&pg=2".
            const std::string target =
                path + kQuery + (page > 1 ? "&pg=" + std::to_string(page) : "");
            auto reply = testsupport::Reply::Http("200 OK", {"Content-Type: application/json"},
                                                  Page(s, page));
            // From 50 to 299 ms, fixed for each answer: s = 1, page = 2 gives 50 + 59 = 109 ms.
            if (delays) reply.delay = std::chrono::milliseconds(50 + (s * 37 + page * 11) % 250);
            server.Route(target, reply);
        }
        sources.apiSources.push_back({"api" + std::to_string(s), server.Url(path)});
    }
    return sources;
}

}  // namespace benchgrouping
