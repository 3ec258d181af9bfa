/*
 * Holds the whole catalogue as constant tables and answers lookups by scanning them. Searching and
 * category listing both go through Select, which combines the site test of CarriedBy with a
 * condition of their own and keeps table order. Results are pointers into kItems, which lives as
 * long as the program, so callers never free them and may keep them. Nothing here changes after
 * compilation, so the functions need no locking.
 */
#include "sampleweb/catalogue.h"

#include <algorithm>
#include <array>
#include <utility>

namespace sampleweb {
namespace {

// Ids 1..26 in order. Several words recur in titles (星河, 江湖, 夏日, 长) so that one
// word finds items on many sites; category pages list types 16, 20, 21 and 22.
constexpr CatalogueItem kItems[] = {
    {1, "星河长歌", 12, "2026-12-01 10:20:30", "更新至24集", "国语", "大陆",
     OnSites({1, 2, 3, 7, 9, 12})},
    {2, "星河彼岸", 8, "2026-11-28 21:05:11", "HD", "国语", "大陆", OnSites({5, 6, 10, 15, 16})},
    {3, "龙城夜雨", 5, "2026-12-02 08:15:00", "HD", "粤语", "香港", OnSites({1, 4, 6, 8, 11, 13})},
    {4, "龙门客栈新传", 10, "2026-11-30 19:42:07", "TC", "国语", "大陆", OnSites({2, 3, 14, 16})},
    {5, "江湖路远", 5, "2026-12-03 12:00:45", "HD", "国语", "大陆", OnSites({1, 2, 7, 15})},
    {6, "江湖笑", 6, "2026-11-25 09:31:18", "BD", "国语", "台湾", OnSites({4, 5, 8, 9})},
    {7, "夏日回声", 7, "2026-12-04 22:10:02", "HD", "国语", "大陆", OnSites({3, 6, 10, 12, 14})},
    {8, "夏日海风", 14, "2026-12-05 07:55:39", "更新至8集", "韩语", "韩国",
     OnSites({2, 7, 11, 13, 15})},
    {9, "归途如虹", 10, "2026-11-20 16:24:50", "HD", "国语", "大陆", OnSites({1, 5, 8, 16})},
    {10, "青石巷", 12, "2026-12-06 11:11:11", "全36集", "国语", "大陆", OnSites({2, 4, 9, 10, 12})},
    {11, "雾中灯塔", 16, "2026-11-18 13:03:27", "HD", "国语", "大陆", OnSites({2, 4, 13})},
    {12, "山海之间", 16, "2026-12-07 20:48:14", "全6集", "国语", "大陆", OnSites({2, 4, 6, 8})},
    {13, "深海寻光", 16, "2026-11-22 05:36:59", "HD", "英语", "英国", OnSites({4, 11, 14})},
    {14, "小猫侦探", 20, "2026-12-08 18:18:18", "更新至12集", "国语", "大陆", OnSites({8, 9, 13})},
    {15, "云端少年", 20, "2026-11-27 14:27:33", "全26集", "日语", "日本", OnSites({3, 8, 16})},
    {16, "周末大玩家", 21, "2026-12-09 23:59:01", "20261209期", "国语", "大陆",
     OnSites({6, 8, 12})},
    {17, "欢乐厨房", 21, "2026-12-10 10:00:00", "20261210期", "国语", "大陆",
     OnSites({6, 8, 10, 15})},
    {18, "午夜便利店", 22, "2026-11-16 02:14:44", "HD", "国语", "大陆", OnSites({6, 7})},
    {19, "一分钟告白", 22, "2026-11-29 17:07:25", "HD", "国语", "台湾", OnSites({6, 14})},
    {20, "铁甲雄心", 8, "2026-12-11 15:45:36", "HD", "英语", "美国", OnSites({1, 3, 5, 11})},
    {21, "港湾往事", 13, "2026-11-24 08:08:08", "全30集", "粤语", "香港", OnSites({4, 7, 10, 16})},
    {22, "笑傲长街", 6, "2026-12-12 12:34:56", "HD", "国语", "大陆", OnSites({1, 9, 12, 13, 14})},
    {23, "长夜将明", 12, "2026-12-13 21:21:21", "更新至16集", "国语", "大陆",
     OnSites({2, 5, 7, 11, 15})},
    {24, "零号档案X", 8, "2026-11-21 06:50:12", "HD", "英语", "美国", OnSites({1, 3, 8, 15})},
    {25, "第一百个春天", 7, "2026-12-14 09:09:09", "HD", "国语", "大陆", OnSites({5, 9, 14, 16})},
    // A title with 的, the word a source check asks for when given none.
    {26, "远方的信", 10, "2026-12-15 08:30:00", "HD", "国语", "大陆",
     OnSites({1, 3, 6, 7, 10, 12, 15, 16})},
};

// Every typeId used in kItems has an entry here. An item with a new type needs one too, or
// CategoryName gives an empty name for it.
constexpr std::pair<int, const char*> kCategories[] = {
    {5, "动作片"},  {6, "喜剧片"},  {7, "爱情片"},  {8, "科幻片"}, {10, "剧情片"}, {12, "国产剧"},
    {13, "香港剧"}, {14, "韩国剧"}, {16, "纪录片"}, {20, "动漫"},  {21, "综艺"},   {22, "微电影"},
};

// keep is asked only about items the site carries. An unknown site or a condition nothing meets
// gives an empty vector.
template <typename Keep>
std::vector<const CatalogueItem*> Select(int site, Keep keep) {
    std::vector<const CatalogueItem*> items;
    for (const CatalogueItem& item : kItems) {
        if (CarriedBy(item, site) && keep(item)) items.push_back(&item);
    }
    return items;
}

}  // namespace

std::span<const CatalogueItem> Catalogue() { return kItems; }

// Returns null for an unknown id, so the result must be tested before use. Which sites carry the
// item plays no part here.
const CatalogueItem* ItemById(int id) {
    auto it = std::find_if(std::begin(kItems), std::end(kItems),
                           [id](const CatalogueItem& item) { return item.id == id; });
    return it == std::end(kItems) ? nullptr : &*it;
}

std::string_view CategoryName(int typeId) {
    for (const auto& [id, name] : kCategories) {
        if (id == typeId) return name;
    }
    return {};
}

// The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined. Example: 星河长歌 is on sites 1, 2, 3, 7, 9 and 12, so its mask is 2 + 4 + 8 +
// 128 + 512 + 4096 = 4750; site 7 tests 128 and is found, site 4 tests 16 and is not.
bool CarriedBy(const CatalogueItem& item, int site) {
    return site >= 1 && site <= 31 && (item.sites & (1u << site)) != 0;
}

std::vector<const CatalogueItem*> SearchSite(int site, std::string_view word) {
    // find() reports an empty word at position 0 of any title, so without this line the site's
    // whole stock would come back.
    if (word.empty()) return {};
    return Select(site, [word](const CatalogueItem& item) {
        // Compares bytes, so letter case counts: "X" finds 零号档案X, "x" does not. 星河 on site 2 gives
        // item 1 alone, as item 2 is not carried there.
        return std::string_view(item.title).find(word) != std::string_view::npos;
    });
}

// For example, site 4 and type 16 give items 11, 12 and 13, while site 8 and type 16 give just
// item 12.
std::vector<const CatalogueItem*> ListCategory(int site, int typeId) {
    return Select(site, [typeId](const CatalogueItem& item) { return item.typeId == typeId; });
}

}  // namespace sampleweb
