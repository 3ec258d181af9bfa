#pragma once
// What the database keeps: one watch entry per title and source (the last episode opened
// of it) and the favourites. Texts are the core's GBK texts; the database holds them in
// UTF-8 so that any SQLite tool reads it.
#include <chrono>
#include <cstdint>
#include <optional>

#include "extract/text.h"
#include "search/row_origin.h"

namespace history {

struct WatchEntry {
    std::int64_t id = 0;
    Text title;
    Text source;  // the result's 来源: a site or an API source name
    Text detailAddress;
    Text platform;          // play platform or line ("腾讯", "m3u8", an API line ...)
    bool playLine = false;  // platform names a collection-API play line, whatever it is called
    Text episodeLabel;
    Text episodeAddress;
    Text episodeText;  // the platform's whole episode text, so the player lists them all again
    std::int64_t watchedAt = 0;  // seconds since 1970
    std::optional<double>
        position;                  // seconds into the episode; only the program's own page tells it
    std::optional<double> length;  // the episode's length in seconds, when the page told it
};

// What a list shows of an entry (no addresses, no episode text): a hundred thousand of
// them stay small.
struct WatchRow {
    std::int64_t id = 0;
    std::int64_t watchedAt = 0;
    Text title;
    Text source;
    Text platform;
    Text episodeLabel;
    std::optional<double> position;
    std::optional<double> length;
};

inline WatchRow ListRowOf(const WatchEntry& entry) {
    return {entry.id,       entry.watchedAt,    entry.title,    entry.source,
            entry.platform, entry.episodeLabel, entry.position, entry.length};
}

// Watched to (nearly) its end: the last 5 s, or the last 2 % of a short clip. It resumes
// from its start.
inline bool Finished(std::optional<double> position, std::optional<double> length) {
    if (!position || !length || *length <= 0) return false;
    const double margin = *length * 0.02 < 5 ? *length * 0.02 : 5;
    return *position >= *length - margin;
}

inline bool Finished(const WatchEntry& entry) { return Finished(entry.position, entry.length); }

// Where a resume starts: the saved position, or the start of a finished episode.
inline std::optional<double> ResumeAt(const WatchEntry& entry) {
    return Finished(entry) ? std::nullopt : entry.position;
}

// What one change did to the watch list, so that a window showing it follows without
// reading it all again. Recorded and Position carry the entry as stored now (without its
// episode text); Deleted only its id.
struct WatchChange {
    enum class Kind { Recorded, Position, Deleted, Cleared };
    Kind kind = Kind::Recorded;
    WatchEntry entry;
};

struct Favourite {
    std::int64_t id = 0;
    Text title;
    Text source;
    Text detailAddress;
    Text coverAddress;
    std::int64_t addedAt = 0;
    search::RowOrigin origin = search::RowOrigin::Site;  // what kind of source it came from
};

inline std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace history
