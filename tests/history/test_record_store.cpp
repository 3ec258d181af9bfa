// The store on a real lizhou.db in a temporary folder: recording, replacing, positions,
// deleting, favourites, every migration, and the faults of opening.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <span>

#include "extract/gbk_literal.h"
#include "history/database.h"
#include "history/history_fixture.h"
#include "history/record_store.h"
#include "web/encoding.h"

namespace {

using history::OpenState;
using history::RecordStore;
using historytest::Episode;

class RecordStoreTest : public historytest::DatabaseFolder {
protected:
    RecordStore Open() {
        auto opened = history::OpenForWriting(file);
        EXPECT_EQ(opened.state, OpenState::Ready) << opened.message;
        return RecordStore(std::move(opened.db), file,
                           [this](const Text& message) { told.push_back(message); });
    }
    // count entries, each with an episode text of textBytes: a file of some size.
    static void FillLarge(RecordStore& store, int count, std::size_t textBytes) {
        for (int i = 0; i < count; ++i) {
            auto entry =
                Episode("片"_gbk + std::to_string(i), "S", "1", "http://x/" + std::to_string(i));
            entry.episodeText = std::string(textBytes, 'e');
            ASSERT_TRUE(store.RecordEpisode(entry));
        }
    }
    std::vector<Text> told;
};

TEST_F(RecordStoreTest, NewestFirstOneEntryPerTitleAndSourceKeptAcrossOpenings) {
    {
        RecordStore store = Open();
        ASSERT_TRUE(store.RecordEpisode(
            Episode("江湖路远"_gbk, "一号站"_gbk, "第01集"_gbk, "http://a/1.m3u8")));
        ASSERT_TRUE(store.RecordEpisode(
            Episode("江湖笑"_gbk, "一号站"_gbk, "第01集"_gbk, "http://b/1.m3u8")));
        // The same title from another source is another entry.
        ASSERT_TRUE(
            store.RecordEpisode(Episode("江湖路远"_gbk, "API源"_gbk, "HD"_gbk, "http://c/1.m3u8")));
        // A newer episode of the first replaces it and moves it to the top.
        ASSERT_TRUE(store.RecordEpisode(
            Episode("江湖路远"_gbk, "一号站"_gbk, "第02集"_gbk, "http://a/2.m3u8", 1700000100)));
    }
    RecordStore store = Open();
    const auto entries = store.Watches();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].title, "江湖路远"_gbk);
    EXPECT_EQ(entries[0].source, "一号站"_gbk);
    EXPECT_EQ(entries[0].episodeLabel, "第02集"_gbk);
    EXPECT_EQ(entries[0].episodeAddress, "http://a/2.m3u8");
    EXPECT_EQ(entries[0].watchedAt, 1700000100);
    EXPECT_EQ(entries[0].detailAddress, Text("http://127.0.0.1/detail/") + "江湖路远"_gbk);
    EXPECT_EQ(entries[0].episodeText, "第02集$http://a/2.m3u8\r\n"_gbk);
    EXPECT_EQ(entries[1].source, "API源"_gbk);
    EXPECT_EQ(entries[2].title, "江湖笑"_gbk);
    EXPECT_TRUE(told.empty());
    // Stored as UTF-8, so any SQLite tool reads the texts.
    SQLite::Database raw(file.string());
    EXPECT_EQ(raw.execAndGet("SELECT title FROM watch ORDER BY turn DESC LIMIT 1").getString(),
              web::TextToUtf8("江湖路远"_gbk));
}

