// The update check's verdicts and what each one does; the menu's commands and captions,
// and where the menu and the close confirmation go; the click sound's format.
#include <gtest/gtest.h>

#include <cstring>

#include "extract/gbk_literal.h"
#include "side_windows/click_sound.h"
#include "side_windows/menu_rules.h"
#include "side_windows/update_check.h"
#include "support/recording_services.h"

namespace {

using side_windows::UpdateVerdict;

// Checks the fixed rules behind the update check, the menu and the click sound. DecideUpdate turns
// the connection state and two configuration texts into a verdict, and ApplyUpdateVerdict turns
// that verdict into status texts, service calls and an answer whether the program goes on. A
// recording view and recording services take the place of the real ones, so the tests can compare
// what was shown and called, and in which order. The menu and sound tests compare tables,
// positions and header bytes directly.
TEST(UpdateCheck, VerdictFollowsConnectionRunModeAndVersion) {
    struct Case {
        bool connected;
        const char* ms;
        const char* bbh;
        UpdateVerdict verdict;
    };
    // A missing connection wins over any mode. The version matters only in mode "1", where "v1.6"
    // is up to date and any other text tried, even an empty one, means Update. The mode is
    // compared untrimmed: " 1" with "v1.7" would be an Update if the space were dropped.
    const Case cases[] = {
        {false, "1", "v1.6", UpdateVerdict::NoConnection},
        {true, "0", "v1.6", UpdateVerdict::End},
        {true, "1", "v1.6", UpdateVerdict::UpToDate},
        {true, "1", "v1.6.1", UpdateVerdict::Update},
        {true, "1", "", UpdateVerdict::Update},
        {true, "2", "v1.6", UpdateVerdict::Notice},
        {true, "", "v1.7", UpdateVerdict::Unchanged},
        {true, " 1", "v1.7", UpdateVerdict::Unchanged},
    };
    for (const Case& c : cases)
        EXPECT_EQ(side_windows::DecideUpdate(c.connected, c.ms, c.bbh), c.verdict)
            << c.ms << " " << c.bbh;
}

// Keeps every status text instead of the last one, so a test also notices a text that was set
// twice or should not have been set at all.
struct RecordingView : side_windows::UpdateView {
    void SetStatus(const Text& text) override { status.push_back(text); }
    void ShowCloseButton() override { closeShown = true; }
    std::vector<Text> status;
    bool closeShown = false;
};

TEST(UpdateCheck, EachVerdictShowsAndEndsAsItShould) {
    // Filled in on purpose: with an empty configuration the Unchanged verdict shows a different
    // status, which the next test covers.
    base::RemoteConfig config;
    config.tz1 = "新版本\r\n请更新"_gbk;
    config.tz2 = "维护中"_gbk;
    config.xzdz = "http://down.test/";
    config.ms = "5";  // a mode nothing applies to
    struct Case {
        UpdateVerdict verdict;
        std::vector<Text> status;
        std::vector<std::string> calls;
        bool goesOn;
    };
    // The order within calls counts: the browser or the message comes before "end". NoConnection
    // and Update also set a status, while End and Notice leave it untouched.
    const Case cases[] = {
        {UpdateVerdict::NoConnection, {"网络故障，请联系管理员。"_gbk}, {"end"}, false},
        {UpdateVerdict::End, {}, {"end"}, false},
        {UpdateVerdict::Update, {config.tz1}, {"browse", "end"}, false},
        {UpdateVerdict::Notice, {}, {"message", "end"}, false},
        {UpdateVerdict::UpToDate, {"未发现新版本"_gbk}, {}, true},
        {UpdateVerdict::Unchanged, {"在线更新"_gbk}, {}, true},
    };
    for (const Case& c : cases) {
        // New recorders for each case, so calls and texts of one verdict do not leak into the
        // next.
        testsupport::RecordingServices services("");
        RecordingView view;
        EXPECT_EQ(side_windows::ApplyUpdateVerdict(c.verdict, config, services, view), c.goesOn);
        EXPECT_EQ(view.status, c.status);
        EXPECT_EQ(services.calls, c.calls);
        // The close button appears exactly when the program goes on; a verdict that ends it shows
        // none.
        EXPECT_EQ(view.closeShown, c.goesOn);
        // Passes without a check when nothing ended; the comparison of calls above is what proves
        // that an end took place.
        for (int code : services.endCodes) EXPECT_EQ(code, 0);
        if (c.verdict == UpdateVerdict::Update) {
            EXPECT_EQ(services.browsed, std::vector<Text>{config.xzdz});
        }
        if (c.verdict == UpdateVerdict::Notice) {
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0].text, config.tz2);
            EXPECT_FALSE(services.messages[0].title.has_value());
        }
    }
}

