#pragma once
// Why lizhou.db cannot be opened or written, in the user's words: from the system's error
// where there is one (no such folder, no rights, a full or read-only disk), else from
// SQLite's code. Never a guess: an unknown error is named with its number.
#include <filesystem>

#include "extract/text.h"

namespace history {

// The cause of a system error (an errno value).
Text SystemCause(int systemError);

// The cause of a failed SQLite call: its primary or extended code, the system error it
// met (sqlite3_system_errno; 0 when unknown) and the file, whose folder and rights are
// looked at when SQLite could not say more.
Text DatabaseCause(int sqliteCode, int systemError, const std::filesystem::path& file);

}  // namespace history
