#pragma once
// The background music: PickSong into the main window's hidden music browser, the music
// switch in "Music configuration.ini", and the music buttons of the settings window with
// what that window shows when it opens. Lives as long as the main window; the settings
// window attaches itself while it is open.
#include <filesystem>
#include <functional>

#include "base/settings.h"
#include "base/system_services.h"

namespace side_windows {

enum class MusicButton { Off, On, Change, Copy };  // 关闭音乐, 开启音乐, 更换音乐, 复制音乐

extern const char* const kCopyMusicCaption;   // "复制音乐"
extern const char* const kCopiedCaption;      // "复制完成"
extern const char* const kMusicAddressLabel;  // "音乐地址："

class MusicSettingsView {
public:
    virtual ~MusicSettingsView() = default;
    virtual void SetEnabled(MusicButton button, bool enabled) = 0;
    virtual void SetCopyCaption(const Text& caption) = 0;
};

class BackgroundMusic final {
public:
    using Loader = std::function<void(const Text& address)>;  // into the music browser
    // Runs then after the milliseconds, the window going on meanwhile.
    using Later = std::function<void(int milliseconds, std::function<void()> then)>;
    using Draw = std::function<int()>;  // 1 .. 14

    BackgroundMusic(const base::MusicSettings& settings, base::SystemServices& services,
                    Loader load, Later later, Draw draw);

    // Draws a song, makes it CurrentSong and loads it.
    void PickSong();
    const Text& CurrentSong() const { return currentSong_; }

    // The main window's size changed (also at its creation): music when the file says 1.
    void MainWindowSized();

    // The settings window while it is open; nullptr detaches it.
    void Attach(MusicSettingsView* view) { view_ = view; }
    // The settings window was shown: the buttons as the file has it.
    void SettingsShown();

    void MusicOff();
    void MusicOn();
    void ChangeMusic();
    void CopyMusic();
    void RestoreDefaults();

private:
    void Enable(MusicButton button, bool enabled);
    void Remember(int value);

    const base::MusicSettings settings_;
    const std::filesystem::path file_;
    base::SystemServices& services_;
    const Loader load_;
    const Later later_;
    const Draw draw_;
    Text currentSong_;
    MusicSettingsView* view_ = nullptr;
};

}  // namespace side_windows
