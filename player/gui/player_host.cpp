#include "player/gui/player_host.h"

#include <utility>

#include "player/gui/source_switch.h"

namespace player::gui {

PlayerHost::PlayerHost(base::SystemServices& services, Text otherParseEndpoint, std::function<void()> restoreMainWindow)
    : services_(services),
      otherParseEndpoint_(std::move(otherParseEndpoint)),
      restoreMainWindow_(std::move(restoreMainWindow)) {}

PlayerHost::~PlayerHost() { delete window_.data(); }

PlayerWindow* PlayerHost::Open(const HandOver& handOver, const Text& configDocument) {
    // At most one player: a new platform rebuilds it from scratch.
    delete window_.data();
    HandOver opened = handOver;
    opened.playerOpen = true;
    window_ = new PlayerWindow(std::move(opened), configDocument, otherParseEndpoint_, services_);
    window_->setAttribute(Qt::WA_DeleteOnClose);
    if (keeper_) window_->KeepHistory(*keeper_);
    QObject::connect(window_, &PlayerWindow::closeClicked, window_, [this] { Close(); });
    configDocument_ = configDocument;
    // Only a collection-API source's plays are kept: they order a title's sources.
    if (handOver.line)
        QObject::connect(window_, &PlayerWindow::episodePlayed, window_, [this, source = handOver.source] {
            if (tellPlays_) tellPlays_(source, true);
        });
    QObject::connect(window_->Switcher(), &SourceSwitch::switchTo, window_,
                     [this](const HandOver& next, const Text& address, std::optional<double> position) {
                         SwitchSource(next, address, position);
                     });
    window_->show();
    return window_;
}

void PlayerHost::SwitchSource(const HandOver& handOver, const Text& episodeAddress, std::optional<double> position) {
    // The old window is still in the click that asked for this: it goes once that is over.
    PlayerWindow* leaving = window_;
    window_ = nullptr;
    leaving->hide();
    leaving->deleteLater();
    const Text document = configDocument_;
    Open(handOver, document)->Resume(episodeAddress, position);
}

void PlayerHost::Close() {
    PlayerWindow* closing = window_;
    window_ = nullptr;
    closing->hide();
    closing->deleteLater();  // the click that asked for it is still on the stack
    if (restoreMainWindow_) restoreMainWindow_();
}

}  // namespace player::gui
