#pragma once
// The main window's side windows: the menu window (made at the main window's first
// activation, placed under the menu button whenever the main window moves), the windows
// its commands open and the rule for each of how the main window is put aside and brought
// back, the background music in a hidden browser window of its own, and CaptchaCookie.
#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>
#include <memory>
#include <vector>

#include "base/remote_config.h"
#include "base/settings.h"
#include "base/system_services.h"
#include "side_windows/background_music.h"
#include "side_windows/menu_rules.h"

class QWebEngineView;
class QWidget;

namespace side_windows::gui {

class MenuWindow;

class SideWindows final : public QObject {
    Q_OBJECT
public:
    // menuButton: the main window's `超级按钮1`, under which the menu window is placed;
    // config gives the start-up's remote configuration (read when the update check runs).
    SideWindows(QWidget& mainWindow, const QWidget& menuButton, const base::Settings& settings,
                base::SystemServices& services, std::function<const base::RemoteConfig&()> config);
    ~SideWindows() override;

    // Events of the main window.
    void MainWindowActivated();  // the first one makes the menu window
    void MainWindowMoved();
    void MainWindowResized(const QSize& size);  // also at creation
    void MainWindowRestored();                  // after being minimised: its size comes back
    void MenuButtonClicked();

    MenuWindow* Menu() const { return menu_; }
    BackgroundMusic& Music() { return *music_; }
    // The browser that plays the music; nullptr before the first song.
    QWebEngineView* MusicBrowser() const { return musicBrowser_.get(); }
    const Text& CaptchaCookie() const { return captchaCookie_; }

    void Run(MenuCommand command);
    // What the settings window's 记录 opens.
    void SetRecordsOpener(std::function<void()> open) { openRecords_ = std::move(open); }

signals:
    // 资源站 in the settings window.
    void sourcesRequested();

private:
    void PlaceMenu();
    void LoadMusic(const Text& address);
    // Shows window; when it is destroyed, restore brings the main window back.
    void Open(QWidget* window, std::function<void()> restore);
    void OpenUpdateWindow();
    void RestoreMainWindow();

    QWidget& main_;
    const QWidget& menuButton_;
    const base::Settings& settings_;
    base::SystemServices& services_;
    const std::function<const base::RemoteConfig&()> config_;
    std::unique_ptr<BackgroundMusic> music_;
    QPointer<MenuWindow> menu_;            // owned; parentless, as every side window
    std::vector<QPointer<QWidget>> open_;  // the other side windows still open
    // A top-level window that is never shown: as a child of the main window, the web
    // engine would make Qt re-create the main window's native window, above any window
    // opened meanwhile.
    std::unique_ptr<QWebEngineView> musicBrowser_;
    std::function<void()> openRecords_;
    Text captchaCookie_;
    QSize size_;
    bool ending_ = false;
};

}  // namespace side_windows::gui
