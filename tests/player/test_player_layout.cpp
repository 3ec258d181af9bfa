// The player window's fixed and full-screen layouts.
#include <gtest/gtest.h>

#include "extract/gbk_literal.h"
#include "player/player_layout.h"

using namespace player;

namespace {

// The window and the four areas inside it all get the same rectangle from 0,0 to the screen's
// size. Three screen sizes are tried so that a fixed number in the layout would be noticed.
TEST(PlayerLayout, FullScreenFillsTheScreen) {
    for (const Size screen : {Size{1920, 1080}, Size{1366, 768}, Size{800, 600}}) {
        const PlayerLayout layout = FullScreenLayout(screen);
        const Rect whole{0, 0, screen.width, screen.height};
        for (const Rect& r :
             {layout.window, layout.advert, layout.panel, layout.playPage, layout.playFrame})
            EXPECT_EQ(r, whole);
        // The switch sits in the lower right corner, measured back from the screen's edges: on
        // 1920x1080 it starts at 1872, 1034.
        EXPECT_EQ(layout.fullScreenSwitch, (Rect{screen.width - 48, screen.height - 46, 48, 46}));
        EXPECT_EQ(layout.countdown, (Rect{10, 0, 22, 23}));
        EXPECT_FALSE(layout.controlsVisible);
        EXPECT_FALSE(layout.maskVisible);
    }
}

// The window is centred by whole-number division of the space left over: on 1920x1080 that is
// (1920 - 750) / 2 = 585 and (1080 - 435) / 2 = 322, the half being dropped.
TEST(PlayerLayout, RestoreCentresTheFormAndCoversTheButtonsForDirectPlatforms) {
    struct Case {
        Size screen;
        Text platform;
        Rect window;
        bool mask;
    };
    // The mask is expected for exactly four names here: 云播, mp4, 其他 and m3u8. A name that matches
    // nothing, 某平台, gets no mask on restoring, unlike on opening.
    const std::vector<Case> cases = {
        {{1920, 1080}, "腾讯"_gbk, {585, 322, 750, 435}, false},
        {{1366, 768}, "云播"_gbk, {308, 166, 750, 435}, true},
        {{1366, 768}, "mp4", {308, 166, 750, 435}, true},
        {{1366, 768}, "其他"_gbk, {308, 166, 750, 435}, true},
        {{1366, 768}, "m3u8", {308, 166, 750, 435}, true},
        {{1366, 768}, "PPTV聚力"_gbk, {308, 166, 750, 435}, false},
        {{1366, 768}, "某平台"_gbk, {308, 166, 750, 435}, false},
    };
    for (const auto& c : cases) {
        const PlayerLayout layout = RestoredLayout(c.screen, c.platform);
        EXPECT_EQ(layout.window, c.window) << c.platform;
        EXPECT_EQ(layout.maskVisible, c.mask) << c.platform;
        // From here on the expected rectangles are the same for every case, since the inner areas
        // depend on neither the screen nor the platform.
        EXPECT_EQ(layout.fullScreenSwitch, (Rect{566, 304, 48, 46}));
        EXPECT_EQ(layout.advert, (Rect{-1, 6, 609, 354}));
        EXPECT_EQ(layout.panel, (Rect{2, 35, 746, 397}));
        EXPECT_EQ(layout.playPage, (Rect{4, 10, 601, 340}));
        EXPECT_EQ(layout.playFrame, (Rect{4, -1, 609, 354}));
        EXPECT_EQ(layout.countdown, (Rect{586, 2, 22, 23}));
        EXPECT_TRUE(layout.controlsVisible);
    }
}

// Opening takes no screen size, so the window starts at a fixed place and is centred only when it
// is restored later.
TEST(PlayerLayout, OpeningPlacesTheFormAtFiftyFifty) {
    EXPECT_EQ(OpeningLayout("腾讯"_gbk).window, (Rect{50, 50, 750, 435}));
    EXPECT_FALSE(OpeningLayout("腾讯"_gbk).maskVisible);
    EXPECT_TRUE(OpeningLayout("云播"_gbk).maskVisible);
    EXPECT_TRUE(
        OpeningLayout("某平台"_gbk).maskVisible);  // no platform matched: the form's mask stays
}

// A left edge of exactly 0 counts as full screen, and any other value does not, be it -3 or 1. The
// switch then goes to the opposite layout.
TEST(PlayerLayout, TheLeftEdgeAloneDecidesTheSwitch) {
    const Size screen{1366, 768};
    struct Case {
        int left;
        bool goesFullScreen;
    };
    for (const auto& c : std::vector<Case>{{50, true}, {-3, true}, {1, true}, {0, false}}) {
        const PlayerLayout layout = SwitchLayout(c.left, screen, "云播"_gbk);
        // IsFullScreen tells the state before the switch and goesFullScreen the one after it,
        // hence the negation.
        EXPECT_EQ(IsFullScreen(c.left), !c.goesFullScreen);
        // Comparing the windows is enough to tell the two layouts apart, because the restored one
        // is 750x435 and the screen is 1366x768.
        EXPECT_EQ(layout.window == FullScreenLayout(screen).window, c.goesFullScreen) << c.left;
    }
    // a window dragged to the left edge restores and centres
    EXPECT_EQ(SwitchLayout(0, screen, "云播"_gbk).window, (Rect{308, 166, 750, 435}));
}

TEST(FullScreenSwitch, StartsHiddenAndToggles) {
    FullScreenSwitch button;
    EXPECT_FALSE(button.Visible());
    button.Toggle();
    EXPECT_TRUE(button.Visible());
    button.Toggle();
    EXPECT_FALSE(button.Visible());
}

}  // namespace
