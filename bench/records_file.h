/*
 * Makes a throwaway database on disk and removes its whole folder when the object goes, so the
 * object must outlive everything that uses the path from File(). The constructor does all the
 * work: it clears the folder, opens the file, and inserts and commits the rows.
 */
#pragma once
// A lizhou.db in a temporary folder, filled with `count` watch entries in one transaction,
// for the records benchmarks.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "history/database.h"

namespace benchrecords {

class FilledDatabase final {
public:
    FilledDatabase(const std::string& name, int count)
        : folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        // The process id keeps two runs at once apart; a leftover folder of the same name goes
        // first, so the rows start in a new file.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        auto opened = history::OpenForWriting(File());
        opened.db->exec("BEGIN");
        // Later rows are newer: row 0 gets turn 1, row 9999 turn 10000.
        for (int i = 0; i < count; ++i)
            opened.db->exec("INSERT INTO watch (title, source, detail_address, platform, episode_label,"
                            " episode_address, watched_at, turn, position) VALUES ('Title " + std::to_string(i) +
                            "', 'Site', 'http://site.example/detail/" + std::to_string(i) + ".html', 'm3u8', 'EP01',"
                            " 'http://media.example/" + std::to_string(i) + "/index.m3u8', " +
                            std::to_string(1700000000 + i) + ", " + std::to_string(i + 1) + ", 61.5)");
        opened.db->exec("COMMIT");
    }
    ~FilledDatabase() { std::filesystem::remove_all(folder_); }
    // A copy's destructor would delete the folder the other object still names.
    FilledDatabase(const FilledDatabase&) = delete;
    FilledDatabase& operator=(const FilledDatabase&) = delete;

    std::filesystem::path File() const { return folder_ / "lizhou.db"; }

private:
    std::filesystem::path folder_;
};

}  // namespace benchrecords
