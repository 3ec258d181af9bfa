/*
 * Accepts loopback connections on one thread and, unless they are to be closed at once, serves
 * each on a thread of its own. Such a thread reads one request, records it, picks a reply by mode,
 * route or queue, and sends it in the manner the reply asks for. The test's thread and the
 * connection threads share the routes, the queue and the recorded requests under one mutex, while
 * the mode, the accept count and the stop flag are atomics. The loops look at the stop flag again
 * and again, so that the destructor can join the threads.
 */
#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {
namespace {

// The longest a poll or a holding sleep lasts before the stop flag is looked at again.
constexpr int kPollMs = 20;
constexpr auto kRequestReadLimit = std::chrono::seconds(10);

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters because tolower() is undefined for negative char values, which
               // bytes above 127 can be.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Length the body must have once the header block is complete (Content-Length), or 0.
std::size_t ExpectedBodyLength(std::string_view head) {
    // Starts at the first line break and so passes over the request line. For "POST /
    // HTTP/1.1\r\nContent-Length: 5" the break is at 15, the header line starts at 17, and the
    // text after its colon, " 5", gives 5.
    std::size_t lineStart = head.find("\r\n");
    while (lineStart != std::string_view::npos && lineStart + 2 < head.size()) {
        lineStart += 2;
        const std::size_t lineEnd = head.find("\r\n", lineStart);
        // On the last line lineEnd is npos; the length is then far too large and substr cuts it to
        // what is left.
        const std::string_view line = head.substr(lineStart, lineEnd - lineStart);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos &&
            EqualsIgnoreCase(line.substr(0, colon), "Content-Length")) {
            // strtoul skips the blank after the colon and gives 0 for text that is no number.
            return std::strtoul(std::string(line.substr(colon + 1)).c_str(), nullptr, 10);
        }
        lineStart = lineEnd;
    }
    return 0;
}

}  // namespace

