#include "widgets/bring_to_front.h"

#include <QWidget>

namespace widgets {

void BringToFront(QWidget* window) {
    if (!window) return;
    window->show();
    // Changing a window's flags hides it: show it again after each change.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->show();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace widgets
