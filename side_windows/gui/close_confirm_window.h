#pragma once
// CloseConfirmWindow: "确定要关闭吗？" with 确定 (end the program) and 取消. Whoever opens it
// restores the main window when it is destroyed.
#include <QWidget>

#include "base/system_services.h"

namespace side_windows::gui {

class CloseConfirmWindow final : public QWidget {
    Q_OBJECT
public:
    // Placed by the main window's geometry: left = its left + width − 600.
    CloseConfirmWindow(const QRect& mainWindow, base::SystemServices& services);
};

}  // namespace side_windows::gui
