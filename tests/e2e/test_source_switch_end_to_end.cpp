// The real lizhou program under Xvfb, 换源 in the player: the sixteen sites are off and three
// collection-API sources of the sample web carry the same title (栗子采集, 栗子备用, and
// 栗子繁體 in traditional characters and full-width letters). A search for "X" gives one
// row for 零号档案X; its first line's first episode plays; 换源 lists the title's other
// sources, the first is chosen and then its first line: the same episode of that source
// plays. The mirrors' media addresses end in "?from=KEY", so the program's log line
// "player: 开始播放：ADDRESS …" tells whose episode plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "sampleweb/api_mirrors.h"
#include "sampleweb/sample_web.h"
#include "x_driver.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;
namespace fs = std::filesystem;

constexpr Point kFirstLineButton = SourceButton(636, 309);
// The player's 换源 button (590, 7 in the window) and, over its episode list (615, 4 on the
// panel at 2, 35), the lists of the 换源 panel: its first source and its first line.
constexpr Point kSwitchButton{50 + 590 + 27, 50 + 7 + 11};
constexpr Point kFirstOtherSource{52 + 615 + 60, 85 + 4 + 40};
constexpr Point kFirstOtherLine{52 + 615 + 60, 85 + 4 + 213};
constexpr char kPlayerTitle[] = "『来自";

const std::string kStarted = "player: 开始播放：";
const std::string kEpisode = "hls/lz24e01/index.m3u8";

// The settings the sample web writes, with the sixteen sites off and its two mirrors
// added to [apisites] (the last section) after 栗子采集.
void WriteSettings(const sampleweb::SampleWeb& web, const fs::path& ini) {
    web.WriteSettings(ini, "normal", sampleweb::SampleWeb::ApiSites::Listed);
    std::ifstream in(ini);
    std::ostringstream out;
    bool sites = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '[') sites = line == "[sites]";
        const auto equals = line.find('=');
        out << (sites && equals != std::string::npos ? line.substr(0, equals + 1) : line) << "\n";
    }
    for (const sampleweb::ApiMirror& mirror : sampleweb::ApiMirrors())
        out << mirror.name << "=" << web.Root() << "/api/" << mirror.key
            << "/api.php/provide/vod/\n";
    std::ofstream(ini) << out.str();
}

// The title of the player's window: "零号档案X『来自栗子m3u8』".
std::string PlayerTitle() {
    std::string title = Capture("xdotool search --onlyvisible --name '" +
                                std::string(kPlayerTitle) + "' getwindowname 2>/dev/null");
    while (!title.empty() && title.back() == '\n') title.pop_back();
    return title;
}

// Which source a line of the player's title belongs to, by the line's name, and the mark
// its media addresses carry ("" for 栗子采集's own).
struct Source {
    std::string line, mark;
};
const std::map<std::string, std::string> kMarks = {{"『来自栗子m3u8』", ""},
                                                   {"『来自备用m3u8』", "?from=beiyong"},
                                                   {"『来自繁體m3u8』", "?from=fanti"}};

Source SourceOf(const std::string& title) {
    for (const auto& [line, mark] : kMarks)
        if (title.find(line) != std::string::npos) return {line, mark};
    return {};
}

void Shot(const std::string& name, const char* area) {
    Shell("import -window root -crop " + std::string(area) + " " +
          (fs::path(LIZHOU_ARTEFACTS) / name).string());
}

// Waits for a log line of a play begun after the first `seen` ones; "" when none came.
std::string NextStart(const fs::path& log, std::size_t seen, std::chrono::milliseconds limit) {
    std::string line;
    WaitFor(
        [&] {
            const auto lines = LogLines(log, kStarted);
            if (lines.size() > seen) line = lines[seen];
            return !line.empty();
        },
        limit);
    return line;
}

// Clicks at p, again every 3 s, until done holds; false when it did not within limit.
bool ClickUntil(Point p, const std::function<bool()>& done, std::chrono::seconds limit) {
    return WaitFor(
        [&] {
            Click(p);
            return WaitFor(done, 3s);
        },
        limit);
}

TEST(SourceSwitchEndToEnd, PlayAnEpisodeThenSwitchSourceInThePlayerAndTheSameEpisodePlaysThere) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    const fs::path artefacts = LIZHOU_ARTEFACTS;
    const fs::path folder = artefacts / "e2e-switch-program";
    fs::remove_all(folder);  // no source health of an earlier run
    fs::create_directories(folder);
    const fs::path log = artefacts / "e2e-switch-lizhou.log";

    sampleweb::SampleWeb web;
    WriteSettings(web, folder / "lizhou.ini");
    Program program(folder, log);
    ASSERT_TRUE(MainWindowReady()) << "the main window did not show";
    SearchFor("X");
    std::this_thread::sleep_for(1500ms);  // only the API sources answer: 栗子备用 after 250 ms
    ASSERT_TRUE(WaitFor(
        [] {
            Click(kResultListBlank);
            Key("Home");
            return IsSelectionBlue(Pixel(kFirstRow));
        },
        15s))
        << "no row to select";
    std::this_thread::sleep_for(1500ms);  // the chosen source's details: its lines
    Shot("screenshot-switch-grouped.png", "950x600+50+50");

    // A click before the lines are shown does nothing: it is given again.
    ASSERT_TRUE(ClickUntil(
        kFirstLineButton, [] { return !PlayerTitle().empty(); }, 20s))
        << "no player on the first line";
    const std::string firstTitle = PlayerTitle();
    const Source first = SourceOf(firstTitle);
    ASSERT_FALSE(first.line.empty()) << firstTitle;
    std::this_thread::sleep_for(1s);
    Click(kEpisodeListBlank);
    Key("Home");
    const std::string firstStart = NextStart(log, 0, 30s);
    ASSERT_FALSE(firstStart.empty()) << "the first episode did not play on " << firstTitle;
    EXPECT_NE(firstStart.find(kEpisode + first.mark + " "), std::string::npos) << firstStart;

    Click(kSwitchButton);
    std::this_thread::sleep_for(500ms);
    Click(kFirstOtherSource);
    std::this_thread::sleep_for(1500ms);  // its lines are read from it alone
    Shot("screenshot-switch-panel.png", kPlayerArea);
    ASSERT_TRUE(ClickUntil(
        kFirstOtherLine, [&] { return !PlayerTitle().empty() && PlayerTitle() != firstTitle; },
        15s))
        << "换源 opened no player on another source";
    const std::string secondTitle = PlayerTitle();
    const Source second = SourceOf(secondTitle);
    ASSERT_FALSE(second.line.empty()) << secondTitle;
    EXPECT_NE(second.line, first.line);
    // The same episode, from the other source's own line, plays by itself.
    const std::string secondStart = NextStart(log, 1, 30s);
    ASSERT_FALSE(secondStart.empty()) << "nothing played after the switch to " << secondTitle;
    EXPECT_NE(secondStart.find(kEpisode + second.mark + " "), std::string::npos) << secondStart;
    std::cout << firstTitle << " → " << secondTitle << "\n"
              << firstStart << "\n"
              << secondStart << "\n";
    std::this_thread::sleep_for(1s);
    Shot("screenshot-switch-playing.png", kPlayerArea);

    Click(kCloseButton);
    EXPECT_TRUE(WaitFor([] { return PlayerTitle().empty(); }, 10s));
    EXPECT_TRUE(program.Running());
}

}  // namespace
