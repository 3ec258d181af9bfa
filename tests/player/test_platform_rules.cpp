// The player's episode rows per platform and what a chosen episode plays.
#include <gtest/gtest.h>

#include "extract/gbk_literal.h"
#include "player/hand_over.h"
#include "player/platform_rules.h"

using namespace player;

namespace {

// Checks the fixed rules per platform that lead from stored episode text to something playable.
// EpisodeRows cuts the text into label and address at the platform's letter, and PlayTargetFor
// turns a chosen address into a play mode and a final address with the help of a PlayContext. The
// rule table behind them is compared entry by entry, and the window titles are built from a
// HandOver. Platform names and labels are GBK texts, made with the _gbk suffix, and an unknown
// name gives no rows, no target and no episode text.
struct Row {
    Text label, address;
};

// A line is cut at the first h, or a for 其他, in either case. The letter stays at the head of the
// address, and the $ is dropped. Since addresses mostly start with http, the cut normally falls
// right after the label.
TEST(EpisodeRows, SplitEachLineAtThePlatformsLetter) {
    struct Case {
        const char* what;
        Text platform;
        Text text;
        std::vector<Row> rows;
    };
    // The cut does not look for the $. In HD01$hX the capital H is already the first match, so the
    // label is empty and the address becomes hD01hX. 云播 avoids this by removing hd beforehand,
    // which also takes it out of addresses: /hd/1 turns into //1.
    const std::vector<Case> cases = {
        {"two lines",
         "腾讯"_gbk,
         "第01集$hA\r\n第02集$hB\r\n"_gbk,
         {{"第01集"_gbk, "hA"}, {"第02集"_gbk, "hB"}}},
        {"a real address",
         "爱奇艺"_gbk,
         "第1集$https://www.iqiyi.com/v_1.html\r\n"_gbk,
         {{"第1集"_gbk, "https://www.iqiyi.com/v_1.html"}}},
        {"capital H in the label cuts it", "优酷"_gbk, "HD01$hX\r\n", {{"", "hD01hX"}}},
        {"云播 drops hd in any case first"_gbk,
         "云播"_gbk,
         "HD中字$hX\r\n"_gbk,
         {{"中字"_gbk, "hX"}}},
        {"云播 drops hd inside the address too"_gbk,
         "云播"_gbk,
         "第1集$https://a.example/hd/1\r\n"_gbk,
         {{"第1集"_gbk, "https://a.example//1"}}},
        {"mp4 keeps hd",
         "mp4",
         "HD$http://a.example/1.mp4\r\n",
         {{"", "hDhttp://a.example/1.mp4"}}},
        {"其他 splits at a"_gbk, "其他"_gbk, "第1集$aB\r\n"_gbk, {{"第1集"_gbk, "aB"}}},
        {"其他 splits at A too"_gbk, "其他"_gbk, "第1集$Abc\r\n"_gbk, {{"第1集"_gbk, "abc"}}},
        {"last line without CR LF",
         "搜狐"_gbk,
         "第01集$hA\r\n第02集$hB"_gbk,
         {{"第01集"_gbk, "hA"}}},
        {"line without the letter",
         "芒果"_gbk,
         "第01集$xA\r\n第02集$hB\r\n"_gbk,
         {{"第02集"_gbk, "hB"}}},
        {"empty text", "乐视"_gbk, "", {}},
        {"m3u8",
         "m3u8",
         "第1集$http://a.example/1.m3u8\r\n"_gbk,
         {{"第1集"_gbk, "http://a.example/1.m3u8"}}},
        {"unknown platform", "PPTV", "第1集$hA\r\n"_gbk, {}},
    };
    // A line counts only when CR LF ends it, so the unfinished last line gives no row. A line
    // without the letter is skipped, and those after it are still read.
    for (const auto& c : cases) {
        const auto rows = EpisodeRows(c.platform, c.text);
        // The row count is asserted before the rows are compared, because the loop indexes both
        // lists with the same number.
        ASSERT_EQ(rows.size(), c.rows.size()) << c.what;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].label, c.rows[i].label) << c.what;
            EXPECT_EQ(rows[i].address, c.rows[i].address) << c.what;
        }
    }
}

