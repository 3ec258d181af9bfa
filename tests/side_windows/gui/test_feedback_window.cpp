// The feedback window on the sample board: captcha with its session, a post with the right
// code and with a wrong one, a captcha asked for during a post, the board's answer as plain
// text, the placeholder, and closing.
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "side_windows/gui/feedback_window.h"
#include "support/gui/side_windows_fixture.h"
#include "support/loopback_server.h"
#include "widgets/picture_box.h"

namespace guitest {
namespace {

class FeedbackWindowTest : public SideWindowsTest {
protected:
    // Opens the window from the menu and waits for its first captcha.
    void Open() {
        OpenWithoutWaiting();
        ASSERT_TRUE(WaitUntil([&] { return captcha->HasPicture() && !feedback->Busy(); }, 10000));
        ASSERT_EQ(status->text(), QStringLiteral("请输入验证码后再提交。"));
    }

    // Opens the window from the menu on a running main window.
    void OpenWithoutWaiting() {
        if (!window) StartWindow();
        feedback = qobject_cast<side_windows::gui::FeedbackWindow*>(
            Choose(3, QStringLiteral("FeedbackWindow")));
        ASSERT_NE(feedback, nullptr);
        status = feedback->findChild<QLabel*>(QStringLiteral("透明标签1"));
        captcha = feedback->findChild<widgets::PictureBox*>(QStringLiteral("图片框_验证码"));
        code = feedback->findChild<QLineEdit*>(QStringLiteral("编辑框_验证码框"));
        report = feedback->findChild<QPlainTextEdit*>(QStringLiteral("编辑框_反馈内容"));
        submit = feedback->findChild<QPushButton*>(QStringLiteral("提交"));
        ASSERT_TRUE(status && captcha && code && report && submit);
    }

    // Waits for a submission's end: the alert shown and the new captcha in.
    void AwaitSubmission(int captchasBefore) {
        ASSERT_TRUE(WaitUntil(
            [&] { return !feedback->Busy() && web.CaptchasIssued() == captchasBefore + 1; },
            10000));
        Idle(50);
    }

