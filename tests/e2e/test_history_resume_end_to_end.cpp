// The real lizhou program under Xvfb, twice in the same folder: the first run searches
// 青石巷, opens its m3u8 episodes and plays the first one in the program's native player
// for some seconds; the player and then the program are closed (as a window manager
// closes them). The second run opens 记录 (● ● ● → 设置 → 记录), selects the entry and
// 继续播放: the player must go on from the position the first run saved.
// The episode is the sample web's long stream, thirty 1 s segments served at a steady
// pace, so the segments the resumed player asks for tell where it plays: a resume asks
// for the segment of the saved position without the ones before it, a start from 0 asks
// for them one after the other. The database is read with the history's own reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "extract/gbk_literal.h"
#include "history/database.h"
#include "history/record_store.h"
#include "sampleweb/play_pages.h"
#include "sampleweb/sample_web.h"
#include "x_driver.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;
namespace fs = std::filesystem;

constexpr Point kM3u8Button = SourceButton(636, 424);
// The menu window lies under the menu button (the main window's top right); the settings
// window and the records window place themselves.
constexpr Point kMenuButton{50 + 900 + 25, 50 + 17};                      // ● ● ●
constexpr Point kMenuSettings{50 + 950 - 50 + 1 + 69, 50 + 35 + 1 + 15};  // 设置
constexpr Point kSettingsRecords{50 + 117 + 39, 50 + 226 + 14};           // 记录
constexpr Point kHistoryListBlank{120 + 16 + 300,
                                  90 + 70 + 220};  // below the rows of 列表_观看历史
constexpr Point kResumeButton{120 + 16 + 45, 90 + 70 + 298 + 13};  // 按钮_继续播放
constexpr char kPlayerTitle[] = "^青石巷『来自m3u8』";

// Each segment of the long stream comes this long after it is asked for: slower than the
// loopback, faster than it plays, so the player cannot run far ahead of where it plays.
constexpr auto kSegmentPace = 700ms;
// A player that starts at 0 and seeks once the picture moves may have asked for this many
// segments by then (up to 3.5 s at that pace on a busy machine).
constexpr int kSegmentsAhead = 5;
// Played this far (as saved) before the first run closes its player: the segments between
// those and the saved position are the ones a resume skips.
constexpr double kPlayedSeconds = 10;
static_assert(kSegmentsAhead < kPlayedSeconds - 2, "some segments lie between");

// The resumed player saves a position past the first run's within this time (the advert's
// five seconds, a second of play and up to three to the next save, and room for a busy
// machine); from the start it would take the advert and more than kPlayedSeconds + 1.
constexpr auto kAdvertSeconds = 5;
constexpr auto kResumeSaved = 14s;
static_assert(kResumeSaved.count() < kAdvertSeconds + kPlayedSeconds + 1);

const std::string kStream = "hls/lz" + std::to_string(sampleweb::kLongStreamItem) + "e01/";

std::optional<history::WatchEntry> SavedEntry(const fs::path& folder) {
    const auto opened = history::OpenForReading(history::DatabaseFile(folder / "lizhou.ini"));
    if (!opened.db) return std::nullopt;
    const auto entries = history::ReadWatches(*opened.db);
    if (entries.empty()) return std::nullopt;
    return entries.front();
}

double SavedPosition(const fs::path& folder) {
    const auto entry = SavedEntry(folder);
    return entry && entry->position ? *entry->position : -1;
}

// The segment numbers of the long stream asked for, in order, from the log's `from`-th entry on.
std::vector<int> SegmentsAsked(const sampleweb::SampleWeb& web, std::size_t from) {
    const auto media = web.MediaServed();
    std::vector<int> numbers;
    for (std::size_t i = from; i < media.size(); ++i) {
        const std::string& path = media[i];
        if (path.rfind(kStream + "long", 0) == 0)
            numbers.push_back(std::stoi(path.substr(kStream.size() + 4)));
    }
    return numbers;
}

std::string Listed(const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers) text += " " + std::to_string(n);
    return text;
}

void Shot(const std::string& name, const char* area = "950x600+50+50") {
    Shell("import -window root -crop " + std::string(area) + " " +
          (fs::path(LIZHOU_ARTEFACTS) / name).string());
}

// Types the word into the search box and starts the search; true once its first hit is
// selected. A word typed as keys of no keyboard may lose a character: it is typed again.
bool SearchAndSelectFirstHit(const std::string& word) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        Click(kSearchBox);
        Key("ctrl+a");
        Key("BackSpace");
        Shell("xdotool type --delay 150 '" + word + "'");
        Key("Return");
        if (WaitFor(
                [] {
                    Click(kResultListBlank);
                    Key("Home");
                    return IsSelectionBlue(Pixel(kFirstRow));
                },
                15s))
            return true;
    }
    return false;
}

bool Ends(const Program& program) {
    return WaitFor([&] { return !program.Running(); }, 10s);
}

