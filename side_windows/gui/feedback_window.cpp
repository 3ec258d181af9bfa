#include "side_windows/gui/feedback_window.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "side_windows/feedback_report.h"
#include "widgets/palette.h"
#include "widgets/picture_box.h"
#include "widgets/qt_text.h"
#include "widgets/window_parts.h"

namespace side_windows::gui {

using widgets::ToQString;
using widgets::ToText;

FeedbackWindow::FeedbackWindow(const base::FeedbackSettings& feedback, Text& captchaCookie)
    : feedback_(feedback), captchaCookie_(captchaCookie) {
    widgets::SetUpSideWindow(this, QStringLiteral("FeedbackWindow"), QRect(50, 50, 500, 250),
                             QStringLiteral("意见反馈"));
    auto* cross = widgets::AddClickLabel(this, QStringLiteral("标签3"), QStringLiteral("×"),
                                         QRect(476, 5, 20, 20));
    cross->setStyleSheet(QStringLiteral("color: white; font-size: 16px;"));

    auto* panel =
        widgets::AddPanel(this, QStringLiteral("图片框1"), QRect(0, 30, 500, 220), Qt::white);
    widgets::AddLabel(this, QStringLiteral("标签1"), QStringLiteral("意见反馈分类"),
                      QRect(27, 40, 80, 20));
    widgets::AddLabel(this, QStringLiteral("标签2"), QStringLiteral("(举例反馈分类)"),
                      QRect(107, 40, 120, 20))
        ->setStyleSheet(QStringLiteral("color: gray;"));

    auto* frame = widgets::AddPanel(this, QStringLiteral("外形框1"), QRect(25, 65, 450, 140),
                                    QColor(200, 200, 200));
    report_ = new QPlainTextEdit(ToQString(kReportPlaceholder), frame);
    report_->setObjectName(QStringLiteral("编辑框_反馈内容"));
    report_->setGeometry(5, 1, 444, 138);
    report_->setFrameShape(QFrame::NoFrame);
    report_->installEventFilter(this);

    status_ = widgets::AddLabel(panel, QStringLiteral("透明标签1"), ToQString(kCaptchaPrompt),
                                QRect(24, 187, 207, 24));
    captcha_ = new widgets::PictureBox(panel);
    captcha_->setObjectName(QStringLiteral("图片框_验证码"));
    captcha_->setGeometry(239, 184, 67, 28);
    captcha_->setCursor(Qt::PointingHandCursor);
    code_ = new QLineEdit(panel);
    code_->setObjectName(QStringLiteral("编辑框_验证码框"));
    code_->setGeometry(315, 186, 60, 25);

    auto* submitFrame = widgets::AddPanel(this, QStringLiteral("图片框6"), QRect(394, 214, 80, 28),
                                          widgets::kBrandGreen);
    auto* submit = widgets::AddButton(submitFrame, QStringLiteral("提交"),
                                      QStringLiteral("提交反馈"), QRect(1, 1, 78, 26));

    // The report box keeps its placeholder until the user goes into it.
    code_->setFocus();

    connect(cross, &widgets::ClickLabel::clicked, this, &QWidget::close);
    connect(captcha_, &widgets::PictureBox::pressed, this, &FeedbackWindow::FetchCaptcha);
    connect(code_, &QLineEdit::returnPressed, this, &FeedbackWindow::Submit);
    connect(submit, &QPushButton::clicked, this, &FeedbackWindow::Submit);

    // Created: the prompt that asks for the code, and the captcha it asks about.
    status_->setText(ToQString(kCaptchaReadyPrompt));
    FetchCaptcha();
}

FeedbackWindow::~FeedbackWindow() = default;

void FeedbackWindow::FetchCaptcha() {
    // The outer callback runs on the worker's thread, where widgets must not be touched; it only
    // hands the captcha on through post.
    captchaJob_->Start(feedback_.board, [this, post = captchaJob_.Open()](Captcha captcha) {
        post([this, captcha = std::move(captcha)] { ShowCaptcha(captcha); });
    });
}

void FeedbackWindow::ShowCaptcha(const Captcha& captcha) {
    captchaCookie_ = captcha.cookies;
    captcha_->SetPictureBytes(captcha.picture);
    // Without a picture no code can be typed: say why, and that a click asks again (after a
    // failed post its message stays, the reason goes into the box's tooltip).
    const QString failure = captcha.why.empty()
                                ? QString()
                                : QStringLiteral("验证码没取到（") + ToQString(captcha.why) +
                                      QStringLiteral("），点图重试");
    captcha_->setToolTip(failure);
    if (!failure.isEmpty() && !postFailed_) status_->setText(failure);
    postFailed_ = false;
}

void FeedbackWindow::Submit() {
    const Text body = ReportBody(feedback_, ToText(report_->toPlainText()), ToText(code_->text()));
    postJob_->Start({feedback_.board, body, captchaCookie_},
                    [this, post = postJob_.Open()](BoardAnswer answer) {
                        post([this, answer = std::move(answer)] { ShowAnswer(answer); });
                    });
}

void FeedbackWindow::ShowAnswer(const BoardAnswer& answer) {
    captchaCookie_ = answer.cookies;
    postFailed_ = !answer.why.empty();
    status_->setText(postFailed_ ? QStringLiteral("提交失败（") + ToQString(answer.why) +
                                       QStringLiteral("）")
                                 : ToQString(answer.alert));
    // Each code is good for one post: a new captcha after every submission.
    code_->clear();
    FetchCaptcha();
}

bool FeedbackWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == report_) {
        const QString placeholder = ToQString(kReportPlaceholder);
        if (event->type() == QEvent::FocusIn && report_->toPlainText() == placeholder)
            report_->clear();
        if (event->type() == QEvent::FocusOut && report_->toPlainText().isEmpty())
            report_->setPlainText(placeholder);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace side_windows::gui
