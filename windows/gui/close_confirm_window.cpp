/*
 * Asks whether to end the program. The confirming button has the platform end it with code 0,
 * while the cancel button and the cross only close this window. The main window's rectangle is
 * read once, to work out the place, so later moves are not followed. The platform is kept by
 * reference and must outlive the window.
 */
#include "windows/gui/close_confirm_window.h"

#include "windows/gui/window_parts.h"
#include "windows/menu_rules.h"

namespace windows::gui {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 150;
// Taken as the main window's height whatever mainWindow reports: (593 - 150) / 2 gives 221, so a
// main window at y 100 puts this one at 321.
constexpr int kMainHeight = 593;

}  // namespace

CloseConfirmWindow::CloseConfirmWindow(const QRect& mainWindow, app::Platform& platform) {
    // The form gives no top: it sits halfway down the main window.
    const QRect place(CloseConfirmLeft(mainWindow.x(), mainWindow.width()),
                      mainWindow.y() + (kMainHeight - kHeight) / 2, kWidth, kHeight);
    SetUpSideWindow(this, QStringLiteral("CloseConfirmWindow"), place, QStringLiteral("是否关闭"));
    auto* message = AddLabel(this, QStringLiteral("标签1"), QStringLiteral("确定要关闭吗？"), QRect(60, 63, 180, 24));
    message->setStyleSheet(QStringLiteral("font-size: 15px;"));

    // The button inside is 73 by 26 at (1, 1), which leaves one pixel of the frame's colour
    // showing on each side as a border.
    auto* okFrame = AddPanel(this, QStringLiteral("图片框1"), QRect(135, 115, 75, 28), QColor(46, 139, 87));
    auto* ok = AddButton(okFrame, QStringLiteral("确定"), QStringLiteral("确定"), QRect(1, 1, 73, 26));
    auto* cancelFrame = AddPanel(this, QStringLiteral("图片框2"), QRect(220, 115, 75, 28), QColor(200, 200, 200));
    auto* cancel = AddButton(cancelFrame, QStringLiteral("取消"), QStringLiteral("取消"), QRect(1, 1, 73, 26));
    auto* cross = AddClickLabel(this, QStringLiteral("关闭"), QStringLiteral("×"), QRect(275, 5, 20, 20));
    cross->setStyleSheet(QStringLiteral("color: white; font-size: 16px;"));

    // Ends at once; other windows are not closed first.
    connect(ok, &QPushButton::clicked, this, [&platform] { platform.EndProgram(0); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(cross, &ClickLabel::clicked, this, &QWidget::close);
}

}  // namespace windows::gui
