/*
 * Builds the file through the program's own opening, so the rows go into the schema the program
 * uses, and numbers them by loop index. The object keeps the folder as a member and hands out only
 * the path.
 */
#pragma once
// A lizhou.db in a temporary folder, filled with `count` watch entries in one transaction,
// for the records benchmarks.
#include <filesystem>
#include <string>

#include "history/database.h"
#include "support/scratch_folder.h"

namespace benchrecords {

class FilledDatabase final {
public:
    FilledDatabase(const std::string& name, int count) : folder_(name) {
        auto opened = history::OpenForWriting(File());
        opened.db->exec("BEGIN");
        // Row 0 gets watched_at 1700000000 and turn 1, row 9999 gets 1700009999 and 10000; both
        // rise together, and titles and addresses differ by the same index.
        for (int i = 0; i < count; ++i)
            opened.db->exec(
                "INSERT INTO watch (title, source, detail_address, platform, episode_label,"
                " episode_address, watched_at, turn, position) VALUES ('Title " +
                std::to_string(i) + "', 'Site', 'http://site.example/detail/" + std::to_string(i) +
                ".html', 'm3u8', 'EP01',"
                " 'http://media.example/" +
                std::to_string(i) + "/index.m3u8', " + std::to_string(1700000000 + i) + ", " +
                std::to_string(i + 1) + ", 61.5)");
        opened.db->exec("COMMIT");
    }
    FilledDatabase(const FilledDatabase&) = delete;
    FilledDatabase& operator=(const FilledDatabase&) = delete;

    std::filesystem::path File() const { return folder_ / "lizhou.db"; }

private:
    testsupport::ScratchFolder folder_;
};

}  // namespace benchrecords
