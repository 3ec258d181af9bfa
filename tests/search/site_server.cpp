/*
 * Runs an httplib server on its own thread and answers from maps that the test may fill while
 * requests come in. One mutex guards pages, delays, recorded requests and the stopping flag, and
 * is taken by both the request handler and the public methods. The constructor returns once the
 * server is running; the destructor raises the flag, wakes delayed answers, stops the server and
 * joins the thread, in that order.
 */
#include "search/site_server.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace testsites {

struct SiteServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

    mutable std::mutex mutex;
    std::condition_variable shutdown;
    bool stopping = false;
    std::map<std::string, std::pair<std::string, std::string>> pages;  // path -> body, type
    std::map<std::string, int> delays;
    std::vector<SeenRequest> requests;

    void Answer(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        const auto arrival = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
        requests.push_back({request.method, request.target, request.body, arrival.count()});
        if (const auto delay = delays.find(request.path); delay != delays.end()) {
            // The wait releases the mutex, so other requests and calls go on during a delay. The
            // page is looked up afterwards, so one served meanwhile counts.
            shutdown.wait_for(lock, std::chrono::milliseconds(delay->second),
                              [this] { return stopping; });
        }
        // With "/a" and "/a?x=1" both served, "/a?x=1" gets its own page and "/a?x=2" falls back
        // to "/a".
        auto page = pages.find(request.target);
        if (page == pages.end()) page = pages.find(request.path);
        if (page == pages.end()) {
            response.status = 404;
            return;
        }
        response.set_content(page->second.first, page->second.second.c_str());
    }
};

SiteServer::SiteServer() : impl_(std::make_unique<Impl>()) {
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        impl_->Answer(request, response);
    };
    impl_->server.Get(".*", handler);
    impl_->server.Post(".*", handler);
    // Binding before the thread starts means the port is known when Root() is first called.
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // stop() does nothing before the accept loop runs, so a server destroyed at once would
    // leave it waiting for ever.
    while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

SiteServer::~SiteServer() {
    {
        // Set under the mutex, or a handler about to sleep could miss the wake-up.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->shutdown.notify_all();
    impl_->server.stop();
    impl_->thread.join();
}

std::string SiteServer::Root() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

void SiteServer::Serve(const std::string& path, std::string body, std::string contentType) {
    std::lock_guard lock(impl_->mutex);
    impl_->pages[path] = {std::move(body), std::move(contentType)};
}

void SiteServer::Delay(const std::string& path, int milliseconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->delays[path] = milliseconds;
}

std::vector<SeenRequest> SiteServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

}  // namespace testsites
