#include "side_windows/feedback_report.h"

#include "extract/gbk_literal.h"
#include "extract/text_between.h"
#include "web/encoding.h"
#include "web/fetch_page.h"
#include "web/fetch_request_object.h"
#include "web/outcome_words.h"

namespace side_windows {

const char* const kReportPlaceholder = "描述你遇到的问题"_gbk;
const char* const kCaptchaPrompt = "请输入验证码。"_gbk;
const char* const kCaptchaReadyPrompt = "请输入验证码后再提交。"_gbk;

namespace {

const auto& kReportTitle = "栗舟问题反馈"_gbk;
const auto& kSenderName = "栗舟"_gbk;

// Every byte of the UTF-8 form, letters and digits included.
Text EveryByte(const Text& text) { return web::UrlEncode(text, false, true); }

// Letters, digits, "-" and "." stay; everything else is percent-encoded (UTF-8).
Text FormValue(const Text& text) { return web::UrlEncode(text, true, true); }

}  // namespace

Text CaptchaAddress(const Text& board) { return board + "/code.php?act=yes"; }

Text ReportAddress(const Text& board) { return board + "/add_do.php"; }

Text ReportBody(const base::FeedbackSettings& sender, const Text& report, const Text& code) {
    // The values are encoded here, so the loop below joins them as they are; a second encoding
    // would turn each "%" into "%25".
    const std::pair<const char*, Text> fields[] = {
        {"b_yzcode", FormValue(sender.token)},
        {"b_ip", FormValue(sender.ip)},
        {"type_id", "1"},
        {"b_title", EveryByte(kReportTitle)},
        {"b_content", EveryByte(report)},
        {"b_name", EveryByte(kSenderName)},
        {"b_tel", FormValue(sender.tel)},
        {"b_mail", FormValue(sender.mail)},
        {"b_qq", FormValue(sender.qq)},
        {"checkcode", FormValue(code)},
    };
    Text body;
    for (const auto& [key, value] : fields) {
        if (!body.empty()) body += '&';
        body += key;
        body += '=';
        body += value;
    }
    return body;
}

Text BoardAlert(const Text& answer) {
    // Converted before the search, so the message comes out in the program's own text encoding.
    return extract::TextBetween(web::Utf8ToText(answer), "alert('", "')");
}

Captcha FetchCaptcha(const Text& board, std::stop_token stop) {
    web::ObjectRequest request;
    request.url = CaptchaAddress(board);
    request.stop = stop;
    Captcha captcha;
    captcha.picture = web::FetchWithRequestObject(request);
    captcha.cookies = request.receivedCookies;
    if (captcha.picture.empty()) captcha.why = web::NothingFoundWords(request.outcome, false);
    return captcha;
}

BoardAnswer PostReport(const Text& board, const Text& body, const Text& captchaCookie,
                       std::stop_token stop) {
    web::PageRequest request;
    request.url = ReportAddress(board);
    request.method = web::Method::Post;
    request.body = body;
    request.cookies = captchaCookie;
    request.stop = stop;
    const Text answer = web::FetchPage(request);
    BoardAnswer result{BoardAlert(answer), request.cookies.value_or(captchaCookie)};
    if (result.alert.empty()) result.why = web::NothingFoundWords(request.outcome, false);
    return result;
}

}  // namespace side_windows
