// The real lizhou program on an X display (xvfb-run), against the sample web in this
// process, driven by real pointer and key events (xdotool): search "X", select the first
// hit, open its Tencent episodes, choose the first one, and see the parse page play the
// clip (the page reports to /played). Saves a screenshot of the playing player. And a close
// request from the display during the start-up ends the program at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "sampleweb/sample_web.h"
#include "support/loopback_server.h"
#include "x_driver.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;
namespace fs = std::filesystem;

constexpr Point kTencentButton = SourceButton(636, 309);

TEST(PlayingEndToEnd, SearchSelectOpenTencentAndPlayTheFirstEpisode) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    const fs::path artefacts = LIZHOU_ARTEFACTS;
    const fs::path folder = FolderOfItsOwn("e2e-program");

    sampleweb::SampleWeb web;
    web.WriteSettings(folder / "lizhou.ini");
    Program program(folder, artefacts / "e2e-lizhou.log");

    ASSERT_TRUE(WaitFor([] { return WindowShown("^栗舟$"); }, 30s))
        << "the main window did not show";
    std::this_thread::sleep_for(1500ms);  // the start-up reads the configuration and pictures

    Click(kSearchBox);
    Shell("xdotool type X");
    Key("Return");
    // The first hit is selected once the search has listed it: its row turns blue.
    ASSERT_TRUE(WaitFor(
        [] {
            Click(kResultListBlank);
            Key("Home");
            return IsSelectionBlue(Pixel(kFirstRow));
        },
        30s))
        << "no hit to select";
    std::this_thread::sleep_for(1s);  // its detail page loads

    Click(kTencentButton);
    ASSERT_TRUE(WaitFor([] { return WindowShown("零号档案X『来自腾讯』"); }, 20s))
        << "no player window";
    std::this_thread::sleep_for(1s);

    Click(kEpisodeListBlank);
    Key("Home");
    ASSERT_TRUE(WaitFor([&web] { return !web.PlayedReports().empty(); }, 40s))
        << "the parse page did not play the clip";
    EXPECT_EQ(web.PlayedReports().front(), "jx=1");

    // The advert covers the page for up to five seconds.
    std::this_thread::sleep_for(6s);
    const fs::path shot = artefacts / "screenshot-playing.png";
    EXPECT_TRUE(
        Shell("import -window root -crop " + std::string(kPlayerArea) + " " + shot.string()));
    EXPECT_TRUE(fs::exists(shot));

    Click(kCloseButton);
    EXPECT_TRUE(WaitFor([] { return !WindowShown("零号档案X『来自腾讯』"); }, 10s));
    EXPECT_TRUE(WindowShown("^栗舟$"));
    EXPECT_TRUE(program.Running());
}

// The start-up waits for a configuration server that never answers; closing the window then
// ends the program at once, without waiting for that fetch (up to 30 s) and the ones after it.
TEST(ClosingEndToEnd, ClosingDuringTheStartupEndsTheProgramAtOnce) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    const fs::path folder = FolderOfItsOwn("e2e-closing");
    testsupport::LoopbackServer silent;
    silent.SetMode(testsupport::LoopbackServer::Mode::Silent);
    std::ofstream(folder / "lizhou.ini") << "[config]\nAddress=" << silent.Url("/lizhou.txt")
                                         << "\nProbe=" << silent.Url("/probe") << "\n";
    Program program(folder, fs::path(LIZHOU_ARTEFACTS) / "e2e-closing.log");

    ASSERT_TRUE(WaitFor([] { return WindowShown("^栗舟$"); }, 30s))
        << "the main window did not show";
    ASSERT_TRUE(silent.WaitForRequests(1, 10s)) << "the start-up did not ask for its configuration";
    std::this_thread::sleep_for(500ms);
    const auto closed = std::chrono::steady_clock::now();
    ASSERT_TRUE(CloseWindow("^栗舟$"));
    EXPECT_TRUE(WaitFor([&program] { return !program.Running(); }, 5s))
        << "still running after the close";
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - closed);
    EXPECT_LT(took.count(), 3000) << "ms from the close request to the program's end";
}

}  // namespace
