// A newcomer's first day with the installed program: the program as the package installs
// it (LIZHOU_FIRST_DAY_ROOT: a root the package was unpacked into; else the build's
// programs placed in a root of their own), a fresh HOME without any settings file, the
// built-in probe answered on loopback (the test runs in a network namespace of its own,
// tests/e2e/private_network.sh), and only the windows used, with X events:
// first start (no message, lizhou.db made), the hint, the source window, an import
// confirmed there, a search, a hit selected (its details read in the same run), an episode
// that cannot load ("播放失败：" within 25 s), and the history holding that episode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "sampleweb/sample_web.h"
#include "support/loopback_server.h"
#include "x_driver.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;
using testsupport::LoopbackServer;
using testsupport::Reply;
namespace fs = std::filesystem;

// The main window lies at 50, 50; the source window is centred on it (980 x 520).
constexpr Point kMainTopLeft{50, 50};
constexpr Point kSourceTopLeft{50 + 475 - 490, 50 + 296 - 260};
constexpr Point InSourceWindow(int x, int y) {
    return {kSourceTopLeft.x + x, kSourceTopLeft.y + y};
}
// 资源站提示 over the empty result list: the list at 80, 60 of the search page (4, 75).
constexpr Point kSourceHint{kMainTopLeft.x + 4 + 80 + 274, kMainTopLeft.y + 75 + 60 + 170};
constexpr Point kImportBox = InSourceWindow(200, 432);
constexpr Point kConfirmImport = InSourceWindow(842, 394);
// An API row's first line sits where 腾讯 is.
constexpr Point kFirstLineButton = SourceButton(636, 309);

const std::string kApi = "/api.php/provide/vod/";

