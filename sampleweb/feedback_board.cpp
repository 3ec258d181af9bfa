/*
 * Issues captcha codes and checks posted forms against them, with the session cookie as the link
 * between the two requests. Captcha stores the code under the session, and Post looks it up,
 * judges the form and removes it. Each post is recorded with the answer it got, whether accepted
 * or not. The public methods lock the mutex, since they share the codes, the posts and the
 * counter.
 */
#include "sampleweb/feedback_board.h"

#include <random>

#include "sampleweb/captcha_picture.h"
#include "sampleweb/form_body.h"

namespace sampleweb {
namespace {

constexpr const char* kSessionCookie = "PHPSESSID";

std::string SessionOf(const std::string& cookieHeader) {
    const std::string key = std::string(kSessionCookie) + "=";
    std::size_t at = 0;
    while ((at = cookieHeader.find(key, at)) != std::string::npos) {
        // The name must start the header or follow a blank or ";", so that a cookie whose name
        // merely ends in PHPSESSID is passed over.
        if (at == 0 || cookieHeader[at - 1] == ' ' || cookieHeader[at - 1] == ';') {
            const std::size_t start = at + key.size();
            // Without a closing ";" the count becomes npos - start, which substr cuts down to the
            // rest of the header.
            return cookieHeader.substr(start, cookieHeader.find(';', start) - start);
        }
        at += key.size();
    }
    return {};
}

std::string AlertPage(const std::string& message) {
    // As the board writes it: no charset meta tag, UTF-8 bytes.
    return "<html><head><title>留言板</title></head><body><script>alert('" + message +
           "');history.go(-1);</script></body></html>";
}

}  // namespace

FeedbackBoard::Answer FeedbackBoard::Captcha(const std::string& cookieHeader) {
    static std::random_device entropy;
    std::lock_guard lock(mutex_);
    std::mt19937 random(entropy() + ++issued_);
    // Gives 1000 to 9999, so the code has four digits, as many as the picture can show.
    std::string code = std::to_string(1000 + random() % 9000);
    std::string session = SessionOf(cookieHeader);
    Answer answer;
    if (session.empty()) {
        // The counter keeps new session names apart even if the random part repeats.
        session = "s" + std::to_string(issued_) + "x" + std::to_string(random() % 1000000);
        answer.setCookie = std::string(kSessionCookie) + "=" + session + "; path=/";
    }
    // A further captcha for the same session replaces its earlier code.
    codes_[session] = code;
    lastCode_ = code;
    answer.body = CaptchaPng(code, random());
    answer.contentType = "image/png";
    return answer;
}

FeedbackBoard::Answer FeedbackBoard::Post(const std::string& body,
                                          const std::string& cookieHeader) {
    std::lock_guard lock(mutex_);
    const std::string session = SessionOf(cookieHeader);
    const auto issued = codes_.find(session);
    std::string message;
    if (FormField(body, "b_yzcode").value_or("") != kFeedbackToken ||
        FormField(body, "type_id").value_or("") != "1") {
        message = kFeedbackBadForm;
    } else if (issued == codes_.end() ||
               FormField(body, "checkcode").value_or("") != issued->second) {
        message = kFeedbackWrongCode;
    } else {
        message = kFeedbackThanks;
    }
    // Must follow the comparison, which reads through the iterator. The code is used up by a wrong
    // or malformed post as well, so another try needs a new captcha.
    if (issued != codes_.end()) codes_.erase(issued);  // one post per code
    posts_.push_back({body, cookieHeader, message});
    return {AlertPage(message), "text/html", ""};
}

std::string FeedbackBoard::LastCode() const {
    std::lock_guard lock(mutex_);
    return lastCode_;
}

int FeedbackBoard::CaptchasIssued() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(issued_);
}

std::vector<FeedbackPost> FeedbackBoard::Posts() const {
    std::lock_guard lock(mutex_);
    return posts_;
}

}  // namespace sampleweb
