/*
 * Keeps at most one player window, dresses each new one with history, preferences and the advert
 * setting, and listens to its signals. Open() deletes the previous window at once. Close(),
 * SwitchSource() and OpenNextLine() are reached from a signal of the window itself, so they clear
 * window_, hide the window and leave its deletion to the event loop.
 */
#include "player/gui/player_host.h"

#include <QApplication>
#include <cstdio>
#include <utility>

#include "player/gui/source_switch.h"

namespace player::gui {

PlayerHost::PlayerHost(base::SystemServices& services, Text otherParseEndpoint,
                       std::function<void()> restoreMainWindow)
    : services_(services),
      otherParseEndpoint_(std::move(otherParseEndpoint)),
      restoreMainWindow_(std::move(restoreMainWindow)) {}

PlayerHost::~PlayerHost() { delete window_.data(); }

PlayerWindow* PlayerHost::Open(const HandOver& handOver, const Text& configDocument) {
    // At most one player: a new platform rebuilds it from scratch.
    delete window_.data();
    // Kept because a switch of source or line opens its window without being given a document.
    configDocument_ = configDocument;
    window_ = new PlayerWindow(handOver, configDocument, otherParseEndpoint_, services_);
    // A close by the window system destroys the window as well; the QPointer then reads null by
    // itself.
    window_->setAttribute(Qt::WA_DeleteOnClose);
    if (listeners_) window_->KeepHistory(listeners_());
    window_->UsePreferences(preferences_);
    window_->RemoveAdverts(removeAdverts_);
    QObject::connect(window_, &PlayerWindow::closeClicked, window_, [this] { Close(); });
    // Only a collection-API source's plays are kept: they order a title's sources.
    if (handOver.line)
        QObject::connect(window_, &PlayerWindow::episodePlayed, window_,
                         [this, source = handOver.source] {
                             // source is captured by value: the handOver reference need not
                             // outlive this call.
                             if (tellPlays_) tellPlays_(source, true);
                         });
    QObject::connect(window_, &PlayerWindow::playFailed, window_, [this] { PlayFailed(); });
    QObject::connect(
        window_->Switcher(), &SourceSwitch::switchTo, window_,
        [this](const HandOver& next, const Text& address, std::optional<double> position) {
            SwitchSource(next, address, position);
        });
    QObject::connect(
        window_, &PlayerWindow::preferencesChanged, window_,
        [this](const PlayPreferences& preferences) {
            // Kept before the write, so the next window has the new values even when the file
            // cannot be written.
            preferences_ = preferences;
            if (!preferencesFile_.empty() && !SavePlayPreferences(preferencesFile_, preferences))
                std::fprintf(stderr, "player: cannot write [player] to %s\n",
                             preferencesFile_.string().c_str());
        });
    QObject::connect(window_, &PlayerWindow::nextLineAsked, window_,
                     [this](const HandOver& next, int row) { OpenNextLine(next, row); });
    window_->show();
    return window_;
}

void PlayerHost::SwitchSource(const HandOver& handOver, const Text& episodeAddress,
                              std::optional<double> position) {
    // The old window is still in the click that asked for this: it goes once that is over.
    PlayerWindow* leaving = window_;
    // Cleared before Open(), which would otherwise delete the window whose signal is still
    // running.
    window_ = nullptr;
    leaving->hide();
    leaving->deleteLater();
    const Text document = configDocument_;
    Open(handOver, document)->Resume(episodeAddress, position);
}

void PlayerHost::KeepPreferences(std::filesystem::path iniFile) {
    preferencesFile_ = std::move(iniFile);
    preferences_ = LoadPlayPreferences(preferencesFile_);
}

void PlayerHost::OpenNextLine(const HandOver& handOver, int row) {
    // The click that asked for it is still on the old window's stack.
    QPointer<PlayerWindow> old = window_;
    window_ = nullptr;
    if (old) {
        old->hide();
        old->deleteLater();
    }
    // Copied, since the caller's hand-over is gone by the time the queued call runs.
    HandOver next = handOver;
    QMetaObject::invokeMethod(
        qApp,
        [this, next, row] {
            PlayerWindow* window = Open(next, configDocument_);
            // A row the new line does not have is ignored by PlayRow(), and nothing starts.
            window->PlayRow(row);
        },
        Qt::QueuedConnection);
}

void PlayerHost::Close() {
    PlayerWindow* closing = window_;
    // Cleared before the callback, so PlayerOpen() is already false when the main window returns.
    window_ = nullptr;
    closing->hide();
    closing->deleteLater();  // the click that asked for it is still on the stack
    if (restoreMainWindow_) restoreMainWindow_();
}

}  // namespace player::gui
