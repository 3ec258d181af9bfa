// What a player window tells the watch history: which pages can tell a position, the entry
// of an episode, positions saved when they moved and once more at the close, and the
// hand-over that reopens an entry.
#include "extract/gbk_literal.h"
#include "history/history_fixture.h"
#include "history/watch_recorder.h"
#include "player/player_model.h"
#include "search/play_source.h"
#include "web/encoding.h"

namespace {

using history::RecordKeeper;
using player::PlayMode;

// Writes go in through a RecorderKeeper-backed recorder, and the tests look at them through
// Stored(), which reads the store by way of the same keeper, so no test opens the database a
// second time.
class WatchRecorderTest : public historytest::DatabaseFolder {
protected:
    std::vector<history::WatchEntry> Stored(RecordKeeper& keeper) {
        std::vector<history::WatchEntry> entries;
        // The posted lambda fills a local vector through a reference, so Drain() has to come
        // before the return. Without it the vector could be returned still empty, and the lambda
        // could later write to a local that is gone.
        keeper.Post([&](history::RecordStore& store) { entries = store.Watches(); });
        keeper.Drain();
        return entries;
    }
};

TEST_F(WatchRecorderTest, RecordsTheEpisodeAndItsPositionsAndReopensIt) {
    player::HandOver handOver;
    handOver.currentPlatform = "m3u8";
    handOver.currentTitle = "星河"_gbk;
    handOver.source = "极速云"_gbk;
    handOver.detailAddress = "http://s1/detail/1.html";
    search::EpisodesOf(handOver.episodeTexts, search::PlaySource::M3u8) =
        "第01集$http://a/1.m3u8\r\n第02集$http://a/2.m3u8\r\n"_gbk;
    RecordKeeper keeper(file, {});
    {
        history::WatchRecorder recorder(keeper);
        recorder.EpisodeStarted(handOver, {"第02集"_gbk, "http://a/2.m3u8"}, true);
        auto entries = Stored(keeper);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].title, "星河"_gbk);
        EXPECT_EQ(entries[0].source, "极速云"_gbk);
        EXPECT_EQ(entries[0].detailAddress, "http://s1/detail/1.html");
        EXPECT_EQ(entries[0].episodeLabel, "第02集"_gbk);
        EXPECT_EQ(entries[0].episodeText,
                  search::EpisodesOf(handOver.episodeTexts, search::PlaySource::M3u8));
        EXPECT_FALSE(entries[0].position.has_value());

        recorder.PositionRead(10.2);
        EXPECT_EQ(Stored(keeper).at(0).position, 10.2);
        recorder.PositionRead(10.7);  // less than a second on: not written again
        EXPECT_EQ(Stored(keeper).at(0).position, 10.2);
        recorder.PositionRead(-1);  // no video answered
        recorder.PlayerClosed();    // the last one read is saved
    }
    const auto entries = Stored(keeper);
    EXPECT_EQ(entries.at(0).position, 10.7);

    const player::HandOver reopened = history::ResumeHandOver(entries[0]);
    EXPECT_EQ(reopened.currentPlatform, "m3u8");
    EXPECT_EQ(reopened.currentTitle, "星河"_gbk);
    EXPECT_EQ(reopened.source, "极速云"_gbk);
    EXPECT_EQ(reopened.CurrentEpisodes(), handOver.CurrentEpisodes());
}

TEST_F(WatchRecorderTest, ACollectionApiLineIsReopenedAsThatLine) {
    player::HandOver handOver;
    handOver.currentPlatform = "云线"_gbk;
    handOver.currentTitle = "星河"_gbk;
    handOver.source = "栗子采集"_gbk;
    handOver.line = player::LineHandOver{{"云线"_gbk,
                                          {{"第01集"_gbk, "http://a/1.m3u8"},
                                           {"第02集"_gbk, "http://a/2.m3u8"},
                                           {"预告"_gbk, "预告"_gbk}}},
                                         {"qq.com"}};
    RecordKeeper keeper(file, {});
    {
        history::WatchRecorder recorder(keeper);
        recorder.EpisodeStarted(handOver, {"第02集"_gbk, "http://a/2.m3u8"}, true);
    }
    const auto entries = Stored(keeper);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].episodeText,
              "第01集$http://a/1.m3u8\r\n第02集$http://a/2.m3u8\r\n预告\r\n"_gbk)
        << "the line is kept as its items' texts, one a line";
    const player::HandOver reopened = history::ResumeHandOver(entries[0], {"qq.com"});
    ASSERT_TRUE(reopened.line.has_value());
    EXPECT_EQ(reopened.line->line.name, "云线"_gbk);
    EXPECT_EQ(reopened.line->line.items, handOver.line->line.items);
    EXPECT_EQ(reopened.line->platformDomains, std::vector<Text>{"qq.com"});
    EXPECT_EQ(reopened.CurrentEpisodes(), handOver.CurrentEpisodes());
}