// One accepted connection, plain or wrapped in TLS.
class Channel final {
public:
    // Takes over both handles: the destructor frees the TLS object and closes the socket. ssl is
    // null on a plain connection.
    Channel(int fd, SSL* ssl) : fd_(fd), ssl_(ssl) {}
    ~Channel() {
        if (ssl_) SSL_free(ssl_);
        ::close(fd_);
    }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    bool Readable(int timeoutMs) const {
        // OpenSSL may already hold decrypted bytes that it took off the socket. poll() would not
        // report those, and the reader would wait for data it already has.
        if (ssl_ && SSL_pending(ssl_) > 0) return true;
        pollfd readable{fd_, POLLIN, 0};
        return ::poll(&readable, 1, timeoutMs) > 0;
    }
    // Bytes read into buffer; 0 or less when the peer is gone.
    long Receive(char* buffer, std::size_t size) {
        if (ssl_) return SSL_read(ssl_, buffer, static_cast<int>(size));
        return ::recv(fd_, buffer, size, 0);
    }
    // False once the peer is gone.
    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            // A call may take only part of the bytes, so the loop goes on with the rest. On the
            // plain path MSG_NOSIGNAL turns a vanished peer into an error result instead of a
            // SIGPIPE that would end the test program.
            const long sent = ssl_ ? SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size()))
                                   : ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }
    // The next close sends a reset instead of an orderly end.
    void ResetOnClose() {
        // Lingering switched on with a time of zero makes close() drop the connection with a
        // reset.
        const linger abort{1, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
    // Ends only the sending direction, with the TLS closing message first where there is one. The
    // socket can still be read, which Handle needs for draining.
    void EndWriting() {
        if (ssl_) SSL_shutdown(ssl_);
        ::shutdown(fd_, SHUT_WR);
    }

private:
    int fd_;
    SSL* ssl_;
};

// A server context with a fresh self-signed certificate for 127.0.0.1.
struct LoopbackServer::Tls {
    SSL_CTX* context = nullptr;

    Tls() {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* certificate = X509_new();
        // The field counts from zero, so 2 means an X.509 version 3 certificate.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        // Valid from now for 3600 seconds, one hour.
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name and the signature is made with the certificate's
        // own key, which is what makes it self-signed.
        X509_set_issuer_name(certificate, name);
        X509_sign(certificate, key, EVP_sha256());
        context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(context, certificate);
        SSL_CTX_use_PrivateKey(context, key);
        // The context holds its own references to the certificate and the key, so the local ones
        // are released.
        X509_free(certificate);
        EVP_PKEY_free(key);
        if (!context) throw std::runtime_error("TLS context failed");
    }
    ~Tls() { SSL_CTX_free(context); }
};

Reply Reply::Http(std::string_view status, const std::vector<std::string>& headerLines,
                  std::string_view body) {
    // The header lines come without line breaks, which are added here. Content-Length is taken
    // from the body, so a caller who needs a wrong or absent length has to use Raw.
    std::string bytes = "HTTP/1.1 " + std::string(status) + "\r\n";
    for (const auto& line : headerLines) bytes += line + "\r\n";
    bytes += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    bytes += "Connection: close\r\n\r\n";
    bytes += body;
    return Reply{bytes};
}

Reply Reply::Raw(std::string bytes, Then then) {
    Reply reply;
    reply.bytes = std::move(bytes);
    reply.then = then;
    return reply;
}

Reply Reply::Trickled(std::string bytes, std::chrono::milliseconds every, std::size_t pieceSize,
                      std::size_t from) {
    Reply reply = Raw(std::move(bytes));
    reply.trickle = every;
    reply.pieceSize = pieceSize;
    reply.trickleFrom = from;
    return reply;
}

Reply Reply::Endless(std::string bytes, std::string filler) {
    Reply reply = Raw(std::move(bytes), Then::Endless);
    reply.filler = std::move(filler);
    return reply;
}

std::vector<std::string> RecordedRequest::HeaderNames() const {
    std::vector<std::string> names;
    // A line without a colon is given whole, because find() then returns npos.
    for (const auto& line : headerLines) names.push_back(line.substr(0, line.find(':')));
    return names;
}

std::string RecordedRequest::Header(std::string_view name) const {
    for (const auto& line : headerLines) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos || !EqualsIgnoreCase(line.substr(0, colon), name)) continue;
        // Only blanks before the value are dropped; those at its end stay, as received.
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
    // If the blank line never arrived, headEnd is npos: the whole input counts as the head and the
    // body stays empty.
    const std::string head = raw.substr(0, headEnd);
    if (headEnd != std::string::npos) request.body = raw.substr(headEnd + 4);
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const std::size_t firstSpace = requestLine.find(' ');
    const std::size_t lastSpace = requestLine.rfind(' ');
    request.method = requestLine.substr(0, firstSpace);
    // The target lies between the first and the last space. In "GET /a?b HTTP/1.1" these are at 3
    // and 8, so 4 characters from position 4 give "/a?b". With fewer than two spaces the target
    // stays empty.
    if (firstSpace != std::string::npos && lastSpace > firstSpace)
        request.target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    // Each round starts behind the previous line break. The last header line has none after it, so
    // lineEnd becomes npos, the rest is taken and the loop ends.
    while (lineEnd != std::string::npos) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        request.headerLines.push_back(head.substr(start, lineEnd - start));
    }
    return request;
}

