// The real lizhou program under Xvfb plays the sample web's test streams natively: a search
// for 测试流 lists the streams source's title, whose play lines take the source buttons'
// places, one kind of stream each. Each line is opened and its episode chosen; the
// program's log lines tell what played ("player: 开始播放：ADDRESS 时长 N 秒") and what
// failed ("player: 播放失败：…"). HEVC plays, the spliced advert is gone (the length is
// the film's 60 s, not 72 s), also from an advert host without CORS, and the stream whose
// segments answer 404 from the 7th on says "播放失败：" within 30 s; at an episode's end the
// next one starts by itself. The pictures of the
// player playing, in full screen and failing are kept. The other kinds (H.264 in TS and
// MP4, fMP4, AES-128, the master playlist and the slow CDN) play in a second run of the
// program beside the first (NativeKindsEndToEnd, a ctest entry of its own).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "sampleweb/sample_web.h"
#include "x_driver.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;
namespace fs = std::filesystem;

constexpr char kTitle[] = "十种测试流";

// The n-th play line's button (0-based): the source buttons' grid, three a row.
Point LineButton(int n) {
    constexpr int kLefts[] = {636, 709, 783};
    constexpr int kTops[] = {309, 348, 385, 424};
    return SourceButton(kLefts[n % 3], kTops[n / 3]);
}

struct Kind {
    int line;
    const char* name;  // the line's name, in the player's title
    const char* path;  // a part of its episode's address
};

class NativePlayingEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
        // Each suite's program has a folder and a log of its own: the suites run at once.
        const std::string suite = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
        folder = FolderOfItsOwn(("e2e-native-program-" + suite).c_str());
        log = fs::path(LIZHOU_ARTEFACTS) / ("e2e-native-lizhou-" + suite + ".log");
        web.WriteSettings(folder / "lizhou.ini", "normal",
                          sampleweb::SampleWeb::ApiSites::WithStreams);
        // The first suite draws the picture through OpenGL, as on a desktop with a graphics
        // card; the second as the program chooses on this virtual display (software OpenGL):
        // with mpv's software renderer.
        std::vector<std::string> environment;
        if (suite == "NativePlayingEndToEnd") environment.push_back("LIZHOU_VIDEO_OUTPUT=opengl");
        program = std::make_unique<Program>(folder, log, environment);
        ASSERT_TRUE(WaitFor([] { return WindowShown("^栗舟$"); }, 30s))
            << "the main window did not show";
        std::this_thread::sleep_for(1500ms);
        Click(kSearchBox);
        Shell("xdotool type --delay 150 测试流");
        Key("Return");
        std::this_thread::sleep_for(12s);  // sixteen sites 300 ms apart, then the API sources
    }

    // Selects the hits from the last one up until the first line button opens the title's
    // player (the API sources answer in any order).
    bool SelectTheStreamsTitle() {
        for (int up = 0; up < 4; ++up) {
            Click(kResultListBlank);
            Key("End");
            Key("End");
            for (int i = 0; i < up; ++i) Key("Up");
            std::this_thread::sleep_for(2s);  // its detail answer: the lines replace the buttons
            Click(LineButton(0));
            if (WaitFor([] { return WindowShown(std::string("^") + kTitle + "『来自"); }, 5s))
                return ClosePlayer();
        }
        return false;
    }

    bool ClosePlayer() {
        Click(kCloseButton);
        return WaitFor([] { return !WindowShown(std::string("^") + kTitle + "『来自"); }, 10s) &&
               WaitFor([] { return WindowShown("^栗舟$"); }, 5s);
    }

    // Opens the kind's line and its episode; the log line that came of it (nothing in 40 s: "").
    std::string Play(const Kind& kind) {
        const std::size_t played = LogLines(log, "player: 开始播放：").size();
        const std::size_t failed = LogLines(log, "player: 播放失败：").size();
        Click(LineButton(kind.line));
        const std::string title = std::string(kTitle) + "『来自" + kind.name + "』";
        if (!WaitFor([&] { return WindowShown(title); }, 20s)) return "no player on " + title;
        std::this_thread::sleep_for(1s);
        Click(kEpisodeListBlank);
        Key("Home");
        clicked = std::chrono::steady_clock::now();
        std::string line;
        WaitFor(
            [&] {
                const auto plays = LogLines(log, "player: 开始播放：");
                const auto failures = LogLines(log, "player: 播放失败：");
                if (plays.size() > played) line = plays.back();
                if (failures.size() > failed) line = failures.back();
                return !line.empty();
            },
            40s);
        return line;
    }

    static double LengthIn(const std::string& line) {
        const auto at = line.find(" 时长 ");
        return at == std::string::npos ? -1
                                       : std::stod(line.substr(at + std::string(" 时长 ").size()));
    }

    sampleweb::SampleWeb web;
    fs::path folder;
    fs::path log;
    std::unique_ptr<Program> program;
    std::chrono::steady_clock::time_point clicked;  // the last episode's click
};