TEST(UpdateCheck, AConfigurationThatNeverCameIsSaid) {
    testsupport::RecordingServices services("");
    RecordingView view;
    // The verdict is the same Unchanged as in the table above, and the program still goes on; only
    // the status text differs.
    EXPECT_TRUE(side_windows::ApplyUpdateVerdict(UpdateVerdict::Unchanged, base::RemoteConfig{},
                                                 services, view));
    ASSERT_EQ(view.status.size(), 1u);
    EXPECT_EQ(view.status[0], "没有取到版本信息（启动时读到的配置里没有），无法检测更新"_gbk);
    EXPECT_TRUE(view.closeShown);
}

TEST(Menu, SixCommandsWithCaptionsPaddedToTwentyFourBytes) {
    const auto& entries = side_windows::MenuEntries();
    const char* words[] = {"设置"_gbk, "更新"_gbk,   "反馈"_gbk,
                           "关于"_gbk, "最小化"_gbk, "关闭"_gbk};
    // The steps are uneven, 31, 30, 30, 31 and 30, so the positions cannot be replaced by a
    // constant row height.
    const int tops[] = {0, 31, 61, 91, 122, 152};
    // Stops the test on a wrong count, since the loop indexes words and tops by the entries' size.
    ASSERT_EQ(entries.size(), 6u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, "超级按钮"_gbk + std::to_string(i + 1));
        EXPECT_EQ(entries[i].top, tops[i]);
        EXPECT_EQ(entries[i].caption.size(), 24u);
        // The padding counts GBK bytes, not characters: a caption of two characters takes 4 bytes
        // and gets 20 spaces, one of three takes 6 and gets 18.
        EXPECT_EQ(entries[i].caption, words[i] + Text(24 - std::strlen(words[i]), ' '));
        // The command's numeric value equals the entry's index, so entries and enumerators have to
        // be reordered together.
        EXPECT_EQ(static_cast<int>(entries[i].command), static_cast<int>(i));
    }
    EXPECT_EQ(entries[4].caption, "最小化"_gbk + Text(18, ' '));
}

TEST(Menu, MenuAndConfirmationArePlacedFromTheMainWindow) {
    // The menu's top lies 35 below the given 200.
    const auto place = side_windows::MenuWindowPlace({100, 200}, 950, 50);
    EXPECT_EQ(place.x, 1000);
    EXPECT_EQ(place.y, 235);
    // Both calls land 350 to the right of the window's left edge, so the confirmation moves along
    // with the window.
    EXPECT_EQ(side_windows::CloseConfirmLeft(100, 950), 450);
    EXPECT_EQ(side_windows::CloseConfirmLeft(50, 950), 400);
}

TEST(ClickSound, IsAShortStereoSixteenBitWave) {
    const Bytes& wav = side_windows::ClickSound();
    // Reads a little-endian number, starting at its highest byte. The bytes 44 AC 00 00 at offset
    // 24 give 0xAC44, which is 44100. The cast to unsigned char keeps bytes from 0x80 up from
    // turning negative where char is signed.
    auto number = [&](std::size_t at, int bytes) {
        unsigned value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = value * 256 + static_cast<unsigned char>(wav[at + i]);
        return value;
    };
    // The header takes 44 bytes; without at least that many, the reads below would run past the
    // end.
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    // The RIFF size leaves out the first 8 bytes, the tag and the size field itself.
    EXPECT_EQ(number(4, 4), wav.size() - 8);
    EXPECT_EQ(number(20, 2), 1u);  // PCM
    EXPECT_EQ(number(22, 2), 2u);  // stereo
    EXPECT_EQ(number(24, 4), 44100u);
    EXPECT_EQ(number(34, 2), 16u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    // One frame is 4 bytes, two channels of 2 bytes each, so this comes to 70560 bytes of sound.
    EXPECT_EQ(number(40, 4), 44100u * 4 * 400 / 1000);  // 0.4 s
    EXPECT_EQ(number(40, 4), wav.size() - 44);
    // Not silence.
    EXPECT_NE(wav.find_first_not_of('\0', 44 + 400), Bytes::npos);
}

}  // namespace