LoopbackServer::LoopbackServer(Transport transport) {
    if (transport == Transport::TlsSelfSigned) tls_ = std::make_unique<Tls>();
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("socket failed");
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so servers in parallel tests don't collide;
    // getsockname() below tells which one it was.
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0) {
        ::close(listener_);
        throw std::runtime_error("bind/listen failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because the new thread uses the listener and the TLS context at once.
    thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
    // The order matters: Serve polls the listener until it sees the flag, so the socket is closed
    // only after the join. Serve in turn joins the connection threads, which use this object's
    // members.
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

std::string LoopbackServer::Url(std::string_view path) const {
    return (tls_ ? "https://" : "http://") + HostPort() + std::string(path);
}

std::string LoopbackServer::HostPort() const { return "127.0.0.1:" + std::to_string(port_); }

// Takes effect at two points: Serve looks at the mode after accepting, and Handle looks again once
// the request is read.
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
    // Checks the count before it waits, so requests that came earlier are counted and no wake-up
    // is missed.
    return arrived_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

Reply LoopbackServer::NextReply(const std::string& target) {
    std::lock_guard lock(mutex_);
    if (auto route = routes_.find(target); route != routes_.end() && !route->second.empty()) {
        // Copied, not moved, since the last reply of a route stays for later requests. With A and
        // B routed, three requests get A, B and B.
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
        // Times out regularly so that the loop sees the stop flag even when nobody connects.
        if (::poll(&waiting, 1, kPollMs) <= 0) continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        ++accepted_;
        if (mode_ == Mode::CloseAtOnce) {
            ::close(connection);
            continue;
        }
        // A thread for each connection keeps a stalled or endless reply from blocking the others.
        connections.emplace_back([this, connection] { Handle(connection); });
    }
    for (auto& connection : connections) connection.join();
}

bool LoopbackServer::SendReply(Channel& connection, const Reply& reply) const {
    std::string_view bytes = reply.bytes;
    if (reply.trickle.count() <= 0) {
        if (!connection.Send(bytes)) return false;
    } else {
        // A trickleFrom beyond the end sends everything at once. With 10 bytes, trickleFrom 4 and
        // pieceSize 4, 4 bytes go at once, then 4, a pause, and the last 2.
        const std::size_t atOnce = std::min(reply.trickleFrom, bytes.size());
        if (!connection.Send(bytes.substr(0, atOnce))) return false;
        bytes.remove_prefix(atOnce);
        while (!bytes.empty() && !stopping_) {
            const std::size_t size =
                std::min(std::max<std::size_t>(reply.pieceSize, 1), bytes.size());
            if (!connection.Send(bytes.substr(0, size))) return false;
            bytes.remove_prefix(size);
            if (!bytes.empty()) std::this_thread::sleep_for(reply.trickle);
        }
    }
    // An empty filler is treated as nothing to repeat, because sending it would succeed at once
    // and the loop would spin without writing a byte.
    if (reply.then != Reply::Then::Endless || reply.filler.empty()) return true;
    while (!stopping_)
        if (!connection.Send(reply.filler)) return false;
    return true;
}

void LoopbackServer::Handle(int fd) {
    SSL* ssl = nullptr;
    if (tls_) {
        // A client that never finishes the handshake must not hold the server forever.
        const timeval limit{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ssl = SSL_new(tls_->context);
        SSL_set_fd(ssl, fd);
    }
    // Built before the handshake, so that the early return below also frees the TLS object and
    // closes the socket.
    Channel connection(fd, ssl);
    if (ssl && SSL_accept(ssl) <= 0) return;  // the client refused the certificate

    // Read one request: the header block, then as many body bytes as Content-Length says.
    std::string raw;
    // Total bytes of the request; npos means that the header block is not complete yet.
    std::size_t wanted = std::string::npos;
    const auto giveUp = std::chrono::steady_clock::now() + kRequestReadLimit;
    while (!stopping_ && std::chrono::steady_clock::now() < giveUp) {
        if (wanted != std::string::npos && raw.size() >= wanted) break;
        if (!connection.Readable(kPollMs)) continue;
        char buffer[4096];
        const long received = connection.Receive(buffer, sizeof buffer);
        // The client closed or the read failed. What came so far is still parsed and, unless
        // empty, recorded.
        if (received <= 0) break;
        raw.append(buffer, static_cast<std::size_t>(received));
        if (wanted == std::string::npos) {
            const std::size_t headEnd = raw.find("\r\n\r\n");
            if (headEnd != std::string::npos)
                wanted = headEnd + 4 + ExpectedBodyLength(std::string_view(raw).substr(0, headEnd));
        }
    }
    RecordedRequest request = ParseRequest(raw);
    // Copied now, since the request is moved into the record below but the target is still needed
    // to choose the reply.
    const std::string target = request.target;
    if (!raw.empty()) {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
    }
    // Called after the lock is released, so a woken WaitForRequests can take it straight away.
    arrived_.notify_all();

    Reply reply = mode_ == Mode::Silent ? Reply{"", Reply::Then::Hold} : NextReply(target);
    // The delay is slept in steps of 5 ms, so a long one does not hold up the destructor.
    const auto sendAt = std::chrono::steady_clock::now() + reply.delay;
    while (!stopping_ && std::chrono::steady_clock::now() < sendAt)
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs / 4));
    if (!raw.empty()) SendReply(connection, reply);
    if (reply.then == Reply::Then::Reset) {
        connection.ResetOnClose();
    } else if (reply.then == Reply::Then::Hold) {
        while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    } else {
        // Let the client read everything before the connection goes.
        connection.EndWriting();
        // Closing a socket with unread input can send a reset, and the client might then lose the
        // end of the answer. Reading stops when the client closes or sends nothing for 200 ms.
        char drain[1024];
        while (connection.Readable(200) && connection.Receive(drain, sizeof drain) > 0) {
        }
    }
}

RecordedRequest LoopbackServer::OnlyRequest() const {
    const auto requests = Requests();
    // EXPECT notes the failure and goes on, so the empty case needs its own result below.
    EXPECT_EQ(requests.size(), 1u);
    return requests.empty() ? RecordedRequest{} : requests.front();
}

int ClosedPort() {
    // The socket is bound to a port the system picks but never listens, so later connections to
    // that port are normally refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace testsupport
