#pragma once
// FeedbackWindow: a problem report posted to the feedback board with a captcha. The
// captcha and the post run on a worker; the board's alert text lands on the status line.
// Whoever opens it restores the main window when it is destroyed.
#include <QWidget>

#include "app/platform.h"
#include "app/settings.h"
#include "jobs/worker.h"
#include "widgets/report_door.h"
#include "windows/feedback_report.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace widgets {
class PictureBox;
}

namespace windows::gui {

class FeedbackWindow final : public QWidget {
    Q_OBJECT
public:
    // captchaCookie: CaptchaCookie, kept by the opener for the whole run.
    FeedbackWindow(const app::FeedbackSettings& feedback, Text& captchaCookie);
    ~FeedbackWindow() override;

    void FetchCaptcha();
    void Submit();
    bool Busy() const { return worker_.Running(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Fetches a captcha on the worker and then, on the window's thread, runs shown().
    void StartCaptchaJob(std::function<void()> shown);
    // CaptchaCookie takes the captcha's cookies; the picture box shows it.
    void ShowCaptcha(const Captcha& captcha);

    const app::FeedbackSettings feedback_;
    Text& captchaCookie_;
    QPlainTextEdit* report_ = nullptr;
    QLabel* status_ = nullptr;
    widgets::PictureBox* captcha_ = nullptr;
    QLineEdit* code_ = nullptr;
    widgets::ReportDoor door_{this};
    jobs::Worker worker_;  // last member: stopped and joined before the rest goes
};

}  // namespace windows::gui