TEST(HistoryResumeEndToEnd, PlayCloseTheProgramStartItAgainAndResumeFromTheHistory) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    const fs::path artefacts = LIZHOU_ARTEFACTS;
    const fs::path folder = artefacts / "e2e-history-program";
    fs::remove_all(folder);  // no history of an earlier run
    fs::create_directories(folder);

    sampleweb::SampleWeb web;
    web.WriteSettings(folder / "lizhou.ini");
    web.SetPageDelay("/" + kStream + "long", kSegmentPace);

    double saved = 0;
    {
        Program program(folder, artefacts / "e2e-history-first.log");
        ASSERT_TRUE(WaitFor([] { return WindowShown("^栗舟$"); }, 30s))
            << "the main window did not show";
        std::this_thread::sleep_for(1500ms);  // the start-up reads the configuration and pictures
        ASSERT_TRUE(SearchAndSelectFirstHit("青石巷")) << "no hit to select";
        std::this_thread::sleep_for(1s);  // its detail page loads
        Click(kM3u8Button);
        ASSERT_TRUE(WaitFor([] { return WindowShown(kPlayerTitle); }, 20s)) << "no player on m3u8";
        std::this_thread::sleep_for(1s);
        Click(kEpisodeListBlank);
        Key("Home");
        ASSERT_TRUE(WaitFor([&] { return !SegmentsAsked(web, 0).empty(); }, 30s))
            << "the stream was not asked for";
        // The position is saved every 3 s while it plays.
        ASSERT_TRUE(WaitFor([&] { return SavedPosition(folder) >= kPlayedSeconds; }, 40s))
            << "saved position " << SavedPosition(folder) << ", segments asked"
            << Listed(SegmentsAsked(web, 0));
        Shot("screenshot-history-playing.png", kPlayerArea);

        Click(kCloseButton);
        ASSERT_TRUE(WaitFor([] { return !WindowShown(kPlayerTitle); }, 10s))
            << "the player did not close";
        ASSERT_TRUE(CloseWindow("^栗舟$"));
        ASSERT_TRUE(Ends(program)) << "the program still runs after its window was closed";

        const auto entry = SavedEntry(folder);
        ASSERT_TRUE(entry.has_value()) << "nothing in the history";
        EXPECT_EQ(entry->title, "青石巷"_gbk);
        EXPECT_EQ(entry->platform, "m3u8");
        EXPECT_NE(entry->episodeAddress.find("/media/" + kStream + "index.m3u8"),
                  std::string::npos);
        ASSERT_TRUE(entry->position.has_value());
        saved = *entry->position;
        ASSERT_GE(saved, kPlayedSeconds);
        ASSERT_LT(saved, 20);
    }

    const std::size_t firstRunAsked = web.MediaServed().size();
    const int savedSegment = static_cast<int>(std::floor(saved));
    Program program(folder, artefacts / "e2e-history-second.log");
    ASSERT_TRUE(WaitFor([] { return WindowShown("^栗舟$"); }, 30s))
        << "the main window did not show again";
    std::this_thread::sleep_for(1500ms);
    Click(kMenuButton);
    ASSERT_TRUE(WaitFor([] { return WindowShown("^菜单$"); }, 5s)) << "no menu";
    Click(kMenuSettings);
    ASSERT_TRUE(WaitFor([] { return WindowShown("^设置$"); }, 5s)) << "no settings window";
    Click(kSettingsRecords);
    ASSERT_TRUE(WaitFor([] { return WindowShown("^记录$"); }, 5s)) << "no records window";
    std::this_thread::sleep_for(1s);  // its lists are read
    Click(kHistoryListBlank);
    Key("Home");
    Shot("screenshot-history-records.png", "640x400+120+90");
    Click(kResumeButton);
    const auto resumed = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor([] { return WindowShown(kPlayerTitle); }, 20s))
        << "继续播放 opened no player";

    // The resumed player asks for the segment of the saved position (or the one before,
    // where the position lies close to its start) ...
    ASSERT_TRUE(WaitFor(
        [&] {
            const auto asked = SegmentsAsked(web, firstRunAsked);
            return std::any_of(asked.begin(), asked.end(),
                               [&](int n) { return std::abs(n - savedSegment) <= 1; });
        },
        30s))
        << "saved at " << saved << " s; segments asked"
        << Listed(SegmentsAsked(web, firstRunAsked));
    // ... without having asked for the ones on the way there: it did not play from the start.
    const auto asked = SegmentsAsked(web, firstRunAsked);
    const auto there = std::find_if(asked.begin(), asked.end(),
                                    [&](int n) { return std::abs(n - savedSegment) <= 1; });
    EXPECT_TRUE(std::none_of(asked.begin(), there,
                             [&](int n) { return n >= kSegmentsAhead && n < savedSegment - 1; }))
        << "saved at " << saved << " s; segments asked" << Listed(asked);
    std::cout << "saved at " << saved << " s; segments asked after the resume" << Listed(asked)
              << "\n";

    // It plays on from there: within a few seconds this run saves a position past the first
    // run's, which a play from the start reaches only after more than that many seconds.
    const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(
        kResumeSaved - (std::chrono::steady_clock::now() - resumed));
    ASSERT_TRUE(WaitFor([&] { return SavedPosition(folder) > saved + 1; }, limit))
        << "first run saved " << saved << ", this run " << SavedPosition(folder);
    std::cout << "saved in this run: " << SavedPosition(folder) << " s\n";
    Shot("screenshot-history-resumed.png", kPlayerArea);
    Click(kCloseButton);
    EXPECT_TRUE(WaitFor([] { return !WindowShown(kPlayerTitle); }, 10s));
    ASSERT_TRUE(CloseWindow("^栗舟$"));
    EXPECT_TRUE(Ends(program));
}

}  // namespace