// A line is no platform, whatever it is called: a collection-API line named like one of
// the twelve ("m3u8") is recorded and resumed from the history as that line, its episodes
// listed and played as the line's.
TEST_F(WatchRecorderTest, ALineNamedLikeAPlatformResumesAsThatLine) {
    for (const Text& name : {Text("m3u8"), Text("mp4"), Text("腾讯"_gbk)}) {
        SCOPED_TRACE(web::TextToUtf8(name));
        player::HandOver handOver;
        handOver.currentPlatform = name;
        handOver.currentTitle = "星河"_gbk + name;
        handOver.source = "栗子采集"_gbk;
        handOver.line = player::LineHandOver{
            {name, {{"第01集"_gbk, "http://a/1.m3u8"}, {"第02集"_gbk, "http://a/2.html"}}},
            {"qq.com"}};
        RecordKeeper keeper(file, {});
        {
            history::WatchRecorder recorder(keeper);
            recorder.EpisodeStarted(handOver, {"第02集"_gbk, "http://a/2.html"}, true);
        }
        const auto entries = Stored(keeper);
        ASSERT_FALSE(entries.empty());
        const player::HandOver reopened = history::ResumeHandOver(entries[0], {"qq.com"});
        ASSERT_TRUE(reopened.line.has_value()) << "resumed as the platform of that name";
        EXPECT_EQ(reopened.currentPlatform, name);
        EXPECT_EQ(reopened.line->line.name, name);
        EXPECT_EQ(reopened.line->line.items, handOver.line->line.items);
        const player::PlayerModel session(reopened, "", "");
        ASSERT_EQ(session.Rows().size(), 2u);
        EXPECT_EQ(session.Rows()[1].label, "第02集"_gbk);
        EXPECT_EQ(session.Rows()[1].address, "http://a/2.html");
    }
}

// An episode watched to its end resumes from its start; one stopped in the middle where it was.
TEST_F(WatchRecorderTest, AFinishedEpisodeResumesFromItsStart) {
    player::HandOver handOver;
    handOver.currentPlatform = "m3u8";
    handOver.currentTitle = "星河"_gbk;
    RecordKeeper keeper(file, {});
    {
        history::WatchRecorder recorder(keeper);
        recorder.EpisodeStarted(handOver, {"第01集"_gbk, "http://a/1.m3u8"}, true);
        recorder.PositionRead(600, 1500);
        recorder.PlayerClosed();
    }
    auto entry = Stored(keeper).at(0);
    EXPECT_EQ(entry.length, 1500.0);
    EXPECT_FALSE(history::Finished(entry));
    EXPECT_EQ(history::ResumeAt(entry), 600.0);
    {
        history::WatchRecorder recorder(keeper);
        recorder.EpisodeStarted(handOver, {"第01集"_gbk, "http://a/1.m3u8"}, true);
        recorder.PositionRead(1497.5, 1500);
        recorder.PlayerClosed();
    }
    entry = Stored(keeper).at(0);
    EXPECT_TRUE(history::Finished(entry));
    EXPECT_FALSE(history::ResumeAt(entry).has_value());
    // A short clip: only its very end counts.
    entry.length = 4;
    entry.position = 3.5;
    EXPECT_FALSE(history::Finished(entry));
    entry.position = 4;
    EXPECT_TRUE(history::Finished(entry));
}

// Reads come often (so that the close loses next to nothing); the file is written every
// few seconds of playing, and the close saves the very last read.
TEST_F(WatchRecorderTest, TheCloseSavesThePositionOfTheLastRead) {
    player::HandOver handOver;
    handOver.currentPlatform = "mp4";
    handOver.currentTitle = "星河"_gbk;
    RecordKeeper keeper(file, {});
    std::vector<double> saved;  // on the keeper's thread, read after it drained
    keeper.Post([&](history::RecordStore& store) {
        store.OnChange([&](const history::WatchChange& change) {
            if (change.kind == history::WatchChange::Kind::Position)
                saved.push_back(*change.entry.position);
        });
    });
    {
        history::WatchRecorder recorder(keeper);
        recorder.EpisodeStarted(handOver, {"1", "http://a/1.mp4"}, true);
        for (double at = 0.5; at <= 20.01; at += 0.5) recorder.PositionRead(at);
        recorder.PlayerClosed();
    }
    keeper.Drain();
    EXPECT_EQ(Stored(keeper).at(0).position, 20.0);
    EXPECT_EQ(saved, (std::vector<double>{0.5, 3.5, 6.5, 9.5, 12.5, 15.5, 18.5, 20.0}));
}

