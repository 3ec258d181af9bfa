/*
 * Keeps the watch list, favourites and skip marks in SQLite and reports what became of each
 * change. Changes pass through Write, which runs them in a transaction, repeats them while the
 * database is busy and leaves any other failure to Failed; that either swaps in a new file or
 * turns saving_ off. After a commit the watch-list methods call Notify, in two cases with the row
 * read back from the table. Reads do not depend on saving_ and give an empty or partial result
 * when SQLite throws. Lists are ordered by turn, a counter that rises with each entry recorded.
 */
#include "history/record_store.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

#include "extract/gbk_literal.h"
#include "history/busy_retry.h"
#include "history/fault_cause.h"
#include "web/encoding.h"

namespace history {
namespace {

// The database holds UTF-8; the core's texts are GBK.
std::string Stored(const Text& text) { return web::TextToUtf8(text); }

Text Read(const SQLite::Column& column) { return web::Utf8ToText(column.getString()); }

// NULL has to stay apart from 0: getDouble would turn an unknown position into the very start of
// the episode.
std::optional<double> Number(const SQLite::Column& column) {
    if (column.isNull()) return std::nullopt;
    return column.getDouble();
}

// One row of a table, by its id: sql is "DELETE FROM <table> WHERE id = ?".
void DeleteById(SQLite::Database& db, const char* sql, std::int64_t id) {
    SQLite::Statement remove(db, sql);
    remove.bind(1, id);
    remove.exec();
}

// What a list shows of an entry, in the order ReadListColumns reads them; a whole entry
// adds its addresses and whether its platform is a line.
constexpr char kListColumns[] =
    "id, title, source, platform, episode_label, watched_at, position, length";
// Starts with a comma because it is appended to kListColumns, whose eight columns are 0 to 7;
// these become 8 to 10, the numbers EntryOf reads.
constexpr char kAddressColumns[] = ", detail_address, episode_address, play_line";

// For a WatchRow and a WatchEntry alike (the same names).
template <typename Row>
void ReadListColumns(SQLite::Statement& query, Row& entry) {
    entry.id = query.getColumn(0).getInt64();
    entry.title = Read(query.getColumn(1));
    entry.source = Read(query.getColumn(2));
    entry.platform = Read(query.getColumn(3));
    entry.episodeLabel = Read(query.getColumn(4));
    entry.watchedAt = query.getColumn(5).getInt64();
    entry.position = Number(query.getColumn(6));
    entry.length = Number(query.getColumn(7));
}

WatchEntry EntryOf(SQLite::Statement& query) {
    WatchEntry entry;
    ReadListColumns(query, entry);
    entry.detailAddress = Read(query.getColumn(8));
    entry.episodeAddress = Read(query.getColumn(9));
    entry.playLine = query.getColumn(10).getInt() != 0;
    return entry;
}

// where: the condition after WHERE, binding ?1 .. ?3.
std::vector<WatchEntry> Select(SQLite::Database& db, bool withText, const std::string& where,
                               const std::vector<std::string>& values) {
    // where goes into the SQL as it is, so it must be fixed text, with every outside value passed
    // through values. An entry without a row in episode_list still comes back: the subquery then
    // gives NULL.
    SQLite::Statement query(
        db, std::string("SELECT ") + kListColumns + kAddressColumns +
                (withText ? ", (SELECT text FROM episode_list WHERE watch_id = watch.id)" : "") +
                " FROM watch" + (where.empty() ? "" : " WHERE " + where) + " ORDER BY turn DESC");
    for (std::size_t i = 0; i < values.size(); ++i) query.bind(static_cast<int>(i + 1), values[i]);
    std::vector<WatchEntry> entries;
    while (query.executeStep()) {
        entries.push_back(EntryOf(query));
        // Column 11 is in the query only with withText, so that test must come first; asking for a
        // column the query lacks throws.
        if (withText && !query.getColumn(11).isNull())
            entries.back().episodeText = Read(query.getColumn(11));
    }
    return entries;
}

// The result type is whatever read returns, and {} is its empty value, so callers cannot tell a
// null db or a failed read from a table without rows. Only SQLite's exceptions are held back;
// others pass through.
template <typename Read>
auto Quietly(SQLite::Database* db, Read read) -> decltype(read(*db)) {
    if (!db) return {};
    try {
        return read(*db);
    } catch (const SQLite::Exception&) {
        return {};
    }
}

}  // namespace

// An empty key lets entries of the same title and source meet in one row: "ABC" opened from two
// addresses is one entry, while "A?C" from two addresses makes two. The byte search is sound in
// GBK, where no second byte of a character is 0x3F, the code of "?".
Text MergeKey(const Text& title, const Text& detailAddress) {
    return title.find('?') == Text::npos ? Text() : detailAddress;
}

RecordStore::RecordStore(std::unique_ptr<SQLite::Database> db, std::filesystem::path file,
                         Tell tell)
    : db_(std::move(db)), file_(std::move(file)), tell_(std::move(tell)) {
    // A file opened read-only is shown; what cannot be saved was told when it was opened.
    if (db_ && sqlite3_db_readonly(db_->getHandle(), "main") == 1) saving_ = false;
}

// change can run more than once, after a busy try or again on a new file. What it does to the
// database is rolled back with each failed try, but anything it did outside would be repeated, so
// it should touch only the database it is given.
bool RecordStore::Write(const std::function<void(SQLite::Database&)>& change) {
    if (!Saving()) return false;
    try {
        RetryWhileBusy(keepWaiting_, [&] {
            // IMMEDIATE asks for the write lock at the start, so a lock held elsewhere normally
            // shows before change has done any work. Leaving the block without reaching commit
            // rolls back.
            SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
            change(*db_);
            transaction.commit();
        });
        return true;
    } catch (const SQLite::Exception& error) {
        // The extended code tells more of the cause and holds the plain one in its low byte: 778,
        // a failed disk write, is 3 * 256 + 10, where 10 is the general I/O error. An exception
        // made without a connection has no extended code, hence the fallback.
        const int code =
            error.getExtendedErrorCode() > 0 ? error.getExtendedErrorCode() : error.getErrorCode();
        if (!Failed(code)) return false;
        // A new file took the place of a damaged one: the change goes there.
        try {
            SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
            change(*db_);
            transaction.commit();
            return true;
        } catch (const SQLite::Exception& again) {
            // Called for its effects alone, the message and saving_: whatever it answers, the
            // change is not tried a third time.
            Failed(again.getErrorCode());
            return false;
        }
    }
}

// What a failed write means: true when a new file was started in the place of a damaged
// one (try the change there), false when nothing more is saved or the lock was never given.
bool RecordStore::Failed(int code) {
    // Tested before the other causes because a lock passes: saving_ stays true and the next change
    // is tried as usual.
    if (IsBusy(code)) {
        // Waited as long as the caller would (the program ends): this change is lost, the
        // file is fine.
        std::fprintf(stderr,
                     "lizhou.db stayed locked by another program; one change was not saved\n");
        return false;
    }
    // The code alone only raises the suspicion; ConfirmedBroken has to agree before the file is
    // given up. If it does not, the failure is handled below as a file that cannot be written.
    if (IsBroken(code) && db_ && ConfirmedBroken(*db_)) {
        // The connection is closed first, so that it does not hold the file open while
        // ReplaceBroken works on it. The throw that led here has already ended the transaction and
        // statements that used it.
        db_.reset();
        OpenedDatabase opened = ReplaceBroken(file_);
        db_ = std::move(opened.db);
        if (tell_) tell_(opened.message);
        if (db_) {
            // Sent before Write repeats the change, so a listener drops the old rows first and
            // then receives the entry recorded in the new file.
            Notify(WatchChange::Kind::Cleared, std::nullopt);
            return true;
        }
        saving_ = false;
        return false;
    }
    const int systemError = db_ ? sqlite3_system_errno(db_->getHandle()) : 0;
    // Nothing in the class sets this back to true. Later calls of Write return at their first
    // line, which is why the message below is not repeated for each of them.
    saving_ = false;
    if (tell_) tell_(UnwritableMessage(file_, DatabaseCause(code, systemError, file_)));
    return false;
}

// A change that should carry an entry but has none is dropped rather than sent blank; only Cleared
// goes out with an empty WatchEntry.
void RecordStore::Notify(WatchChange::Kind kind, std::optional<WatchEntry> entry) {
    if (!changed_) return;
    if (kind != WatchChange::Kind::Cleared && !entry) return;
    changed_(WatchChange{kind, entry.value_or(WatchEntry{})});
}

bool RecordStore::RecordEpisode(const WatchEntry& entry) {
    const Text key = MergeKey(entry.title, entry.detailAddress);
    const bool written = Write([&](SQLite::Database& db) {
        // The right-hand sides of DO UPDATE see the row as it was, so the CASEs compare the old
        // episode address and platform although both are set in the same statement. With 600 s
        // stored, the same episode without a position keeps 600, with position 30 it gets 30, and
        // another episode without one gets NULL. turn is the highest so far plus one: with turns
        // 1, 2 and 3, reopening the first entry gives it 4. Unlike watched_at, it keeps the order
        // when the clock is set back or two entries fall in one second.
        SQLite::Statement upsert(
            db,
            "INSERT INTO watch (title, source, merge_key, detail_address, platform, episode_label, "
            "episode_address,"
            " watched_at, turn, position, length, play_line)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, (SELECT IFNULL(MAX(turn), 0) + 1 FROM "
            "watch), ?9, ?10, ?11)"
            " ON CONFLICT (title, source, merge_key) DO UPDATE SET detail_address = "
            "excluded.detail_address,"
            " platform = excluded.platform, play_line = excluded.play_line,"
            " episode_label = excluded.episode_label,"
            " episode_address = excluded.episode_address,"
            " watched_at = excluded.watched_at, turn = excluded.turn,"
            " position = CASE WHEN watch.episode_address = excluded.episode_address"
            "                  AND watch.platform = excluded.platform"
            "             THEN IFNULL(excluded.position, watch.position) ELSE excluded.position "
            "END,"
            " length = CASE WHEN watch.episode_address = excluded.episode_address"
            "                AND watch.platform = excluded.platform"
            "           THEN IFNULL(excluded.length, watch.length) ELSE excluded.length END");
        upsert.bind(1, Stored(entry.title));
        upsert.bind(2, Stored(entry.source));
        upsert.bind(3, Stored(key));
        upsert.bind(4, Stored(entry.detailAddress));
        upsert.bind(5, Stored(entry.platform));
        upsert.bind(6, Stored(entry.episodeLabel));
        upsert.bind(7, Stored(entry.episodeAddress));
        upsert.bind(8, static_cast<std::int64_t>(entry.watchedAt));
        // A parameter left unbound is NULL in SQLite, which the IFNULLs above take as "not known,
        // keep the stored value" for the same episode.
        if (entry.position) upsert.bind(9, *entry.position);
        if (entry.length) upsert.bind(10, *entry.length);
        upsert.bind(11, entry.playLine ? 1 : 0);
        upsert.exec();
        // The entry is found by its key and not by the last inserted rowid, which an upsert that
        // only updated a row does not set.
        SQLite::Statement list(db,
                               "INSERT INTO episode_list (watch_id, text)"
                               " VALUES ((SELECT id FROM watch WHERE title = ?1 AND source = ?2 "
                               "AND merge_key = ?3), ?4)"
                               " ON CONFLICT (watch_id) DO UPDATE SET text = excluded.text");
        list.bind(1, Stored(entry.title));
        list.bind(2, Stored(entry.source));
        list.bind(3, Stored(key));
        list.bind(4, Stored(entry.episodeText));
        list.exec();
    });
    if (written && changed_) {
        // Read back because the caller's entry lacks the row's id and any position kept from
        // before. If this read fails the listener hears nothing, but the change is committed and
        // the result stays true.
        const auto stored = Quietly(db_.get(), [&](SQLite::Database& db) {
            return Select(db, false, "title = ?1 AND source = ?2 AND merge_key = ?3",
                          {Stored(entry.title), Stored(entry.source), Stored(key)});
        });
        if (!stored.empty()) Notify(WatchChange::Kind::Recorded, stored.front());
    }
    return written;
}

// A late report for an episode the entry has since left matches no row and changes nothing. The
// result is still true: it means committed, not that a row was found.
bool RecordStore::SavePosition(const Text& title, const Text& source, const Text& episodeAddress,
                               double seconds, std::optional<double> length) {
    const bool written = Write([&](SQLite::Database& db) {
        SQLite::Statement update(db,
                                 "UPDATE watch SET position = ?4, length = IFNULL(?5, length)"
                                 " WHERE title = ?1 AND source = ?2 AND episode_address = ?3");
        update.bind(1, Stored(title));
        update.bind(2, Stored(source));
        update.bind(3, Stored(episodeAddress));
        update.bind(4, seconds);
        if (length) update.bind(5, *length);
        update.exec();
    });
    if (written && changed_) {
        const auto stored = Quietly(db_.get(), [&](SQLite::Database& db) {
            return Select(db, false, "title = ?1 AND source = ?2 AND episode_address = ?3",
                          {Stored(title), Stored(source), Stored(episodeAddress)});
        });
        // More than one row can match, since merge_key is not part of the condition: titles with a
        // "?" may have several entries.
        for (const WatchEntry& entry : stored) Notify(WatchChange::Kind::Position, entry);
    }
    return written;
}

bool RecordStore::DeleteWatch(std::int64_t id) {
    const bool written =
        Write([id](SQLite::Database& db) { DeleteById(db, "DELETE FROM watch WHERE id = ?", id); });
    if (written) {
        // Sent even when no row had this id, so a listener must put up with an id it does not
        // hold.
        WatchEntry gone;
        gone.id = id;
        Notify(WatchChange::Kind::Deleted, gone);
    }
    return written;
}

bool RecordStore::ClearWatches() {
    // The episode texts go before the entries they refer to, an order that holds with foreign keys
    // enforced or not. Both go in one transaction.
    if (!Write(
            [](SQLite::Database& db) { db.exec("DELETE FROM episode_list; DELETE FROM watch"); }))
        return false;
    Notify(WatchChange::Kind::Cleared, std::nullopt);
    // The room of the entries goes back to the disk: the file is rewritten without them
    // and the log emptied. Not done, it only stays large.
    try {
        // Runs after Write's transaction has ended, as SQLite refuses to VACUUM inside one, and
        // after Notify, so the listener need not wait for it. A failure here leaves saving_ alone.
        RetryWhileBusy(keepWaiting_, [&] { Compact(*db_); });
    } catch (const SQLite::Exception&) {
    }
    return true;
}

bool RecordStore::AddFavourite(const Favourite& favourite) {
    // A favourite is asked for by a click: one that cannot be kept is said each time.
    if (!Saving()) {
        // An empty file_ means that no database was asked for, so there is nothing to complain
        // about.
        if (tell_ && !file_.empty())
            tell_("这条收藏没有保存：本次运行记录数据库无法写入（"_gbk +
                  web::Utf8ToText(file_.string()) + "）。"_gbk);
        return false;
    }
    return Write([&](SQLite::Database& db) {
        // A favourite added again keeps its row and id but gets a new turn and date. An empty
        // cover address does not wipe out one already stored.
        SQLite::Statement upsert(
            db,
            "INSERT INTO favourite (title, source, merge_key, detail_address, cover_address, "
            "added_at,"
            " turn, api_source)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, (SELECT IFNULL(MAX(turn), 0) + 1 FROM favourite), ?7)"
            " ON CONFLICT (title, source, merge_key) DO UPDATE SET detail_address = "
            "excluded.detail_address,"
            " api_source = excluded.api_source,"
            " cover_address = CASE WHEN excluded.cover_address = '' THEN favourite.cover_address"
            "                 ELSE excluded.cover_address END,"
            " added_at = excluded.added_at, turn = excluded.turn");
        upsert.bind(1, Stored(favourite.title));
        upsert.bind(2, Stored(favourite.source));
        upsert.bind(3, Stored(MergeKey(favourite.title, favourite.detailAddress)));
        upsert.bind(4, Stored(favourite.detailAddress));
        upsert.bind(5, Stored(favourite.coverAddress));
        upsert.bind(6, static_cast<std::int64_t>(favourite.addedAt));
        upsert.bind(7, favourite.origin == search::RowOrigin::ApiSource ? 1 : 0);
        upsert.exec();
    });
}

bool RecordStore::DeleteFavourite(std::int64_t id) {
    return Write(
        [id](SQLite::Database& db) { DeleteById(db, "DELETE FROM favourite WHERE id = ?", id); });
}

std::vector<WatchEntry> RecordStore::Watches() const {
    return Quietly(db_.get(), [](SQLite::Database& db) { return ReadWatches(db); });
}

// With first 50, size 200 and 120 entries, take gets 50 rows and then the other 70. Both sizes
// must be at least 1: the comparison comes after a row is added, so 0 is never met and the rows
// would pile up into one batch.
void RecordStore::WatchList(std::size_t first, std::size_t size, const TakeRows& take) const {
    std::vector<WatchRow> rows;
    std::size_t total = 0;
    bool firstGiven = false;
    try {
        if (db_) {
            total =
                static_cast<std::size_t>(db_->execAndGet("SELECT COUNT(*) FROM watch").getInt64());
            SQLite::Statement query(
                *db_, std::string("SELECT ") + kListColumns + " FROM watch ORDER BY turn DESC");
            std::size_t taken = 0;
            rows.reserve(std::min(first, total));
            while (query.executeStep()) {
                ReadListColumns(query, rows.emplace_back());
                if (rows.size() == (firstGiven ? size : first)) {
                    taken += rows.size();
                    take(std::move(rows), total);
                    // A moved-from vector has no promised content, so it is replaced before it is
                    // filled again.
                    rows = {};
                    // Each batch holds exactly its rows: no room grown and left unused.
                    rows.reserve(std::min(size, total > taken ? total - taken : 0));
                    firstGiven = true;
                }
            }
        }
    } catch (const SQLite::Exception&) {
    }
    // Hands over the last, partly filled batch, including rows read before an error. It also makes
    // the one promised call when there is no database or no entry; when the rows ended exactly
    // with a batch, it adds no empty one.
    if (!rows.empty() || !firstGiven) take(std::move(rows), total);
}

std::optional<WatchEntry> RecordStore::Watch(std::int64_t id) const {
    const auto found = Quietly(db_.get(), [id](SQLite::Database& db) {
        return Select(db, true, "id = ?1", {std::to_string(id)});
    });
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::vector<Favourite> RecordStore::Favourites() const {
    return Quietly(db_.get(), [](SQLite::Database& db) { return ReadFavourites(db); });
}

// Lets SQLite's exceptions through, as ReadFavourites does; the RecordStore methods wrap both in
// Quietly, and anyone calling them directly has to catch.
std::vector<WatchEntry> ReadWatches(SQLite::Database& db) { return Select(db, true, {}, {}); }

std::vector<Favourite> ReadFavourites(SQLite::Database& db) {
    SQLite::Statement query(db,
                            "SELECT id, title, source, detail_address, cover_address, added_at, "
                            "api_source FROM favourite"
                            " ORDER BY turn DESC");
    std::vector<Favourite> favourites;
    while (query.executeStep()) {
        Favourite favourite;
        favourite.id = query.getColumn(0).getInt64();
        favourite.title = Read(query.getColumn(1));
        favourite.source = Read(query.getColumn(2));
        favourite.detailAddress = Read(query.getColumn(3));
        favourite.coverAddress = Read(query.getColumn(4));
        favourite.addedAt = query.getColumn(5).getInt64();
        // The counterpart of AddFavourite's 1 or 0; a 0 leaves the default, Site.
        if (query.getColumn(6).getInt() != 0) favourite.origin = search::RowOrigin::ApiSource;
        favourites.push_back(std::move(favourite));
    }
    return favourites;
}

// ---- the player's skip marks ----

bool RecordStore::SaveSkipMark(const Text& title, const Text& source, bool intro, double seconds) {
    return Write([&](SQLite::Database& db) {
        // Makes sure there is a row for the UPDATE to find. An existing row is left as it is, so
        // the mark not being set now keeps its value.
        SQLite::Statement insert(db,
                                 "INSERT OR IGNORE INTO skip_mark (title, source) VALUES (?, ?)");
        insert.bind(1, title);
        insert.bind(2, source);
        insert.exec();
        SQLite::Statement update(
            db, intro ? "UPDATE skip_mark SET intro_end = ? WHERE title = ? AND source = ?"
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
        SQLite::Statement query(
            *db_, "SELECT intro_end, outro_start FROM skip_mark WHERE title = ? AND source = ?");
        query.bind(1, title);
        query.bind(2, source);
        if (query.executeStep()) {
            // A row may hold just one of the two marks; the NULL of the other must not be read as
            // second 0.
            if (!query.getColumn(0).isNull()) marks.introEnd = query.getColumn(0).getDouble();
            if (!query.getColumn(1).isNull()) marks.outroStart = query.getColumn(1).getDouble();
        }
    } catch (const SQLite::Exception&) {
        // A mark that cannot be read is no mark.
    }
    return marks;
}

}  // namespace history
