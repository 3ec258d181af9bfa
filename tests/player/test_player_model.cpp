// A player window's run without the window: opening, choosing episodes and interfaces,
// the advert countdown, the browser and copy actions.
#include <gtest/gtest.h>

#include "extract/gbk_literal.h"
#include "player/player_model.h"

using namespace player;

namespace {

// Unlike a document with gaps, this one has all five prefixes, so any button from 1 to 5 gives a
// playable address once a row is selected.
const Text kDocument =
    "MS3#JX1http://one.example/?url=#JX2http://two.example/?v=#JX3http://three.example/?u=#"
    "JX4http://four.example/#JX5http://five.example/?url=#BFYGGhttp://ad.example/p#";
// There is no path here: the model adds "/jx/?url=" and the episode address to it, as the 其他 case
// below shows.
const Text kOther = "http://other.example";

// Builds the least a model needs: a title, a platform and the episode text stored under that
// platform's source. When PlaySourceNamed does not know the platform, the text is not stored
// anywhere, and the model then lists no rows.
HandOver HandOverFor(const Text& platform, const Text& episodes) {
    HandOver handOver;
    handOver.currentTitle = "三体"_gbk;
    handOver.currentPlatform = platform;
    if (const auto source = search::PlaySourceNamed(platform))
        search::EpisodesOf(handOver.episodeTexts, *source) = episodes;
    return handOver;
}

// Each line of the episode text becomes a row, and the part before "$" is its label. Nothing is
// selected or played on opening, so the advert stays hidden and the title names no episode.
TEST(PlayerModel, OpensWithInterfaceOneAndTheRowsNoneSelected) {
    const PlayerModel session(HandOverFor("腾讯"_gbk, "第01集$hA\r\n第02集$hB\r\n"_gbk), kDocument,
                              kOther);
    ASSERT_EQ(session.Rows().size(), 2u);
    EXPECT_EQ(session.Rows()[1].label, "第02集"_gbk);
    EXPECT_EQ(session.Caption(), "三体『来自腾讯』"_gbk);
    EXPECT_EQ(session.TitleLabel(), "三体『来自腾讯』"_gbk);
    EXPECT_FALSE(session.SelectedRow().has_value());
    EXPECT_EQ(session.Interfaces().Chosen(), 1);
    EXPECT_EQ(session.Interfaces().Caption(1), "接口1"_gbk);
    EXPECT_FALSE(session.AdvertVisible());
}

// The model remembers the interface and the row separately, so either can change while the other
// is kept.
TEST(PlayerModel, InterfaceThreeThenFiveReloadsTheSameRow) {
    PlayerModel session(HandOverFor("腾讯"_gbk, "第01集$hA\r\n第02集$hB\r\n"_gbk), kDocument,
                        kOther);
    // The call returns nothing to play, yet the choice is kept: the row selected next already goes
    // through interface 3. The caption stays unmarked because no row was selected.
    EXPECT_FALSE(session.ChooseInterface(3).has_value());  // no row: nothing plays
    EXPECT_EQ(session.Interfaces().Caption(3), "接口3"_gbk);

    // Rows count from 0, so 1 is 第02集 with the address hB, which is joined to the third prefix.
    const auto first = session.SelectRow(1);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->target.address, "http://three.example/?u=hB");
    EXPECT_EQ(first->advertAddress, "http://ad.example/p.jpg");
    EXPECT_EQ(session.TitleLabel(), "三体『来自腾讯』（ 正在播放-第02集 ）"_gbk);
    // Only the title label takes on the episode being played; the window caption keeps the text it
    // had on opening.
    EXPECT_EQ(session.Caption(), "三体『来自腾讯』"_gbk);

    // No row is passed here. The model reuses the selected one, which is why hB comes back behind
    // the fifth prefix.
    const auto second = session.ChooseInterface(5);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->target.address, "http://five.example/?url=hB");
    EXPECT_EQ(session.Interfaces().Caption(5), "接口5ˇ"_gbk);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(session.Interfaces().Colour(n), n == 5 ? kHighlightColour : kPlainColour) << n;
}

