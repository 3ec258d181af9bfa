// The player's episode rows per platform and what a chosen episode plays.
#include <gtest/gtest.h>

#include "player/hand_over.h"
#include "player/platform_rules.h"

using namespace player;

namespace {

// Follows an episode from its platform's stored text to the address that is played. The text is
// split into rows, a row's address is combined with the context's prefix or endpoint, and the
// titles are put together from the same hand-over. The tables hold one case per row, and the loops
// name the failing case in their messages. The Chinese texts are plain string literals, so
// platform names are matched in whatever encoding the compiler gives those, and m3u8 is expected
// to play in HlsPage mode.
struct Row {
    Text label, address;
};

TEST(EpisodeRows, SplitEachLineAtThePlatformsLetter) {
    struct Case {
        const char* what;
        Text platform;
        Text text;
        std::vector<Row> rows;
    };
    // The found letter comes out in lower case whichever way it was written: Abc under 其他 becomes
    // abc. The aB case shows that the letters after it keep their case.
    const std::vector<Case> cases = {
        {"two lines", "腾讯", "第01集$hA\r\n第02集$hB\r\n", {{"第01集", "hA"}, {"第02集", "hB"}}},
        {"a real address", "爱奇艺", "第1集$https://www.iqiyi.com/v_1.html\r\n",
         {{"第1集", "https://www.iqiyi.com/v_1.html"}}},
        {"capital H in the label cuts it", "优酷", "HD01$hX\r\n", {{"", "hD01hX"}}},
        {"云播 drops hd in any case first", "云播", "HD中字$hX\r\n", {{"中字", "hX"}}},
        {"云播 drops hd inside the address too", "云播", "第1集$https://a.example/hd/1\r\n",
         {{"第1集", "https://a.example//1"}}},
        {"mp4 keeps hd", "mp4", "HD$http://a.example/1.mp4\r\n", {{"", "hDhttp://a.example/1.mp4"}}},
        {"其他 splits at a", "其他", "第1集$aB\r\n", {{"第1集", "aB"}}},
        {"其他 splits at A too", "其他", "第1集$Abc\r\n", {{"第1集", "abc"}}},
        {"last line without CR LF", "搜狐", "第01集$hA\r\n第02集$hB", {{"第01集", "hA"}}},
        {"line without the letter", "芒果", "第01集$xA\r\n第02集$hB\r\n", {{"第02集", "hB"}}},
        {"empty text", "乐视", "", {}},
        {"m3u8", "m3u8", "第1集$http://a.example/1.m3u8\r\n", {{"第1集", "http://a.example/1.m3u8"}}},
        {"unknown platform", "PPTV", "第1集$hA\r\n", {}},
    };
    // An empty text and an unknown platform both give an empty list, so a caller cannot tell the
    // two apart by the rows.
    for (const auto& c : cases) {
        const auto rows = EpisodeRows(c.platform, c.text);
        // Without this stop, a shorter result would pass for the rows it has, and a longer one
        // would read past the expected list.
        ASSERT_EQ(rows.size(), c.rows.size()) << c.what;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].label, c.rows[i].label) << c.what;
            EXPECT_EQ(rows[i].address, c.rows[i].address) << c.what;
        }
    }
}

// Each platform has one entry holding its split letter, whether the mask stays, and its play mode.
// EpisodeRows and PlayTargetFor are tested separately, so a wrong entry shows up here by platform
// name.
TEST(PlatformRules, MaskSplitLetterAndPlayModeOfEachPlatform) {
    struct Case {
        Text platform;
        bool maskStays;
        char letter;
        PlayMode play;
    };
    // The eight names with ParseInterface are also the ones whose mask does not stay. The two
    // columns are still checked one by one, since they are separate fields of the rule.
    const std::vector<Case> cases = {
        {"腾讯", false, 'h', PlayMode::ParseInterface},  {"优酷", false, 'h', PlayMode::ParseInterface},
        {"爱奇艺", false, 'h', PlayMode::ParseInterface}, {"搜狐", false, 'h', PlayMode::ParseInterface},
        {"芒果", false, 'h', PlayMode::ParseInterface},  {"乐视", false, 'h', PlayMode::ParseInterface},
        {"华数", false, 'h', PlayMode::ParseInterface},  {"云播", true, 'h', PlayMode::Direct},
        {"PPTV聚力", false, 'h', PlayMode::ParseInterface}, {"m3u8", true, 'h', PlayMode::HlsPage},
        {"mp4", true, 'h', PlayMode::Direct},            {"其他", true, 'a', PlayMode::OtherEndpoint},
    };
    // Guards the indexing below and also catches a platform that was added to the table without a
    // case here.
    ASSERT_EQ(PlatformRules().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& rule = PlatformRules()[i];
        EXPECT_EQ(rule.platform, cases[i].platform);
        EXPECT_EQ(rule.maskStays, cases[i].maskStays) << cases[i].platform;
        EXPECT_EQ(rule.splitLetter, cases[i].letter) << cases[i].platform;
        EXPECT_EQ(rule.play, cases[i].play) << cases[i].platform;
    }
}

