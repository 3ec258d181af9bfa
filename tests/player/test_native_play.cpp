// What the native player decides without a window: its time texts, the failure it tells
// from the engine's end and log, the stall watch's 20 s, the preferences kept in
// lizhou.ini's [player], and where the next line and episode lie.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/ini_text.h"
#include "extract/gbk_literal.h"
#include "player/play_failure.h"
#include "player/play_preferences.h"
#include "player/play_time.h"
#include "player/player_model.h"
#include "player/stall_watch.h"
#include "support/scratch_folder.h"

using namespace player;

namespace {

// Exercises the parts of the native player that need no window, each fed with plain numbers, log
// lines or files. Playback times become text, engine log lines become a failure with its message,
// and clock readings in milliseconds drive the stall watch, so no test has to wait. Preferences
// are saved to and loaded from an ini file in a scratch folder. The last test moves between the
// rows of a line and on to the title's next line.
TEST(PlayTime, MinutesAndSecondsThenHours) {
    struct Case {
        double position, length;
        const char* shown;
    };
    // Seconds are cut, not rounded: 59.99 shows as 00:59. Negative and absurdly large values show
    // as zero. The length picks the form for both halves, so position 61 reads 0:01:01 once the
    // length reaches 3600 but would read 01:01 in a shorter video.
    const Case cases[] = {
        {0, 0, "00:00 / 00:00"},         {5.9, 61, "00:05 / 01:01"},
        {-3, 1e300, "00:00 / 00:00"},    {59.99, 3599, "00:59 / 59:59"},
        {61, 3600, "0:01:01 / 1:00:00"}, {3725, 7322, "1:02:05 / 2:02:02"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayTimes(c.position, c.length), c.shown) << c.position << " " << c.length;
    EXPECT_EQ(PlayTime(3725), "1:02:05");
    EXPECT_EQ(PlayTime(125), "02:05");
}

// The log lines are read one at a time, and the reason is asked for afterwards. A specific clue
// wins over a general one: the 404 case also logs a failed open, yet the status is what gets told.
TEST(PlayFailure, TheEnginesLogGivesTheReason) {
    struct Case {
        const char* what;
        std::vector<const char*> log;
        bool unknownFormat;
        Text told;
    };
    // A reply logged as 5XX has no exact status and is told as 500. With no log at all the message
    // is the same as for an address that does not answer.
    const std::vector<Case> cases = {
        {"404",
         {"HTTP error 404 Not Found", "Failed to open http://x/a.m3u8."},
         false,
         "播放失败：服务器返回 HTTP 404"_gbk},
        {"5XX",
         {"Server returned 5XX Server Error reply"},
         false,
         "播放失败：服务器返回 HTTP 500"_gbk},
        {"refused",
         {"Connection to tcp://127.0.0.1:9 failed: Connection refused"},
         false,
         "播放失败：视频地址没有应答"_gbk},
        {"reset", {"Connection reset by peer"}, false, "播放失败：连接中断"_gbk},
        {"not a stream", {"Failed to recognize file format."}, true, "播放失败：视频无法解码"_gbk},
        {"nothing said", {}, false, "播放失败：视频地址没有应答"_gbk},
    };
    for (const Case& c : cases) {
        FailureClues clues;
        for (const char* line : c.log) clues.Read("ffmpeg", line);
        EXPECT_EQ(FailureText(clues.LoadFailed(c.unknownFormat)), c.told) << c.what;
    }
    EXPECT_EQ(FailureText({FailureKind::NoPicture, 0, {}}), "播放失败：20 秒内没有画面"_gbk);
    EXPECT_EQ(FailureText({FailureKind::PageUnreachable, 502, {}}),
              "播放失败：页面无法打开（HTTP 502）"_gbk);
    EXPECT_EQ(FailureText({FailureKind::Told, 0, "HTTP 404"}), "播放失败：HTTP 404"_gbk);
    // The page failure has no HTTP status here, so the reason text fills the brackets instead. A
    // code without a text of its own, such as -3000, is shown as its number.
    EXPECT_EQ(FailureText({FailureKind::PageUnreachable, 0, PageErrorReason(-105)}),
              "播放失败：页面无法打开（找不到服务器）"_gbk);
    EXPECT_EQ(PageErrorReason(-202), "证书无效"_gbk);
    EXPECT_EQ(PageErrorReason(-3000), "网络错误 -3000"_gbk);
}

// Two things must come together: a logged error and an end clearly short of the length. Stopping
// at 58.5 of 60 passes despite the errors, stopping at 14 does not, and stopping at 12 with an
// empty log counts as a real end.
TEST(PlayFailure, AnEndWellBeforeTheLengthAfterDeadSegmentsIsAFailure) {
    FailureClues clean;
    EXPECT_EQ(clean.EndedEarly(12, 60), std::nullopt) << "nothing went wrong: a real end";
    FailureClues dead;
    dead.Read("ffmpeg/demuxer", "HTTP error 404 Not Found");
    dead.Read("ffmpeg/demuxer", "Failed to open segment 7 of playlist 0");
    EXPECT_EQ(dead.EndedEarly(58.5, 60), std::nullopt) << "the last segment's rounding";
    ASSERT_TRUE(dead.EndedEarly(14, 60).has_value());
    EXPECT_EQ(FailureText(*dead.EndedEarly(14, 60)), "播放失败：服务器返回 HTTP 404"_gbk);
    // Clearing drops the clues, so the same early end is no failure any more. Without it, errors
    // from one video would be held against the next.
    dead.Clear();
    EXPECT_EQ(dead.EndedEarly(14, 60), std::nullopt);
}

// Times are milliseconds handed in by the caller. The limit is reached at exactly 20 seconds:
// started at 1000, the watch is silent at 20999 and reports at 21000.
TEST(StallWatch, NoPictureAndBufferingWithoutProgressFailAfterTwentySeconds) {
    StallWatch watch;
    watch.Started(1000);
    EXPECT_EQ(watch.Check(20999), std::nullopt);
    EXPECT_EQ(watch.Check(21000), (PlayFailure{FailureKind::NoPicture, 0, {}}));
    EXPECT_EQ(watch.Check(40000), std::nullopt) << "told once";

    // Starting again also makes the watch ready to report once more, after it had gone quiet
    // above.
    watch.Started(0);
    watch.Picture(2000);
    watch.Buffering(10, 3000);
    EXPECT_TRUE(watch.IsBuffering());
    watch.Buffering(30, 15000);  // the buffer fills: progress
    EXPECT_EQ(watch.Check(34000), std::nullopt);
    watch.Buffering(30, 30000);  // no longer
    // The buffer last grew at 15000, so the limit is 15000 + 20000 = 35000. The reading at 30000
    // repeats 30 percent and must not push it back.
    EXPECT_EQ(watch.Check(35000), (PlayFailure{FailureKind::Stalled, 0, {}}));

    watch.Started(0);
    watch.Picture(1000);
    watch.Progress(60000);
    EXPECT_EQ(watch.Check(90000), std::nullopt) << "playing without buffering is no stall";
}

TEST(PlayPreferences, KeptInThePlayerSectionBesideEveryOtherLine) {
    const testsupport::ScratchFolder folder("play-prefs");
    const auto file = folder / "lizhou.ini";
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before it is loaded.
    std::ofstream(file)
        << "; mine\r\n[player]\r\nOtherParseEndpoint=http://jx.example\r\nSpeed=9\r\nVolume=x\r\n";
    // Speed 9 is brought down to the upper limit of 3.0. Volume x is no number and leaves the
    // default of 100, and the third value is not in the file and stays true.
    EXPECT_EQ(LoadPlayPreferences(file), (PlayPreferences{100, 3.0, true}))
        << "clamped, unreadable left alone";
    ASSERT_TRUE(SavePlayPreferences(file, {35, 1.25, false}));
    EXPECT_EQ(LoadPlayPreferences(file), (PlayPreferences{35, 1.25, false}));
    // The raw bytes are checked because the file is shared: the comment line and the key that
    // belongs to other code must survive a save, CR LF included.
    const std::string written = base::ReadFileBytes(file);
    EXPECT_NE(written.find("; mine\r\n"), std::string::npos);
    EXPECT_NE(written.find("OtherParseEndpoint=http://jx.example\r\n"), std::string::npos);
    EXPECT_EQ(LoadPlayPreferences(folder / "missing.ini"), PlayPreferences{});
}

// Speeds move along fixed steps a quarter apart around 1.0 and stay put at either end. A speed
// between two steps goes to the nearest step in the asked direction: slower from 1.1 is 1.0, not
// 0.85.
TEST(PlayPreferences, SpeedStepsStopAtHalfAndThree) {
    EXPECT_EQ(FasterSpeed(1.0), 1.25);
    EXPECT_EQ(FasterSpeed(3.0), 3.0);
    EXPECT_EQ(SlowerSpeed(1.0), 0.75);
    EXPECT_EQ(SlowerSpeed(0.5), 0.5);
    EXPECT_EQ(SlowerSpeed(1.1), 1.0);
}

TEST(PlayerModelLines, NextLineOfTheTitleAndTheRowsAround) {
    const std::vector<search::PlayLine> lines = {
        {"A", {{"1", "http://a/1.m3u8"}, {"2", "http://a/2.m3u8"}}},
        {"B", {{"1", "http://b/1.m3u8"}}}};
    HandOver handOver;
    handOver.currentPlatform = "A";
    // The hand-over takes the line itself, its platform domains (none here), the title's lines and
    // this line's place among them. NextLine needs the last two to find B after A.
    handOver.line = LineHandOver(lines[0], {}, lines, 0);
    PlayerModel session(handOver, "", "");
    // Rows are counted from the selected one, so without a selection there is no row after it,
    // although the line has two.
    EXPECT_EQ(session.RowAfter(1), std::nullopt) << "nothing selected";
    session.SelectRow(0);
    EXPECT_EQ(session.RowAfter(1), 1);
    EXPECT_EQ(session.RowAfter(-1), std::nullopt);
    const auto next = session.NextLine();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->currentPlatform, "B");
    EXPECT_EQ(next->line->line.items, lines[1].items);
    // The hand-over for B has to carry the list and its own new place along. Otherwise a session
    // built from it could not tell that no line follows.
    EXPECT_EQ(PlayerModel(*next, "", "").NextLine(), std::nullopt) << "the last line";
}

}  // namespace
