// The feedback report: the body's fields in order with their encodings, the board's alert,
// and a round trip with the sample board (captcha cookie, right and wrong code).
#include <gtest/gtest.h>

#include "extract/gbk_literal.h"
#include "sampleweb/sample_web.h"
#include "side_windows/feedback_report.h"
#include "web/encoding.h"

namespace {

// Checks the form text that ReportBody builds, the text BoardAlert takes out of an answer, and the
// two calls that talk to a board. Sender gives the same settings to the text tests and to the
// round trips, where the fixture swaps in the sample web's address and token. A round trip has a
// fixed order: FetchCaptcha brings the picture and the session cookie, LastCaptchaCode then tells
// the code, ReportBody puts that code in the body, and PostReport sends body and cookie together.
base::FeedbackSettings Sender() {
    // Filled by position, so reordering the struct's members would shift the values. The second
    // one comes back as b_yzcode, the rest as b_ip, b_tel, b_mail and b_qq.
    return {"http://board.test", "0123456789abcdef0123456789abcdef",
            "192.0.2.16",        "13800000000",
            "me@example.com",    "100000001"};
}

// "栗舟问题反馈" and "栗舟" as UTF-8, every byte encoded.
constexpr char kTitle[] = "%E6%A0%97%E8%88%9F%E9%97%AE%E9%A2%98%E5%8F%8D%E9%A6%88";
constexpr char kName[] = "%E6%A0%97%E8%88%9F";

// The fields are not encoded alike: the report has every byte escaped, so "ab" becomes %61%62,
// while the mail address keeps its letters and dot and only "@" turns into %40.
TEST(ReportBody, HoldsTheTenFieldsInOrder) {
    EXPECT_EQ(side_windows::ReportBody(Sender(), "ab", "1234"),
              std::string(
                  "b_yzcode=0123456789abcdef0123456789abcdef&b_ip=192.0.2.16&type_id=1&b_title=") +
                  kTitle + "&b_content=%61%62&b_name=" + kName +
                  "&b_tel=13800000000&b_mail=me%40example.com&b_qq=100000001&checkcode=1234");
}

TEST(ReportBody, EncodesReportAndCode) {
    struct Case {
        const char* report;
        const char* code;
        const char* content;    // expected b_content value
        const char* checkcode;  // expected checkcode value (the body's end)
    };
    // The report comes in as GBK and is turned into UTF-8 before the escaping. A space becomes %20
    // in both fields, not "+".
    const Case cases[] = {
        {"中"_gbk, "", "%E4%B8%AD", ""},  // three UTF-8 bytes; an empty code still goes
        {"描述你遇到的问题"_gbk, "12",
         "%E6%8F%8F%E8%BF%B0%E4%BD%A0%E9%81%87%E5%88%B0%E7%9A%84%E9%97%AE%E9%A2%98", "12"},
        {"", "a&b=c", "", "a%26b%3Dc"},  // no field added by the typed code
        {"1 + 1\r\n", "x y", "%31%20%2B%20%31%0D%0A", "x%20y"},
    };
    for (const Case& c : cases) {
        const Text body = side_windows::ReportBody(Sender(), c.report, c.code);
        // 11 is the length of "&b_content=". The value itself has every byte escaped and holds no
        // "&", so the next "&b_name=" is its end.
        const auto content = body.find("&b_content=") + 11;
        EXPECT_EQ(body.substr(content, body.find("&b_name=") - content), c.content) << c.report;
        const Text ending = Text("&checkcode=") + c.checkcode;
        EXPECT_TRUE(body.ends_with(ending)) << body;
        // First and last position agree only if the marker stands in the body once; the check
        // above has already ruled out that it is absent.
        EXPECT_EQ(body.find("&checkcode="), body.rfind("&checkcode=")) << body;
    }
}

TEST(BoardAlert, IsTheTextInsideAlertOfTheUtf8Answer) {
    struct Case {
        Text answer;  // UTF-8 as the board sends it
        Text alert;   // GBK
    };
    // The result is GBK again, whatever the answer's encoding. With two alerts the first one
    // counts, and it ends at its own closing quote: "a", not "b" or the text between them.
    const Case cases[] = {
        {web::TextToUtf8("<script>alert('验证码错误');history.go(-1);</script>"_gbk),
         "验证码错误"_gbk},
        {"<script>alert('a');alert('b')</script>", "a"},
        {"<script>ALERT('x')</script>", ""},  // letter case counts
        {"<p>no script</p>", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(side_windows::BoardAlert(c.answer), c.alert) << c.answer;
}

struct BoardRoundTrip : ::testing::Test {
    sampleweb::SampleWeb web;
    // Must stay below web: members are initialised in declaration order, and this initialiser
    // already calls web.Root().
    base::FeedbackSettings sender = [this] {
        auto s = Sender();
        s.board = web.Root();
        s.token = sampleweb::kFeedbackToken;
        return s;
    }();
};

TEST_F(BoardRoundTrip, TheRightCodeWithTheSessionCookieIsAcceptedOnce) {
    const auto captcha = side_windows::FetchCaptcha(sender.board, {});
    ASSERT_TRUE(captcha.picture.starts_with("\x89PNG\r\n\x1a\n"));
    ASSERT_TRUE(captcha.cookies.starts_with("PHPSESSID=")) << captcha.cookies;

    const Text body = side_windows::ReportBody(sender, "ab", web.LastCaptchaCode());
    const auto answer = side_windows::PostReport(sender.board, body, captcha.cookies, {});
    EXPECT_EQ(answer.alert, "反馈成功，感谢您的支持！"_gbk);
    EXPECT_EQ(answer.cookies, captcha.cookies);
    // Taken before the repeated post below, so exactly one entry is expected here.
    const auto posts = web.FeedbackPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, body);
    EXPECT_EQ(posts[0].cookie, captcha.cookies);

    // The code is used up: the same post again is refused.
    EXPECT_EQ(side_windows::PostReport(sender.board, body, captcha.cookies, {}).alert,
              "验证码错误"_gbk);
}

TEST_F(BoardRoundTrip, AWrongCodeOrNoSessionGetsTheBoardsRefusal) {
    const auto captcha = side_windows::FetchCaptcha(sender.board, {});
    // Differs from the real code in every case: "1000" is used unless that happens to be the code,
    // and then "1001".
    const Text wrong = web.LastCaptchaCode() == "1000" ? "1001" : "1000";
    EXPECT_EQ(side_windows::PostReport(sender.board, side_windows::ReportBody(sender, "x", wrong),
                                       captcha.cookies, {})
                  .alert,
              "验证码错误"_gbk);
    // Makes a new code and drops its cookie on purpose. The body below carries the right code, so
    // the refusal can only come from the empty cookie.
    side_windows::FetchCaptcha(sender.board, {});
    EXPECT_EQ(
        side_windows::PostReport(
            sender.board, side_windows::ReportBody(sender, "x", web.LastCaptchaCode()), "", {})
            .alert,
        "验证码错误"_gbk);
}

TEST_F(BoardRoundTrip, AnUnreachableBoardGivesNothing) {
    // Nothing is expected to listen on port 1. A failed connection shows up as an empty picture
    // and an empty alert, not as an exception.
    sender.board = "http://127.0.0.1:1";
    EXPECT_TRUE(side_windows::FetchCaptcha(sender.board, {}).picture.empty());
    EXPECT_EQ(side_windows::PostReport(sender.board, "checkcode=", "PHPSESSID=a", {}).alert, "");
}

}  // namespace
