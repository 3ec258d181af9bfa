#pragma once
// The operations on an open lizhou.db: each change is one transaction. Nothing throws: a
// failed write returns false and is told once through `tell`, with its cause; from then
// on nothing more is written (a full or read-only disk), and the program goes on. A lock
// held by another program is waited for, not a failure; a file found damaged is moved
// aside and a new one started.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "history/database.h"
#include "history/records.h"

namespace history {

class RecordStore final {
public:
    using Tell = std::function<void(const Text& message)>;
    using Changed = std::function<void(const WatchChange& change)>;

    // db may be null: nothing is kept; a read-only one is read, never written. file names
    // the database in the messages.
    RecordStore(std::unique_ptr<SQLite::Database> db, std::filesystem::path file, Tell tell = {});

    bool Saving() const { return db_ && saving_; }
    // changed runs after each committed change of the watch list.
    void OnChange(Changed changed) { changed_ = std::move(changed); }
    // How long a lock of another program is waited for (default: a few seconds).
    void WaitWhile(KeepWaiting keepWaiting) { keepWaiting_ = std::move(keepWaiting); }

    // An episode opened: the entry of its title and source gets it and moves to the top.
    // The position starts over unless it is the same episode again.
    bool RecordEpisode(const WatchEntry& entry);
    // The position reached in the episode (and its length, when known); only while the
    // entry still holds that episode.
    bool SavePosition(const Text& title, const Text& source, const Text& episodeAddress,
                      double seconds, std::optional<double> length = std::nullopt);
    bool DeleteWatch(std::int64_t id);
    // Removes every entry and gives the file's room back.
    bool ClearWatches();
    // A favourite of the same title and source is replaced and moves to the top. One that
    // cannot be saved is told, every time.
    bool AddFavourite(const Favourite& favourite);
    bool DeleteFavourite(std::int64_t id);

    // Another table's change (source_health_store.h), in one transaction as every change is.
    bool Change(const std::function<void(SQLite::Database&)>& change) { return Write(change); }
    // The open database for another table's reads; null when nothing is kept.
    SQLite::Database* Database() const { return db_.get(); }

    // Newest first, whole.
    std::vector<WatchEntry> Watches() const;
    // Newest first, with only what a list shows (no addresses, no episode texts), handed
    // over in batches: the first `first` rows (with the number of entries, and always,
    // also when there are none), then `size` at a time.
    using TakeRows = std::function<void(std::vector<WatchRow> rows, std::size_t total)>;
    void WatchList(std::size_t first, std::size_t size, const TakeRows& take) const;
    // One entry, whole, as it is stored now.
    std::optional<WatchEntry> Watch(std::int64_t id) const;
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
    bool Failed(int code);
    void Notify(WatchChange::Kind kind, std::optional<WatchEntry> entry);

    std::unique_ptr<SQLite::Database> db_;
    std::filesystem::path file_;
    Tell tell_;
    Changed changed_;
    KeepWaiting keepWaiting_;
    bool saving_ = true;
};

// The same reads on any open database (lizhou-cli's read-only one).
std::vector<WatchEntry> ReadWatches(SQLite::Database& db);
std::vector<Favourite> ReadFavourites(SQLite::Database& db);

// Titles are merged by title and source; a title holding "?" (a character the text lost)
// is told apart by its detail address too.
Text MergeKey(const Text& title, const Text& detailAddress);

}  // namespace history