    side_windows::gui::FeedbackWindow* feedback = nullptr;
    QLabel* status = nullptr;
    widgets::PictureBox* captcha = nullptr;
    QLineEdit* code = nullptr;
    QPlainTextEdit* report = nullptr;
    QPushButton* submit = nullptr;
};

TEST_F(FeedbackWindowTest, TheWindowAsTheFormHasIt) {
    Open();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(feedback->size(), QSize(500, 250));
    EXPECT_EQ(feedback->findChild<QLabel*>(QStringLiteral("标签"))->text(),
              QStringLiteral("意见反馈"));
    EXPECT_EQ(report->toPlainText(), QStringLiteral("描述你遇到的问题"));
    EXPECT_EQ(captcha->geometry(), QRect(239, 184, 67, 28));
    EXPECT_EQ(code->geometry(), QRect(315, 186, 60, 25));
    EXPECT_EQ(feedback->findChild<QPushButton*>(QStringLiteral("提交"))->text(),
              QStringLiteral("提交反馈"));
    EXPECT_EQ(web.CaptchasIssued(), 1);
}

TEST_F(FeedbackWindowTest, TheRightCodeIsAcceptedWithTheCaptchaSession) {
    Open();
    report->setPlainText(QStringLiteral("搜索不到 ab"));
    QTest::keyClicks(code, Q(Gbk(web.LastCaptchaCode().c_str())));
    QTest::keyClick(code, Qt::Key_Return);  // Enter submits
    AwaitSubmission(1);

    EXPECT_EQ(status->text(), QStringLiteral("反馈成功，感谢您的支持！"));
    const auto posts = web.FeedbackPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(posts[0].body.find("&b_content=%E6%90%9C%E7%B4%A2%E4%B8%8D%E5%88%B0%20%61%62&"),
              std::string::npos)
        << posts[0].body;
    EXPECT_TRUE(posts[0].cookie.starts_with("PHPSESSID=")) << posts[0].cookie;
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_EQ(report->toPlainText(), QStringLiteral("搜索不到 ab"));  // the report stays

    // The next post goes with the new captcha's session.
    QTest::keyClicks(code, Q(Gbk(web.LastCaptchaCode().c_str())));
    QTest::mouseClick(feedback->findChild<QPushButton*>(QStringLiteral("提交")), Qt::LeftButton);
    AwaitSubmission(2);
    EXPECT_EQ(status->text(), QStringLiteral("反馈成功，感谢您的支持！"));
    ASSERT_EQ(web.FeedbackPosts().size(), 2u);
    EXPECT_NE(web.FeedbackPosts()[1].cookie, posts[0].cookie);
}

TEST_F(FeedbackWindowTest, AWrongCodeShowsTheBoardsAlertAndFetchesANewCaptcha) {
    Open();
    const QString wrong =
        web.LastCaptchaCode() == "1000" ? QStringLiteral("1001") : QStringLiteral("1000");
    QTest::keyClicks(code, wrong);
    QTest::mouseClick(feedback->findChild<QPushButton*>(QStringLiteral("提交")), Qt::LeftButton);
    AwaitSubmission(1);
    EXPECT_EQ(status->text(), QStringLiteral("验证码错误"));
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_TRUE(captcha->HasPicture());
    // The placeholder itself goes as the report when nothing was typed.
    ASSERT_EQ(web.FeedbackPosts().size(), 1u);
    EXPECT_NE(web.FeedbackPosts()[0].body.find("&b_content=%E6%8F%8F%E8%BF%B0"), std::string::npos);
    EXPECT_TRUE(web.FeedbackPosts()[0].body.ends_with("&checkcode=" + wrong.toStdString()));
}

TEST_F(FeedbackWindowTest, AClickOnTheCaptchaFetchesANewOne) {
    Open();
    QTest::mouseClick(captcha, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return web.CaptchasIssued() == 2 && !feedback->Busy(); }, 10000));
    EXPECT_TRUE(web.FeedbackPosts().empty());
}

// The post and the captcha are separate jobs: a new captcha asked for while the report is
// on its way leaves the post to end, and the board's answer to it is shown.
TEST_F(FeedbackWindowTest, ACaptchaClickDuringASubmissionKeepsTheBoardsAnswer) {
    Open();
    web.SetPageDelay("add_do.php", std::chrono::milliseconds(800));
    QTest::keyClicks(code, Q(Gbk(web.LastCaptchaCode().c_str())));
    QTest::mouseClick(submit, Qt::LeftButton);
    Idle(150);  // the post is on its way
    QTest::mouseClick(captcha, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil(
        [&] { return status->text() == QStringLiteral("反馈成功，感谢您的支持！"); }, 10000))
        << status->text().toStdString();
    ASSERT_EQ(web.FeedbackPosts().size(), 1u);
    EXPECT_EQ(web.FeedbackPosts()[0].alert, "反馈成功，感谢您的支持！");
    EXPECT_TRUE(code->text().isEmpty());  // the code was used
    // The clicked captcha and the one after the post.
    EXPECT_TRUE(WaitUntil([&] { return !feedback->Busy() && web.CaptchasIssued() == 3; }, 10000));
}

// The prompt is there as soon as the window is, whatever becomes of its first captcha.
TEST_F(FeedbackWindowTest, TheCodePromptIsSetWhenTheWindowOpens) {
    web.SetPageDelay("code.php", std::chrono::milliseconds(1000));
    OpenWithoutWaiting();
    EXPECT_EQ(status->text(), QStringLiteral("请输入验证码后再提交。"));
    QTest::mouseClick(captcha, Qt::LeftButton);  // the first captcha is replaced before it came
    ASSERT_TRUE(WaitUntil([&] { return captcha->HasPicture() && !feedback->Busy(); }, 10000));
    EXPECT_EQ(status->text(), QStringLiteral("请输入验证码后再提交。"));
}

