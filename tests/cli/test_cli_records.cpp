// lizhou-cli history / favourites: read the database beside the settings file, newest
// first, one line per entry whatever its texts hold, leaving the folder as it was; no
// file yet is an empty list; a broken file is a clear error (exit 1) and is left where it is.
#include <SQLiteCpp/Database.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "extract/gbk_literal.h"
#include "history/database.h"
#include "history/history_fixture.h"
#include "history/record_store.h"
#include "support/cli_process.h"
#include "web/encoding.h"

namespace {

using testsupport::Lines;
using testsupport::RunCli;

// Tests write the database in this process through the history library and read it in another
// through the program. The two meet in the folder: the program gets the path of a settings file
// and looks for lizhou.db beside it. No test here creates that settings file, so its absence must
// not matter.
class CliRecordsTest : public historytest::DatabaseFolder {
protected:
    std::string Settings() const { return (folder / "lizhou.ini").string(); }

    // Both store and connection are local, so they are closed on return, before the program opens
    // the file. A failed ASSERT leaves just this helper, not the test that called it.
    void Fill() {
        auto opened = history::OpenForWriting(file);
        history::RecordStore store(std::move(opened.db), file);
        // Kept in a variable because SavePosition names the entry by the same title, source and
        // episode address.
        auto first = historytest::Episode("江湖"_gbk, "一号站"_gbk, "第01集"_gbk, "http://a/1.m3u8",
                                          1700000000);
        ASSERT_TRUE(store.RecordEpisode(first));
        ASSERT_TRUE(store.SavePosition(first.title, first.source, first.episodeAddress, 61.5));
        // Watched 500 seconds after the first and given no position, so it must be listed first
        // and show an empty position.
        ASSERT_TRUE(store.RecordEpisode(
            historytest::Episode("笑傲"_gbk, "API源"_gbk, "HD"_gbk, "http://b/1.mp4", 1700000500)));
        ASSERT_TRUE(store.AddFavourite(
            {0, "江湖"_gbk, "一号站"_gbk, "http://s1/d/7", "http://s1/c/7.jpg", 1700000000}));
    }
};

TEST_F(CliRecordsTest, HistoryNewestFirstAsLinesAndJson) {
    Fill();
    auto plain = RunCli({"--settings", Settings(), "history"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    auto lines = Lines(plain.out);
    ASSERT_EQ(lines.size(), 2u);
    // The search text starts and ends with a tab, so whole fields are matched while the columns
    // outside it stay unpinned. An entry without a saved position shows a dash.
    EXPECT_NE(lines[0].find(web::TextToUtf8("\t笑傲\tAPI源\tm3u8\tHD\thttp://b/1.mp4\t-\t"_gbk)),
              std::string::npos)
        << lines[0];
    // The plain listing shows whole seconds, 61 for the saved 61.5; the JSON below keeps the
    // fraction.
    EXPECT_NE(
        lines[1].find(web::TextToUtf8("\t江湖\t一号站\tm3u8\t第01集\thttp://a/1.m3u8\t61\t"_gbk)),
        std::string::npos)
        << lines[1];

    auto json = RunCli({"--settings", Settings(), "history", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    lines = Lines(json.out);
    ASSERT_EQ(lines.size(), 2u);
    // The second line is the older entry, the one with a position.
    const auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["title"], web::TextToUtf8("江湖"_gbk));
    EXPECT_EQ(second["source"], web::TextToUtf8("一号站"_gbk));
    EXPECT_EQ(second["episode"], web::TextToUtf8("第01集"_gbk));
    EXPECT_EQ(second["address"], "http://a/1.m3u8");
    EXPECT_EQ(second["position"], 61.5);
    EXPECT_EQ(second["watched"], 1700000000);
    // A missing position is null in JSON, not 0, so it differs from a film stopped at its very
    // start.
    EXPECT_TRUE(nlohmann::json::parse(lines[0])["position"].is_null());
}

TEST_F(CliRecordsTest, Favourites) {
    Fill();
    auto json = RunCli({"--settings", Settings(), "favourites", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto lines = Lines(json.out);
    ASSERT_EQ(lines.size(), 1u);
    const auto favourite = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(favourite["detail"], "http://s1/d/7");
    EXPECT_EQ(favourite["cover"], "http://s1/c/7.jpg");
    auto plain = RunCli({"--settings", Settings(), "favourites"});
    EXPECT_EQ(Lines(plain.out).size(), 1u);
}

// Tab separates fields and line feed separates entries, so both are escaped inside texts, as is
// the carriage return. The backslash is doubled, which keeps an escaped line break distinct from a
// backslash followed by the letter n.
TEST_F(CliRecordsTest, TabsAndLineBreaksInTextsKeepOneLinePerEntry) {
    {
        // The block closes the store before the program is run on the same file.
        auto opened = history::OpenForWriting(file);
        history::RecordStore store(std::move(opened.db), file);
        ASSERT_TRUE(
            store.RecordEpisode(historytest::Episode("甲\t乙"_gbk, "S", "1", "http://a/1")));
        ASSERT_TRUE(
            store.RecordEpisode(historytest::Episode("丙\r\n丁\\"_gbk, "S", "2\n", "http://a/2")));
        ASSERT_TRUE(store.AddFavourite({0, "戊\n己"_gbk, "S\t", "http://d", "", 1}));
    }
    auto history = RunCli({"--settings", Settings(), "history"});
    ASSERT_EQ(history.exitCode, 0) << history.err;
    const auto lines = Lines(history.out);
    ASSERT_EQ(lines.size(), 2u) << history.out;
    // The title ends in one backslash, printed as two and written here as four. The entry recorded
    // last comes first.
    EXPECT_NE(lines[0].find(web::TextToUtf8("\t丙\\r\\n丁\\\\\tS\tm3u8\t2\\n\thttp://a/2\t"_gbk)),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find(web::TextToUtf8("\t甲\\t乙\tS\t"_gbk)), std::string::npos) << lines[1];
    auto favourites = RunCli({"--settings", Settings(), "favourites"});
    ASSERT_EQ(Lines(favourites.out).size(), 1u) << favourites.out;
    EXPECT_NE(favourites.out.find(web::TextToUtf8("\t戊\\n己\tS\\t\thttp://d\t"_gbk)),
              std::string::npos);
}

// A reader leaves no -wal or -shm beside a file that had none.
TEST_F(CliRecordsTest, ReadingLeavesTheFolderAsItWas) {
    Fill();
    // These check the starting point: had the writer left its side files behind, their presence
    // after the read would say nothing about the reader.
    ASSERT_FALSE(std::filesystem::exists(folder / "lizhou.db-wal"));
    ASSERT_FALSE(std::filesystem::exists(folder / "lizhou.db-shm"));
    for (const char* command : {"history", "favourites"}) {
        auto run = RunCli({"--settings", Settings(), command});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Without output the run might not have opened the database at all, and an untouched
        // folder would prove nothing.
        EXPECT_FALSE(Lines(run.out).empty());
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // The exact list also shows that reading did not create a settings file.
    EXPECT_EQ(names, std::vector<std::string>{"lizhou.db"});
}

TEST_F(CliRecordsTest, NoFileYetIsAnEmptyList) {
    for (const char* command : {"history", "favourites"}) {
        SCOPED_TRACE(command);
        // The empty string stands for the plain form and is not passed on, since an empty argument
        // would still be an argument.
        for (const char* json : {"", "--json"}) {
            std::vector<std::string> args{"--settings", Settings(), command};
            if (*json) args.push_back(json);
            auto missing = RunCli(args);
            EXPECT_EQ(missing.exitCode, 0);
            EXPECT_EQ(missing.out, "");
            EXPECT_EQ(missing.err, "");
        }
    }
    // Opening for reading must not create the database, or a mere listing would leave an empty
    // file behind.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(CliRecordsTest, BrokenOrForeignFileIsAnErrorAndStaysPut) {
    for (const char* command : {"history", "favourites"}) {
        SCOPED_TRACE(command);
        // The second round finds the foreign database of the first one here; in the first round
        // there is nothing to remove, which is no error.
        std::filesystem::remove(file);

        const std::string garbage(3000, 'q');
        // The stream is a temporary, so the bytes are flushed and the file closed at the end of
        // this statement, before the program runs.
        std::ofstream(file, std::ios::binary) << garbage;
        auto broken = RunCli({"--settings", Settings(), command, "--json"});
        EXPECT_EQ(broken.exitCode, 1);
        EXPECT_TRUE(broken.out.empty());
        EXPECT_NE(broken.err.find("error: "), std::string::npos);
        std::ifstream kept(file, std::ios::binary);
        // A reader may report a broken file but not repair, replace or rename it: the bytes must
        // be the same and no .broken-1 copy may appear.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
        EXPECT_FALSE(std::filesystem::exists(folder / "lizhou.db.broken-1"));

        // Another program's SQLite file of the same name.
        std::filesystem::remove(file);
        {
            // This file is valid SQLite and even has a table called watch, but with other columns,
            // so neither a successful open nor the table name is enough to accept it. The block
            // closes the connection before the program reads.
            SQLite::Database other(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            other.exec(
                "CREATE TABLE watch (film TEXT); INSERT INTO watch VALUES ('x'); PRAGMA "
                "user_version = 3");
        }
        auto foreign = RunCli({"--settings", Settings(), command});
        EXPECT_EQ(foreign.exitCode, 1);
        EXPECT_NE(foreign.err.find("another program"), std::string::npos) << foreign.err;
    }
    // An unknown option is a usage error with code 2, apart from the 1 for a file that cannot be
    // read.
    EXPECT_EQ(RunCli({"--settings", Settings(), "history", "--wide"}).exitCode, 2);
}

}  // namespace
