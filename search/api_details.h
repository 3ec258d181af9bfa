#pragma once
// One collection-API detail answer (ac=detail) read as a detail page is: the cover, what
// a cover click copies, and the play lists' items sorted into the twelve play sources.
#include <string_view>

#include "search/detail_page.h"

namespace search {

// answer: the body as sent (UTF-8 JSON); its first list item is the title. The cover and
// the copied text are vod_pic. vod_play_url holds one play list per vod_play_from entry,
// split at "$$$", each list split at "#" into "label$address" items; an item goes, as it
// stands, into every play source whose marker it holds (the platforms' domain names,
// ".mp4", ".m3u8", "share"), and is dropped when it holds none. A broken answer gives an
// empty cover and no episodes.
DetailResult ReadApiDetail(std::string_view answer, const PlatformMarkers& markers);

}  // namespace search
