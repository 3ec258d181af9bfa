// The real lizhou program under Xvfb with the sample web's collection-API sources in its
// lizhou.ini: search "X", select the API source's hit (the last row, after the sixteen
// sites' rows), open its first play line (栗子m3u8, in the place of the first source
// button) and choose its first episode; the player must start the sample web's stream in its native
// player, as its log line "player: 开始播放：ADDRESS" tells.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>

#include "sampleweb/sample_web.h"
#include "support/loopback_server.h"
#include "x_driver.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;
namespace fs = std::filesystem;

// An API row's lines take the source buttons' places: the first line is where 腾讯 is.
constexpr Point kFirstLineButton = SourceButton(636, 309);

bool Served(const sampleweb::SampleWeb& web, const std::string& path) {
    const auto media = web.MediaServed();
    return std::find(media.begin(), media.end(), path) != media.end();
}

TEST(ApiPlayingEndToEnd, SearchSelectTheApiRowOpenItsFirstNamedLineAndPlayTheFirstEpisode) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    const fs::path artefacts = LIZHOU_ARTEFACTS;
    const fs::path folder = FolderOfItsOwn("e2e-api-program");

    sampleweb::SampleWeb web;
    web.WriteSettings(folder / "lizhou.ini", "normal", sampleweb::SampleWeb::ApiSites::Listed);
    Program program(folder, artefacts / "e2e-api-lizhou.log");

    ASSERT_TRUE(MainWindowReady()) << "the main window did not show";
    SearchFor("X");
    // Sixteen sites 300 ms apart, then the two API sources at once: the API row comes last.
    std::this_thread::sleep_for(12s);
    Click(kResultListBlank);
    Key("End");  // the first key only makes the first row current
    Key("End");
    std::this_thread::sleep_for(
        2s);  // its detail answer loads: its lines replace the source buttons
    Shell("import -window root -crop 950x600+50+50 " +
          (artefacts / "screenshot-api-selected.png").string());

    Click(kFirstLineButton);
    ASSERT_TRUE(WaitFor([] { return WindowShown("零号档案X『来自栗子m3u8』"); }, 20s))
        << "no player on the line 栗子m3u8: the API row was not selected or gave no lines";
    std::this_thread::sleep_for(1s);

    Click(kEpisodeListBlank);
    Key("Home");
    const fs::path log = artefacts / "e2e-api-lizhou.log";
    ASSERT_TRUE(WaitFor([&] { return !LogLines(log, "player: 开始播放：").empty(); }, 40s))
        << "the native player did not play the stream";
    EXPECT_NE(LogLines(log, "player: 开始播放：").front().find("hls/lz24e01/index.m3u8"),
              std::string::npos);
    EXPECT_TRUE(Served(web, "hls/lz24e01/index.m3u8")) << "the first episode's own stream";
    EXPECT_TRUE(Served(web, "hls/lz24e01/seg0.ts"));

    std::this_thread::sleep_for(2s);  // the advert has gone before the stream plays
    const fs::path shot = artefacts / "screenshot-api-playing.png";
    EXPECT_TRUE(
        Shell("import -window root -crop " + std::string(kPlayerArea) + " " + shot.string()));

    Click(kCloseButton);
    EXPECT_TRUE(WaitFor([] { return !WindowShown("零号档案X『来自栗子m3u8』"); }, 10s));
    EXPECT_TRUE(program.Running());
}

}  // namespace
