#pragma once
// The sample web's two collection-API sources (the video CMS interface
// "/api.php/provide/vod/", JSON in UTF-8): one that carries the whole catalogue with
// three named play lines (栗子m3u8, 栗子mp4, 腾讯线路: m3u8, mp4 and Tencent addresses), and one
// whose answers are broken JSON.
#include <string>
#include <string_view>
#include <vector>

#include "sampleweb/catalogue.h"

namespace sampleweb {

inline constexpr std::string_view kApiPath = "/api.php/provide/vod/";
// Below the server's root: "/api/lizi" + kApiPath and "/api/broken" + kApiPath.
inline constexpr std::string_view kGoodApi = "lizi";
inline constexpr std::string_view kBrokenApi = "broken";
// Their names in lizhou.ini's [apisites].
inline constexpr std::string_view kGoodApiName = "栗子采集";
inline constexpr std::string_view kBrokenApiName = "断流采集";

// Items per page of an answer.
inline constexpr int kApiPageSize = 20;

// What both sources answer with: the items whose title holds the word (all for an empty
// word), the items of "ID[,ID...]" (unknown ids left out), the page of "pg" (from 1; the
// first page when pg is missing or no number).
std::vector<const CatalogueItem*> ApiItemsHolding(std::string_view word);
std::vector<const CatalogueItem*> ApiItemsWithIds(std::string_view ids);
int ApiPageNumber(std::string_view page);

// ac=videolist&wd=WORD[&pg=N]: the items whose title holds the word (all items for an
// empty word), page N (from 1; the first page when pg is missing or no number).
std::string ApiVideoList(std::string_view word, const std::string& root,
                         std::string_view page = {});
// ac=videolist&ids=ID[,ID...] (and ac=detail, which current servers answer alike): those
// items; unknown ids are left out.
std::string ApiDetail(std::string_view ids, const std::string& root);
// What the broken source answers to anything: JSON cut off in the middle.
std::string BrokenApiAnswer();

}  // namespace sampleweb
