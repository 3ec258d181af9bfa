#pragma once
// A raw-socket HTTP server on 127.0.0.1 for the tests: it records the exact bytes of every
// request and answers with canned raw responses, so a test sees precisely what a client
// sent (header order and spelling included) and controls precisely what it gets back.
// One connection carries one request; the server answers it and closes (unless a reply
// says otherwise). Replies can misbehave on purpose: trickle, reset, stall or never end.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

class Channel;

struct Reply {
    enum class Then {
        Close,    // close after sending the bytes
        Hold,     // keep the connection open, send nothing more (a stalled server)
        Reset,    // abort the connection (TCP reset) right after the bytes
        Endless,  // after the bytes, send `filler` again and again until the client goes
    };
    std::string bytes;  // sent exactly as given
    Then then = Then::Close;
    std::chrono::milliseconds delay{0};  // wait before sending
    // When above zero, the bytes from `trickleFrom` on go out `pieceSize` at a time with
    // this pause between (those before it at once).
    std::chrono::milliseconds trickle{0};
    std::size_t pieceSize = 1;
    std::size_t trickleFrom = 0;
    std::string filler{};  // for Then::Endless

    // "HTTP/1.1 <status>\r\n" + the lines + Content-Length + Connection: close + body.
    static Reply Http(std::string_view status, const std::vector<std::string>& headerLines = {},
                      std::string_view body = {});
    // The bytes exactly as given, then what `then` says.
    static Reply Raw(std::string bytes, Then then = Then::Close);
    // The bytes `pieceSize` at a time, `every` apart, from byte `from` on.
    static Reply Trickled(std::string bytes, std::chrono::milliseconds every, std::size_t pieceSize,
                          std::size_t from = 0);
    // The bytes, then `filler` again and again until the client goes.
    static Reply Endless(std::string bytes, std::string filler);
};

// One request as received: its raw bytes and the parts a test asks about.
struct RecordedRequest {
    std::string raw;
    std::string method;
    std::string target;                    // as on the request line
    std::vector<std::string> headerLines;  // in order, without line breaks
    std::string body;

    std::vector<std::string> HeaderNames() const;
    // Value of the first header with this name (ASCII case ignored), "" when none.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
};

class LoopbackServer final {
public:
    enum class Mode {
        Answer,       // read the request, send the reply
        Silent,       // read the request, never answer, keep the connection open
        CloseAtOnce,  // close every connection right after accepting it
    };

    enum class Transport {
        Plain,
        TlsSelfSigned,  // TLS with a certificate made at start that nobody trusts
    };

    explicit LoopbackServer(Transport transport = Transport::Plain);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" + path ("https://" with TLS)
    std::string Url(std::string_view path = "/") const;
    // "127.0.0.1:<port>", for use as a proxy address
    std::string HostPort() const;

    void SetMode(Mode mode);
    // Replies for a request target (path and query exactly as on the request line); used
    // in turn, the last one repeats.
    void Route(const std::string& target, Reply reply);
    // Replies for any request without a route, used once each in order; when none is
    // left, requests get an empty 200 answer.
    void Queue(Reply reply);

    std::vector<RecordedRequest> Requests() const;
    // The one request a test expects: a test failure when there were more or none (then an
    // empty request).
    RecordedRequest OnlyRequest() const;
    // Connections accepted so far, also those closed at once or never sending a request.
    std::size_t Accepted() const { return accepted_; }
    // Waits until at least `count` requests have arrived; false on timeout.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    void Serve();
    void Handle(int connection);
    // False once the client is gone.
    bool SendReply(Channel& connection, const Reply& reply) const;
    struct Tls;
    Reply NextReply(const std::string& target);

    std::unique_ptr<Tls> tls_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> accepted_{0};
    std::atomic<Mode> mode_{Mode::Answer};
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::map<std::string, std::deque<Reply>> routes_;
    std::deque<Reply> queue_;
    std::vector<RecordedRequest> requests_;
    std::thread thread_;
};

// A loopback port on which nothing listens: bound once, then released.
int ClosedPort();

// Splits raw request bytes into method, target, header lines and body.
RecordedRequest ParseRequest(const std::string& raw);

}  // namespace testsupport
