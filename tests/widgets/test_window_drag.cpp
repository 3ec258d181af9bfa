// The frameless-window drag: a press on a free point of the surface (or a child that lets
// the press through) moves the window with the mouse; a child that takes the press keeps
// it; a disabled drag moves nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "widgets/window_drag.h"

namespace {

// Presses at `at` on surface, moves by delta with the button held, releases.
void DragBy(QWidget* surface, QPoint at, QPoint delta) {
    const QPoint global = surface->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(global), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(at + delta), QPointF(global + delta), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at + delta), QPointF(global + delta),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &release);
}

TEST(WindowDrag, MovesByFreePointsOnlyWhileEnabled) {
    int argc = 1;
    char arg0[] = "test";
    char* argv[] = {arg0, nullptr};
    QApplication application(argc, argv);

    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(50, 50, 300, 200);
    auto* label = new QLabel(QStringLiteral("标签"), &window);
    label->setGeometry(10, 10, 100, 24);
    auto* button = new QPushButton(QStringLiteral("按钮"), &window);
    button->setGeometry(10, 100, 100, 30);
    auto* drag = new widgets::WindowDrag(&window);
    window.show();

    struct Case {
        const char* what;
        QWidget* surface;
        bool enabled;
        bool moves;
    };
    const Case cases[] = {
        {"empty surface", &window, true, true},
        {"label", label, true, true},
        {"button", button, true, false},
        {"empty surface, drag off", &window, false, false},
        {"label, drag off", label, false, false},
    };
    for (const Case& c : cases) {
        drag->SetEnabled(c.enabled);
        EXPECT_EQ(drag->Enabled(), c.enabled);
        const QPoint before = window.pos();
        DragBy(c.surface, {5, 5}, {30, 12});
        EXPECT_EQ(window.pos(), c.moves ? before + QPoint(30, 12) : before) << c.what;
    }
}

}  // namespace
