#pragma once
// lizhou.db: the SQLite file of the watch history and the favourites, in WAL mode, marked
// as ours (PRAGMA application_id), with a schema version (PRAGMA user_version) that
// numbered migrations raise one step at a time. Opening for the program repairs what it
// can: its folder is made when missing, a file that is no database of ours is moved aside
// and a new one started, a file that takes no writes is still read. Opening for reading
// (lizhou-cli) never changes the file or its folder.
#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "extract/text.h"

namespace history {

// The database of the settings file `settingsFile`: lizhou.db in the same folder. The one
// place that decides where the database lies.
std::filesystem::path DatabaseFile(const std::filesystem::path& settingsFile);

// The mark of our files in the SQLite header ("LZDB").
constexpr int kApplicationId = 0x4C5A4442;

// Migration n (1-based) takes a database of version n-1 to version n.
std::span<const char* const> Migrations();
int SchemaVersion();
// Runs the migrations from the database's version up to `upTo`, each in one transaction
// together with its version number. Throws SQLite::Exception.
void Migrate(SQLite::Database& db, int upTo);
int VersionOf(SQLite::Database& db);

enum class OpenState {
    Ready,       // opened (and migrated) as it was
    MovedAside,  // the old file was no database of ours: moved to movedTo, a new one started
    ReadOnly,    // what it holds is shown, nothing is saved (no rights, a read-only disk, a newer
                 // schema ...)
    Unwritable,  // nothing to read and nothing can be saved this run
    Off,         // no file given: nothing is kept, nothing is told
};

// Asked while another program holds the database's write lock: true to wait on.
using KeepWaiting = std::function<bool()>;

struct OpenedDatabase {
    std::unique_ptr<SQLite::Database> db;  // null when there is nothing to read or write
    OpenState state = OpenState::Off;
    std::filesystem::path movedTo;
    Text message;  // what the user is told (GBK); empty when there is nothing to tell
};

// keepWaiting: while it says so, a database locked by another program is waited for
// (without it: a few seconds).
OpenedDatabase OpenForWriting(const std::filesystem::path& file,
                              const KeepWaiting& keepWaiting = {});

// The file (found broken while in use) moved aside and a new one started, as opening a
// broken file does.
OpenedDatabase ReplaceBroken(const std::filesystem::path& file);

struct ReadOnlyDatabase {
    std::unique_ptr<SQLite::Database> db;  // null on failure or when there is no file
    bool missing = false;                  // no file there (not an error for a reader)
    std::string error;                     // UTF-8, for the command line
};

// Opens an existing database read-only and checks that it is one of ours of a known
// version. Leaves no -wal or -shm file behind that was not there.
ReadOnlyDatabase OpenForReading(const std::filesystem::path& file);

// The message told once when nothing can be saved, with its cause (GBK).
Text UnwritableMessage(const std::filesystem::path& file, const Text& cause);

// True when the SQLite error means another connection holds the lock.
bool IsBusy(int sqliteCode);
// True when the SQLite error means the file is damaged or no database.
bool IsBroken(int sqliteCode);
// Rewrites the file without its free pages and empties the log: the room goes back to
// the disk. Throws SQLite::Exception.
void Compact(SQLite::Database& db);
// The full check, run only once something failed: SQLite's own verdict that the file is
// damaged (quick_check reads every page).
bool ConfirmedBroken(SQLite::Database& db);

}  // namespace history
