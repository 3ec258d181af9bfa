#include "history/database.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <set>

#include "extract/gbk_literal.h"
#include "history/busy_retry.h"
#include "history/fault_cause.h"
#include "web/encoding.h"

namespace history {
namespace {

constexpr char kDatabaseName[] = "lizhou.db";
// Each try waits this long for another program's lock; RetryWhileBusy tries again.
constexpr int kBusyMilliseconds = 1000;
// Files of these versions were written before they carried our mark.
constexpr int kLastUnmarkedVersion = 2;

// Never edit a migration that was released: add the next one.
constexpr const char* kMigrations[] = {
    // 1: the watch history (one entry per title and source) and the favourites; `turn`
    // orders them newest first, also within one second.
    "CREATE TABLE watch ("
    " id INTEGER PRIMARY KEY, title TEXT NOT NULL, source TEXT NOT NULL,"
    " detail_address TEXT NOT NULL, platform TEXT NOT NULL, episode_label TEXT NOT NULL,"
    " episode_address TEXT NOT NULL, watched_at INTEGER NOT NULL, turn INTEGER NOT NULL,"
    " UNIQUE (title, source));"
    "CREATE INDEX watch_by_turn ON watch (turn);"
    "CREATE TABLE favourite ("
    " id INTEGER PRIMARY KEY, title TEXT NOT NULL, source TEXT NOT NULL,"
    " detail_address TEXT NOT NULL, cover_address TEXT NOT NULL, added_at INTEGER NOT NULL,"
    " turn INTEGER NOT NULL, UNIQUE (title, source));"
    "CREATE INDEX favourite_by_turn ON favourite (turn);",
    // 2: resuming: the position reached and the platform's whole episode list.
    "ALTER TABLE watch ADD COLUMN position REAL;"
    "ALTER TABLE watch ADD COLUMN episode_text TEXT NOT NULL DEFAULT '';",
    // 3: entries are merged by title, source and merge_key: a title that lost a character
    // ("?") carries its detail address there, so two such titles stay apart. The length
    // of the episode, so that a finished one resumes from its start. The episode lists
    // move to a table of their own: the list of entries stays small to read.
    "CREATE TABLE watch_3 ("
    " id INTEGER PRIMARY KEY, title TEXT NOT NULL, source TEXT NOT NULL, merge_key TEXT NOT NULL "
    "DEFAULT '',"
    " detail_address TEXT NOT NULL, platform TEXT NOT NULL, episode_label TEXT NOT NULL,"
    " episode_address TEXT NOT NULL, watched_at INTEGER NOT NULL, turn INTEGER NOT NULL,"
    " position REAL, length REAL, UNIQUE (title, source, merge_key));"
    "INSERT INTO watch_3 (id, title, source, detail_address, platform, episode_label, "
    "episode_address,"
    " watched_at, turn, position) SELECT id, title, source, detail_address, platform,"
    " episode_label, episode_address, watched_at, turn, position FROM watch;"
    "CREATE TABLE episode_list (watch_id INTEGER PRIMARY KEY, text TEXT NOT NULL);"
    "INSERT INTO episode_list (watch_id, text) SELECT id, episode_text FROM watch WHERE "
    "episode_text <> '';"
    "DROP TABLE watch;"
    "ALTER TABLE watch_3 RENAME TO watch;"
    "CREATE INDEX watch_by_turn ON watch (turn);"
    "CREATE TRIGGER watch_gone AFTER DELETE ON watch BEGIN"
    " DELETE FROM episode_list WHERE watch_id = old.id; END;"
    "CREATE TABLE favourite_3 ("
    " id INTEGER PRIMARY KEY, title TEXT NOT NULL, source TEXT NOT NULL, merge_key TEXT NOT NULL "
    "DEFAULT '',"
    " detail_address TEXT NOT NULL, cover_address TEXT NOT NULL, added_at INTEGER NOT NULL,"
    " turn INTEGER NOT NULL, UNIQUE (title, source, merge_key));"
    "INSERT INTO favourite_3 (id, title, source, detail_address, cover_address, added_at, turn)"
    " SELECT id, title, source, detail_address, cover_address, added_at, turn FROM favourite;"
    "DROP TABLE favourite;"
    "ALTER TABLE favourite_3 RENAME TO favourite;"
    "CREATE INDEX favourite_by_turn ON favourite (turn);",

    // ---- source health (source_health_store.h) --------------------------------------
    // 4: each collection-API source's recent answers (time, failure kind) and plays
    // (played or failed), a bounded number per source.
    "CREATE TABLE source_answer ("
    " id INTEGER PRIMARY KEY, source TEXT NOT NULL, answered_at INTEGER NOT NULL,"
    " ms INTEGER NOT NULL, failure TEXT NOT NULL, rows INTEGER NOT NULL);"
    "CREATE INDEX source_answer_by_source ON source_answer (source, id);"
    "CREATE TABLE source_play ("
    " id INTEGER PRIMARY KEY, source TEXT NOT NULL, played_at INTEGER NOT NULL, played INTEGER NOT "
    "NULL);"
    "CREATE INDEX source_play_by_source ON source_play (source, id);",
    // ---- end of source health ---------------------------------------------------------

    // ---- player (skip marks); appended by the player's branch ----
    // 5: where the intro ends and the outro starts, per title and source, for every episode.
    "CREATE TABLE skip_mark ("
    " title TEXT NOT NULL, source TEXT NOT NULL, intro_end REAL, outro_start REAL,"
    " UNIQUE (title, source));",
    // ---- end of the player's block ----

    // 6: what kind each entry and favourite is, kept rather than told by its name: an
    // entry's platform may name a collection-API play line (also one called "m3u8"), a
    // favourite may be a collection-API source's. Older ones were told by their names: a
    // platform none of the twelve was a line, a source none of the sixteen sites an API source.
    "ALTER TABLE watch ADD COLUMN play_line INTEGER NOT NULL DEFAULT 0;"
    "UPDATE watch SET play_line = 1 WHERE platform NOT IN ('腾讯', '优酷', '爱奇艺', '搜狐',"_gbk
    " '芒果', '乐视', '华数', 'PPTV聚力', '云播', 'm3u8', 'mp4', '其他');"_gbk
    "ALTER TABLE favourite ADD COLUMN api_source INTEGER NOT NULL DEFAULT 0;"
    "UPDATE favourite SET api_source = 1 WHERE source NOT IN ('花园影视', '极速云',"_gbk
    " '永久资源网', '酷播资源网', '速度牛', 'OK资源网', '我爱资源网', '影视资源帝国',"_gbk
    " '最新资源网', '百万资源网', '156资源网', '97资源网', '131资源网', '八千客资源',"_gbk
    " '酷云资源网', 'C值资源站');"_gbk,
};

Text PathText(const std::filesystem::path& file) { return web::Utf8ToText(file.string()); }

int SystemErrorOf(const std::unique_ptr<SQLite::Database>& db) {
    return db ? sqlite3_system_errno(db->getHandle()) : 0;
}

// Moves file (and its -wal and -shm files) to the first free name file.broken-N; empty
// (and error set) when it cannot.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error) {
    for (int n = 1;; ++n) {
        std::filesystem::path target = file;
        target += ".broken-" + std::to_string(n);
        if (std::filesystem::exists(target, error)) continue;
        std::filesystem::rename(file, target, error);
        if (error) return {};
        for (const char* part : {"-wal", "-shm"}) {
            std::filesystem::path from = file, to = target;
            from += part;
            to += part;
            if (std::filesystem::exists(from, error)) std::filesystem::rename(from, to, error);
        }
        return target;
    }
}

enum class Owner { Ours, Empty, Foreign };

// Our mark, or (before the mark) exactly our two tables at an early version. The first
// read of the file: one that is no database fails here.
Owner OwnerOf(SQLite::Database& db) {
    const int id = db.execAndGet("PRAGMA application_id").getInt();
    if (id == kApplicationId) return Owner::Ours;
    if (id != 0) return Owner::Foreign;
    std::set<std::string> tables;
    SQLite::Statement query(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    while (query.executeStep()) tables.insert(query.getColumn(0).getString());
    const int version = VersionOf(db);
    if (tables.empty()) return version == 0 ? Owner::Empty : Owner::Foreign;
    const bool ourTables =
        tables == std::set<std::string>{"favourite", "watch"};  // versions 1 and 2
    return ourTables && version >= 1 && version <= kLastUnmarkedVersion ? Owner::Ours
                                                                        : Owner::Foreign;
}

// The start-up's check: the newest rows of both lists, through their indexes, read. It
// costs the same for any size of file; a damaged page found later is handled then.
void QuickCheck(SQLite::Database& db) {
    if (VersionOf(db) == 0) return;
    db.execAndGet("SELECT COUNT(*) FROM (SELECT id FROM watch ORDER BY turn DESC LIMIT 20)");
    db.execAndGet("SELECT COUNT(*) FROM (SELECT id FROM favourite ORDER BY turn DESC LIMIT 20)");
}

enum class Outcome { Ready, Broken, Newer, Unwritable };

struct Attempt {
    std::unique_ptr<SQLite::Database> db;
    Outcome outcome = Outcome::Ready;
    Text cause;  // Unwritable: why
};

Attempt Unwritable(int code, int systemError, const std::filesystem::path& file) {
    return {nullptr, Outcome::Unwritable, DatabaseCause(code, systemError, file)};
}

Attempt TryOpen(const std::filesystem::path& file, const KeepWaiting& keepWaiting) {
    Attempt attempt;
    try {
        attempt.db = std::make_unique<SQLite::Database>(
            file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyMilliseconds);
        // SQLite opens a file without write rights read-only, without a word.
        if (sqlite3_db_readonly(attempt.db->getHandle(), "main") == 1)
            return Unwritable(SQLITE_READONLY, 0, file);
        const Owner owner = RetryWhileBusy(keepWaiting, [&] { return OwnerOf(*attempt.db); });
        if (owner == Owner::Foreign) return {nullptr, Outcome::Broken, {}};
        RetryWhileBusy(keepWaiting, [&] { QuickCheck(*attempt.db); });
        if (VersionOf(*attempt.db) > SchemaVersion()) return {nullptr, Outcome::Newer, {}};
        RetryWhileBusy(keepWaiting, [&] {
            attempt.db->exec("PRAGMA journal_mode=WAL");
            const int before = VersionOf(*attempt.db);
            Migrate(*attempt.db, SchemaVersion());
            // A migration that rebuilt a table left its old pages free (a quarter of the
            // file or more): given back, once.
            if (before > 0 && before < SchemaVersion() &&
                attempt.db->execAndGet("PRAGMA freelist_count").getInt64() * 4 >
                    attempt.db->execAndGet("PRAGMA page_count").getInt64())
                Compact(*attempt.db);
            if (attempt.db->execAndGet("PRAGMA application_id").getInt() != kApplicationId)
                attempt.db->exec("PRAGMA application_id = " + std::to_string(kApplicationId));
        });
        return attempt;
    } catch (const SQLite::Exception& error) {
        const int code =
            error.getExtendedErrorCode() > 0 ? error.getExtendedErrorCode() : error.getErrorCode();
        const int systemError = SystemErrorOf(attempt.db);
        std::error_code ignored;
        const bool folderInTheWay =
            (code & 0xff) == SQLITE_CANTOPEN && std::filesystem::is_directory(file, ignored);
        if (folderInTheWay || (IsBroken(code) && (!attempt.db || ConfirmedBroken(*attempt.db))))
            return {nullptr, Outcome::Broken, {}};
        return Unwritable(code, systemError, file);
    }
}

std::string UriOf(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 15];
            uri += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri;
}

// Read-only, leaving the folder as it is: a file with no -wal or -shm beside it is read as
// it stands (nobody is writing it: a writer keeps them while it is open), else through them.
std::unique_ptr<SQLite::Database> OpenReadOnly(const std::filesystem::path& file) {
    std::error_code ignored;
    const bool alone = !std::filesystem::exists(file.string() + "-wal", ignored) &&
                       !std::filesystem::exists(file.string() + "-shm", ignored);
    if (alone)
        return std::make_unique<SQLite::Database>(UriOf(file) + "?immutable=1",
                                                  SQLite::OPEN_READONLY | SQLite::OPEN_URI,
                                                  kBusyMilliseconds);
    return std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READONLY,
                                              kBusyMilliseconds);
}

Text NewerMessage(const std::filesystem::path& file) {
    return "记录数据库是较新版本的栗舟写的，本程序不改动它："_gbk + PathText(file) +
           "\r\n本次运行只显示其中的记录，不再保存。"_gbk;
}

// What can be read of a file that takes no writes: shown, with the message.
OpenedDatabase ReadOnlyInstead(const std::filesystem::path& file, Text message) {
    OpenedDatabase opened;
    opened.message = std::move(message);
    opened.state = OpenState::Unwritable;
    try {
        auto db = OpenReadOnly(file);
        if (OwnerOf(*db) != Owner::Foreign) {
            opened.db = std::move(db);
            opened.state = OpenState::ReadOnly;
        }
    } catch (const SQLite::Exception&) {
    }
    return opened;
}

}  // namespace

std::filesystem::path DatabaseFile(const std::filesystem::path& settingsFile) {
    return settingsFile.parent_path() / kDatabaseName;
}

std::span<const char* const> Migrations() { return kMigrations; }

int SchemaVersion() { return static_cast<int>(std::size(kMigrations)); }

int VersionOf(SQLite::Database& db) { return db.execAndGet("PRAGMA user_version").getInt(); }

void Migrate(SQLite::Database& db, int upTo) {
    for (int version = VersionOf(db); version < upTo; ++version) {
        SQLite::Transaction step(db, SQLite::TransactionBehavior::IMMEDIATE);
        // Written as the core's texts; the database holds UTF-8.
        db.exec(web::TextToUtf8(kMigrations[version]));
        db.exec("PRAGMA user_version = " + std::to_string(version + 1));
        // Every version past the unmarked ones carries our mark, as the opening gives it.
        if (version + 1 > kLastUnmarkedVersion)
            db.exec("PRAGMA application_id = " + std::to_string(kApplicationId));
        step.commit();
    }
}

void Compact(SQLite::Database& db) {
    db.exec("VACUUM");
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

bool ConfirmedBroken(SQLite::Database& db) {
    try {
        SQLite::Statement check(db, "PRAGMA quick_check");
        return !check.executeStep() || check.getColumn(0).getString() != "ok";
    } catch (const SQLite::Exception& error) {
        return IsBroken(error.getErrorCode());
    }
}

bool IsBusy(int sqliteCode) { return (sqliteCode & 0xff) == SQLITE_BUSY; }

bool IsBroken(int sqliteCode) {
    const int primary = sqliteCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

Text UnwritableMessage(const std::filesystem::path& file, const Text& cause) {
    return "观看记录和收藏无法保存（"_gbk + cause + "）："_gbk + PathText(file) +
           "\r\n本次运行不再保存记录。"_gbk;
}

OpenedDatabase OpenForWriting(const std::filesystem::path& file, const KeepWaiting& keepWaiting) {
    OpenedDatabase opened;
    if (file.empty()) return opened;
    // A first start: the settings folder is not there yet.
    std::error_code folderError;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), folderError);
    if (folderError) {
        opened.state = OpenState::Unwritable;
        opened.message = UnwritableMessage(file, SystemCause(folderError.value()));
        return opened;
    }
    Attempt attempt = TryOpen(file, keepWaiting);
    switch (attempt.outcome) {
        case Outcome::Ready:
            opened.db = std::move(attempt.db);
            opened.state = OpenState::Ready;
            return opened;
        case Outcome::Newer:
            return ReadOnlyInstead(file, NewerMessage(file));
        case Outcome::Unwritable:
            return ReadOnlyInstead(file, UnwritableMessage(file, attempt.cause));
        case Outcome::Broken:
            break;
    }
    return ReplaceBroken(file);
}

OpenedDatabase ReplaceBroken(const std::filesystem::path& file) {
    OpenedDatabase opened;
    std::error_code moveError;
    opened.movedTo = MoveAside(file, moveError);
    if (opened.movedTo.empty()) {
        opened.state = OpenState::Unwritable;
        opened.message = UnwritableMessage(file, SystemCause(moveError.value()));
        return opened;
    }
    opened.state = OpenState::MovedAside;
    opened.message =
        "记录数据库无法打开，已移到 "_gbk + PathText(opened.movedTo) + "，并新建了一个。"_gbk;
    Attempt attempt = TryOpen(file, {});
    if (attempt.outcome == Outcome::Ready)
        opened.db = std::move(attempt.db);
    else
        opened.message += "\r\n" + UnwritableMessage(file, attempt.cause.empty() ? "数据库错误"_gbk
                                                                                 : attempt.cause);
    return opened;
}

ReadOnlyDatabase OpenForReading(const std::filesystem::path& file) {
    ReadOnlyDatabase opened;
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) {
        opened.missing = true;
        return opened;
    }
    if (!std::filesystem::is_regular_file(file, ignored)) {
        opened.error = file.string() + " is no file";
        return opened;
    }
    try {
        auto db = OpenReadOnly(file);
        if (OwnerOf(*db) == Owner::Foreign) {
            opened.error =
                file.string() + " is another program's database, not the records of lizhou";
            return opened;
        }
        const int version = VersionOf(*db);
        // The reader cannot migrate: the program brings an older file up to date when it opens it.
        if (version != SchemaVersion()) {
            opened.error = file.string() + " holds no records of this version (schema " +
                           std::to_string(version) + ", expected " +
                           std::to_string(SchemaVersion()) + ")";
            return opened;
        }
        opened.db = std::move(db);
    } catch (const SQLite::Exception& error) {
        opened.error = file.string() + " cannot be read: " + error.what();
    }
    return opened;
}

}  // namespace history
