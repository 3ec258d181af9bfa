/*
 * Generates a JSON list of films or shows and an HTML page of films from a fixed table and simple
 * arithmetic. DoubanAnswer finds the row of kTags for a type and tag, derives the entries from the
 * row's position, orders them and writes them out. MaoyanPage derives its fourteen films from a
 * loop index. Both take poster addresses from Poster, below the root they are given.
 */
#include "sampleweb/ranking_pages.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "sampleweb/sample_words.h"

namespace sampleweb {
namespace {

struct TagList {
    const char* type;
    const char* tag;
    const char* suffix;  // makes the titles of a tag its own
    int entries;
};

// A row's position sets its ids and first word, so moving a row changes its answer. A row may have
// at most 100 entries, or its ids would run into the next row's.
constexpr TagList kTags[] = {
    {"movie", "热门", "", 20},     {"movie", "欧美", "·西行", 20}, {"movie", "韩国", "·首尔", 8},
    {"movie", "日本", "·京都", 5}, {"tv", "热门", "传", 20},       {"tv", "美剧", "·第一季", 12},
    {"tv", "韩剧", "·恋歌", 20},   {"tv", "日剧", "物语", 3},
};

struct Entry {
    int id;
    std::string title;
    int rating;  // tenths
};

// 87 becomes "8.7"; integer tenths avoid rounding.
std::string Rating(int tenths) {
    char text[24];
    std::snprintf(text, sizeof text, "%d.%d", tenths / 10, tenths % 10);
    return text;
}

// "http://127.0.0.1:1/x" as the service writes it: "http:\/\/127.0.0.1:1\/x".
std::string EscapeSlashes(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '/') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// Cycles through the posters, numbered from 1: n = 201 gives 201 % 4 + 1 = 2, "poster-2.jpg".
std::string Poster(const std::string& root, int n) {
    return root + "/preview/poster-" + std::to_string(n % kPosterCount + 1) + ".jpg";
}

}  // namespace

std::string DoubanAnswer(const std::string& type, const std::string& tag, const std::string& sort,
                         const std::string& root) {
    const auto list = std::find_if(std::begin(kTags), std::end(kTags), [&](const TagList& entry) {
        return type == entry.type && tag == entry.tag;
    });
    std::vector<Entry> entries;
    // An unknown pair leaves the entries empty, and the answer is still complete JSON:
    // {"subjects":[]}.
    if (list != std::end(kTags)) {
        // Row 2 has base 200: its first entry gets id 201 and word 2. The ratings repeat after
        // five entries: 60, 67, 74, 81, 88 and again 60.
        const int base = static_cast<int>(list - std::begin(kTags)) * 100;
        for (int i = 0; i < list->entries; ++i)
            entries.push_back(
                {base + i + 1, SampleWord(i + base / 100) + list->suffix, 60 + (i * 7) % 35});
    }
    // Equal ratings are common, and the stable sort keeps them in id order. Keys other than "rank"
    // and "time" leave the list in id order.
    if (sort == "rank")
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.rating > b.rating; });
    if (sort == "time") std::reverse(entries.begin(), entries.end());

    std::string json = "{\"subjects\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const std::string id = std::to_string(entry.id);
        json += (i ? "," : "");
        // Slashes are escaped in the addresses; the title goes in as it is, so words and suffixes
        // must hold no quote or backslash. Odd ids are playable.
        json += "{\"rate\":\"" + Rating(entry.rating) + "\",\"cover_x\":1080,\"title\":\"" +
                entry.title + "\",\"url\":\"" +
                EscapeSlashes(root + "/douban/subject/" + id + "/") +
                "\",\"playable\":" + (entry.id % 2 ? "true" : "false") + ",\"cover\":\"" +
                EscapeSlashes(Poster(root, entry.id)) + "\",\"id\":\"" + id +
                "\",\"cover_y\":1600,\"is_new\":false}";
    }
    return json + "]}";
}

std::string MaoyanPage(const std::string& root) {
    constexpr int kFilms = 14;
    std::string page =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>猫眼电影 - "
        "正在热映</title>\n"
        "</head>\n<body>\n<div class=\"movies-panel\">\n<dl class=\"movie-list movies-list\">\n";
    // Films 4 and 9 have no score; film 6 gets 9 - 6 % 4 = 7 and 18 % 10 = 8, so 7.8.
    for (int i = 0; i < kFilms; ++i) {
        const std::string id = std::to_string(1200 + i);
        const std::string title = SampleWord(i + 3) + "行动";
        // A film without a score yet shows a text instead of the markup.
        const std::string score = i % 5 == 4 ? "暂无评分"
                                             : "<i class=\"integer\">" + std::to_string(9 - i % 4) +
                                                   ".</i><i class=\"fraction\">" +
                                                   std::to_string((i * 3) % 10) + "</i>";
        page +=
            "<dd>\n  <div class=\"movie-item film-channel\">\n    <a href=\"/films/" + id +
            "\" target=\"_blank\" data-act=\"movie-click\">\n      <div class=\"movie-poster\">\n"
            "        <img class=\"poster-default\" src=\"/static/loading.png\" />\n"
            "        <img data-src=\"" +
            Poster(root, i) +
            "\" />\n      </div>\n      </a>\n"
            "      <div class=\"movie-ver\"><i class=\"imax3d\"></i></div>\n    </div>\n"
            "    <div class=\"channel-detail movie-item-title\" title=\"" +
            title +
            "\">\n"
            "      <a href=\"/films/" +
            id +
            "\" target=\"_blank\" data-act=\"movies-click\" "
            "data-val=\"{movieId:" +
            id + "}\">" + title +
            "</a>\n    </div>\n"
            "<div class=\"channel-detail channel-detail-orange\">" +
            score + "</div>\n</dd>\n";
    }
    page +=
        "</dl>\n</div>\n<div class=\"movies-pager\">\n<ul class=\"list-pager\"><li "
        "class=\"active\">1</li></ul>\n"
        "</div>\n</body>\n</html>\n";
    return page;
}

}  // namespace sampleweb
