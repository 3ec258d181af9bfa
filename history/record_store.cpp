#include "history/record_store.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include "web/encoding.h"

namespace history {
namespace {

// The database holds UTF-8; the core's texts are GBK.
std::string Stored(const Text& text) {
    return web::TextToUtf8(text);
}

Text Read(const SQLite::Column& column) {
    return web::Utf8ToText(column.getString());
}

// One row of a table, by its id: sql is "DELETE FROM <table> WHERE id = ?".
void DeleteById(SQLite::Database& db, const char* sql, std::int64_t id) {
    SQLite::Statement remove(db, sql);
    remove.bind(1, id);
    remove.exec();
}

}  // namespace

RecordStore::RecordStore(std::unique_ptr<SQLite::Database> db, std::filesystem::path file, Tell tell)
    : db_(std::move(db)), file_(std::move(file)), tell_(std::move(tell)) {}

bool RecordStore::Write(const std::function<void(SQLite::Database&)>& change) {
    if (!Saving()) return false;
    try {
        SQLite::Transaction transaction(*db_);
        change(*db_);
        transaction.commit();
        return true;
    } catch (const SQLite::Exception&) {
        // Whatever the cause (no room, no rights, a file gone bad), told once; the rest of
        // the run goes on without saving.
        saving_ = false;
        if (tell_) tell_(UnwritableMessage(file_));
        return false;
    }
}

bool RecordStore::RecordEpisode(const WatchEntry& entry) {
    return Write([&](SQLite::Database& db) {
        SQLite::Statement upsert(db,
            "INSERT INTO watch (title, source, detail_address, platform, episode_label, episode_address,"
            " episode_text, watched_at, turn, position)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, (SELECT IFNULL(MAX(turn), 0) + 1 FROM watch), ?9)"
            " ON CONFLICT (title, source) DO UPDATE SET detail_address = excluded.detail_address,"
            " platform = excluded.platform, episode_label = excluded.episode_label,"
            " episode_address = excluded.episode_address, episode_text = excluded.episode_text,"
            " watched_at = excluded.watched_at, turn = excluded.turn,"
            " position = CASE WHEN watch.episode_address = excluded.episode_address"
            "                  AND watch.platform = excluded.platform"
            "             THEN IFNULL(excluded.position, watch.position) ELSE excluded.position END");
        upsert.bind(1, Stored(entry.title));
        upsert.bind(2, Stored(entry.source));
        upsert.bind(3, Stored(entry.detailAddress));
        upsert.bind(4, Stored(entry.platform));
        upsert.bind(5, Stored(entry.episodeLabel));
        upsert.bind(6, Stored(entry.episodeAddress));
        upsert.bind(7, Stored(entry.episodeText));
        upsert.bind(8, static_cast<std::int64_t>(entry.watchedAt));
        if (entry.position) upsert.bind(9, *entry.position);
        upsert.exec();
    });
}

bool RecordStore::SavePosition(const Text& title, const Text& source, const Text& episodeAddress, double seconds) {
    return Write([&](SQLite::Database& db) {
        SQLite::Statement update(db,
            "UPDATE watch SET position = ?4 WHERE title = ?1 AND source = ?2 AND episode_address = ?3");
        update.bind(1, Stored(title));
        update.bind(2, Stored(source));
        update.bind(3, Stored(episodeAddress));
        update.bind(4, seconds);
        update.exec();
    });
}

bool RecordStore::DeleteWatch(std::int64_t id) {
    return Write([id](SQLite::Database& db) { DeleteById(db, "DELETE FROM watch WHERE id = ?", id); });
}

bool RecordStore::ClearWatches() {
    return Write([](SQLite::Database& db) { db.exec("DELETE FROM watch"); });
}

bool RecordStore::AddFavourite(const Favourite& favourite) {
    return Write([&](SQLite::Database& db) {
        SQLite::Statement upsert(db,
            "INSERT INTO favourite (title, source, detail_address, cover_address, added_at, turn)"
            " VALUES (?1, ?2, ?3, ?4, ?5, (SELECT IFNULL(MAX(turn), 0) + 1 FROM favourite))"
            " ON CONFLICT (title, source) DO UPDATE SET detail_address = excluded.detail_address,"
            " cover_address = CASE WHEN excluded.cover_address = '' THEN favourite.cover_address"
            "                 ELSE excluded.cover_address END,"
            " added_at = excluded.added_at, turn = excluded.turn");
        upsert.bind(1, Stored(favourite.title));
        upsert.bind(2, Stored(favourite.source));
        upsert.bind(3, Stored(favourite.detailAddress));
        upsert.bind(4, Stored(favourite.coverAddress));
        upsert.bind(5, static_cast<std::int64_t>(favourite.addedAt));
        upsert.exec();
    });
}

bool RecordStore::DeleteFavourite(std::int64_t id) {
    return Write([id](SQLite::Database& db) { DeleteById(db, "DELETE FROM favourite WHERE id = ?", id); });
}

std::vector<WatchEntry> RecordStore::Watches() const {
    if (!db_) return {};
    try {
        return ReadWatches(*db_);
    } catch (const SQLite::Exception&) {
        return {};
    }
}

std::vector<Favourite> RecordStore::Favourites() const {
    if (!db_) return {};
    try {
        return ReadFavourites(*db_);
    } catch (const SQLite::Exception&) {
        return {};
    }
}

std::vector<WatchEntry> ReadWatches(SQLite::Database& db) {
    SQLite::Statement query(db,
        "SELECT id, title, source, detail_address, platform, episode_label, episode_address,"
        " episode_text, watched_at, position FROM watch ORDER BY turn DESC");
    std::vector<WatchEntry> entries;
    while (query.executeStep()) {
        WatchEntry entry;
        entry.id = query.getColumn(0).getInt64();
        entry.title = Read(query.getColumn(1));
        entry.source = Read(query.getColumn(2));
        entry.detailAddress = Read(query.getColumn(3));
        entry.platform = Read(query.getColumn(4));
        entry.episodeLabel = Read(query.getColumn(5));
        entry.episodeAddress = Read(query.getColumn(6));
        entry.episodeText = Read(query.getColumn(7));
        entry.watchedAt = query.getColumn(8).getInt64();
        if (!query.getColumn(9).isNull()) entry.position = query.getColumn(9).getDouble();
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<Favourite> ReadFavourites(SQLite::Database& db) {
    SQLite::Statement query(db,
        "SELECT id, title, source, detail_address, cover_address, added_at FROM favourite ORDER BY turn DESC");
    std::vector<Favourite> favourites;
    while (query.executeStep()) {
        Favourite favourite;
        favourite.id = query.getColumn(0).getInt64();
        favourite.title = Read(query.getColumn(1));
        favourite.source = Read(query.getColumn(2));
        favourite.detailAddress = Read(query.getColumn(3));
        favourite.coverAddress = Read(query.getColumn(4));
        favourite.addedAt = query.getColumn(5).getInt64();
        favourites.push_back(std::move(favourite));
    }
    return favourites;
}

// ---- the player's skip marks ----

bool RecordStore::SaveSkipMark(const Text& title, const Text& source, bool intro, double seconds) {
    return Write([&](SQLite::Database& db) {
        SQLite::Statement insert(db, "INSERT OR IGNORE INTO skip_mark (title, source) VALUES (?, ?)");
        insert.bind(1, title);
        insert.bind(2, source);
        insert.exec();
        SQLite::Statement update(db, intro ? "UPDATE skip_mark SET intro_end = ? WHERE title = ? AND source = ?"
                                           : "UPDATE skip_mark SET outro_start = ? WHERE title = ? AND source = ?");
        update.bind(1, seconds);
        update.bind(2, title);
        update.bind(3, source);
        update.exec();
    });
}

RecordStore::SkipMarks RecordStore::SkipMarksOf(const Text& title, const Text& source) const {
    SkipMarks marks;
    if (!db_) return marks;
    try {
        SQLite::Statement query(*db_, "SELECT intro_end, outro_start FROM skip_mark WHERE title = ? AND source = ?");
        query.bind(1, title);
        query.bind(2, source);
        if (query.executeStep()) {
            if (!query.getColumn(0).isNull()) marks.introEnd = query.getColumn(0).getDouble();
            if (!query.getColumn(1).isNull()) marks.outroStart = query.getColumn(1).getDouble();
        }
    } catch (const SQLite::Exception&) {
        // A mark that cannot be read is no mark.
    }
    return marks;
}

}  // namespace history