// The board's alert is outside text: what looks like markup is shown as it came.
TEST_F(FeedbackWindowTest, TheBoardsAnswerIsShownAsPlainText) {
    using testsupport::Reply;
    testsupport::LoopbackServer board;
    board.Route(
        "/code.php?act=yes",
        Reply::Http("200 OK", {"Content-Type: image/png", "Set-Cookie: PHPSESSID=s1"}, "x"));
    const std::string alert = "<i>x</i> &amp; y";
    board.Route("/add_do.php",
                Reply::Http("200 OK", {"Content-Type: text/html; charset=utf-8"},
                            "<script>alert('" + alert + "');history.back();</script>"));
    StartWindow("normal", [&board](base::Settings& s) { s.feedback.board = board.Url(""); });
    OpenWithoutWaiting();
    QTest::keyClicks(code, QStringLiteral("1234"));
    QTest::mouseClick(submit, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return status->text() == QString::fromStdString(alert); }, 10000))
        << status->text().toStdString();
    EXPECT_EQ(status->textFormat(), Qt::PlainText);
    // Shown as written: as wide as its literal characters, not as "x & y".
    EXPECT_GE(status->sizeHint().width(),
              status->fontMetrics().horizontalAdvance(QString::fromStdString(alert)));
    window.reset();  // its workers end before the board goes
}

TEST_F(FeedbackWindowTest, ThePlaceholderGoesOnFocusAndComesBackWhenLeftEmpty) {
    Open();
    const QString placeholder = QStringLiteral("描述你遇到的问题");
    auto focus = [&](QEvent::Type type) {
        QFocusEvent event(type, Qt::MouseFocusReason);
        QApplication::sendEvent(report, &event);
    };
    focus(QEvent::FocusIn);
    EXPECT_TRUE(report->toPlainText().isEmpty());
    focus(QEvent::FocusOut);
    EXPECT_EQ(report->toPlainText(), placeholder);
    focus(QEvent::FocusIn);
    report->setPlainText(QStringLiteral("播放卡顿"));
    focus(QEvent::FocusOut);
    focus(QEvent::FocusIn);
    EXPECT_EQ(report->toPlainText(), QStringLiteral("播放卡顿"));
}

TEST_F(FeedbackWindowTest, ClosingBringsTheMainWindowBack) {
    Open();
    QTest::mouseClick(feedback->findChild<QLabel*>(QStringLiteral("标签3")), Qt::LeftButton);
    EXPECT_TRUE(Gone(QStringLiteral("FeedbackWindow")));
    EXPECT_TRUE(MainWindowInFront());
}

// A board that cannot be reached: the window says so where the code is asked for, for the
// captcha and for a post.
TEST_F(FeedbackWindowTest, ABoardThatCannotBeReachedIsToldForTheCaptchaAndThePost) {
    const int closed = testsupport::ClosedPort();
    StartWindow("normal", [closed](base::Settings& s) {
        s.feedback.board = "http://127.0.0.1:" + std::to_string(closed);
    });
    OpenWithoutWaiting();
    ASSERT_TRUE(WaitUntil(
        [&] {
            return !feedback->Busy() && status->text().startsWith(QStringLiteral("验证码没取到"));
        },
        10000))
        << status->text().toStdString();
    EXPECT_EQ(status->text(), QStringLiteral("验证码没取到（连不上），点图重试"));
    EXPECT_FALSE(captcha->HasPicture());
    code->setText(QStringLiteral("1234"));
    QTest::mouseClick(submit, Qt::LeftButton);
    ASSERT_TRUE(
        WaitUntil([&] { return status->text().startsWith(QStringLiteral("提交失败")); }, 10000))
        << status->text().toStdString();
    EXPECT_EQ(status->text(), QStringLiteral("提交失败（连不上）"));
    Idle(500);  // the new captcha fails too: the post's message stays
    EXPECT_EQ(status->text(), QStringLiteral("提交失败（连不上）"));
    EXPECT_EQ(captcha->toolTip(), QStringLiteral("验证码没取到（连不上），点图重试"));
}

}  // namespace
}  // namespace guitest
