#pragma once
// lizhou.db: the SQLite file of the watch history and the favourites, in WAL mode, with a
// schema version (PRAGMA user_version) that numbered migrations raise one step at a time.
// Opening for the program repairs what it can: a file that is not a database is moved
// aside and a new one started; a disk that takes no writes leaves the program without
// saving. Opening for reading (lizhou-cli) never changes the file.
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include <SQLiteCpp/Database.h>

#include "extract/text.h"

namespace history {

// The database of the settings file `settingsFile`: lizhou.db in the same folder. The one
// place that decides where the database lies.
std::filesystem::path DatabaseFile(const std::filesystem::path& settingsFile);

// Migration n (1-based) takes a database of version n-1 to version n.
std::span<const char* const> Migrations();
int SchemaVersion();
// Runs the migrations from the database's version up to `upTo`, each in one transaction
// together with its version number. Throws SQLite::Exception.
void Migrate(SQLite::Database& db, int upTo);
int VersionOf(SQLite::Database& db);

enum class OpenState {
    Ready,       // opened (and migrated) as it was
    MovedAside,  // the old file was no database: moved to movedTo, a new one started
    Unwritable,  // nothing can be saved this run (full or read-only disk, newer schema ...)
    Off,         // no file given: nothing is kept, nothing is told
};

struct OpenedDatabase {
    std::unique_ptr<SQLite::Database> db;  // null when there is nothing to read or write
    OpenState state = OpenState::Off;
    std::filesystem::path movedTo;
    Text message;  // what the user is told (GBK); empty when there is nothing to tell
};

OpenedDatabase OpenForWriting(const std::filesystem::path& file);

struct ReadOnlyDatabase {
    std::unique_ptr<SQLite::Database> db;  // null on failure
    std::string error;                     // UTF-8, for the command line
};

// Opens an existing database read-only and checks that it is one of a known version.
ReadOnlyDatabase OpenForReading(const std::filesystem::path& file);

// The message told once when a write fails for lack of room or rights.
Text UnwritableMessage(const std::filesystem::path& file);

}  // namespace history
