// Background music: the music switch at start, what the settings window shows for each
// state of the file, each music button's steps in order, and the song draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "extract/gbk_literal.h"
#include "side_windows/background_music.h"
#include "side_windows/click_sound.h"
#include "side_windows/music_file.h"
#include "side_windows/song_table.h"
#include "support/recording_services.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using side_windows::MusicButton;

// The names are GBK bytes, like the expected steps, so log entries can be compared byte for byte.
const char* Name(MusicButton button) {
    switch (button) {
        case MusicButton::Off:
            return "关闭音乐"_gbk;
        case MusicButton::On:
            return "开启音乐"_gbk;
        case MusicButton::Change:
            return "更换音乐"_gbk;
        case MusicButton::Copy:
            return "复制音乐"_gbk;
    }
    // Reached only by a value outside the enumeration, as the switch covers the four buttons the
    // tests use.
    return "";
}

// Nothing is fetched from these addresses: the loader given to the music object only logs them.
constexpr char kSongPage[] = "http://kugou.test";
constexpr char kStop[] = "http://kugou.test/stop";
// Song 6 has no album number; song 3 has one.
const Text kSong6 = "http://kugou.test/song/#hash=94E8367D900C999A2CEB707C5C45CCE7";
const Text kSong3 = "http://kugou.test/song/#hash=447C42B45DCDBB4FD19DC59F40123CA5&album_id=562846";

// The fixture is itself the settings view. Button changes therefore land in the same log as loads
// and waits, and one comparison checks the order across all three.
class Music : public ::testing::Test, private side_windows::MusicSettingsView {
protected:
    void SetUp() override {
        settings_.kugouSongPage = kSongPage;
        settings_.stopAddress = kStop;
        settings_.file = folder_ / "Music configuration.ini";
        // The loader, the timer and the song draw are replaced. The timer logs the wait and then
        // runs the rest at once, so a press has finished all its steps, delayed ones included,
        // when it returns.
        music_ = std::make_unique<side_windows::BackgroundMusic>(
            settings_, services_,
            [this](const Text& address) { log_.push_back("load " + address); },
            [this](int ms, std::function<void()> then) {
                log_.push_back("wait " + std::to_string(ms));
                then();
            },
            [this] { return nextSong_; });
        music_->Attach(this);
    }

    void WriteFile(const std::string& value) {
        // Binary mode keeps the written \r\n as it is; text mode on Windows would turn it into
        // \r\r\n.
        std::ofstream(settings_.file, std::ios::binary)
            << "[Music configuration]\r\nconfiguration=" << value << "\r\n";
    }
    // Hands over the log and empties it, so each case is compared with its own steps only.
    std::vector<std::string> Take() { return std::exchange(log_, {}); }

    void SetEnabled(MusicButton button, bool enabled) override {
        log_.push_back(std::string(enabled ? "enable " : "disable ") + Name(button));
    }
    void SetCopyCaption(const Text& caption) override { log_.push_back("caption " + caption); }

    testsupport::ScratchFolder folder_{"bgm"};
    base::MusicSettings settings_;
    testsupport::RecordingServices services_{""};
    // Declared after the settings and the services it was built with, so it is destroyed before
    // them.
    std::unique_ptr<side_windows::BackgroundMusic> music_;
    std::vector<std::string> log_;
    // Read at each draw and not at construction, so a test can change it at any time before the
    // press.
    int nextSong_ = 6;
};

TEST_F(Music, TheMainWindowStartsMusicOnlyWhenTheFileSaysOne) {
    struct Case {
        const char* value;  // nullptr: no file
        bool plays;
    };
    // Only the value 1 starts music. Another number, a word that is no number and a missing file
    // all leave the log empty.
    for (const Case c : {Case{nullptr, false}, Case{"0", false}, Case{"1", true}, Case{"2", false},
                         Case{"yes", false}}) {
        fs::remove(settings_.file);
        if (c.value) WriteFile(c.value);
        music_->MainWindowSized();
        EXPECT_EQ(Take(),
                  c.plays ? std::vector<std::string>{"load " + kSong6} : std::vector<std::string>{})
            << (c.value ? c.value : "no file");
    }
}

TEST_F(Music, TheSettingsWindowShowsTheStateOfTheFile) {
    struct Case {
        const char* value;  // nullptr: no file
        std::vector<std::string> steps;
    };
    // A missing file is treated differently here than at start: opening the settings plays a song
    // and disables both switches. An unknown value such as 7 changes no button. The position of
    // the load among the steps is part of what is checked.
    const Case cases[] = {
        {nullptr, {"load " + kSong6, "disable 开启音乐"_gbk, "disable 关闭音乐"_gbk}},
        {"0", {"disable 关闭音乐"_gbk}},
        {"1", {"disable 开启音乐"_gbk, "load " + kSong6}},
        {"7", {}},
    };
    for (const Case& c : cases) {
        fs::remove(settings_.file);
        if (c.value) WriteFile(c.value);
        music_->SettingsShown();
        EXPECT_EQ(Take(), c.steps) << (c.value ? c.value : "no file");
        EXPECT_EQ(side_windows::MusicFileExists(settings_.file),
                  c.value != nullptr);  // opening writes nothing
    }
}

