#pragma once
// The sample Douban list service and Maoyan now-showing page. UTF-8 texts.
#include <string>

namespace sampleweb {

// "/j/search_subjects" of the Douban service: JSON with escaped slashes. type "movie" or
// "tv", tag decoded (热门, 欧美 ...). Some tags have twenty entries, others fewer, none
// for an unknown tag; the order follows the sort key. Covers and pages lie below root.
std::string DoubanAnswer(const std::string& type, const std::string& tag, const std::string& sort,
                         const std::string& root);

// "/films?showType=1" of the Maoyan site, in the page's exact markup.
std::string MaoyanPage(const std::string& root);

// Picture names the pages use, served under "/preview/".
inline constexpr int kPosterCount = 4;
inline constexpr int kSlidePictureCount = 6;

}  // namespace sampleweb
