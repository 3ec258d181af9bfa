#pragma once
// The feedback board's side of the feedback window: the captcha and form addresses, the
// report body and the alert text of the board's answer, and the two transfers.
#include <stop_token>

#include "base/settings.h"
#include "extract/text.h"

namespace side_windows {

extern const char* const kReportPlaceholder;   // "描述你遇到的问题"
extern const char* const kCaptchaPrompt;       // "请输入验证码。" (the form's status line)
extern const char* const kCaptchaReadyPrompt;  // "请输入验证码后再提交。"

Text CaptchaAddress(const Text& board);  // board + "/code.php?act=yes"
Text ReportAddress(const Text& board);   // board + "/add_do.php"

// "b_yzcode=...&b_ip=...&type_id=1&b_title=...&b_content=...&b_name=...&b_tel=...&b_mail=...
// &b_qq=...&checkcode=..." (application/x-www-form-urlencoded). Title, report and name go as
// UTF-8 with every byte percent-encoded; the fixed values and the typed code are
// form-encoded, so an "&" or "=" in them cannot add a field.
Text ReportBody(const base::FeedbackSettings& sender, const Text& report, const Text& code);

// The board's message: the text between "alert('" and "')" of the UTF-8 answer, as GBK
// text; "" when the answer holds no alert.
Text BoardAlert(const Text& answer);

struct Captcha {
    Bytes picture;  // empty when the fetch failed
    Text cookies;   // the session cookies the answer set (the new CaptchaCookie)
    Text why = {};  // no picture: why, in a few words ("连不上", "HTTP 404"); "" otherwise
};

// GET of the captcha picture; sends no cookie. Runs on a worker.
Captcha FetchCaptcha(const Text& board, std::stop_token stop);

struct BoardAnswer {
    Text alert;     // BoardAlert of the answer ("" when the post failed)
    Text cookies;   // CaptchaCookie merged with the answer's cookies
    Text why = {};  // no alert: why, in a few words ("连不上", "超时"); "" otherwise
};

// POST of the report body with the captcha cookie. Runs on a worker.
BoardAnswer PostReport(const Text& board, const Text& body, const Text& captchaCookie,
                       std::stop_token stop);

}  // namespace side_windows