Reply Json(const std::string& body) {
    return Reply::Http("200 OK", {"Content-Type: application/json"}, body);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The visible windows' titles.
std::vector<std::string> VisibleTitles() {
    std::vector<std::string> titles;
    std::istringstream ids(Capture("xdotool search --onlyvisible --name '.*' 2>/dev/null"));
    for (std::string id; std::getline(ids, id);) {
        std::string title = Capture("xdotool getwindowname " + id + " 2>/dev/null");
        while (!title.empty() && (title.back() == '\n' || title.back() == '\r')) title.pop_back();
        if (!title.empty()) titles.push_back(title);
    }
    return titles;
}

// The installed layout: the package's root, or the build's programs placed as it places them.
fs::path ProgramRoot(const fs::path& artefacts) {
    if (const char* root = std::getenv("LIZHOU_FIRST_DAY_ROOT")) return root;
    const fs::path root = artefacts / "first-day-root";
    fs::create_directories(root / "usr/bin");
    fs::copy_file(LIZHOU_PROGRAM, root / "usr/bin/lizhou", fs::copy_options::overwrite_existing);
    fs::copy_file(LIZHOU_CLI, root / "usr/bin/lizhou-cli", fs::copy_options::overwrite_existing);
    return root;
}

TEST(FirstDayEndToEnd, FromAFreshHomeToAFailedEpisodeInTheHistory) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    const fs::path artefacts = LIZHOU_ARTEFACTS;
    const fs::path root = ProgramRoot(artefacts);
    const fs::path home = artefacts / "first-day-home";
    fs::remove_all(home);
    fs::create_directories(home);
    const fs::path config = home / ".config/lizhou";

    // The built-in probe (http://www.baidu.com/) resolves to 127.0.0.1 in this namespace.
    sampleweb::SampleWeb probe(80);
    LoopbackServer api;
    api.Route(
        kApi + "?ac=videolist&wd=X",
        Json(
            R"({"code":1,"pagecount":1,"list":[{"vod_id":42,"vod_name":"初日X","type_name":"剧"}]})"));
    const int dead = testsupport::ClosedPort();
    const std::string episode = "http://127.0.0.1:" + std::to_string(dead) + "/lost/index.m3u8";
    api.Route(
        kApi + "?ac=videolist&ids=42",
        Json(
            R"({"code":1,"list":[{"vod_id":42,"vod_name":"初日X","vod_pic":"","vod_play_from":"初日m3u8",)"
            R"("vod_play_url":"第1集$)" +
            episode + R"("}]})"));
    const fs::path list = home / "shared-sources.ini";
    std::ofstream(list, std::ios::binary) << "[apisites]\n初日采集=" << api.Url(kApi) << "\n";

    const fs::path log = artefacts / "first-day-lizhou.log";
    const std::vector<std::string> environment = {"HOME=" + home.string(),
                                                  "XDG_CONFIG_HOME=", "LANG=C.UTF-8"};
    Program program(Program::Installed{root / "usr/bin/lizhou"}, log, environment);

    // First start: the main window and nothing else; lizhou.db made in the new folder.
    ASSERT_TRUE(WaitFor([] { return WindowShown("^栗舟$"); }, 30s))
        << "the main window did not show";
    std::this_thread::sleep_for(
        3s);  // the start-up: configuration (unreachable: normal mode), probe
    ASSERT_TRUE(program.Running()) << ReadAll(log);
    EXPECT_EQ(VisibleTitles(), std::vector<std::string>{"栗舟"}) << "a message at the first start";
    EXPECT_TRUE(WaitFor([&] { return fs::exists(config / "lizhou.db"); }, 5s))
        << "no lizhou.db in " << config;
    Shell("import -window root -crop 950x593+50+50 " +
          (artefacts / "first-day-start.png").string());

    // The hint opens the source window; an import typed into its box, Enter, 确认导入.
    Click(kSourceHint);
    ASSERT_TRUE(WaitFor([] { return WindowShown("^资源站$"); }, 10s))
        << "the hint opened no source window";
    std::this_thread::sleep_for(500ms);
    Click(kImportBox);
    Shell("xdotool type --delay 5 '" + list.string() + "'");
    Key("Return");
    std::this_thread::sleep_for(1s);
    Shell("import -window root -crop 980x520+" + std::to_string(kSourceTopLeft.x) + "+" +
          std::to_string(kSourceTopLeft.y) + " " + (artefacts / "first-day-import.png").string());
    Click(kConfirmImport);
    ASSERT_TRUE(WaitFor(
        [&] { return ReadAll(config / "lizhou.ini").find("初日采集=") != std::string::npos; }, 5s))
        << "the import was not saved to " << config / "lizhou.ini";
    EXPECT_TRUE(CloseWindow("^资源站$"));
    std::this_thread::sleep_for(500ms);

    // A search, and its hit selected: the details are read in this run.
    Click(kSearchBox);
    Shell("xdotool type X");
    Key("Return");
    ASSERT_TRUE(api.WaitForRequests(1, 10000ms)) << "the imported source was not searched";
    std::this_thread::sleep_for(1s);
    Click(kFirstRow);
    ASSERT_TRUE(api.WaitForRequests(2, 10000ms)) << "selecting the hit read no details";
    EXPECT_EQ(api.Requests().back().target, kApi + "?ac=videolist&ids=42");
    std::this_thread::sleep_for(1500ms);
    Shell("import -window root -crop 950x593+50+50 " +
          (artefacts / "first-day-selected.png").string());

    // Its line, its first episode: the stream's address does not answer.
    Click(kFirstLineButton);
    ASSERT_TRUE(WaitFor([] { return WindowShown("初日X"); }, 20s))
        << "no player for the hit's line";
    std::this_thread::sleep_for(1s);
    Click(kEpisodeListBlank);
    Key("Home");
    const auto chosen = std::chrono::steady_clock::now();
    EXPECT_TRUE(
        WaitFor([&] { return ReadAll(log).find("player: 播放失败：") != std::string::npos; }, 25s))
        << "the player did not say that the episode failed";
    std::printf("播放失败 after %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - chosen).count());
    Shell("import -window root -crop " + std::string(kPlayerArea) + " " +
          (artefacts / "first-day-failed.png").string());

    // The player closed, then the program: the history holds the episode.
    Click(kCloseButton);
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(CloseWindow("^栗舟$"));
    EXPECT_TRUE(WaitFor([&] { return !program.Running(); }, 10s));
    const std::string history = Capture("HOME='" + home.string() + "' XDG_CONFIG_HOME= '" +
                                        (root / "usr/bin/lizhou-cli").string() + "' history 2>&1");
    EXPECT_NE(history.find(episode), std::string::npos) << history;
    EXPECT_NE(history.find("初日X"), std::string::npos) << history;
}

}  // namespace