TEST_F(RecordStoreTest, PositionBelongsToItsEpisode) {
    RecordStore store = Open();
    const auto first = Episode("江湖"_gbk, "一号站"_gbk, "第01集"_gbk, "http://a/1.m3u8");
    ASSERT_TRUE(store.RecordEpisode(first));
    ASSERT_TRUE(store.SavePosition(first.title, first.source, first.episodeAddress, 42.5));
    EXPECT_EQ(store.Watches().at(0).position, 42.5);
    // Opened again: the position stays.
    ASSERT_TRUE(store.RecordEpisode(first));
    EXPECT_EQ(store.Watches().at(0).position, 42.5);
    // A position of another episode than the entry holds is not taken.
    ASSERT_TRUE(store.SavePosition(first.title, first.source, "http://a/9.m3u8", 7));
    EXPECT_EQ(store.Watches().at(0).position, 42.5);
    // The next episode starts without one.
    ASSERT_TRUE(
        store.RecordEpisode(Episode("江湖"_gbk, "一号站"_gbk, "第02集"_gbk, "http://a/2.m3u8")));
    EXPECT_FALSE(store.Watches().at(0).position.has_value());
}

TEST_F(RecordStoreTest, DeleteAndClear) {
    RecordStore store = Open();
    // The address doubles as the title, so the three recordings differ in title and none replaces
    // another.
    for (const char* address : {"http://a/1", "http://b/1", "http://c/1"})
        ASSERT_TRUE(store.RecordEpisode(Episode(address, "站"_gbk, "1", address)));
    auto entries = store.Watches();
    ASSERT_TRUE(store.DeleteWatch(entries[1].id));
    entries = store.Watches();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].title, "http://c/1");
    EXPECT_EQ(entries[1].title, "http://a/1");
    ASSERT_TRUE(store.ClearWatches());
    EXPECT_TRUE(store.Watches().empty());
}

TEST_F(RecordStoreTest, Favourites) {
    RecordStore store = Open();
    history::Favourite favourite{
        0,         "江湖"_gbk, "一号站"_gbk, "http://s1/detail/7.html", "http://s1/cover/7.jpg",
        1700000000};
    ASSERT_TRUE(store.AddFavourite(favourite));
    history::Favourite other{0, "笑傲"_gbk, "二号站"_gbk, "http://s2/d/1", "", 1700000001};
    ASSERT_TRUE(store.AddFavourite(other));
    // Again: no second entry, back on top, a missing cover keeps the one known.
    favourite.coverAddress.clear();
    ASSERT_TRUE(store.AddFavourite(favourite));
    auto favourites = store.Favourites();
    ASSERT_EQ(favourites.size(), 2u);
    EXPECT_EQ(favourites[0].title, "江湖"_gbk);
    EXPECT_EQ(favourites[0].coverAddress, "http://s1/cover/7.jpg");
    EXPECT_EQ(favourites[0].detailAddress, "http://s1/detail/7.html");
    EXPECT_EQ(favourites[1].source, "二号站"_gbk);
    ASSERT_TRUE(store.DeleteFavourite(favourites[0].id));
    favourites = store.Favourites();
    ASSERT_EQ(favourites.size(), 1u);
    EXPECT_EQ(favourites[0].title, "笑傲"_gbk);
}

TEST_F(RecordStoreTest, WalModeAndCurrentVersion) {
    // The returned store is a temporary destroyed at the end of this statement, so the file is
    // closed before it is looked at. WAL mode is recorded in the database file, which is why a
    // fresh connection sees it.
    Open();
    SQLite::Database raw(file.string());
    EXPECT_EQ(raw.execAndGet("PRAGMA journal_mode").getString(), "wal");
    EXPECT_EQ(history::VersionOf(raw), history::SchemaVersion());
}

