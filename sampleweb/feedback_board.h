#pragma once
// The maker's feedback board: "/code.php?act=yes" hands out a captcha picture with a fresh
// code bound to a session cookie; "/add_do.php" takes the form, checks the code against
// the session (each code is good for one post) and answers a small page with alert('...').
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace sampleweb {

inline constexpr const char* kFeedbackToken = "0d6f1c2b3a4e59687f8e9dacbbcadfe0";
inline constexpr const char* kFeedbackThanks = "反馈成功，感谢您的支持！";
inline constexpr const char* kFeedbackWrongCode = "验证码错误";
inline constexpr const char* kFeedbackBadForm = "非法提交";

struct FeedbackPost {
    std::string body;    // as it came
    std::string cookie;  // the Cookie header
    std::string alert;   // what the board answered
};

class FeedbackBoard final {
public:
    struct Answer {
        std::string body;
        std::string contentType;
        std::string setCookie;  // "" when the answer sets none
    };

    // cookieHeader: the request's Cookie header ("" when none).
    Answer Captcha(const std::string& cookieHeader);
    Answer Post(const std::string& body, const std::string& cookieHeader);

    std::string LastCode() const;  // the code of the last captcha handed out
    int CaptchasIssued() const;
    std::vector<FeedbackPost> Posts() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> codes_;  // session -> code
    std::vector<FeedbackPost> posts_;
    std::string lastCode_;
    unsigned issued_ = 0;
};

}  // namespace sampleweb
