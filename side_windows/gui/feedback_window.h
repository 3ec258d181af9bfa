#pragma once
// FeedbackWindow: a problem report posted to the feedback board with a captcha. The
// captcha and the post are two jobs on their own workers (windows/feedback_workers.h), so
// neither ends the other; the board's alert text lands on the status line.
// Whoever opens it restores the main window when it is destroyed.
#include <QWidget>

#include "base/settings.h"
#include "base/system_services.h"
#include "side_windows/feedback_report.h"
#include "side_windows/feedback_workers.h"
#include "widgets/window_job.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace widgets {
class PictureBox;
}

namespace side_windows::gui {

class FeedbackWindow final : public QWidget {
    Q_OBJECT
public:
    // captchaCookie: CaptchaCookie, kept by the opener for the whole run.
    FeedbackWindow(const base::FeedbackSettings& feedback, Text& captchaCookie);
    ~FeedbackWindow() override;

    void FetchCaptcha();
    void Submit();
    bool Busy() const { return captchaJob_->Running() || postJob_->Running(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // CaptchaCookie takes the captcha's cookies; the picture box shows it.
    void ShowCaptcha(const Captcha& captcha);
    void ShowAnswer(const BoardAnswer& answer);

    const base::FeedbackSettings feedback_;
    Text& captchaCookie_;
    bool postFailed_ = false;  // the last post failed: its message stays over a failed captcha's
    QPlainTextEdit* report_ = nullptr;
    QLabel* status_ = nullptr;
    widgets::PictureBox* captcha_ = nullptr;
    QLineEdit* code_ = nullptr;
    widgets::WindowJob<CaptchaWorker> captchaJob_{this};
    widgets::WindowJob<PostWorker> postJob_{this};
};

}  // namespace side_windows::gui
