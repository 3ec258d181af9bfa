// A question on Qt: the box opens window-modal and Confirm returns at once, with no loop of
// its own; 是 and 否 (the default) answer later on the window's thread, and a window closed
// with its box open is never answered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <optional>
#include <vector>

#include "widgets/qt_system_services.h"
#include "widgets/qt_text.h"

namespace {

struct QtConfirmTest : ::testing::Test {
    static void SetUpTestSuite() {
        if (QApplication::instance()) return;
        static int argc = 1;
        static char arg0[] = "test";
        static char* argv[] = {arg0, nullptr};
        new QApplication(argc, argv);  // lives as long as the process
    }

    void SetUp() override {
        window = new QWidget;
        window->resize(300, 200);
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void TearDown() override { delete window.data(); }

    // Asks and returns the box it opened (none: nullptr).
    QMessageBox* Ask() {
        services.Confirm(widgets::ToText(QStringLiteral("清空全部观看历史？")), std::nullopt,
                         [this](bool yes) { answers.push_back(yes); });
        return window->findChild<QMessageBox*>();
    }
    static QPushButton* Button(QMessageBox* box, const QString& caption) {
        for (QAbstractButton* button : box->buttons())
            if (button->text() == caption) return qobject_cast<QPushButton*>(button);
        return nullptr;
    }

    widgets::QtSystemServices services{"http://127.0.0.1:1/"};
    QPointer<QWidget> window;
    std::vector<bool> answers;
};

TEST_F(QtConfirmTest, TheBoxHoldsOnlyItsWindowAndTheAnswerComesLater) {
    QMessageBox* box = Ask();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(answers.empty()) << "returned before any answer";
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->text(), QStringLiteral("清空全部观看历史？"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("栗舟"));
    ASSERT_NE(Button(box, QStringLiteral("是")), nullptr);
    ASSERT_NE(Button(box, QStringLiteral("否")), nullptr);
    EXPECT_EQ(box->defaultButton(), Button(box, QStringLiteral("否")));
}

TEST_F(QtConfirmTest, EachButtonAnswersOnceAndTheBoxGoes) {
    struct Case {
        QString caption;
        bool yes;
    };
    for (const Case& c : {Case{QStringLiteral("是"), true}, Case{QStringLiteral("否"), false}}) {
        answers.clear();
        QPointer<QMessageBox> box = Ask();
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(Button(box, c.caption), Qt::LeftButton);
        EXPECT_EQ(answers, std::vector<bool>{c.yes}) << c.caption.toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(box.isNull()) << c.caption.toStdString();
    }
}

TEST_F(QtConfirmTest, AWindowClosedWithItsBoxOpenIsNeverAnswered) {
    QPointer<QMessageBox> box = Ask();
    ASSERT_NE(box, nullptr);
    delete window.data();
    EXPECT_TRUE(box.isNull());
    QCoreApplication::processEvents();
    EXPECT_TRUE(answers.empty());
}

}  // namespace
