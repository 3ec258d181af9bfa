#pragma once
// The operations on an open lizhou.db: each change is one transaction. Nothing throws: a
// failed write returns false and is told once through `tell`; from then on nothing more is
// written (a full or read-only disk), and the program goes on.
#include <functional>
#include <optional>
#include <memory>
#include <vector>

#include "history/database.h"
#include "history/records.h"

namespace history {

class RecordStore final {
public:
    using Tell = std::function<void(const Text& message)>;

    // db may be null: nothing is kept. file names the database in the message.
    RecordStore(std::unique_ptr<SQLite::Database> db, std::filesystem::path file, Tell tell = {});

    bool Saving() const { return db_ && saving_; }

    // An episode opened: the entry of its title and source gets it and moves to the top.
    // The position starts over unless it is the same episode again.
    bool RecordEpisode(const WatchEntry& entry);
    // The position reached in the episode; only while the entry still holds that episode.
    bool SavePosition(const Text& title, const Text& source, const Text& episodeAddress, double seconds);
    bool DeleteWatch(std::int64_t id);
    bool ClearWatches();
    // A favourite of the same title and source is replaced and moves to the top.
    bool AddFavourite(const Favourite& favourite);
    bool DeleteFavourite(std::int64_t id);

    // Newest first.
    std::vector<WatchEntry> Watches() const;
    std::vector<Favourite> Favourites() const;

    // ---- the player's skip marks (table skip_mark) ----
    // Seconds into every episode of a title and source: the intro ends, the outro starts.
    struct SkipMarks {
        std::optional<double> introEnd;
        std::optional<double> outroStart;
        bool operator==(const SkipMarks&) const = default;
    };
    // Sets one mark and keeps the other.
    bool SaveSkipMark(const Text& title, const Text& source, bool intro, double seconds);
    SkipMarks SkipMarksOf(const Text& title, const Text& source) const;
    // ---- end of the skip marks ----

private:
    bool Write(const std::function<void(SQLite::Database&)>& change);

    std::unique_ptr<SQLite::Database> db_;
    std::filesystem::path file_;
    Tell tell_;
    bool saving_ = true;
};

// The same reads on any open database (lizhou-cli's read-only one).
std::vector<WatchEntry> ReadWatches(SQLite::Database& db);
std::vector<Favourite> ReadFavourites(SQLite::Database& db);

}  // namespace history
