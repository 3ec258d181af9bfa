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

class PostWorker final {
public:
    // Posts the report body with the captcha cookie; answered(answer) on the worker's thread.
    void Start(const Text& board, const Text& body, const Text& captchaCookie,
               std::function<void(BoardAnswer)> answered);
    bool Running() const { return worker_.Running(); }

private:
    jobs::Worker worker_;
};

}  // namespace side_windows
