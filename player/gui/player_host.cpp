#include "player/gui/player_host.h"

#include <utility>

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
    window_->show();
    return window_;
}

void PlayerHost::Close() {
    PlayerWindow* closing = window_;
    window_ = nullptr;
    closing->hide();
    closing->deleteLater();  // the click that asked for it is still on the stack
    if (restoreMainWindow_) restoreMainWindow_();
}

}  // namespace player::gui
