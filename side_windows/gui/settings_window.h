#pragma once
// SettingsWindow: the music buttons (their steps are BackgroundMusic's), 检测更新, 记录
// (the watch history and favourites), and three buttons without action. Attached to the music while
// it is open. Whoever opens it enables the main window again when it is destroyed.
#include <QWidget>
#include <functional>
#include <map>

#include "side_windows/background_music.h"

class QPushButton;

namespace side_windows::gui {

class SettingsWindow final : public QWidget, private MusicSettingsView {
    Q_OBJECT
public:
    // openRecords: opens the 记录 window (none: the button is disabled).
    SettingsWindow(BackgroundMusic& music, std::function<void()> openUpdateWindow,
                   std::function<void()> openRecords = {});
    ~SettingsWindow() override;

signals:
    // 资源站: the source window is wanted.
    void sourcesRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetEnabled(MusicButton button, bool enabled) override;
    void SetCopyCaption(const Text& caption) override;

    BackgroundMusic& music_;
    std::map<MusicButton, QPushButton*> musicButtons_;
    bool shown_ = false;
};

}  // namespace side_windows::gui