// Every earlier version, with rows written as that version wrote them, is brought up to
// date by opening it, and its rows survive.
TEST_F(RecordStoreTest, MigratesFromEveryEarlierVersion) {
    for (int from = 0; from < history::SchemaVersion(); ++from) {
        SCOPED_TRACE("from version " + std::to_string(from));
        std::filesystem::remove(file);
        {
            SQLite::Database old(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            history::Migrate(old, from);
            ASSERT_EQ(history::VersionOf(old), from);
            if (from >= 1) {
                old.exec(
                    "INSERT INTO watch (title, source, detail_address, platform, episode_label,"
                    " episode_address, watched_at, turn) VALUES ('" +
                    web::TextToUtf8("旧"_gbk) +
                    "', 'S', 'http://d', 'mp4', '1', 'http://e/1.mp4', 5, 1)");
                old.exec(
                    "INSERT INTO favourite (title, source, detail_address, cover_address, "
                    "added_at, turn)"
                    " VALUES ('" +
                    web::TextToUtf8("藏"_gbk) + "', 'S', 'http://d', 'http://c', 6, 1)");
                if (from == 2)
                    old.exec(
                        "UPDATE watch SET episode_text = '1$http://e/1.mp4\r\n', position = 7");
                // From version 3 on, the episode lists have a table of their own.
                if (from >= 3)
                    old.exec(
                        "UPDATE watch SET position = 7;"
                        "INSERT INTO episode_list (watch_id, text) SELECT id, "
                        "'1$http://e/1.mp4\r\n' FROM watch");
            }
        }
        RecordStore store = Open();
        if (from >= 1) {
            const auto entries = store.Watches();
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0].title, "旧"_gbk);
            EXPECT_EQ(entries[0].episodeText, from >= 2 ? "1$http://e/1.mp4\r\n" : "");
            EXPECT_EQ(entries[0].position, from >= 2 ? std::optional<double>(7) : std::nullopt);
            ASSERT_EQ(store.Favourites().size(), 1u);
        }
        // The migrated file takes what the current version writes.
        const auto entry = Episode("新"_gbk, "S", "2", "http://e/2.mp4");
        ASSERT_TRUE(store.RecordEpisode(entry));
        ASSERT_TRUE(store.SavePosition(entry.title, entry.source, entry.episodeAddress, 3));
        EXPECT_EQ(store.Watches().at(0).position, 3.0);
    }
}

