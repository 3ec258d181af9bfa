// The watch history as a player window's listener: what the window tells reaches the store
// through the keeper, a resume that never played keeps the history as it was, and the skip
// marks one window keeps are read back by the next window on the same title and source.
#include <future>

#include "extract/gbk_literal.h"
#include "history/history_fixture.h"
#include "history/player_listener.h"

namespace {

using history::RecordKeeper;
using Marks = player::WatchListener::SkipMarks;

// The entries once everything posted before has run, read on the keeper's thread.
std::vector<history::WatchEntry> Stored(RecordKeeper& keeper) {
    std::promise<std::vector<history::WatchEntry>> read;
    keeper.Post([&](history::RecordStore& store) { read.set_value(store.Watches()); });
    return read.get_future().get();
}

// What a window's listener answers, waited for as only a test may.
Marks ReadMarks(player::WatchListener& listener, const Text& title, const Text& source) {
    std::promise<Marks> read;
    listener.ReadSkipMarks(title, source, [&](Marks marks) { read.set_value(marks); });
    return read.get_future().get();
}

using PlayerListenerTest = historytest::DatabaseFolder;

TEST_F(PlayerListenerTest, EachWindowsListenerRecordsWhatItPlays) {
    player::HandOver handOver;
    handOver.currentPlatform = "m3u8";
    handOver.currentTitle = "星河"_gbk;
    handOver.source = "极速云"_gbk;
    RecordKeeper keeper(file, {});
    const player::WatchListeners listeners = history::PlayerListeners(keeper);
    {
        const auto listener = listeners();
        listener->EpisodeStarted(handOver, {"第02集"_gbk, "http://a/2.m3u8"}, true,
                                 player::WatchListener::Start::New);
        listener->PositionRead(12, 1500);
        listener->PositionRead(13.5, 1500);
        listener->PlayerClosed();
    }
    auto entries = Stored(keeper);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].title, "星河"_gbk);
    EXPECT_EQ(entries[0].episodeLabel, "第02集"_gbk);
    EXPECT_EQ(entries[0].position, 13.5);

    // Another window resumes another title that never plays: the history stays as it was.
    handOver.currentTitle = "旧片"_gbk;
    {
        const auto listener = listeners();
        listener->EpisodeStarted(handOver, {"1", "http://b/1.m3u8"}, true,
                                 player::WatchListener::Start::Resumed);
        listener->PlayerClosed();
    }
    entries = Stored(keeper);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].title, "星河"_gbk);
}

TEST_F(PlayerListenerTest, SkipMarksKeptByOneWindowAreReadByTheNext) {
    RecordKeeper keeper(file, {});
    const player::WatchListeners listeners = history::PlayerListeners(keeper);
    {
        const auto listener = listeners();
        const Marks none = ReadMarks(*listener, "星河"_gbk, "极速云"_gbk);
        EXPECT_FALSE(none.introEnd.has_value());
        EXPECT_FALSE(none.outroStart.has_value());
        listener->SaveSkipMark("星河"_gbk, "极速云"_gbk, true, 85.5);
        listener->SaveSkipMark("星河"_gbk, "极速云"_gbk, false, 1320);
    }
    const auto next = listeners();
    const Marks marks = ReadMarks(*next, "星河"_gbk, "极速云"_gbk);
    EXPECT_EQ(marks.introEnd, 85.5);
    EXPECT_EQ(marks.outroStart, 1320.0);
    const Marks otherSource = ReadMarks(*next, "星河"_gbk, "卧龙"_gbk);
    EXPECT_FALSE(otherSource.introEnd.has_value());
}

// The reply is the window's (its report door): it holds nothing of a listener already gone.
TEST_F(PlayerListenerTest, AReadOutlivesItsListener) {
    RecordKeeper keeper(file, {});
    history::PlayerListeners(keeper)()->SaveSkipMark("甲"_gbk, "乙"_gbk, true, 30);
    std::promise<Marks> read;
    history::PlayerListeners(keeper)()->ReadSkipMarks("甲"_gbk, "乙"_gbk,
                                                      [&](Marks marks) { read.set_value(marks); });
    EXPECT_EQ(read.get_future().get().introEnd, 30.0);
}

}  // namespace
