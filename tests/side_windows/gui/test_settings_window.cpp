// The settings window and the background music on the sample web: what the window shows
// for each state of "Music configuration.ini", each button's steps with the file read back
// from disk, music at start, and 检测更新.
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>
#include <filesystem>
#include <fstream>

#include "side_windows/click_sound.h"
#include "side_windows/music_file.h"
#include "support/gui/side_windows_fixture.h"
#include "widgets/qt_system_services.h"

namespace guitest {
namespace {

namespace fs = std::filesystem;

class SettingsWindowTest : public SideWindowsTest {
protected:
    fs::path MusicFile() const {
        return fs::path(folder.path().toStdString()) / "Music configuration.ini";
    }

    // nullptr: no file.
    void WriteMusicFile(const char* value) {
        fs::remove(MusicFile());
        if (value)
            std::ofstream(MusicFile(), std::ios::binary)
                << "[Music configuration]\r\nconfiguration=" << value << "\r\n";
    }

    int FileValue() const { return side_windows::ReadMusicSetting(MusicFile()); }

    // The browser that plays the music, made with the first song.
    QWebEngineView* MusicBrowser() const {
        const QString name = QStringLiteral("背景音乐_浏览器");
        if (auto* own = qobject_cast<QWebEngineView*>(AnyTopLevel(name))) return own;
        return window ? window->findChild<QWebEngineView*>(name) : nullptr;
    }
    // The address last handed to the music browser (the page shows it once it has loaded).
    QString MusicAddress() const {
        return MusicBrowser() ? MusicBrowser()->page()->requestedUrl().toString() : QString();
    }
    bool PlaysASong() const {
        return MusicAddress().startsWith(Q(settings.music.kugouSongPage) +
                                         QStringLiteral("/song/#hash="));
    }
    // The browser shows an address once its navigation has begun.
    bool SongComes() const {
        return WaitUntil([this] { return PlaysASong(); }, 10000);
    }
    bool Stopped() const {
        return WaitUntil([this] { return MusicAddress() == Q(settings.music.stopAddress); }, 10000);
    }

    QWidget* OpenSettings() {
        settingsWindow = Choose(1, QStringLiteral("SettingsWindow"));
        return settingsWindow;
    }
    QPushButton* Button(const char* name) const {
        return settingsWindow->findChild<QPushButton*>(QString::fromUtf8(name));
    }
    // 关闭音乐, 开启音乐, 更换音乐, 复制音乐 enabled?
    std::vector<bool> MusicButtonsEnabled() const {
        return {Button("关闭音乐")->isEnabled(), Button("开启音乐")->isEnabled(),
                Button("更换音乐")->isEnabled(), Button("复制音乐")->isEnabled()};
    }
    int SongReports() const {
        int count = 0;
        for (const auto& report : web.PlayedReports()) count += report.starts_with("song=");
        return count;
    }