// Files from before the kinds were kept: an entry whose platform is none of the twelve was
// a collection-API line, a favourite whose source is none of the sixteen sites an API
// source's; the migration keeps that, and a new entry or favourite keeps its own kind.
TEST_F(RecordStoreTest, MigrationKeepsWhatKindEachEntryAndFavouriteWas) {
    struct Old {
        Text name;     // the entry's platform, the favourite's source
        bool apiKind;  // a play line, an API source
    };
    const Old platforms[] = {{"m3u8", false},
                             {"PPTV聚力"_gbk, false},
                             {"其他"_gbk, false},
                             {"云线"_gbk, true},
                             {"线路1"_gbk, true}};
    const Old sources[] = {
        {"极速云"_gbk, false}, {"C值资源站"_gbk, false}, {"栗子采集"_gbk, true}, {"S", true}};
    for (int from = 1; from < history::SchemaVersion(); ++from) {
        SCOPED_TRACE("from version " + std::to_string(from));
        std::filesystem::remove(file);
        {
            SQLite::Database old(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            history::Migrate(old, from);
            int turn = 0;
            for (const Old& platform : platforms) {
                const std::string name = web::TextToUtf8(platform.name);
                old.exec(
                    "INSERT INTO watch (title, source, detail_address, platform, episode_label,"
                    " episode_address, watched_at, turn) VALUES ('" +
                    name + "', 'S', 'd', '" + name + "', '1', 'http://e/1.m3u8', 5, " +
                    std::to_string(++turn) + ")");
            }
            for (const Old& source : sources)
                old.exec(
                    "INSERT INTO favourite (title, source, detail_address, cover_address,"
                    " added_at, turn) VALUES ('T', '" +
                    web::TextToUtf8(source.name) + "', 'd', '', 6, " + std::to_string(++turn) +
                    ")");
        }
        // The kind the table gives the name; nullopt for a name it does not hold.
        const auto kindOf = [](std::span<const Old> table, const Text& name) {
            const auto old = std::find_if(table.begin(), table.end(),
                                          [&](const Old& o) { return o.name == name; });
            return old == table.end() ? std::nullopt : std::optional<bool>(old->apiKind);
        };
        RecordStore store = Open();
        const auto entries = store.Watches();
        ASSERT_EQ(entries.size(), std::size(platforms));
        for (const auto& entry : entries)
            EXPECT_EQ(kindOf(platforms, entry.platform), entry.playLine)
                << web::TextToUtf8(entry.platform);
        const auto favourites = store.Favourites();
        ASSERT_EQ(favourites.size(), std::size(sources));
        for (const auto& favourite : favourites)
            EXPECT_EQ(kindOf(sources, favourite.source),
                      favourite.origin == search::RowOrigin::ApiSource)
                << web::TextToUtf8(favourite.source);
    }
    // What the program writes now keeps its own kind, whatever the name.
    RecordStore store = Open();
    auto line = Episode("新"_gbk, "栗子采集"_gbk, "1", "http://e/2.m3u8");  // a line called "m3u8"
    line.playLine = true;
    ASSERT_TRUE(store.RecordEpisode(line));
    ASSERT_TRUE(store.RecordEpisode(Episode("新"_gbk, "极速云"_gbk, "1", "http://e/3.m3u8")));
    auto entries = store.Watches();
    EXPECT_FALSE(entries.at(0).playLine);
    EXPECT_TRUE(entries.at(1).playLine);
    ASSERT_TRUE(
        store.AddFavourite({0, "新"_gbk, "新源"_gbk, "d", "", 7, search::RowOrigin::ApiSource}));
    ASSERT_TRUE(store.AddFavourite({0, "新"_gbk, "新站"_gbk, "d", "", 8, search::RowOrigin::Site}));
    const auto favourites = store.Favourites();
    EXPECT_EQ(favourites.at(0).origin, search::RowOrigin::Site);
    EXPECT_EQ(favourites.at(1).origin, search::RowOrigin::ApiSource);
}

// The migration that rebuilds the tables gives their old pages back: the file does not
// stay twice its size.
TEST_F(RecordStoreTest, MigratingALargeFileLeavesNoRoomUnused) {
    {
        SQLite::Database old(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        history::Migrate(old, 2);
        old.exec("BEGIN");
        for (int i = 0; i < 300; ++i)
            old.exec(
                "INSERT INTO watch (title, source, detail_address, platform, episode_label, "
                "episode_address,"
                " watched_at, turn, episode_text) VALUES ('T" +
                std::to_string(i) + "', 'S', 'd', 'mp4', '1', 'a', 1, " + std::to_string(i) +
                ", '" + std::string(4000, 'e') + "')");
        old.exec("COMMIT");
    }
    const auto before = std::filesystem::file_size(file);
    auto opened = history::OpenForWriting(file);
    ASSERT_EQ(opened.state, OpenState::Ready);
    std::error_code noLog;
    const auto wal = std::filesystem::file_size(folder / "lizhou.db-wal", noLog);
    const auto after = std::filesystem::file_size(file) + (noLog ? 0 : wal);
    EXPECT_LT(after, before + before / 4) << before << " bytes before";
    RecordStore store(std::move(opened.db), file);
    ASSERT_EQ(store.Watches().size(), 300u);
    EXPECT_EQ(store.Watches().back().episodeText, std::string(4000, 'e'));
}

// Files that are no database of ours: moved aside under the first free number, named in
// the message, a new database started; the moved file is left as it was.
TEST_F(RecordStoreTest, BrokenFileIsMovedAside) {
    const std::string garbage =
        "Music configuration\r\nconfiguration=1\r\n" + std::string(5000, 'x');
    std::ofstream(folder / "lizhou.db.broken-1") << "earlier";
    std::ofstream(file, std::ios::binary) << garbage;
    std::ofstream(folder / "lizhou.db-wal", std::ios::binary) << "stale";
    auto opened = history::OpenForWriting(file);
    ASSERT_EQ(opened.state, OpenState::MovedAside);
    EXPECT_EQ(opened.movedTo, folder / "lizhou.db.broken-2");
    EXPECT_NE(opened.message.find(opened.movedTo.string()), Text::npos);
    ASSERT_NE(opened.db, nullptr);
    std::ifstream moved(opened.movedTo, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(moved), {}), garbage);
    RecordStore store(std::move(opened.db), file);
    EXPECT_TRUE(store.RecordEpisode(Episode("甲"_gbk, "S", "1", "http://x/1.mp4")));
    EXPECT_EQ(store.Watches().size(), 1u);
}

TEST_F(RecordStoreTest, DatabaseWithDamagedPagesIsMovedAside) {
    {
        RecordStore store = Open();
        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE(store.RecordEpisode(
                Episode(std::to_string(i), "S", "1", "http://x/" + std::to_string(i))));
    }
    // Header intact, the pages behind it overwritten.
    {
        std::fstream damaged(file, std::ios::binary | std::ios::in | std::ios::out);
        damaged.seekp(4096);
        const std::string noise(16384, '\x5a');
        damaged.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    auto opened = history::OpenForWriting(file);
    EXPECT_EQ(opened.state, OpenState::MovedAside);
    EXPECT_EQ(opened.movedTo, folder / "lizhou.db.broken-1");
}

TEST_F(RecordStoreTest, NoFileGivenKeepsNothingAndTellsNothing) {
    auto opened = history::OpenForWriting({});
    EXPECT_EQ(opened.state, OpenState::Off);
    EXPECT_TRUE(opened.message.empty());
    // The store has to accept whatever an Off opening hands over: writes then return false and
    // reads give an empty list.
    RecordStore store(std::move(opened.db), {});
    EXPECT_FALSE(store.RecordEpisode(Episode("甲"_gbk, "S", "1", "http://x/1.mp4")));
    EXPECT_TRUE(store.Watches().empty());
}

// A first start: the settings folder (~/.config/lizhou/) is not there yet. It is made, and
// the first favourite is kept.
TEST_F(RecordStoreTest, MissingFolderIsMadeOnAFirstStart) {
    const auto fresh = folder / "home" / ".config" / "lizhou" / "lizhou.db";
    auto opened = history::OpenForWriting(fresh);
    ASSERT_EQ(opened.state, OpenState::Ready) << opened.message;
    EXPECT_TRUE(opened.message.empty());
    RecordStore store(std::move(opened.db), fresh);
    ASSERT_TRUE(store.AddFavourite({0, "甲"_gbk, "S", "d", "c", 1}));
    EXPECT_EQ(store.Favourites().size(), 1u);
}

// A folder that cannot be made: nothing is moved, and the message names the real cause.
TEST_F(RecordStoreTest, FolderThatCannotBeMadeIsToldWithItsCause) {
    std::ofstream(folder / "a-file") << "x";
    const auto blocked = folder / "a-file" / "lizhou" / "lizhou.db";
    auto opened = history::OpenForWriting(blocked);
    EXPECT_EQ(opened.state, OpenState::Unwritable);
    EXPECT_EQ(opened.db, nullptr);
    EXPECT_NE(opened.message.find(blocked.string()), Text::npos);
    EXPECT_NE(opened.message.find("路径中有一个不是文件夹"_gbk), Text::npos)
        << web::TextToUtf8(opened.message);
    EXPECT_EQ(opened.message.find("磁盘已满"_gbk), Text::npos);
}

// SQLite files of other programs named lizhou.db: moved aside as they are (not one byte
// changed: no table added, no WAL switched on), a new database of ours started. Our own
// files from before the mark are ours.
TEST_F(RecordStoreTest, AnotherProgramsDatabaseIsMovedAsideUntouched) {
    struct Case {
        const char* what;
        const char* sql;
    };
    const Case cases[] = {
        {"its own watch table",
         "CREATE TABLE watch (film TEXT, seen INTEGER); INSERT INTO watch VALUES ('x', 1);"},
        {"another mark", "PRAGMA application_id = 1234; CREATE TABLE notes (t TEXT);"},
        {"our tables and one more",
         "CREATE TABLE watch (id INTEGER); CREATE TABLE favourite (id INTEGER); CREATE TABLE other "
         "(id INTEGER);"
         "PRAGMA user_version = 2;"},
        {"a version of its own", "CREATE TABLE t (x); PRAGMA user_version = 7;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        {
            SQLite::Database other(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            other.exec(c.sql);
        }
        std::ifstream before(file, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(before), {});
        auto opened = history::OpenForWriting(file);
        ASSERT_EQ(opened.state, OpenState::MovedAside) << web::TextToUtf8(opened.message);
        EXPECT_NE(opened.message.find(opened.movedTo.string()), Text::npos);
        std::ifstream moved(opened.movedTo, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(moved), {}), bytes);
        EXPECT_FALSE(std::filesystem::exists(opened.movedTo.string() + "-wal"));
        RecordStore store(std::move(opened.db), file);
        EXPECT_TRUE(store.RecordEpisode(Episode("甲"_gbk, "S", "1", "http://x/1.mp4")));
    }
    // Ours is marked.
    SQLite::Database raw(file.string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(raw.execAndGet("PRAGMA application_id").getInt(), history::kApplicationId);
}

// A file of a later version: left as it is, what it holds shown, and said why.
TEST_F(RecordStoreTest, FileOfANewerVersionIsReadAndLeftUntouched) {
    {
        RecordStore store = Open();
        ASSERT_TRUE(store.RecordEpisode(Episode("甲"_gbk, "S", "1", "http://x/1.mp4")));
    }
    {
        SQLite::Database raw(file.string(), SQLite::OPEN_READWRITE);
        raw.exec("PRAGMA user_version = 999");
    }
    std::ifstream before(file, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(before), {});
    {
        auto opened = history::OpenForWriting(file);
        EXPECT_EQ(opened.state, OpenState::ReadOnly);
        EXPECT_NE(opened.message.find("较新版本"_gbk), Text::npos)
            << web::TextToUtf8(opened.message);
        EXPECT_EQ(opened.message.find("磁盘已满"_gbk), Text::npos);
        RecordStore store(std::move(opened.db), file,
                          [this](const Text& message) { told.push_back(message); });
        ASSERT_EQ(store.Watches().size(), 1u);
        EXPECT_FALSE(store.Saving());
        EXPECT_FALSE(store.RecordEpisode(Episode("乙"_gbk, "S", "1", "http://x/2.mp4")));
        EXPECT_TRUE(told.empty());  // said once, at the opening
    }
    std::ifstream after(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), bytes);
    EXPECT_FALSE(std::filesystem::exists(folder / "lizhou.db.broken-1"));
}

// Titles that lost a character to "?" are never merged with another such title; the same
// one (same detail page) still is.
TEST_F(RecordStoreTest, TitlesThatLostACharacterAreNotMerged) {
    RecordStore store = Open();
    auto first = Episode("??之歌"_gbk, "S", "1", "http://x/1.m3u8");
    first.detailAddress = "http://s/detail/1";
    auto second = Episode("??之歌"_gbk, "S", "1", "http://y/1.m3u8");
    second.detailAddress = "http://s/detail/2";
    ASSERT_TRUE(store.RecordEpisode(first));
    ASSERT_TRUE(store.RecordEpisode(second));
    ASSERT_TRUE(store.AddFavourite({0, first.title, "S", first.detailAddress, "", 1}));
    ASSERT_TRUE(store.AddFavourite({0, second.title, "S", second.detailAddress, "", 2}));
    EXPECT_EQ(store.Watches().size(), 2u);
    EXPECT_EQ(store.Favourites().size(), 2u);
    auto again = Episode("??之歌"_gbk, "S", "2", "http://x/2.m3u8");
    again.detailAddress = first.detailAddress;
    ASSERT_TRUE(store.RecordEpisode(again));
    const auto entries = store.Watches();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].episodeAddress, "http://x/2.m3u8");
    EXPECT_EQ(entries[1].detailAddress, second.detailAddress);
}