// Selecting a row lets the platform decide the play mode, while pressing an interface button
// overrides that and goes through the prefix on every platform.
TEST(PlayerModel, EachPlatformPlaysItsWayButInterfacesAlwaysParse) {
    struct Case {
        Text platform;
        Text episodes;
        PlayMode mode;
        Text played;
        Text viaInterface2;
    };
    // Each case gives the address expected on selecting the row, then the one expected after
    // pressing button 2. 华数 parses both times, but first through interface 1, which is the
    // default.
    const std::vector<Case> cases = {
        {"云播"_gbk, "HD中字$hX\r\n"_gbk, PlayMode::Direct, "hX", "http://two.example/?v=hX"},
        {"mp4", "第1集$http://a.example/1.mp4\r\n"_gbk, PlayMode::Direct, "http://a.example/1.mp4",
         "http://two.example/?v=http://a.example/1.mp4"},
        {"m3u8", "第1集$http://a.example/1.m3u8\r\n"_gbk, PlayMode::NativeStream,
         "http://a.example/1.m3u8", "http://two.example/?v=http://a.example/1.m3u8"},
        {"其他"_gbk, "第1集$aB\r\n"_gbk, PlayMode::OtherEndpoint, "http://other.example/jx/?url=aB",
         "http://two.example/?v=aB"},
        {"华数"_gbk, "第1集$hW\r\n"_gbk, PlayMode::ParseInterface, "http://one.example/?url=hW",
         "http://two.example/?v=hW"},
    };
    for (const auto& c : cases) {
        // A new model for each case, since the button pressed at the end of one case would
        // otherwise decide the prefix of the next.
        PlayerModel session(HandOverFor(c.platform, c.episodes), kDocument, kOther);
        const auto played = session.SelectRow(0);
        ASSERT_TRUE(played.has_value()) << c.platform;
        EXPECT_EQ(played->target.mode, c.mode) << c.platform;
        EXPECT_EQ(played->target.address, c.played) << c.platform;
        const auto reloaded = session.ChooseInterface(2);
        ASSERT_TRUE(reloaded.has_value()) << c.platform;
        EXPECT_EQ(reloaded->target.mode, PlayMode::ParseInterface) << c.platform;
        EXPECT_EQ(reloaded->target.address, c.viaInterface2) << c.platform;
    }
}

TEST(PlayerModel, AdvertShowsForTheCountdownAfterEachStart) {
    PlayerModel session(HandOverFor("优酷"_gbk, "第01集$hA\r\n"_gbk), kDocument, kOther);
    // This tick takes the hidden countdown to 4. Selecting a row must therefore restart it, or the
    // label below would not read "5".
    EXPECT_FALSE(session.Tick());  // the timer runs from the start, unseen
    ASSERT_TRUE(session.SelectRow(0).has_value());
    EXPECT_TRUE(session.AdvertVisible());
    EXPECT_EQ(session.Countdown().LabelText(), "5");
    for (const char* label : {"4", "3", "2", "1"}) {
        EXPECT_FALSE(session.Tick());
        EXPECT_EQ(session.Countdown().LabelText(), label);
        EXPECT_TRUE(session.AdvertVisible());
    }
    // The fifth tick after the start reaches 0, returns true and hides the advert in the same
    // call.
    EXPECT_TRUE(session.Tick());
    EXPECT_FALSE(session.AdvertVisible());
    EXPECT_FALSE(session.Tick());
    EXPECT_EQ(session.Countdown().LabelText(), "-1");
    // Choosing an interface with a row selected is a start like any other: the count goes from -1
    // back to 5 and the advert shows again.
    ASSERT_TRUE(session.ChooseInterface(4).has_value());
    EXPECT_EQ(session.Countdown().LabelText(), "5");
    EXPECT_TRUE(session.AdvertVisible());
}

TEST(PlayerModel, NoRowMeansNoActions) {
    PlayerModel session(HandOverFor("腾讯"_gbk, "第01集$hA\r\n"_gbk), kDocument, kOther);
    // There is a single row, so index 1 is just past the end and -1 just before the start. Both
    // are refused without selecting anything, which is why the browser address is still missing
    // afterwards.
    EXPECT_FALSE(session.SelectRow(1).has_value());
    EXPECT_FALSE(session.SelectRow(-1).has_value());
    EXPECT_FALSE(session.BrowserAddress().has_value());
    EXPECT_FALSE(session.ChooseInterface(6).has_value());
    // With no row selected, the call for button 6 would return nothing in any case, so it is this
    // check that shows the number was refused and interface 1 kept.
    EXPECT_EQ(session.Interfaces().Chosen(), 1);
    ASSERT_TRUE(session.SelectRow(0).has_value());
    EXPECT_EQ(session.BrowserAddress(), "hA");  // the episode's own address, not the parse address
}

// The copy text is the episode text as handed over, with its "$" and line ends, and not something
// rebuilt from the rows.
TEST(PlayerModel, CopyGivesTheHandedOverTextAndEmptyTextsListNothing) {
    const PlayerModel cloud(HandOverFor("云播"_gbk, "HD中字$hX\r\n"_gbk), kDocument, kOther);
    EXPECT_EQ(cloud.CopyText(), "HD中字$hX\r\n"_gbk);
    const PlayerModel empty(HandOverFor("乐视"_gbk, ""), kDocument, kOther);
    EXPECT_TRUE(empty.Rows().empty());
    // "PPTV" is not a name that finds a source, so HandOverFor stores no text. The model must cope
    // with that by listing no rows and offering nothing to copy.
    const PlayerModel unknown(HandOverFor("PPTV", "第1集$hA\r\n"_gbk), kDocument, kOther);
    EXPECT_TRUE(unknown.Rows().empty());
    EXPECT_FALSE(unknown.CopyText().has_value());
}

}  // namespace
