#pragma once
// What the database keeps: one watch entry per title and source (the last episode opened
// of it) and the favourites. Texts are the core's GBK texts; the database holds them in
// UTF-8 so that any SQLite tool reads it.
#include <chrono>
#include <cstdint>
#include <optional>

#include "extract/text.h"

namespace history {

struct WatchEntry {
    std::int64_t id = 0;
    Text title;
    Text source;          // the result's 来源: a site or an API source name
    Text detailAddress;
    Text platform;        // play platform or line ("腾讯", "m3u8", an API line ...)
    Text episodeLabel;
    Text episodeAddress;
    Text episodeText;     // the platform's whole episode text, so the player lists them all again
    std::int64_t watchedAt = 0;      // seconds since 1970
    std::optional<double> position;  // seconds into the episode; only the program's own page tells it
};

struct Favourite {
    std::int64_t id = 0;
    Text title;
    Text source;
    Text detailAddress;
    Text coverAddress;
    std::int64_t addedAt = 0;
};

inline std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace history
