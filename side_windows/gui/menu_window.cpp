/*
 * Builds a small frameless window from the entries of MenuEntries() and turns a click on a button
 * into the commandChosen signal with that entry's command. It runs no command itself: SideWindows
 * receives the signal, hides the menu and acts. Pop brings the window up, and changeEvent puts it
 * away when it stops being the active one.
 */
#include "side_windows/gui/menu_window.h"

#include <QEvent>

#include "widgets/qt_text.h"
#include "widgets/window_parts.h"

namespace side_windows::gui {
namespace {

const QColor kPanel(250, 250, 250);
const QColor kSeparator(225, 225, 225);

}  // namespace

MenuWindow::MenuWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("MenuWindow"));
    setWindowTitle(QStringLiteral("菜单"));
    setFixedSize(140, 200);
    setStyleSheet(QStringLiteral("MenuWindow { background: rgb(200,200,200); }"));
    // A QWidget subclass paints its style sheet background only with this attribute; the grey then
    // shows as a one-pixel frame around the panel.
    setAttribute(Qt::WA_StyledBackground);

    auto* panel = widgets::AddPanel(this, QStringLiteral("图片框1"), QRect(1, 1, 138, 182), kPanel);
    for (const MenuEntry& entry : MenuEntries()) {
        auto* button =
            widgets::AddButton(panel, widgets::ToQString(entry.name),
                               widgets::ToQString(entry.caption), QRect(0, entry.top, 138, 30));
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: transparent; border: none; text-align: left; "
                           "padding-left: 20px; }"
                           "QPushButton:hover { background: rgb(170,240,190); }"));
        // The command is captured by value, so a later click does not depend on the loop's entry.
        connect(button, &QPushButton::clicked, this,
                [this, command = entry.command] { emit commandChosen(command); });
    }
    // Added after the buttons, so the lines are stacked above them; the third lies at 184, below
    // the panel's end, and belongs to the window.
    widgets::AddPanel(panel, QStringLiteral("标签1"), QRect(0, 30, 138, 1), kSeparator);
    widgets::AddPanel(panel, QStringLiteral("标签2"), QRect(0, 121, 138, 1), kSeparator);
    widgets::AddPanel(this, QStringLiteral("标签3"), QRect(1, 184, 138, 1), kSeparator);
}

void MenuWindow::Pop() {
    show();
    raise();
    activateWindow();
}

void MenuWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Choosing a command opens another window, clicking elsewhere moves the focus: either
    // closes the menu.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) hide();
}

}  // namespace side_windows::gui
