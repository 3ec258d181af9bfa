#include "side_windows/feedback_workers.h"

namespace side_windows {

void CaptchaWorker::Start(const Text& board, std::function<void(Captcha)> shown) {
    jobs::StartForResult(
        worker_, [board](std::stop_token stop) { return FetchCaptcha(board, stop); },
        std::move(shown));
}

void PostWorker::Start(PostRequest request, std::function<void(BoardAnswer)> answered) {
    jobs::StartForResult(
        worker_,
        [request = std::move(request)](std::stop_token stop) {
            return PostReport(request.board, request.body, request.captchaCookie, stop);
        },
        std::move(answered));
}

}  // namespace side_windows