// An entry kept before whole episode lists were (version 1) resumes with its one episode.
TEST_F(WatchRecorderTest, AnEntryWithoutItsListResumesWithItsOneEpisode) {
    const std::pair<Text, bool> kinds[] = {
        {"m3u8", false}, {"腾讯"_gbk, false}, {"云线"_gbk, true}, {"m3u8", true}};
    for (const auto& [platform, playLine] : kinds) {
        SCOPED_TRACE(web::TextToUtf8(platform) + (playLine ? " (line)" : ""));
        history::WatchEntry entry;
        entry.title = "旧"_gbk;
        entry.platform = platform;
        entry.playLine = playLine;
        entry.episodeLabel = "第03集"_gbk;
        entry.episodeAddress = "http://a/3.m3u8";
        const player::HandOver reopened = history::ResumeHandOver(entry);
        const auto episodes = reopened.CurrentEpisodes();
        ASSERT_TRUE(episodes.has_value());
        ASSERT_EQ(reopened.line.has_value(), playLine);
        if (reopened.line) {  // a collection-API line
            ASSERT_EQ(reopened.line->line.items.size(), 1u);
            EXPECT_EQ(reopened.line->line.items[0],
                      (search::LineItem{"第03集"_gbk, "http://a/3.m3u8"}));
            continue;
        }
        const auto rows = player::EpisodeRows(platform, *episodes);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].label, "第03集"_gbk);
        EXPECT_EQ(rows[0].address, "http://a/3.m3u8");
    }
}

// A resume moves its entry to the top only once it plays: one that never played (the
// stream did not load) leaves the history as it was, position included.
TEST_F(WatchRecorderTest, AResumeThatNeverPlayedLeavesTheHistoryAsItWas) {
    player::HandOver older;
    older.currentPlatform = "m3u8";
    older.currentTitle = "旧片"_gbk;
    player::HandOver newer = older;
    newer.currentTitle = "新片"_gbk;
    RecordKeeper keeper(file, {});
    {
        history::WatchRecorder recorder(keeper);
        recorder.EpisodeStarted(older, {"1", "http://a/1.m3u8"}, true);
        recorder.PositionRead(40);
        recorder.EpisodeStarted(newer, {"1", "http://b/1.m3u8"}, true);
    }
    {
        history::WatchRecorder recorder(keeper);
        recorder.EpisodeStarted(older, {"1", "http://a/1.m3u8"}, true,
                                history::WatchRecorder::Start::Resumed);
        recorder.PositionRead(-1);  // nothing plays
        recorder.PlayerClosed();
    }
    auto entries = Stored(keeper);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].title, "新片"_gbk);
    EXPECT_EQ(entries[1].position, 40.0);
    {
        history::WatchRecorder recorder(keeper);
        recorder.EpisodeStarted(older, {"1", "http://a/1.m3u8"}, true,
                                history::WatchRecorder::Start::Resumed);
        recorder.PositionRead(40.5);  // it plays
        recorder.PositionRead(47);
        recorder.PlayerClosed();
    }
    entries = Stored(keeper);
    EXPECT_EQ(entries[0].title, "旧片"_gbk);
    EXPECT_EQ(entries[0].position, 47.0);
}

TEST_F(WatchRecorderTest, PagesOfOtherSitesKeepNoPosition) {
    player::HandOver handOver;
    handOver.currentPlatform = "腾讯"_gbk;
    handOver.currentTitle = "甲"_gbk;
    RecordKeeper keeper(file, {});
    history::WatchRecorder recorder(keeper);
    recorder.EpisodeStarted(handOver, {"1", "https://v.qq.example/1"}, false);
    // Were 30 kept anywhere, it would show up either at once or through the save at the close.
    // Both are covered, because the store is read only after PlayerClosed().
    recorder.PositionRead(30);
    recorder.PlayerClosed();
    const auto entries = Stored(keeper);
    // The episode itself is still recorded for such a page; only its position is left out.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_FALSE(entries[0].position.has_value());
}

}  // namespace
