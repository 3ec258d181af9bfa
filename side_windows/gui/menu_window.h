#pragma once
// MenuWindow: the drop-down of the main window's menu button, six commands stacked in the
// panel 图片框1. Made once and only shown and hidden; it hides when it loses activation.
#include <QWidget>

#include "side_windows/menu_rules.h"

namespace side_windows::gui {

class MenuWindow final : public QWidget {
    Q_OBJECT
public:
    explicit MenuWindow(QWidget* parent = nullptr);

    // Visible and active, where it was last placed.
    void Pop();

signals:
    void commandChosen(side_windows::MenuCommand command);

protected:
    void changeEvent(QEvent* event) override;
};

}  // namespace side_windows::gui
