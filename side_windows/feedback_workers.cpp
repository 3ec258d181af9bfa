/*
 * Runs the captcha fetch and the report post as background jobs and passes each result to the
 * caller's callback.
 */
#include "side_windows/feedback_workers.h"

namespace side_windows {

void CaptchaWorker::Start(const Text& board, std::function<void(Captcha)> shown) {
    jobs::StartForResult(
        worker_, [board](std::stop_token stop) { return FetchCaptcha(board, stop); }, std::move(shown));
}

void PostWorker::Start(const Text& board, const Text& body, const Text& captchaCookie,
                       std::function<void(BoardAnswer)> answered) {
    // Captured by value, because the caller's strings may be gone when the job runs.
    jobs::StartForResult(
        worker_,
        [board, body, captchaCookie](std::stop_token stop) { return PostReport(board, body, captchaCookie, stop); },
        std::move(answered));
}

}  // namespace side_windows
