#include "side_windows/gui/close_confirm_window.h"

#include "side_windows/menu_rules.h"
#include "widgets/palette.h"
#include "widgets/window_parts.h"

namespace side_windows::gui {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 150;
// Used for the vertical centring in place of the height in the mainWindow argument.
constexpr int kMainHeight = 593;

}  // namespace

CloseConfirmWindow::CloseConfirmWindow(const QRect& mainWindow, base::SystemServices& services) {
    // The form gives no top: it sits halfway down the main window.
    const QRect place(CloseConfirmLeft(mainWindow.x(), mainWindow.width()),
                      mainWindow.y() + (kMainHeight - kHeight) / 2, kWidth, kHeight);
    widgets::SetUpSideWindow(this, QStringLiteral("CloseConfirmWindow"), place,
                             QStringLiteral("是否关闭"));
    auto* message = widgets::AddLabel(this, QStringLiteral("标签1"),
                                      QStringLiteral("确定要关闭吗？"), QRect(60, 63, 180, 24));
    message->setStyleSheet(QStringLiteral("font-size: 15px;"));

    auto* okFrame = widgets::AddPanel(this, QStringLiteral("图片框1"), QRect(135, 115, 75, 28),
                                      widgets::kBrandGreen);
    auto* ok = widgets::AddButton(okFrame, QStringLiteral("确定"), QStringLiteral("确定"),
                                  QRect(1, 1, 73, 26));
    auto* cancelFrame = widgets::AddPanel(this, QStringLiteral("图片框2"), QRect(220, 115, 75, 28),
                                          QColor(200, 200, 200));
    auto* cancel = widgets::AddButton(cancelFrame, QStringLiteral("取消"), QStringLiteral("取消"),
                                      QRect(1, 1, 73, 26));
    auto* cross = widgets::AddClickLabel(this, QStringLiteral("关闭"), QStringLiteral("×"),
                                         QRect(275, 5, 20, 20));
    cross->setStyleSheet(QStringLiteral("color: white; font-size: 16px;"));

    // Ends at once; other windows are not closed first.
    connect(ok, &QPushButton::clicked, this, [&services] { services.EndProgram(0); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(cross, &widgets::ClickLabel::clicked, this, &QWidget::close);
}

}  // namespace side_windows::gui
