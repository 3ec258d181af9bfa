#include "sampleweb/api_answers.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "sampleweb/catalogue.h"
#include "sampleweb/play_lists.h"

namespace sampleweb {
namespace {

using Json = nlohmann::ordered_json;

// Every item plays from its own HLS stream, from the MP4 clip and through Tencent, on
// lines named as a source names its own (vod_play_from), not after the platforms.
struct ApiLine {
    PlayKind kind;
    const char* name;
};
constexpr ApiLine kApiLines[] = {
    {PlayKind::M3u8, "栗子m3u8"}, {PlayKind::Mp4, "栗子mp4"}, {PlayKind::Tencent, "腾讯线路"}};

// The fields the interface sends for an item, in its order; play lists joined as the
// interface joins them: lists by "$$$", episodes by "#", label and address by "$".
Json ItemJson(const CatalogueItem& item, const std::string& root) {
    std::string from, url;
    for (const ApiLine& line : kApiLines) {
        const PlayList list = PlayListOf(item, line.kind, 0, root);
        if (!from.empty()) {
            from += "$$$";
            url += "$$$";
        }
        from += line.name;
        for (std::size_t i = 0; i < list.episodes.size(); ++i)
            url += (i ? "#" : "") + list.episodes[i].label + "$" + list.episodes[i].address;
    }
    return Json{{"vod_id", item.id},
                {"type_id", item.typeId},
                {"type_name", std::string(CategoryName(item.typeId))},
                {"vod_name", item.title},
                {"vod_pic", root + "/covers/" + std::to_string(item.id) + ".jpg"},
                {"vod_remarks", item.note},
                {"vod_lang", item.language},
                {"vod_area", item.area},
                {"vod_time", item.updated},
                {"vod_play_from", from},
                {"vod_play_server", "no"},
                {"vod_play_note", "$$$"},
                {"vod_play_url", url}};
}

std::string Answer(const std::vector<const CatalogueItem*>& items, const std::string& root,
                   int page = 1) {
    const int total = static_cast<int>(items.size());
    Json list = Json::array();
    for (int i = (page - 1) * kApiPageSize; i < std::min(total, page * kApiPageSize); ++i)
        list.push_back(ItemJson(*items[i], root));
    return Json{{"code", 1},
                {"msg", "数据列表"},
                {"page", page},
                {"pagecount", (total + kApiPageSize - 1) / kApiPageSize},
                {"limit", std::to_string(kApiPageSize)},
                {"total", total},
                {"list", std::move(list)}}
        .dump();
}

}  // namespace

std::vector<const CatalogueItem*> ApiItemsHolding(std::string_view word) {
    std::vector<const CatalogueItem*> items;
    for (const CatalogueItem& item : Catalogue())
        if (std::string_view(item.title).find(word) != std::string_view::npos)
            items.push_back(&item);
    return items;
}

std::vector<const CatalogueItem*> ApiItemsWithIds(std::string_view ids) {
    std::vector<const CatalogueItem*> items;
    while (!ids.empty()) {
        const std::size_t comma = ids.find(',');
        const std::string id(ids.substr(0, comma));
        ids = comma == std::string_view::npos ? std::string_view{} : ids.substr(comma + 1);
        if (id.empty() || id.size() > 6 || id.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (const CatalogueItem* item = ItemById(std::stoi(id))) items.push_back(item);
    }
    return items;
}

int ApiPageNumber(std::string_view page) {
    // A page number that is none (missing, not digits, 0) is the first page, as the CMS does.
    if (page.empty() || page.size() > 4 ||
        page.find_first_not_of("0123456789") != std::string_view::npos)
        return 1;
    return std::max(1, std::stoi(std::string(page)));
}

std::string ApiVideoList(std::string_view word, const std::string& root, std::string_view page) {
    return Answer(ApiItemsHolding(word), root, ApiPageNumber(page));
}

std::string ApiDetail(std::string_view ids, const std::string& root) {
    return Answer(ApiItemsWithIds(ids), root);
}

std::string BrokenApiAnswer() {
    return R"({"code":1,"msg":"数据列表","page":1,"pagecount":1,"limit":"20","total":1,"list":[{"vod_id":1,"vod_name":"星河长歌","vod_pic":")";
}

}  // namespace sampleweb
