// Every side window opened from the menu on the sample web, saved as a picture
// (side-windows/<name>.png in the working folder) for the documentation and a look by eye.
// Run offscreen by scripts/screenshots; it fails when a window does not open or save.
#include <QDir>
#include <QLabel>
#include <QPixmap>

#include "side_windows/gui/feedback_window.h"
#include "support/gui/side_windows_fixture.h"
#include "widgets/picture_box.h"

namespace guitest {
namespace {

using SideWindowScreens = SideWindowsTest;

bool Save(QWidget* widget, const QString& name) {
    QDir().mkpath(QStringLiteral("side-windows"));
    const QPixmap picture = widget->grab();
    return !picture.isNull() && picture.save(QStringLiteral("side-windows/%1.png").arg(name));
}

TEST_F(SideWindowScreens, EachWindowOpensFromTheMenu) {
    StartWindow();
    window->move(0, 0);
    QWidget* menu = Menu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("超级按钮1")), Qt::LeftButton);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(Save(menu, QStringLiteral("menu")));

    struct Opened {
        int command;
        const char* name;
        const char* file;
    };
    const Opened windows[] = {
        {1, "SettingsWindow", "settings"},          {2, "UpdateWindow", "update"},
        {3, "FeedbackWindow", "feedback"},          {4, "AboutWindow", "about"},
        {6, "CloseConfirmWindow", "close-confirm"},
    };
    for (const Opened& opened : windows) {
        QWidget* side = Choose(opened.command, QString::fromUtf8(opened.name));
        ASSERT_NE(side, nullptr) << opened.name;
        if (auto* feedback = qobject_cast<side_windows::gui::FeedbackWindow*>(side)) {
            auto* captcha =
                feedback->findChild<widgets::PictureBox*>(QStringLiteral("图片框_验证码"));
            EXPECT_TRUE(WaitUntil([&] { return captcha->HasPicture(); }, 10000));
        }
        Idle(100);
        EXPECT_TRUE(Save(side, QString::fromUtf8(opened.file))) << opened.name;
        side->close();
        EXPECT_TRUE(Gone(QString::fromUtf8(opened.name))) << opened.name;
        EXPECT_TRUE(MainWindowInFront()) << opened.name;
    }
}

}  // namespace
}  // namespace guitest
