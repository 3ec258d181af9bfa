#pragma once
// The main window with its side windows: finding the menu and the windows it opens, and
// choosing a menu command as the user does (menu button, then the command's button).

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "support/gui/main_window_fixture.h"

namespace guitest {

class SideWindowsTest : public MainWindowTest {
protected:
    // The music and about browsers need these before the application exists.
    static void SetUpTestSuite() { EnsureApplication(); }

    // The menu window, made at the main window's first activation.
    QWidget* Menu() {
        window->activateWindow();
        WaitUntil([] { return AnyTopLevel(QStringLiteral("MenuWindow")) != nullptr; }, 5000);
        return AnyTopLevel(QStringLiteral("MenuWindow"));
    }

    static QWidget* AnyTopLevel(const QString& name) {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == name) return widget;
        return nullptr;
    }

    // Menu button, then the command's button (1 设置 .. 6 关闭); the window it opens.
    QWidget* Choose(int command, const QString& opens = QString()) {
        QWidget* menu = Menu();
        if (!menu) return nullptr;
        QTest::mouseClick(Find<QPushButton>(QStringLiteral("超级按钮1")), Qt::LeftButton);
        auto* button = menu->findChild<QPushButton*>(QStringLiteral("超级按钮%1").arg(command));
        if (!button) return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        if (opens.isEmpty()) return nullptr;
        WaitUntil([&] { return Shown(opens) != nullptr; }, 5000);
        return Shown(opens);
    }

    // A visible top-level window of that name.
    static QWidget* Shown(const QString& name) {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == name && widget->isVisible()) return widget;
        return nullptr;
    }

    // Closing destroys a window later; true once it is gone.
    static bool Gone(const QString& name) {
        return WaitUntil([&] { return AnyTopLevel(name) == nullptr; }, 5000);
    }

    // Visible, enabled, not minimised, and its always-on-top property cleared again.
    bool MainWindowInFront() const {
        return window->isVisible() && window->isEnabled() && !window->isMinimized() &&
               !(window->windowFlags() & Qt::WindowStaysOnTopHint);
    }
};

}  // namespace guitest
