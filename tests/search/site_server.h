#pragma once
// A small web server on 127.0.0.1 for the start-up and search tests: answers each path
// with the bytes a test gives it (GBK pages stay GBK), optionally after a delay, and
// records every request in arrival order.
#include <memory>
#include <string>
#include <vector>

namespace testsites {

struct SeenRequest {
    std::string method;
    std::string target;  // path and query
    std::string body;
    long long arrivalMs;  // since the server started
};

class SiteServer final {
public:
    SiteServer();
    ~SiteServer();
    SiteServer(const SiteServer&) = delete;
    SiteServer& operator=(const SiteServer&) = delete;

    // "http://127.0.0.1:PORT"
    std::string Root() const;

    // What GET or POST of this target answers: a target with a query matches exactly, one
    // without matches any query. Unknown targets: 404.
    void Serve(const std::string& path, std::string body, std::string contentType = "text/html");
    // Answers this path only after the delay (cut short when the server shuts down).
    void Delay(const std::string& path, int milliseconds);

    std::vector<SeenRequest> Requests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsites
