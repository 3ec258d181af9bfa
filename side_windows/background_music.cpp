#include "side_windows/background_music.h"

#include "extract/gbk_literal.h"
#include "side_windows/click_sound.h"
#include "side_windows/music_file.h"
#include "side_windows/song_table.h"

namespace side_windows {

const char* const kCopyMusicCaption = "复制音乐"_gbk;
const char* const kCopiedCaption = "复制完成"_gbk;
const char* const kMusicAddressLabel = "音乐地址："_gbk;

namespace {
constexpr int kButtonWaitMs = 1000;
}  // namespace

BackgroundMusic::BackgroundMusic(const base::MusicSettings& settings,
                                 base::SystemServices& services, Loader load, Later later,
                                 Draw draw)
    : settings_(settings),
      file_(settings.file),
      services_(services),
      load_(std::move(load)),
      later_(std::move(later)),
      draw_(std::move(draw)) {}

void BackgroundMusic::PickSong() {
    // Stored before loading, so CopyMusic copies the song drawn last; stopping the music does not
    // clear it.
    currentSong_ = SongAddress(settings_.kugouSongPage, draw_());
    load_(currentSong_);
}

void BackgroundMusic::MainWindowSized() {
    if (ReadMusicSetting(file_) == 1) PickSong();
}

void BackgroundMusic::Enable(MusicButton button, bool enabled) {
    // view_ is null while no settings window is attached, and the change is then dropped.
    if (view_) view_->SetEnabled(button, enabled);
}

void BackgroundMusic::Remember(int value) {
    // Not reported when it fails; there is no hidden attribute to set on this system.
    WriteMusicSetting(file_, value);
}

void BackgroundMusic::SettingsShown() {
    if (!MusicFileExists(file_)) {
        PickSong();
        Enable(MusicButton::On, false);
    }
    switch (ReadMusicSetting(file_)) {
        case 0:
            Enable(MusicButton::Off, false);
            break;
        case 1:
            Enable(MusicButton::On, false);
            PickSong();
            break;
        default:
            break;
    }
}

void BackgroundMusic::MusicOff() {
    services_.PlaySound(ClickSound());
    load_(settings_.stopAddress);
    Enable(MusicButton::Off, false);
    Enable(MusicButton::Copy, false);
    Enable(MusicButton::Change, false);
    Enable(MusicButton::On, true);
    Remember(0);
}

void BackgroundMusic::MusicOn() {
    services_.PlaySound(ClickSound());
    PickSong();
    Enable(MusicButton::Off, true);
    Enable(MusicButton::Copy, true);
    Enable(MusicButton::Change, true);
    Enable(MusicButton::On, false);
    Remember(1);
}

void BackgroundMusic::ChangeMusic() {
    services_.PlaySound(ClickSound());
    load_(settings_.stopAddress);
    Enable(MusicButton::Off, true);
    Enable(MusicButton::Copy, true);
    Enable(MusicButton::Change, true);
    Enable(MusicButton::On, false);
    // currentSong_ keeps the old address until this runs. The callback captures this, so the
    // object must outlive the wait.
    later_(kButtonWaitMs, [this] {
        PickSong();
        Remember(1);
    });
}

void BackgroundMusic::CopyMusic() {
    services_.PlaySound(ClickSound());
    services_.SetClipboard(kMusicAddressLabel + currentSong_);
    if (view_) view_->SetCopyCaption(kCopiedCaption);
    Enable(MusicButton::Copy, false);
    // The settings window may close during the wait, so view_ is tested again inside the callback
    // instead of being captured here.
    later_(kButtonWaitMs, [this] {
        Enable(MusicButton::Copy, true);
        if (view_) view_->SetCopyCaption(kCopyMusicCaption);
        Remember(1);
    });
}

void BackgroundMusic::RestoreDefaults() {
    // The file stays: restoring the defaults plays music now but leaves the next start as
    // the file says.
    PickSong();
    Enable(MusicButton::On, false);
}

}  // namespace side_windows
