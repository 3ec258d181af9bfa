#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {
namespace {

constexpr int kPollMs = 20;
constexpr auto kRequestReadLimit = std::chrono::seconds(10);

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Length the body must have once the header block is complete (Content-Length), or 0.
std::size_t ExpectedBodyLength(std::string_view head) {
    std::size_t lineStart = head.find("\r\n");
    while (lineStart != std::string_view::npos && lineStart + 2 < head.size()) {
        lineStart += 2;
        const std::size_t lineEnd = head.find("\r\n", lineStart);
        const std::string_view line = head.substr(lineStart, lineEnd - lineStart);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos &&
            EqualsIgnoreCase(line.substr(0, colon), "Content-Length")) {
            return std::strtoul(std::string(line.substr(colon + 1)).c_str(), nullptr, 10);
        }
        lineStart = lineEnd;
    }
    return 0;
}

void SendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

}  // namespace

Reply Reply::Http(std::string_view status, const std::vector<std::string>& headerLines,
                  std::string_view body) {
    std::string bytes = "HTTP/1.1 " + std::string(status) + "\r\n";
    for (const auto& line : headerLines) bytes += line + "\r\n";
    bytes += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    bytes += "Connection: close\r\n\r\n";
    bytes += body;
    return Reply{bytes};
}

std::vector<std::string> RecordedRequest::HeaderNames() const {
    std::vector<std::string> names;
    for (const auto& line : headerLines) names.push_back(line.substr(0, line.find(':')));
    return names;
}

std::string RecordedRequest::Header(std::string_view name) const {
    for (const auto& line : headerLines) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos || !EqualsIgnoreCase(line.substr(0, colon), name)) continue;
        std::size_t start = colon + 1;
        while (start < line.size() && line[start] == ' ') ++start;
        return line.substr(start);
    }
    return {};
}

bool RecordedRequest::HasHeader(std::string_view name) const {
    return std::any_of(headerLines.begin(), headerLines.end(), [&](const std::string& line) {
        const std::size_t colon = line.find(':');
        return colon != std::string::npos && EqualsIgnoreCase(line.substr(0, colon), name);
    });
}

RecordedRequest ParseRequest(const std::string& raw) {
    RecordedRequest request;
    request.raw = raw;
    const std::size_t headEnd = raw.find("\r\n\r\n");
    const std::string head = raw.substr(0, headEnd);
    if (headEnd != std::string::npos) request.body = raw.substr(headEnd + 4);
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const std::size_t firstSpace = requestLine.find(' ');
    const std::size_t lastSpace = requestLine.rfind(' ');
    request.method = requestLine.substr(0, firstSpace);
    if (firstSpace != std::string::npos && lastSpace > firstSpace)
        request.target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    while (lineEnd != std::string::npos) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        request.headerLines.push_back(head.substr(start, lineEnd - start));
    }
    return request;
}

LoopbackServer::LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("socket failed");
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0) {
        ::close(listener_);
        throw std::runtime_error("bind/listen failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

std::string LoopbackServer::Url(std::string_view path) const {
    return "http://" + HostPort() + std::string(path);
}

std::string LoopbackServer::HostPort() const { return "127.0.0.1:" + std::to_string(port_); }

void LoopbackServer::SetMode(Mode mode) { mode_ = mode; }

void LoopbackServer::Route(const std::string& target, Reply reply) {
    std::lock_guard lock(mutex_);
    routes_[target].push_back(std::move(reply));
}

void LoopbackServer::Queue(Reply reply) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(reply));
}

std::vector<RecordedRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool LoopbackServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

Reply LoopbackServer::NextReply(const std::string& target) {
    std::lock_guard lock(mutex_);
    if (auto route = routes_.find(target); route != routes_.end() && !route->second.empty()) {
        Reply reply = route->second.front();
        if (route->second.size() > 1) route->second.pop_front();
        return reply;
    }
    if (!queue_.empty()) {
        Reply reply = std::move(queue_.front());
        queue_.pop_front();
        return reply;
    }
    return Reply::Http("200 OK");
}

void LoopbackServer::Serve() {
    std::vector<std::thread> connections;
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0) continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        ++accepted_;
        if (mode_ == Mode::CloseAtOnce) {
            ::close(connection);
            continue;
        }
        connections.emplace_back([this, connection] { Handle(connection); });
    }
    for (auto& connection : connections) connection.join();
}

void LoopbackServer::Handle(int connection) {
    // Read one request: the header block, then as many body bytes as Content-Length says.
    std::string raw;
    std::size_t wanted = std::string::npos;
    const auto giveUp = std::chrono::steady_clock::now() + kRequestReadLimit;
    while (!stopping_ && std::chrono::steady_clock::now() < giveUp) {
        if (wanted != std::string::npos && raw.size() >= wanted) break;
        pollfd readable{connection, POLLIN, 0};
        if (::poll(&readable, 1, kPollMs) <= 0) continue;
        char buffer[4096];
        const ssize_t received = ::recv(connection, buffer, sizeof buffer, 0);
        if (received <= 0) break;
        raw.append(buffer, static_cast<std::size_t>(received));
        if (wanted == std::string::npos) {
            const std::size_t headEnd = raw.find("\r\n\r\n");
            if (headEnd != std::string::npos)
                wanted = headEnd + 4 + ExpectedBodyLength(std::string_view(raw).substr(0, headEnd));
        }
    }
    RecordedRequest request = ParseRequest(raw);
    const std::string target = request.target;
    if (!raw.empty()) {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
    }
    arrived_.notify_all();

    Reply reply = mode_ == Mode::Silent ? Reply{"", Reply::Then::Hold} : NextReply(target);
    const auto sendAt = std::chrono::steady_clock::now() + reply.delay;
    while (!stopping_ && std::chrono::steady_clock::now() < sendAt)
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs / 4));
    if (!raw.empty()) SendAll(connection, reply.bytes);
    if (reply.then == Reply::Then::Hold) {
        while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    } else {
        // Let the client read everything before the connection goes.
        ::shutdown(connection, SHUT_WR);
        char drain[1024];
        pollfd readable{connection, POLLIN, 0};
        while (::poll(&readable, 1, 200) > 0 && ::recv(connection, drain, sizeof drain, 0) > 0) {
        }
    }
    ::close(connection);
}

}  // namespace testsupport
