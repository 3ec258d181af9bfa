#include "history/database.h"

#include <sqlite3.h>

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include "extract/gbk_literal.h"
#include "web/encoding.h"

namespace history {
namespace {

constexpr char kDatabaseName[] = "lizhou.db";
// Another instance may be writing; waits this long for its lock before giving up.
constexpr int kBusyMilliseconds = 2000;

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
    // ---- player (skip marks); appended by the player's branch ----
    // 3: where the intro ends and the outro starts, per title and source, for every episode.
    "CREATE TABLE skip_mark ("
    " title TEXT NOT NULL, source TEXT NOT NULL, intro_end REAL, outro_start REAL,"
    " UNIQUE (title, source));",
    // ---- end of the player's block ----
};

Text PathText(const std::filesystem::path& file) {
    return web::Utf8ToText(file.string());
}

int Primary(const SQLite::Exception& error) {
    return error.getErrorCode() & 0xff;
}

// Moves file (and its -wal and -shm files) to the first free name file.broken-N.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path target = file;
        target += ".broken-" + std::to_string(n);
        std::error_code error;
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

enum class Fault { Broken, Unwritable };

Fault Classify(const SQLite::Exception& error, const std::filesystem::path& file) {
    switch (Primary(error)) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return Fault::Broken;
    case SQLITE_CANTOPEN: {
        // A file that is there but cannot be opened as a database (a folder, say) is
        // moved aside; a folder that takes no new file is a read-only disk.
        std::error_code ignored;
        return std::filesystem::exists(file, ignored) ? Fault::Broken : Fault::Unwritable;
    }
    default:
        return Fault::Unwritable;
    }
}

std::unique_ptr<SQLite::Database> OpenAndMigrate(const std::filesystem::path& file) {
    auto db = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                                 kBusyMilliseconds);
    // The first read: a file that is not a database fails here.
    SQLite::Statement check(*db, "PRAGMA quick_check");
    if (!check.executeStep() || check.getColumn(0).getString() != "ok")
        throw SQLite::Exception("quick_check failed", SQLITE_CORRUPT);
    check.reset();
    db->exec("PRAGMA journal_mode=WAL");
    if (VersionOf(*db) > SchemaVersion())
        throw SQLite::Exception("database of a newer version", SQLITE_READONLY);
    Migrate(*db, SchemaVersion());
    return db;
}

}  // namespace

std::filesystem::path DatabaseFile(const std::filesystem::path& settingsFile) {
    return settingsFile.parent_path() / kDatabaseName;
}

std::span<const char* const> Migrations() {
    return kMigrations;
}

int SchemaVersion() {
    return static_cast<int>(std::size(kMigrations));
}

int VersionOf(SQLite::Database& db) {
    return db.execAndGet("PRAGMA user_version").getInt();
}

void Migrate(SQLite::Database& db, int upTo) {
    for (int version = VersionOf(db); version < upTo; ++version) {
        SQLite::Transaction step(db);
        db.exec(kMigrations[version]);
        db.exec("PRAGMA user_version = " + std::to_string(version + 1));
        step.commit();
    }
}

Text UnwritableMessage(const std::filesystem::path& file) {
    return "观看记录和收藏无法保存（磁盘已满或只读）："_gbk + PathText(file) + "\r\n本次运行不再保存记录。"_gbk;
}

OpenedDatabase OpenForWriting(const std::filesystem::path& file) {
    OpenedDatabase opened;
    if (file.empty()) return opened;
    try {
        opened.db = OpenAndMigrate(file);
        opened.state = OpenState::Ready;
        return opened;
    } catch (const SQLite::Exception& error) {
        opened.db.reset();
        if (Classify(error, file) == Fault::Unwritable) {
            opened.state = OpenState::Unwritable;
            opened.message = UnwritableMessage(file);
            return opened;
        }
    }
    opened.movedTo = MoveAside(file);
    if (opened.movedTo.empty()) {
        opened.state = OpenState::Unwritable;
        opened.message = UnwritableMessage(file);
        return opened;
    }
    opened.state = OpenState::MovedAside;
    opened.message = "记录数据库无法打开，已移到 "_gbk + PathText(opened.movedTo) + "，并新建了一个。"_gbk;
    try {
        opened.db = OpenAndMigrate(file);
    } catch (const SQLite::Exception&) {
        opened.db.reset();
        opened.message += "\r\n" + UnwritableMessage(file);
    }
    return opened;
}

ReadOnlyDatabase OpenForReading(const std::filesystem::path& file) {
    ReadOnlyDatabase opened;
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        opened.error = "no database at " + file.string();
        return opened;
    }
    try {
        auto db = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READONLY, kBusyMilliseconds);
        const int version = VersionOf(*db);
        // The reader cannot migrate: the program brings an older file up to date when it opens it.
        if (version != SchemaVersion()) {
            opened.error = file.string() + " holds no records of this version (schema " + std::to_string(version) +
                           ", expected " + std::to_string(SchemaVersion()) + ")";
            return opened;
        }
        opened.db = std::move(db);
    } catch (const SQLite::Exception& error) {
        opened.error = file.string() + " cannot be read: " + error.what();
    }
    return opened;
}

}  // namespace history