// Each change tells what it did to the list, so a window follows without reading it all.
TEST_F(RecordStoreTest, EveryChangeOfTheListIsTold) {
    RecordStore store = Open();
    std::vector<history::WatchChange> changes;
    store.OnChange([&](const history::WatchChange& change) { changes.push_back(change); });
    const auto entry = Episode("甲"_gbk, "S", "1", "http://x/1.m3u8");
    ASSERT_TRUE(store.RecordEpisode(entry));
    ASSERT_TRUE(store.SavePosition(entry.title, entry.source, entry.episodeAddress, 12, 1400));
    const std::int64_t id = store.Watches().at(0).id;
    ASSERT_TRUE(store.DeleteWatch(id));
    ASSERT_TRUE(store.ClearWatches());
    using Kind = history::WatchChange::Kind;
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].kind, Kind::Recorded);
    EXPECT_EQ(changes[0].entry.id, id);
    EXPECT_EQ(changes[0].entry.title, "甲"_gbk);
    EXPECT_TRUE(changes[0].entry.episodeText.empty());  // a list shows no episode texts
    EXPECT_EQ(changes[1].kind, Kind::Position);
    EXPECT_EQ(changes[1].entry.position, 12.0);
    EXPECT_EQ(changes[1].entry.length, 1400.0);
    EXPECT_EQ(changes[2].kind, Kind::Deleted);
    EXPECT_EQ(changes[2].entry.id, id);
    EXPECT_EQ(changes[3].kind, Kind::Cleared);
}

