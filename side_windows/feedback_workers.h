#pragma once
// The feedback window's two jobs, each on its own jobs::Worker: the captcha fetch and the
// report's post. They never stop each other: a captcha asked for while a post is in
// flight leaves the post to end, so the board's answer to it is always shown.
#include <functional>

#include "jobs/worker.h"
#include "side_windows/feedback_report.h"

namespace side_windows {

class CaptchaWorker final {
public:
    // Fetches a captcha; shown(captcha) on the worker's thread. Supersedes the fetch
    // still running.
    void Start(const Text& board, std::function<void(Captcha)> shown);
    bool Running() const { return worker_.Running(); }

private:
    jobs::Worker worker_;
};

// One report to post.
struct PostRequest {
    Text board;          // the board's address
    Text body;           // the form body (ReportBody)
    Text captchaCookie;  // the cookie the captcha came with
};

class PostWorker final {
public:
    // Posts the report; answered(answer) on the worker's thread.
    void Start(PostRequest request, std::function<void(BoardAnswer)> answered);
    bool Running() const { return worker_.Running(); }

private:
    jobs::Worker worker_;
};

}  // namespace side_windows
