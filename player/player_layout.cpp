/*
 * Computes where the player window's controls stand in the fixed form and in full screen.
 * OpeningLayout and RestoredLayout share FormLayout and differ in the window's place and the mask;
 * SwitchLayout picks the next layout from the window's left edge alone.
 */
#include "player/player_layout.h"

#include "player/platform_rules.h"

namespace player {

namespace {

constexpr Size kSwitchSize{48, 46};
constexpr Size kCountdownSize{22, 23};

PlayerLayout FormLayout(Rect window, bool maskVisible) {
    return {
        .window = window,
        .fullScreenSwitch = {566, 304, kSwitchSize.width, kSwitchSize.height},
        .advert = {-1, 6, 609, 354},
        .panel = {2, 35, 746, 397},
        .playPage = {4, 10, 601, 340},
        .playFrame = {4, -1, 609, 354},
        .countdown = {586, 2, kCountdownSize.width, kCountdownSize.height},
        .controlsVisible = true,
        .maskVisible = maskVisible,
    };
}

}  // namespace

// A name without a rule gives false here, while OpeningLayout keeps the mask for it.
bool MaskCovers(const Text& platform) {
    const PlatformRule* rule = PlatformRuleFor(platform);
    return rule && rule->maskStays;
}

PlayerLayout OpeningLayout(const Text& platform) {
    // Opening only uncovers the buttons for the parse platforms; a name that is none of
    // the twelve leaves the form's mask in place.
    const PlatformRule* rule = PlatformRuleFor(platform);
    return FormLayout({50, 50, kFixedWindowSize.width, kFixedWindowSize.height},
                      !rule || rule->maskStays);
}

// Halves are cut by integer division: a 1920 x 1080 screen puts the window at 585, 322.
PlayerLayout RestoredLayout(Size screen, const Text& platform) {
    const Rect centred{(screen.width - kFixedWindowSize.width) / 2,
                       (screen.height - kFixedWindowSize.height) / 2, kFixedWindowSize.width,
                       kFixedWindowSize.height};
    return FormLayout(centred, MaskCovers(platform));
}

// Positions are relative to the parent, so each nested control starts at 0, 0 to reach the
// screen's corner. The switch sits in the bottom right corner, at 1872, 1034 on a 1920 x 1080
// screen.
PlayerLayout FullScreenLayout(Size screen) {
    const Rect whole{0, 0, screen.width, screen.height};
    return {
        .window = whole,
        .fullScreenSwitch = {screen.width - kSwitchSize.width, screen.height - kSwitchSize.height,
                             kSwitchSize.width, kSwitchSize.height},
        .advert = whole,
        .panel = whole,
        .playPage = whole,
        .playFrame = whole,
        .countdown = {10, 0, kCountdownSize.width, kCountdownSize.height},
        .controlsVisible = false,
        .maskVisible = false,
    };
}

// Relies on FullScreenLayout placing the window at left 0; moving it there would break the way
// back.
bool IsFullScreen(int windowLeft) { return windowLeft == 0; }

PlayerLayout SwitchLayout(int windowLeft, Size screen, const Text& platform) {
    return IsFullScreen(windowLeft) ? RestoredLayout(screen, platform) : FullScreenLayout(screen);
}

}  // namespace player
