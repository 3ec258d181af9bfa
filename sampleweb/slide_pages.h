#pragma once
// The sample platforms' home and channel pages, each with a carousel block in the markup
// its slide rule cuts: exact blanks and line feeds, protocol-relative and absolute picture
// addresses, script data with \u escapes and escaped slashes, UTF-8 blocks on pages that
// declare no charset. Served as "/slides/<[slides] key><path>".
#include <optional>
#include <string>

namespace sampleweb {

// The page of a [slides] key ("Tencent", "LeTVFilm" ...) and a path ("/", "/movie/");
// none for a page the platform does not have. Pictures and links lie below root.
std::optional<std::string> SlidePage(const std::string& siteKey, const std::string& path,
                                     const std::string& root);

}  // namespace sampleweb
