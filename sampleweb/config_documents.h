#pragma once
// The remote configuration documents the sample web serves at /config/<name>.html:
// an ordinary page carrying each value right after its key, closed by "#".
#include <optional>
#include <string>
#include <string_view>

namespace sampleweb {

// Picture paths below the root; documents name them without ".jpg".
inline constexpr std::string_view kAdvertPicture = "/img/advert";
inline constexpr std::string_view kRankingsBanner = "/img/rankings-banner";
inline constexpr std::string_view kSlidesBanner = "/img/slides-banner";
inline constexpr std::string_view kPlayerAdvert = "/img/player-advert";
inline constexpr std::string_view kDownloadPage = "/download.html";

// The document "normal", "end", "update" or "notice" for a server at root, as UTF-8
// text; nothing for another name.
std::optional<std::string> ConfigDocument(std::string_view name, const std::string& root);

bool IsConfigName(std::string_view name);

// Address of parse interface n (1..5): the prefix the player puts before an episode.
std::string ParsePrefix(const std::string& root, int n);

}  // namespace sampleweb
