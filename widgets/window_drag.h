#pragma once
// WindowDrag: moves a frameless window while the left button is held on any point of its
// surface that does not take the press itself (labels, panels, empty page space). Presses
// that children take (buttons, lists, edit boxes) stay theirs.
#include <QObject>
#include <QPoint>

class QWidget;

namespace widgets {

class WindowDrag final : public QObject {
public:
    // Watches window's own mouse events (and those its children let through); owned by it.
    explicit WindowDrag(QWidget* window);

    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* const window_;
    bool enabled_ = true;
    bool dragging_ = false;
    QPoint grip_;  // the press's global position minus the window's position
};

}  // namespace widgets