    QWidget* settingsWindow = nullptr;
};

TEST_F(SettingsWindowTest, TheWindowAsTheFormHasIt) {
    WriteMusicFile("0");
    StartWindow();
    ASSERT_NE(OpenSettings(), nullptr);
    EXPECT_EQ(settingsWindow->size(), QSize(400, 400));
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(window->isVisible());
    struct Place {
        const char* name;
        const char* caption;
        QRect inWindow;
    };
    const Place places[] = {
        {"关闭", "×", {370, 0, 30, 30}},
        {"关闭音乐", "关闭音乐", {27, 95, 78, 28}},
        {"开启音乐", "开启音乐", {117, 95, 78, 28}},
        {"更换音乐", "更换音乐", {207, 95, 78, 28}},
        {"复制音乐", "复制音乐", {297, 95, 78, 28}},
        {"修复工具", "启动修复工具", {27, 186, 118, 28}},
        {"更新", "检测更新", {157, 186, 78, 28}},
        {"图标创建", "创建桌面图标", {247, 186, 118, 28}},
        {"恢复默认", "恢复默认设置", {9, 333, 98, 28}},
        {"确定", "确认", {329, 333, 58, 28}},
    };
    for (const Place& place : places) {
        QPushButton* button = Button(place.name);
        ASSERT_NE(button, nullptr) << place.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(place.caption));
        EXPECT_EQ(QRect(button->mapTo(settingsWindow, QPoint(0, 0)), button->size()),
                  place.inWindow)
            << place.name;
    }
}

TEST_F(SettingsWindowTest, OpeningShowsTheStateOfTheFile) {
    struct Case {
        const char* value;          // nullptr: no file
        std::vector<bool> enabled;  // 关闭 开启 更换 复制
        bool songLoaded;
    };
    const Case cases[] = {
        {nullptr, {false, false, true, true}, true},
        {"0", {false, true, true, true}, false},
        {"1", {true, false, true, true}, true},
        {"5", {true, true, true, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "no file");
        WriteMusicFile(c.value);
        StartWindow();
        const bool playingFromStart = c.value && std::string(c.value) == "1";
        EXPECT_EQ(MusicBrowser() != nullptr, playingFromStart);
        if (playingFromStart) {
            EXPECT_TRUE(SongComes());
        }
        const QString before = MusicAddress();
        ASSERT_NE(OpenSettings(), nullptr);
        EXPECT_EQ(MusicButtonsEnabled(), c.enabled);
        if (c.songLoaded) {
            // A new song is drawn (it may be the same one again).
            EXPECT_TRUE(
                WaitUntil([&] { return SongReports() == (playingFromStart ? 2 : 1); }, 20000));
            EXPECT_TRUE(PlaysASong());
        } else {
            Idle(100);
            EXPECT_EQ(MusicAddress(), before);
        }
        EXPECT_EQ(fs::exists(MusicFile()), c.value != nullptr);  // opening writes nothing
        TearDown();
    }
}

TEST_F(SettingsWindowTest, EachButtonsStepsReachTheFile) {
    WriteMusicFile("1");
    StartWindow();
    ASSERT_NE(OpenSettings(), nullptr);
    services->sounds.clear();

    QTest::mouseClick(Button("关闭音乐"), Qt::LeftButton);
    EXPECT_TRUE(Stopped());
    EXPECT_EQ(MusicButtonsEnabled(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(FileValue(), 0);
    EXPECT_EQ(services->sounds.size(), 1u);

    QTest::mouseClick(Button("开启音乐"), Qt::LeftButton);
    EXPECT_TRUE(SongComes());
    EXPECT_EQ(MusicButtonsEnabled(), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(FileValue(), 1);
    EXPECT_EQ(services->sounds.size(), 2u);

    WriteMusicFile("0");  // so the write after the wait shows
    QTest::mouseClick(Button("更换音乐"), Qt::LeftButton);
    EXPECT_TRUE(Stopped());
    EXPECT_EQ(FileValue(), 0);  // written after the second's wait, with the new song
    EXPECT_TRUE(SongComes());
    EXPECT_TRUE(WaitUntil([&] { return FileValue() == 1; }, 3000));
    EXPECT_EQ(MusicButtonsEnabled(), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(services->sounds.size(), 3u);

    WriteMusicFile("0");
    const QString song = MusicAddress();
    QTest::mouseClick(Button("复制音乐"), Qt::LeftButton);
    EXPECT_EQ(services->clipboard.back(), Gbk("音乐地址：") + Gbk(song.toUtf8().constData()));
    EXPECT_EQ(Button("复制音乐")->text(), QStringLiteral("复制完成"));
    EXPECT_FALSE(Button("复制音乐")->isEnabled());
    EXPECT_EQ(FileValue(), 0);
    EXPECT_TRUE(WaitUntil([&] { return Button("复制音乐")->isEnabled(); }, 3000));
    EXPECT_EQ(Button("复制音乐")->text(), QStringLiteral("复制音乐"));
    EXPECT_EQ(FileValue(), 1);
    EXPECT_EQ(services->sounds.size(), 4u);
    EXPECT_EQ(services->sounds.back().substr(0, 4), "RIFF");

    WriteMusicFile("0");
    const int songs = SongReports();
    QTest::mouseClick(Button("恢复默认"), Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return SongReports() == songs + 1; }, 20000));
    EXPECT_FALSE(Button("开启音乐")->isEnabled());
    EXPECT_EQ(FileValue(), 0);               // no write
    EXPECT_EQ(services->sounds.size(), 4u);  // no click

    for (const char* inert : {"修复工具", "图标创建"}) {
        QTest::mouseClick(Button(inert), Qt::LeftButton);
        EXPECT_TRUE(settingsWindow->isVisible()) << inert;
    }
    QTest::mouseClick(Button("确定"), Qt::LeftButton);
    EXPECT_TRUE(Gone(QStringLiteral("SettingsWindow")));
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(SettingsWindowTest, MusicOffStaysOffWhenTheWindowIsOpenedAgain) {
    WriteMusicFile("1");
    StartWindow();
    ASSERT_NE(OpenSettings(), nullptr);
    QTest::mouseClick(Button("关闭音乐"), Qt::LeftButton);
    QTest::mouseClick(Button("关闭"), Qt::LeftButton);
    ASSERT_TRUE(Gone(QStringLiteral("SettingsWindow")));
    ASSERT_TRUE(Stopped());
    ASSERT_NE(OpenSettings(), nullptr);
    EXPECT_EQ(MusicButtonsEnabled(), (std::vector<bool>{false, true, true, true}));
    Idle(100);
    EXPECT_EQ(MusicAddress(), Q(settings.music.stopAddress));
}

// The music's browser is made with the first song, while the settings window is in front:
// on opening it without a music file, or on 开启音乐 with the music off. It must leave the
// main window's native window alone (a re-created one comes up above the settings window,
// disabled, and the user can do nothing).
// Native windows exist on X only: ctest runs this suite under Xvfb (settings_window_on_x).
class SettingsWindowOnX : public SettingsWindowTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs X (xvfb-run)";
    }
};

TEST_F(SettingsWindowOnX, TheFirstSongLeavesTheMainWindowsNativeWindowAlone) {
    struct Case {
        const char* value;       // nullptr: no file
        const char* switchesOn;  // the button that starts the music, nullptr: opening does
    };
    const Case cases[] = {{nullptr, nullptr}, {"0", "开启音乐"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "no file");
        WriteMusicFile(c.value);
        StartWindow();
        const WId before = window->winId();
        const QWindow* handle = window->windowHandle();
        ASSERT_NE(OpenSettings(), nullptr);
        if (c.switchesOn) QTest::mouseClick(Button(c.switchesOn), Qt::LeftButton);
        ASSERT_TRUE(SongComes());
        Idle(200);
        EXPECT_EQ(window->windowHandle(), handle);
        EXPECT_EQ(window->winId(), before);
        EXPECT_TRUE(settingsWindow->isVisible());
        EXPECT_FALSE(window->isEnabled());
        TearDown();
    }
}

TEST_F(SettingsWindowTest, CopyBeforeAnySongCopiesTheLabelAloneAndSwitchesMusicOn) {
    WriteMusicFile("0");
    StartWindow();
    ASSERT_NE(OpenSettings(), nullptr);
    QTest::mouseClick(Button("复制音乐"), Qt::LeftButton);
    EXPECT_EQ(services->clipboard, std::vector<Text>{Gbk("音乐地址：")});
    EXPECT_EQ(MusicBrowser(), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return FileValue() == 1; }, 3000));
}

TEST_F(SettingsWindowTest, UpdateCheckReplacesTheSettingsWindow) {
    WriteMusicFile("0");
    StartWindow();
    ASSERT_NE(OpenSettings(), nullptr);
    QTest::mouseClick(Button("更新"), Qt::LeftButton);
    EXPECT_NE(Shown(QStringLiteral("UpdateWindow")), nullptr);
    EXPECT_TRUE(Gone(QStringLiteral("SettingsWindow")));
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SettingsWindowTest, MusicAtStartAndAfterBeingMinimisedWhenTheFileSaysOne) {
    WriteMusicFile("1");
    StartWindow();
    ASSERT_NE(MusicBrowser(), nullptr);
    EXPECT_TRUE(SongComes());
    EXPECT_FALSE(MusicBrowser()->isVisible());
    // The song page is loaded and plays its clip.
    EXPECT_TRUE(WaitUntil([&] { return SongReports() == 1; }, 20000));
    const QString hash =
        MusicAddress().section(QStringLiteral("hash="), 1).section(QLatin1Char('&'), 0, 0);
    auto played = [&] {
        for (const auto& report : web.PlayedReports())
            if (report == "playing=" + hash.toStdString()) return true;
        return false;
    };
    EXPECT_TRUE(WaitUntil(played, 20000));

    // Bringing the window to the front is no size change; a restore is.
    window->showMinimized();
    window->showNormal();
    EXPECT_TRUE(WaitUntil([&] { return SongReports() == 2; }, 20000));
}

TEST_F(SettingsWindowTest, TheClickSoundNeverHoldsTheProgramUp) {
    // On this machine there may be no sound device at all: the sound is then skipped.
    widgets::QtSystemServices qtPlatform("");
    bool ticked = false;
    QTimer::singleShot(100, [&] { ticked = true; });
    for (const Bytes& sound : {side_windows::ClickSound(), Bytes("RIFF\x10\0\0\0WAVEfmt ", 16),
                               Bytes(), side_windows::ClickSound()})
        qtPlatform.PlaySound(sound);
    EXPECT_TRUE(WaitUntil([&] { return ticked; }, 1000));
    Idle(500);  // the sound's end
}

}  // namespace
}  // namespace guitest