// 清空 gives the room back: the file (with its log) ends far smaller than it was.
TEST_F(RecordStoreTest, ClearGivesTheRoomBack) {
    RecordStore store = Open();
    FillLarge(store, 400, 8000);
    auto size = [&] {
        std::error_code ignored;
        auto wal = std::filesystem::file_size(folder / "lizhou.db-wal", ignored);
        return std::filesystem::file_size(file) + (ignored ? 0 : wal);
    };
    const auto full = size();
    ASSERT_GT(full, 3'000'000u);
    ASSERT_TRUE(store.ClearWatches());
    EXPECT_LT(size(), 200'000u) << "from " << full;
    EXPECT_TRUE(store.Watches().empty());
}

// The start-up's check costs the same for any size of file: it reads no page it does
// not need (a damaged page far in is found when it is used, not at every start).
TEST_F(RecordStoreTest, OpeningReadsOnlyTheTopOfTheFile) {
    {
        RecordStore store = Open();
        FillLarge(store, 300, 4000);
    }
    SQLite::Database counter(file.string(), SQLite::OPEN_READONLY);
    const auto pages = counter.execAndGet("PRAGMA page_count").getInt64();
    ASSERT_GT(pages, 300);
    // The pages SQLite reads from the file while opening it for the program, from its
    // read counter (/proc/self/io counts the bytes of every read the process makes).
    auto bytesRead = [] {
        std::ifstream io("/proc/self/io");
        std::string key;
        long long value = 0;
        while (io >> key >> value)
            if (key == "rchar:") return value;
        return 0LL;
    };
    const long long before = bytesRead();
    auto opened = history::OpenForWriting(file);
    const long long read = bytesRead() - before;
    ASSERT_EQ(opened.state, OpenState::Ready);
    EXPECT_LT(read, 64 * 4096) << "of " << pages << " pages";
}

// A full disk, as SQLite meets it (max_page_count makes the file full): told once, the
// entries saved before remain, later writes are skipped without a second message.
TEST_F(RecordStoreTest, FullDiskIsToldOnceAndKeepsWhatWasSaved) {
    auto opened = history::OpenForWriting(file);
    ASSERT_EQ(opened.state, OpenState::Ready);
    const int pages = opened.db->execAndGet("PRAGMA page_count").getInt();
    opened.db->exec("PRAGMA max_page_count = " + std::to_string(pages + 1));
    RecordStore store(std::move(opened.db), file,
                      [this](const Text& message) { told.push_back(message); });
    int saved = 0;
    for (int i = 0; i < 200; ++i)
        if (store.RecordEpisode(Episode(std::to_string(i), "S", "1",
                                        "http://x/" + std::string(200, 'a') + std::to_string(i))))
            ++saved;
        else
            break;
    ASSERT_GT(saved, 0);
    ASSERT_LT(saved, 200);
    EXPECT_FALSE(store.Saving());
    EXPECT_FALSE(store.RecordEpisode(Episode("甲"_gbk, "S", "1", "http://x/1")));  // not told again
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], history::UnwritableMessage(file, "磁盘已满"_gbk));
    // A favourite, asked for by a click, is never dropped without a word.
    EXPECT_FALSE(store.AddFavourite({0, "甲"_gbk, "S", "d", "c", 1}));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[1].find("这条收藏没有保存"_gbk), Text::npos);
    EXPECT_EQ(store.Watches().size(), static_cast<std::size_t>(saved));
}