TEST_F(Music, EachButtonTakesItsStepsInOrder) {
    struct Case {
        void (side_windows::BackgroundMusic::*press)();
        std::vector<std::string> steps;
        // The file's value once the press is over. Writes are not in the log, so their place among
        // the steps is not checked here.
        int fileValue;  // -1: no file written
        bool click;
    };
    const Case cases[] = {
        {&side_windows::BackgroundMusic::MusicOff,
         {std::string("load ") + kStop, "disable 关闭音乐"_gbk, "disable 复制音乐"_gbk,
          "disable 更换音乐"_gbk, "enable 开启音乐"_gbk},
         0,
         true},
        {&side_windows::BackgroundMusic::MusicOn,
         {"load " + kSong3, "enable 关闭音乐"_gbk, "enable 复制音乐"_gbk, "enable 更换音乐"_gbk,
          "disable 开启音乐"_gbk},
         1,
         true},
        {&side_windows::BackgroundMusic::ChangeMusic,
         {std::string("load ") + kStop, "enable 关闭音乐"_gbk, "enable 复制音乐"_gbk,
          "enable 更换音乐"_gbk, "disable 开启音乐"_gbk, "wait 1000", "load " + kSong3},
         1,
         true},
        {&side_windows::BackgroundMusic::CopyMusic,
         {"caption 复制完成"_gbk, "disable 复制音乐"_gbk, "wait 1000", "enable 复制音乐"_gbk,
          "caption 复制音乐"_gbk},
         1,
         true},
        {&side_windows::BackgroundMusic::RestoreDefaults,
         {"load " + kSong3, "disable 开启音乐"_gbk},
         -1,
         false},
    };
    // A song other than the fixture's default, and one with an album number, so the expected
    // address has to come from a draw made during the press.
    nextSong_ = 3;
    for (const Case& c : cases) {
        // Removing the file makes the value read below this press's own work, and lets
        // RestoreDefaults show that it writes nothing.
        fs::remove(settings_.file);
        services_.sounds.clear();
        (music_.get()->*c.press)();
        EXPECT_EQ(Take(), c.steps);
        // Compares the whole list, so a second click sound in one press would fail too.
        EXPECT_EQ(services_.sounds,
                  c.click ? std::vector<Bytes>{side_windows::ClickSound()} : std::vector<Bytes>{});
        if (c.fileValue < 0) {
            EXPECT_FALSE(side_windows::MusicFileExists(settings_.file));
        } else {
            EXPECT_EQ(side_windows::ReadMusicSetting(settings_.file), c.fileValue);
        }
    }
}

TEST_F(Music, CopyBeforeAnySongCopiesTheLabelAloneAndSwitchesMusicOnForTheNextStart) {
    // Switching off loads the stop address, but that does not count as a song: the copy that
    // follows still has only the label to give.
    music_->MusicOff();
    EXPECT_EQ(side_windows::ReadMusicSetting(settings_.file), 0);
    music_->CopyMusic();
    EXPECT_EQ(services_.clipboard, std::vector<Text>{"音乐地址："_gbk});
    // Copying turns the stored 0 into 1 although no song was loaded.
    EXPECT_EQ(side_windows::ReadMusicSetting(settings_.file), 1);
    music_->PickSong();
    music_->CopyMusic();
    EXPECT_EQ(services_.clipboard.back(), "音乐地址："_gbk + kSong6);
    EXPECT_EQ(music_->CurrentSong(), kSong6);
}

TEST_F(Music, ADetachedWindowIsLeftAloneWhileTheMusicGoesOn) {
    // With no view attached, the button steps drop out of the sequence while stop, wait, new song
    // and the write to the file remain. Both the steps before the wait and those after it must
    // cope with a null view.
    music_->Attach(nullptr);
    music_->ChangeMusic();
    EXPECT_EQ(Take(), (std::vector<std::string>{std::string("load ") + kStop, "wait 1000",
                                                "load " + kSong6}));
    EXPECT_EQ(side_windows::ReadMusicSetting(settings_.file), 1);
}

TEST(SongTable, EveryNumberMapsToItsPageAndTheDrawReachesAllFourteen) {
    ASSERT_EQ(side_windows::SongTable().size(), 14u);
    EXPECT_EQ(side_windows::SongAddress("http://k", 1),
              "http://k/song/#hash=F330BDAFBC802473AF335491E22EFB7F&album_id=352554");
    EXPECT_EQ(side_windows::SongAddress("http://k", 14),
              "http://k/song/#hash=D8235982C51F7FE8859092BA24C1B841&album_id=1942089");
    // Song numbers run from 1 to 14; a number just outside either end gives an empty address.
    EXPECT_EQ(side_windows::SongAddress("http://k", 0), "");
    EXPECT_EQ(side_windows::SongAddress("http://k", 15), "");
    std::set<int> drawn;
    // Uses the real random draw. The loop ends once all 14 numbers have come up, and with an even
    // draw the chance of one still missing after 2000 tries is negligible.
    for (int i = 0; i < 2000 && drawn.size() < 14; ++i) {
        const int number = side_windows::DrawSongNumber();
        ASSERT_GE(number, 1);
        ASSERT_LE(number, 14);
        drawn.insert(number);
    }
    EXPECT_EQ(drawn.size(), 14u);
}

}  // namespace
