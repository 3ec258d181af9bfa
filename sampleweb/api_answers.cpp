#include "sampleweb/api_answers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

#include "sampleweb/catalogue.h"
#include "sampleweb/play_lists.h"

namespace sampleweb {
namespace {

using Json = nlohmann::ordered_json;

// Every item plays from its own HLS stream, from the MP4 clip and through Tencent.
constexpr PlayKind kApiPlayKinds[] = {PlayKind::M3u8, PlayKind::Mp4, PlayKind::Tencent};

// The fields the interface sends for an item, in its order; play lists joined as the
// interface joins them: lists by "$$$", episodes by "#", label and address by "$".
Json ItemJson(const CatalogueItem& item, const std::string& root) {
    std::string from, url;
    for (PlayKind kind : kApiPlayKinds) {
        const PlayList list = PlayListOf(item, kind, 0, root);
        if (!from.empty()) {
            from += "$$$";
            url += "$$$";
        }
        from += list.name;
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

std::string Answer(const std::vector<const CatalogueItem*>& items, const std::string& root) {
    const int total = static_cast<int>(items.size());
    Json list = Json::array();
    for (int i = 0; i < std::min(total, kApiPageSize); ++i) list.push_back(ItemJson(*items[i], root));
    return Json{{"code", 1},
                {"msg", "数据列表"},
                {"page", 1},
                {"pagecount", (total + kApiPageSize - 1) / kApiPageSize},
                {"limit", std::to_string(kApiPageSize)},
                {"total", total},
                {"list", std::move(list)}}
        .dump();
}

}  // namespace

std::string ApiVideoList(std::string_view word, const std::string& root) {
    std::vector<const CatalogueItem*> items;
    for (const CatalogueItem& item : Catalogue())
        if (std::string_view(item.title).find(word) != std::string_view::npos) items.push_back(&item);
    return Answer(items, root);
}

std::string ApiDetail(std::string_view ids, const std::string& root) {
    std::vector<const CatalogueItem*> items;
    while (!ids.empty()) {
        const std::size_t comma = ids.find(',');
        const std::string id(ids.substr(0, comma));
        ids = comma == std::string_view::npos ? std::string_view{} : ids.substr(comma + 1);
        if (id.empty() || id.size() > 6 || id.find_first_not_of("0123456789") != std::string::npos) continue;
        if (const CatalogueItem* item = ItemById(std::stoi(id))) items.push_back(item);
    }
    return Answer(items, root);
}

std::string BrokenApiAnswer() {
    return R"({"code":1,"msg":"数据列表","page":1,"pagecount":1,"limit":"20","total":1,"list":[{"vod_id":1,"vod_name":"星河长歌","vod_pic":")";
}

}  // namespace sampleweb