TEST_F(NativePlayingEndToEnd, HevcAndSplicedAdvertsPlayAndTheDeadStreamSaysSo) {
    ASSERT_TRUE(SelectTheStreamsTitle()) << "no hit opened the streams' lines";
    const fs::path artefacts = LIZHOU_ARTEFACTS;

    for (const Kind& kind : {Kind{1, "HEVC TS", "hevc-ts/"}, Kind{3, "HEVC MP4", "hevc-mp4/"}}) {
        SCOPED_TRACE(kind.name);
        const std::string line = Play(kind);
        EXPECT_EQ(line.rfind("player: 开始播放：", 0), 0u) << line;
        EXPECT_NE(line.find(kind.path), std::string::npos) << line;
        EXPECT_NEAR(LengthIn(line), 6, 1) << line;
        if (kind.line == 1) {
            std::this_thread::sleep_for(1500ms);
            Shell("import -window root -crop " + std::string(kPlayerArea) + " " +
                  (artefacts / "screenshot-player-playing.png").string());
            Key("f");
            std::this_thread::sleep_for(1500ms);
            Shell("import -window root " +
                  (artefacts / "screenshot-player-fullscreen.png").string());
            Key("Escape");
            std::this_thread::sleep_for(500ms);
        }
        if (kind.line == 3) {
            // At its end the next episode starts by itself.
            const std::string next = std::string(kind.path) + "film.mp4?ep=2";
            EXPECT_TRUE(WaitFor(
                [&] {
                    const auto plays = LogLines(log, "player: 开始播放：");
                    return plays.back().find(next) != std::string::npos;
                },
                25s))
                << "the second episode did not start by itself";
        }
        ASSERT_TRUE(ClosePlayer());
    }

    // The advert spliced in after 20 s is cut out: the film's 60 s, not 72 s.
    for (const Kind& kind :
         {Kind{7, "插播广告", "spliced/"}, Kind{8, "广告无CORS", "spliced-nocors/"}}) {
        SCOPED_TRACE(kind.name);
        const std::string line = Play(kind);
        EXPECT_EQ(line.rfind("player: 开始播放：", 0), 0u) << line;
        EXPECT_NEAR(LengthIn(line), 60, 1.5) << line;
        ASSERT_TRUE(ClosePlayer());
    }

    // Segments 404 from the 7th on: told within 30 s of the start.
    const Kind broken{9, "第7段起404", "broken/"};
    const std::string first = Play(broken);
    ASSERT_EQ(first.rfind("player: 开始播放：", 0), 0u) << first;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor([&] { return !LogLines(log, "player: 播放失败：").empty(); }, 30s))
        << "the dead segments were not told";
    EXPECT_LT(std::chrono::steady_clock::now() - started, 30s);
    std::this_thread::sleep_for(500ms);
    Shell("import -window root -crop " + std::string(kPlayerArea) + " " +
          (artefacts / "screenshot-player-failed.png").string());
    ASSERT_TRUE(ClosePlayer());
    EXPECT_TRUE(program->Running());
}

class NativeKindsEndToEnd : public NativePlayingEndToEnd {};

TEST_F(NativeKindsEndToEnd, H264FragmentedEncryptedAndMasterPlayAndTheSlowCdnPlaysThrough) {
    ASSERT_TRUE(SelectTheStreamsTitle()) << "no hit opened the streams' lines";
    for (const Kind& kind : {Kind{0, "H.264 TS", "/streams/h264-ts/index.m3u8"},
                             Kind{2, "H.264 MP4", "/streams/h264-mp4/film.mp4"},
                             Kind{4, "fMP4", "/streams/fmp4/index.m3u8"},
                             Kind{5, "AES-128", "/streams/aes/index.m3u8"},
                             Kind{6, "三种清晰度", "/streams/master/master.m3u8"}}) {
        SCOPED_TRACE(kind.name);
        const std::string line = Play(kind);
        EXPECT_EQ(line.rfind("player: 开始播放：", 0), 0u) << line;
        EXPECT_NE(line.find(kind.path), std::string::npos) << line;
        EXPECT_NEAR(LengthIn(line), 6, 1) << line;
        ASSERT_TRUE(ClosePlayer());
    }

    // At 200 KB/s the first picture comes within a few seconds of the click, and the episode
    // plays through to its end without stopping for good: the next one starts by itself.
    const Kind slow{10, "慢速CDN", "/slow/streams/h264-ts/index.m3u8"};
    const std::string line = Play(slow);
    const auto firstFrame = std::chrono::steady_clock::now() - clicked;
    ASSERT_EQ(line.rfind("player: 开始播放：", 0), 0u) << line;
    EXPECT_NE(line.find(slow.path), std::string::npos) << line;
    EXPECT_LT(firstFrame, 8s);
    const std::string next = std::string(slow.path) + "?ep=2";
    EXPECT_TRUE(WaitFor(
        [&] { return LogLines(log, "player: 开始播放：").back().find(next) != std::string::npos; },
        25s))
        << "the slow episode did not reach its end";
    EXPECT_TRUE(LogLines(log, "player: 播放失败：").empty());
    ASSERT_TRUE(ClosePlayer());
    EXPECT_TRUE(program->Running());
}

}  // namespace