// A read-only database file in a read-only folder: nothing is saved (told once, with the
// cause; a favourite that cannot be kept is told too), the entries in it are shown. Root may write
// any file, so the opening runs in a child that gives up root first.
TEST_F(RecordStoreTest, ReadOnlyFileIsReadButNotWritten) {
    {
        RecordStore store = Open();
        ASSERT_TRUE(store.RecordEpisode(Episode("甲"_gbk, "S", "1", "http://x/1.mp4")));
    }
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                    std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                    std::filesystem::perms::others_exec);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::group_read |
                                                       std::filesystem::perms::others_read);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && setuid(65534) != 0) _exit(10);
        auto opened = history::OpenForWriting(file);
        int messages = 0;
        RecordStore store(std::move(opened.db), file, [&](const Text&) { ++messages; });
        if (!opened.message.empty()) ++messages;
        if (opened.state == OpenState::MovedAside) _exit(11);
        const bool wrote = store.RecordEpisode(Episode("乙"_gbk, "S", "1", "http://x/2.mp4"));
        if (wrote) _exit(12);
        if (messages != 1) _exit(13);
        store.AddFavourite({0, "丙"_gbk, "S", "d", "c", 1});
        if (messages != 2) _exit(17);  // the favourite that was not kept is told
        // What it holds is shown, and the message says why nothing is saved.
        if (opened.state != OpenState::ReadOnly) _exit(15);
        const auto entries = store.Watches();
        if (entries.size() != 1 || entries[0].title != "甲"_gbk) _exit(14);
        if (opened.message.find("没有读写权限"_gbk) == Text::npos) _exit(16);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "lizhou.db.broken-1"));
    // The file is as it was.
    SQLite::Database raw(file.string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(raw.execAndGet("SELECT COUNT(*) FROM watch").getInt(), 1);
}

TEST_F(RecordStoreTest, ReadOnlyOpeningNeverMovesOrChanges) {
    std::ofstream(file, std::ios::binary)
        << "not a database at all, but long enough to look like a header..........";
    auto opened = history::OpenForReading(file);
    EXPECT_EQ(opened.db, nullptr);
    EXPECT_NE(opened.error.find(file.string()), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(folder / "lizhou.db.broken-1"));
    EXPECT_EQ(history::OpenForReading(folder / "missing.db").db, nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.db"));
}

}  // namespace
