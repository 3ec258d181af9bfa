// 换源's choices: which episode of another source stands for the one playing, the position
// a film keeps, the next source, and the hand-over of the switch.
#include <gtest/gtest.h>

#include "extract/gbk_literal.h"
#include "player/source_switch.h"

namespace {

using player::EpisodePick;
using search::PlayLine;

// A number is found whatever stands around it, with leading zeros and blanks ignored: "EP03" gives
// 3. A label with two separate numbers, such as "2023第3集", gives none, since it is not clear which
// of them is the episode.
TEST(SourceSwitch, EpisodeNumbersOfLabels) {
    const struct {
        const char* label;
        std::optional<int> number;
    } cases[] = {
        {"第12集"_gbk, 12},
        {"12"_gbk, 12},
        {"EP03"_gbk, 3},
        {"第 3 期"_gbk, 3},
        {"HD"_gbk, std::nullopt},
        {"正片"_gbk, std::nullopt},
        {"2023第3集"_gbk, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(player::EpisodeNumber(c.label), c.number) << c.label;
}

// The label is tried first, then the episode number, and as a last resort the first episode is
// taken. A line with the name asked for goes before the others.
TEST(SourceSwitch, TheSameEpisodeByLabelThenNumberElseTheFirst) {
    const std::vector<PlayLine> lines = {
        {"甲线"_gbk, {{"第1集"_gbk, "http://a/1"}, {"第2集"_gbk, "http://a/2"}}},
        {"乙线"_gbk, {{"01", "http://b/1"}, {"02", "http://b/2"}, {"03", "http://b/3"}}},
        {"空线"_gbk, {}},
    };
    const struct {
        const char* what;
        const char* label;
        const char* lineName;
        std::optional<EpisodePick> pick;
    } cases[] = {
        {"the same label", "第2集"_gbk, "", EpisodePick{0, 1}},
        {"the same number on another line", "第3集"_gbk, "", EpisodePick{1, 2}},
        {"the line of the same name first", "02"_gbk, "乙线"_gbk, EpisodePick{1, 1}},
        {"by number when the label differs", "EP2"_gbk, "乙线"_gbk, EpisodePick{1, 1}},
        {"no such episode: the first of the named line", "第9集"_gbk, "乙线"_gbk,
         EpisodePick{1, 0}},
        {"a film's label: the first", "HD"_gbk, "", EpisodePick{0, 0}},
    };
    for (const auto& c : cases) {
        const auto pick = player::PickSameEpisode(lines, c.label, c.lineName);
        // This has to stop the test on a mismatch, because the next two lines read through both
        // optionals.
        ASSERT_EQ(pick.has_value(), c.pick.has_value()) << c.what;
        EXPECT_EQ(pick->line, c.pick->line) << c.what;
        EXPECT_EQ(pick->episode, c.pick->episode) << c.what;
    }
    // A line without episodes offers nothing to fall back on, so the result is empty and callers
    // must check it before use.
    EXPECT_FALSE(player::PickSameEpisode({{"空线"_gbk, {}}}, "第1集"_gbk).has_value());
}

// The first argument decides: 1 stands for a film, whose position of 754.5 is carried over, and 24
// for a series, which starts from the beginning. An unknown position stays unknown.
TEST(SourceSwitch, AFilmKeepsItsPositionAnEpisodeStartsOver) {
    EXPECT_EQ(player::PositionOnOtherSource(1, 754.5), 754.5);
    EXPECT_EQ(player::PositionOnOtherSource(24, 754.5), std::nullopt);
    EXPECT_EQ(player::PositionOnOtherSource(1, std::nullopt), std::nullopt);
}

TEST(SourceSwitch, NextSourceAndTheHandOverOfASwitch) {
    player::HandOver playing;
    playing.currentTitle = "海贼王"_gbk;
    playing.source = "甲"_gbk;
    playing.detailAddress = "http://a/detail"_gbk;
    playing.line = player::LineHandOver{{"甲线"_gbk, {{"第1集"_gbk, "http://a/1"}}}, {"qq.com"}};
    playing.otherSources = {{"乙"_gbk, "http://b/d"_gbk, "海贼王"_gbk},
                            {"丙"_gbk, "http://c/d"_gbk, "海賊王"_gbk}};
    // No index yet means the first source. After index 1, the last of the two, there is no next
    // one, and the search does not wrap round to 0.
    EXPECT_EQ(player::NextSource(playing.otherSources, std::nullopt), 0u);
    EXPECT_EQ(player::NextSource(playing.otherSources, 0), 1u);
    EXPECT_EQ(player::NextSource(playing.otherSources, 1), std::nullopt);

    // Index 1 picks 丙 from the other sources, and the line given becomes the one to play.
    const player::HandOver next =
        player::SwitchedHandOver(playing, 1, {"丙线"_gbk, {{"01", "http://c/1"}}});
    EXPECT_EQ(next.source, "丙"_gbk);
    EXPECT_EQ(next.detailAddress, "http://c/d"_gbk);
    // The title stays as it was, although 丙 writes it differently in its own entry (海賊王).
    EXPECT_EQ(next.currentTitle, "海贼王"_gbk);
    // The platform takes the name of the new line, while the platform domains are carried over
    // from the old hand-over.
    EXPECT_EQ(next.currentPlatform, "丙线"_gbk);
    ASSERT_TRUE(next.line.has_value());
    EXPECT_EQ(next.line->platformDomains, std::vector<Text>{"qq.com"});
    // The source taken is removed and the one left is added, so the list keeps its two entries and
    // switching back stays possible.
    ASSERT_EQ(next.otherSources.size(), 2u);
    EXPECT_EQ(next.otherSources[0].source, "甲"_gbk);  // the one left comes first
    EXPECT_EQ(next.otherSources[1].source, "乙"_gbk);
}

}  // namespace