// The address comes from a split row, which is why short pieces such as hA are used: the target
// has to be built without checking that they are real addresses.
TEST(PlayTarget, EachPlatformPlaysItsWay) {
    const PlayContext context{"http://jx3.example/?url=", "http://other.example"};
    struct Case {
        Text platform;
        Text address;
        PlayMode mode;
        Text target;
    };
    // Parse platforms join prefix and address directly, so the prefix must already end in ?url=.
    // The other endpoint is given as a bare host, and the /jx/?url= part is added to it.
    const std::vector<Case> cases = {
        {"腾讯", "hA", PlayMode::ParseInterface, "http://jx3.example/?url=hA"},
        {"PPTV聚力", "http://v.pptv.com/1", PlayMode::ParseInterface, "http://jx3.example/?url=http://v.pptv.com/1"},
        {"云播", "hX", PlayMode::Direct, "hX"},
        {"mp4", "http://a.example/1.mp4", PlayMode::Direct, "http://a.example/1.mp4"},
        {"m3u8", "http://a.example/1.m3u8", PlayMode::HlsPage, "http://a.example/1.m3u8"},
        {"其他", "aB", PlayMode::OtherEndpoint, "http://other.example/jx/?url=aB"},
        {"其他", "a.example/p?x=1&y=2", PlayMode::OtherEndpoint, "http://other.example/jx/?url=a.example/p?x=1&y=2"},
    };
    for (const auto& c : cases) {
        const auto target = PlayTargetFor(c.platform, c.address, context);
        ASSERT_TRUE(target.has_value()) << c.platform;
        EXPECT_EQ(target->mode, c.mode) << c.platform;
        EXPECT_EQ(target->address, c.target) << c.platform;
    }
    // An unknown platform gives no value at all, unlike a known one with an empty prefix, which
    // still gives a target.
    EXPECT_FALSE(PlayTargetFor("PPTV", "hA", context).has_value());
    EXPECT_EQ(PlayTargetFor("腾讯", "hA", {"", ""})->address, "hA");  // a missing JX key: bare address

    // A build without hls.js plays m3u8 through the parse prefix.
    const auto noHls = PlayTargetFor("m3u8", "http://a.example/1.m3u8", {"http://jx3.example/?url=", "", false});
    // The third value of the context is false here. The stream address itself is unchanged and
    // merely gains the parse prefix.
    ASSERT_TRUE(noHls.has_value());
    EXPECT_EQ(noHls->mode, PlayMode::ParseInterface);
    EXPECT_EQ(noHls->address, "http://jx3.example/?url=http://a.example/1.m3u8");
}

// The title is made from the film's name and the platform's name, so both have to be set before
// either title is asked for.
TEST(HandOver, TitlesAndTheCopiedEpisodeText) {
    HandOver handOver;
    handOver.currentTitle = "流浪地球";
    handOver.currentPlatform = "云播";
    // The slot is picked by source and written through the returned reference. It must be the one
    // belonging to 云播, or CurrentEpisodes would not find the text.
    search::EpisodesOf(handOver.episodeTexts, search::PlaySource::CloudPlay) = "HD中字$hX\r\n";
    EXPECT_EQ(WindowTitle(handOver), "流浪地球『来自云播』");
    EXPECT_EQ(PlayingTitle(handOver, "中字"), "流浪地球『来自云播』（ 正在播放-中字 ）");
    EXPECT_EQ(handOver.CurrentEpisodes(), "HD中字$hX\r\n");  // "$" and "hd" still in it
    handOver.currentPlatform = "PPTV";
    // The result is an optional, so an unknown platform differs from a known one whose text is
    // empty.
    EXPECT_FALSE(handOver.CurrentEpisodes().has_value());
}

}  // namespace
