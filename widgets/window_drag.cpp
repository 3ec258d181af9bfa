#include "widgets/window_drag.h"

#include <QMouseEvent>
#include <QWidget>

namespace widgets {

WindowDrag::WindowDrag(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

void WindowDrag::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Forgets a drag in progress, so enabling again with the button still held does not resume it.
    if (!enabled) dragging_ = false;
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || !enabled_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() != Qt::LeftButton) return false;
            dragging_ = true;
            grip_ = press->globalPosition().toPoint() - window_->pos();
            return true;
        }
        case QEvent::MouseMove: {
            auto* move = static_cast<QMouseEvent*>(event);
            if (!dragging_ || !(move->buttons() & Qt::LeftButton)) return false;
            window_->move(move->globalPosition().toPoint() - grip_);
            return true;
        }
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            return false;
        default:
            return false;
    }
}

}  // namespace widgets
