#pragma once
// Bringing a window to the front, the one way every window that restores the main window
// does it: make it visible, set its always-on-top property and clear it again at once.
class QWidget;

namespace widgets {

void BringToFront(QWidget* window);

}  // namespace widgets
