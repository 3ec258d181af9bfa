#include "side_windows/gui/side_windows.h"

#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>

#include "side_windows/gui/about_window.h"
#include "side_windows/gui/close_confirm_window.h"
#include "side_windows/gui/feedback_window.h"
#include "side_windows/gui/menu_window.h"
#include "side_windows/gui/settings_window.h"
#include "side_windows/gui/update_window.h"
#include "side_windows/song_table.h"
#include "widgets/bring_to_front.h"
#include "widgets/qt_text.h"

namespace side_windows::gui {

SideWindows::SideWindows(QWidget& mainWindow, const QWidget& menuButton,
                         const base::Settings& settings, base::SystemServices& services,
                         std::function<const base::RemoteConfig&()> config)
    : main_(mainWindow),
      menuButton_(menuButton),
      settings_(settings),
      services_(services),
      config_(std::move(config)) {
    music_ = std::make_unique<BackgroundMusic>(
        settings_.music, services_, [this](const Text& address) { LoadMusic(address); },
        [this](int milliseconds, std::function<void()> then) {
            // The window goes on meanwhile; the music outlives the settings window.
            QTimer::singleShot(milliseconds, this, std::move(then));
        },
        DrawSongNumber);
}

SideWindows::~SideWindows() {
    // The main window is going: open side windows go with it without restoring it.
    ending_ = true;
    for (const QPointer<QWidget>& window : open_) delete window.data();
    delete menu_.data();
}

void SideWindows::MainWindowActivated() {
    if (menu_) return;
    menu_ = new MenuWindow;
    connect(menu_, &MenuWindow::commandChosen, this, &SideWindows::Run);
    // Under the menu button from the start, not only after the first move.
    PlaceMenu();
    menu_->hide();
}

void SideWindows::MainWindowMoved() {
    if (menu_) PlaceMenu();
}

void SideWindows::PlaceMenu() {
    const Point place = MenuWindowPlace({main_.x(), main_.y()}, main_.width(), menuButton_.width());
    menu_->move(place.x, place.y);
}

void SideWindows::MainWindowResized(const QSize& size) {
    // Qt repeats the event with the same size when the window's flags change (bringing it
    // to the front); only a real change counts.
    if (size == size_) return;
    size_ = size;
    music_->MainWindowSized();
}

void SideWindows::MainWindowRestored() { music_->MainWindowSized(); }

void SideWindows::MenuButtonClicked() {
    // A click can come before the activation it causes (X11 delivers the press first, the
    // focus after): the menu is then made here.
    MainWindowActivated();
    menu_->Pop();
}

void SideWindows::LoadMusic(const Text& address) {
    if (!musicBrowser_) {
        // Made on the first song: a program without music never starts the web engine for it.
        musicBrowser_ = std::make_unique<QWebEngineView>();
        musicBrowser_->setObjectName(QStringLiteral("背景音乐_浏览器"));
        musicBrowser_->resize(32, 24);
        musicBrowser_->page()->settings()->setAttribute(
            QWebEngineSettings::PlaybackRequiresUserGesture, false);
    }
    musicBrowser_->load(QUrl(widgets::ToQString(address)));
}

void SideWindows::Run(MenuCommand command) {
    if (menu_) menu_->hide();
    switch (command) {
        case MenuCommand::Settings: {
            auto* settings = new SettingsWindow(
                *music_, [this] { OpenUpdateWindow(); }, openRecords_);
            connect(settings, &SettingsWindow::sourcesRequested, this,
                    &SideWindows::sourcesRequested);
            Open(settings, [this] { main_.setEnabled(true); });
            main_.setEnabled(false);
            break;
        }
        case MenuCommand::Update:
            OpenUpdateWindow();
            main_.hide();
            break;
        case MenuCommand::Feedback:
            Open(new FeedbackWindow(settings_.feedback, captchaCookie_),
                 [this] { RestoreMainWindow(); });
            main_.hide();
            break;
        case MenuCommand::About:
            Open(new AboutWindow(settings_.about, services_), [this] { RestoreMainWindow(); });
            main_.hide();
            break;
        case MenuCommand::Minimise:
            main_.showMinimized();
            break;
        case MenuCommand::Close:
            Open(new CloseConfirmWindow(main_.geometry(), services_), [this] {
                main_.setEnabled(true);
                RestoreMainWindow();
            });
            main_.setEnabled(false);
            break;
    }
}

void SideWindows::OpenUpdateWindow() {
    Open(new UpdateWindow(config_(), settings_.probeAddress, services_),
         [this] { RestoreMainWindow(); });
}

void SideWindows::Open(QWidget* window, std::function<void()> restore) {
    // Windows of their own, not children of the main window: hiding or disabling the main
    // window must leave them as they are.
    open_.erase(std::remove(open_.begin(), open_.end(), nullptr), open_.end());
    open_.emplace_back(window);
    connect(window, &QObject::destroyed, this, [this, restore = std::move(restore)] {
        if (!ending_) restore();
    });
    window->show();
}

void SideWindows::RestoreMainWindow() { widgets::BringToFront(&main_); }

}  // namespace side_windows::gui