// The table is compared by position, so its order is fixed here as well as its contents. A
// platform that is added or moved needs the same change in this list.
TEST(PlatformRules, MaskSplitLetterAndPlayModeOfEachPlatform) {
    struct Case {
        Text platform;
        bool maskStays;
        char letter;
        PlayMode play;
    };
    // The mask stays for the four platforms that do not go through the parse interface, and 其他 is
    // alone in splitting at a.
    const std::vector<Case> cases = {
        {"腾讯"_gbk, false, 'h', PlayMode::ParseInterface},
        {"优酷"_gbk, false, 'h', PlayMode::ParseInterface},
        {"爱奇艺"_gbk, false, 'h', PlayMode::ParseInterface},
        {"搜狐"_gbk, false, 'h', PlayMode::ParseInterface},
        {"芒果"_gbk, false, 'h', PlayMode::ParseInterface},
        {"乐视"_gbk, false, 'h', PlayMode::ParseInterface},
        {"华数"_gbk, false, 'h', PlayMode::ParseInterface},
        {"云播"_gbk, true, 'h', PlayMode::Direct},
        {"PPTV聚力"_gbk, false, 'h', PlayMode::ParseInterface},
        {"m3u8", true, 'h', PlayMode::NativeStream},
        {"mp4", true, 'h', PlayMode::Direct},
        {"其他"_gbk, true, 'a', PlayMode::OtherEndpoint},
    };
    ASSERT_EQ(PlatformRules().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& rule = PlatformRules()[i];
        EXPECT_EQ(rule.platform, cases[i].platform);
        EXPECT_EQ(rule.maskStays, cases[i].maskStays) << cases[i].platform;
        EXPECT_EQ(rule.splitLetter, cases[i].letter) << cases[i].platform;
        EXPECT_EQ(rule.play, cases[i].play) << cases[i].platform;
    }
}

// The context holds the parse prefix and the other endpoint's address. Each platform uses at most
// one of them: 云播 and mp4 return their address untouched.
TEST(PlayTarget, EachPlatformPlaysItsWay) {
    // The third value is left out and so takes its default, under which m3u8 plays as a native
    // stream.
    const PlayContext context{"http://jx3.example/?url=", "http://other.example"};
    struct Case {
        Text platform;
        Text address;
        PlayMode mode;
        Text target;
    };
    // 其他 puts /jx/?url= between the endpoint and the address. The address is appended as it is,
    // without escaping: the & in p?x=1&y=2 arrives unchanged.
    const std::vector<Case> cases = {
        {"腾讯"_gbk, "hA", PlayMode::ParseInterface, "http://jx3.example/?url=hA"},
        {"PPTV聚力"_gbk, "http://v.pptv.com/1", PlayMode::ParseInterface,
         "http://jx3.example/?url=http://v.pptv.com/1"},
        {"云播"_gbk, "hX", PlayMode::Direct, "hX"},
        {"mp4", "http://a.example/1.mp4", PlayMode::Direct, "http://a.example/1.mp4"},
        {"m3u8", "http://a.example/1.m3u8", PlayMode::NativeStream, "http://a.example/1.m3u8"},
        {"其他"_gbk, "aB", PlayMode::OtherEndpoint, "http://other.example/jx/?url=aB"},
        {"其他"_gbk, "a.example/p?x=1&y=2", PlayMode::OtherEndpoint,
         "http://other.example/jx/?url=a.example/p?x=1&y=2"},
    };
    for (const auto& c : cases) {
        const auto target = PlayTargetFor(c.platform, c.address, context);
        ASSERT_TRUE(target.has_value()) << c.platform;
        EXPECT_EQ(target->mode, c.mode) << c.platform;
        EXPECT_EQ(target->address, c.target) << c.platform;
    }
    // The name has to match in full. PPTV is refused, while PPTV聚力 above is a platform.
    EXPECT_FALSE(PlayTargetFor("PPTV", "hA", context).has_value());
    EXPECT_EQ(PlayTargetFor("腾讯"_gbk, "hA", {"", ""})->address,
              "hA");  // a missing JX key: bare address

    // A build without hls.js plays m3u8 through the parse prefix.
    const auto noHls =
        PlayTargetFor("m3u8", "http://a.example/1.m3u8", {"http://jx3.example/?url=", "", false});
    ASSERT_TRUE(noHls.has_value());
    // The mode changes together with the address, so a caller sees an ordinary parse page and not
    // a stream.
    EXPECT_EQ(noHls->mode, PlayMode::ParseInterface);
    EXPECT_EQ(noHls->address, "http://jx3.example/?url=http://a.example/1.m3u8");
}

// The hand-over keeps the episode text as it was stored, while the player's rows are cut from it.
// Copying must therefore give the raw text back.
TEST(HandOver, TitlesAndTheCopiedEpisodeText) {
    HandOver handOver;
    handOver.currentTitle = "流浪地球"_gbk;
    handOver.currentPlatform = "云播"_gbk;
    search::EpisodesOf(handOver.episodeTexts, search::PlaySource::CloudPlay) = "HD中字$hX\r\n"_gbk;
    EXPECT_EQ(WindowTitle(handOver), "流浪地球『来自云播』"_gbk);
    // The label is the one shown in the row, with HD already removed, and it is added behind the
    // same text the window title has.
    EXPECT_EQ(PlayingTitle(handOver, "中字"_gbk), "流浪地球『来自云播』（ 正在播放-中字 ）"_gbk);
    EXPECT_EQ(handOver.CurrentEpisodes(), "HD中字$hX\r\n"_gbk);  // "$" and "hd" still in it
    // Only the name changes; the text stored for 云播 is still there. CurrentEpisodes goes by the
    // name and finds no platform for it.
    handOver.currentPlatform = "PPTV";
    EXPECT_FALSE(handOver.CurrentEpisodes().has_value());
}

}  // namespace
