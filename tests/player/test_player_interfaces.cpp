// Parse interfaces chosen by the five buttons, the advert address and the countdown.
#include <gtest/gtest.h>

#include "extract/gbk_literal.h"
#include "player/advert_countdown.h"
#include "player/parse_interfaces.h"
#include "player/platform_rules.h"

using namespace player;

namespace {

// Fields in this document are a tag, its value and a closing "#". The fourth interface is given as
// lower-case "jx4" on purpose, so that button 4 has no prefix in the tests below.
const Text kDocument =
    "BBH1.6.1#MS3#JX1http://one.example/?url=#JX2http://two.example/jx?v=#JX3http://three.example/#"
    "jx4http://lower.example/#JX5http://five.example/?u=#BFYGGhttp://ad.example/player#";

TEST(ParseInterfaces, PrefixesAndAdvertAreCutWithExactCase) {
    EXPECT_EQ(ParsePrefixFrom(kDocument, 1), "http://one.example/?url=");
    EXPECT_EQ(ParsePrefixFrom(kDocument, 3), "http://three.example/");
    EXPECT_EQ(ParsePrefixFrom(kDocument, 4), "");  // only "jx4" is there
    EXPECT_EQ(ParsePrefixFrom(kDocument, 5), "http://five.example/?u=");
    EXPECT_EQ(AdvertPictureAddress(kDocument), "http://ad.example/player.jpg");
    // The ".jpg" is added even when no advert address was found, so the result is not empty and an
    // empty check would not tell a caller that the advert is missing.
    EXPECT_EQ(AdvertPictureAddress(""), ".jpg");
}

// The steps run in order on one InterfaceChoice, so each expectation builds on what the earlier
// presses left behind. Moving or dropping a step changes the captions expected after it.
TEST(InterfaceChoice, ButtonsChangePrefixHighlightAndCaptions) {
    struct Step {
        int button;  // 0: the window opens
        bool rowSelected;
        Text prefix;
        std::array<Text, 5> captions;
    };
    // The "ˇ" mark moves only on a press made with a row selected. Pressing 5 with a row takes the
    // mark from 3 to 5. Pressing 2 without a row changes the prefix but leaves the mark on 5.
    // Button 4 takes the mark although its prefix is empty.
    const std::vector<Step> steps = {
        {0,
         false,
         "http://one.example/?url=",
         {"接口1"_gbk, "接口2"_gbk, "接口3"_gbk, "接口4"_gbk, "接口5"_gbk}},
        {3,
         false,
         "http://three.example/",
         {"接口1"_gbk, "接口2"_gbk, "接口3"_gbk, "接口4"_gbk, "接口5"_gbk}},
        {3,
         true,
         "http://three.example/",
         {"接口1"_gbk, "接口2"_gbk, "接口3ˇ"_gbk, "接口4"_gbk, "接口5"_gbk}},
        {5,
         true,
         "http://five.example/?u=",
         {"接口1"_gbk, "接口2"_gbk, "接口3"_gbk, "接口4"_gbk, "接口5ˇ"_gbk}},
        {2,
         false,
         "http://two.example/jx?v=",
         {"接口1"_gbk, "接口2"_gbk, "接口3"_gbk, "接口4"_gbk, "接口5ˇ"_gbk}},
        {4, true, "", {"接口1"_gbk, "接口2"_gbk, "接口3"_gbk, "接口4ˇ"_gbk, "接口5"_gbk}},
    };
    InterfaceChoice choice(kDocument);
    for (const auto& step : steps) {
        // Button 0 skips Choose, so the first step checks the state the constructor sets up, which
        // counts as interface 1.
        if (step.button) choice.Choose(step.button, step.rowSelected);
        const int chosen = step.button ? step.button : 1;
        EXPECT_EQ(choice.Chosen(), chosen);
        EXPECT_EQ(choice.ParsePrefix(), step.prefix) << "button " << step.button;
        for (int n = 1; n <= kInterfaceCount; ++n) {
            EXPECT_EQ(choice.Caption(n), step.captions[n - 1])
                << "button " << step.button << " caption " << n;
            // The colour follows the chosen button whether or not a row is selected, so after the
            // press of 2 the highlight is on 2 while the mark is still on 5.
            EXPECT_EQ(choice.Colour(n), n == chosen ? kHighlightColour : kPlainColour);
        }
    }
    EXPECT_EQ(kHighlightColour, (Rgb{128, 128, 255}));
}

TEST(InterfaceChoice, ANewWindowStartsAtInterfaceOneWithPlainCaptions) {
    InterfaceChoice first(kDocument);
    // The press is made with a row selected so that the first object really carries a mark, which
    // would show up in the second one if the two shared state.
    first.Choose(5, true);
    const InterfaceChoice reopened(kDocument);
    EXPECT_EQ(reopened.Chosen(), 1);
    EXPECT_EQ(reopened.Caption(1), "接口1"_gbk);
    EXPECT_EQ(reopened.Caption(5), "接口5"_gbk);
}

TEST(InterfaceChoice, SelectingThenSwitchingReloadsThroughTheNewPrefix) {
    InterfaceChoice choice(kDocument);
    choice.Choose(3, false);
    const auto played = PlayTargetFor("腾讯"_gbk, "hA", {choice.ParsePrefix(), ""});
    EXPECT_EQ(played->address, "http://three.example/hA");
    choice.Choose(5, true);
    EXPECT_EQ(InterfacePlayAddress(choice.ParsePrefix(), "hA"), "http://five.example/?u=hA");
    // whatever the platform: an interface button always goes through its prefix
    EXPECT_EQ(InterfacePlayAddress(choice.ParsePrefix(), "http://a/1.mp4"),
              "http://five.example/?u=http://a/1.mp4");
}

// Tick returns true only on the step that reaches 0. Later ticks go on to -1 and -2 but return
// false, so the signal to hide comes once per run.
TEST(AdvertCountdown, CountsDownHidesAtZeroAndGoesOnBelow) {
    AdvertCountdown countdown;
    EXPECT_EQ(countdown.LabelText(), "5");
    const std::vector<std::pair<Text, bool>> ticks = {
        {"4", false}, {"3", false},  {"2", false},  {"1", false},
        {"0", true},  {"-1", false}, {"-2", false},
    };
    for (const auto& [label, hide] : ticks) {
        EXPECT_EQ(countdown.Tick(), hide) << label;
        EXPECT_EQ(countdown.LabelText(), label);
    }
    // Restart is called at -2 and must bring back the full count: four ticks return false and the
    // fifth, reaching 0, returns true again.
    countdown.Restart();
    EXPECT_EQ(countdown.LabelText(), "5");
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(countdown.Tick());
    EXPECT_TRUE(countdown.Tick());
}

}  // namespace
