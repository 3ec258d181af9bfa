#include "web/http_transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "web/answer_head.h"

namespace web {
namespace {

// How often a transfer looks at its stop flag and lets the caller's window paint.
constexpr int kPollMs = 20;

// Headers libcurl would add on its own; a "Name:" line in the list suppresses each one
// that the caller did not write, so only the caller's block goes out.
constexpr const char* kClientDefaults[] = {"Accept", "Content-Type", "Expect", "Proxy-Connection"};

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using Multi = std::unique_ptr<CURLM, MultiDeleter>;
using List = std::unique_ptr<curl_slist, ListDeleter>;

void InitialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HasHeader(const std::vector<std::string>& lines, const std::string& name) {
    for (const auto& line : lines)
        if (extract::StartsWithIgnoreCase(line, name + ":")) return true;
    return false;
}

List MakeList(const std::vector<std::string>& lines) {
    curl_slist* list = nullptr;
    for (const auto& line : lines) {
        curl_slist* longer = curl_slist_append(list, line.c_str());
        if (!longer) break;
        list = longer;
    }
    return List(list);
}

using Clock = std::chrono::steady_clock;

struct Exchange {
    explicit Exchange(const Transfer& transfer) : head(transfer.followRedirects) {}

    TransferResult result;
    AnswerHead head;
    bool sent = false;
    bool awaitsNoBody = false;  // a HEAD that carries a body: libcurl would wait for one
    bool tooLarge = false;
    Clock::time_point lastActivity = Clock::now();
};

size_t OnBody(char* data, size_t size, size_t count, void* context) {
    auto& exchange = *static_cast<Exchange*>(context);
    const std::size_t bytes = size * count;
    exchange.lastActivity = Clock::now();
    Bytes& body = exchange.result.body;
    if (exchange.head.UnofferedCoding()) return 0;  // a short write aborts the transfer
    // An announced length past the limit ends the transfer before any of it is kept.
    const unsigned long long announced = exchange.head.AnnouncedLength();
    if (announced > kBodyLimit || body.size() + bytes > kBodyLimit) {
        exchange.tooLarge = true;
        Bytes().swap(body);  // nothing of it is kept
        return 0;
    }
    // The announced length is room enough: no copy of a growing body on the way.
    if (body.empty()) body.reserve(static_cast<std::size_t>(announced));
    body.append(data, bytes);
    return bytes;
}

size_t OnHeaderLine(char* data, size_t size, size_t count, void* context) {
    auto& exchange = *static_cast<Exchange*>(context);
    exchange.lastActivity = Clock::now();
    // A followed redirect's next hop must connect anew before anything counts as sent.
    if (exchange.head.Add(std::string_view(data, size * count))) exchange.sent = false;
    return size * count;
}

int OnConnected(void* exchange, char*, char*, int, int) {
    static_cast<Exchange*>(exchange)->sent = true;
    static_cast<Exchange*>(exchange)->lastActivity = Clock::now();
    return CURL_PREREQFUNC_OK;
}

// Returns true when the answer will have no body although libcurl expects one.
bool SetMethodAndBody(CURL* easy, const Transfer& transfer) {
    const bool hasBody = transfer.body.has_value() || transfer.method == Method::Post ||
                         transfer.method == Method::Put;
    if (transfer.method == Method::Head && !hasBody) {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        return false;
    }
    if (hasBody) {
        static const char kNothing[] = "";
        const char* data = transfer.body ? transfer.body->data() : kNothing;
        const curl_off_t size = transfer.body ? static_cast<curl_off_t>(transfer.body->size()) : 0;
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, size);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, data);
    }
    // POST stays a plain POST so that a redirect turns it into a GET as browsers do.
    if (transfer.method != Method::Post && hasBody) {
        const std::string name(MethodName(transfer.method));  // libcurl keeps its own copy
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, name.c_str());
    }
    return transfer.method == Method::Head;
}

}  // namespace

std::string WithoutLineBreaks(std::string text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

Method OlderRoutineMethod(std::optional<Method> method) {
    return method.value_or(Method::Get) == Method::Put ? Method::Get : method.value_or(Method::Get);
}

std::string StraightenSchemeSlashes(std::string_view url) {
    for (const std::string_view scheme : {"http:", "https:"}) {
        if (!extract::StartsWithIgnoreCase(url, scheme)) continue;
        std::string_view rest = url.substr(scheme.size());
        const std::size_t slashes = rest.find_first_not_of("/\\");
        if (slashes == 2 && rest.starts_with("//")) return std::string(url);
        rest.remove_prefix(std::min(slashes, rest.size()));
        return std::string(url.substr(0, scheme.size())) + "//" + std::string(rest);
    }
    return std::string(url);
}

std::string EscapeUnsafeBytes(std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F) {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

namespace {

// Why the answer is missing or short; None for a whole answer.
FetchFailure FailureOf(const TransferResult& result, const Exchange& exchange, CURLcode outcome) {
    if (result.reached == TransferResult::Reached::Complete) return FetchFailure::None;
    if (result.cancelled) return FetchFailure::Stopped;
    if (exchange.tooLarge) return FetchFailure::TooLarge;
    if (exchange.head.UnofferedCoding()) return FetchFailure::BadEncoding;
    if (outcome == CURLE_OPERATION_TIMEDOUT) return FetchFailure::Timeout;
    if (exchange.head.RedirectPending() &&
        (outcome == CURLE_TOO_MANY_REDIRECTS || outcome == CURLE_UNSUPPORTED_PROTOCOL))
        return FetchFailure::Redirect;
    if (outcome == CURLE_COULDNT_RESOLVE_HOST || outcome == CURLE_COULDNT_RESOLVE_PROXY)
        return FetchFailure::Resolve;
    if (outcome == CURLE_URL_MALFORMAT || outcome == CURLE_UNSUPPORTED_PROTOCOL)
        return FetchFailure::BadAddress;
    switch (result.reached) {
        case TransferResult::Reached::Answered:
            return FetchFailure::Receive;
        case TransferResult::Reached::Sent:
            return FetchFailure::NoAnswer;
        default:
            return FetchFailure::Connect;
    }
}

// How far the exchange came. A followed redirect whose next hop failed is no answer: the
// hop's block is dropped and the call ends as the failed connection it is.
TransferResult::Reached ReachedOf(const Exchange& exchange, bool done, CURLcode outcome) {
    if (exchange.head.RedirectPending() && !(done && outcome == CURLE_OK)) {
        const bool redirectRefused =
            outcome == CURLE_TOO_MANY_REDIRECTS || outcome == CURLE_UNSUPPORTED_PROTOCOL;
        // A loop or a refused scheme: no answer could be received. Otherwise the next hop
        // either connected and said nothing, or could not be reached at all.
        return exchange.sent || redirectRefused ? TransferResult::Reached::Sent
                                                : TransferResult::Reached::Nothing;
    }
    const bool answered = exchange.result.status >= 200 && exchange.head.Complete();
    if (done && outcome == CURLE_OK && !exchange.tooLarge && !exchange.head.UnofferedCoding())
        return TransferResult::Reached::Complete;
    if (answered) return TransferResult::Reached::Answered;
    return exchange.sent ? TransferResult::Reached::Sent : TransferResult::Reached::Nothing;
}

}  // namespace

FetchOutcome TransferResult::Outcome() const {
    return {status, failure, reached == Reached::Answered};
}

namespace {

// The address, the protocols, the connection's limits, the proxy and the credentials.
void SetConnection(CURL* e, const Transfer& transfer) {
    curl_easy_setopt(e, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, transfer.followRedirects ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, transfer.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_PROXY, transfer.proxy.c_str());
    if (!transfer.proxy.empty()) curl_easy_setopt(e, CURLOPT_NOPROXY, "");
    if (!transfer.user.empty() && !transfer.password.empty()) {
        curl_easy_setopt(e, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(e, CURLOPT_USERNAME, transfer.user.c_str());
        curl_easy_setopt(e, CURLOPT_PASSWORD, transfer.password.c_str());
    }
    if (!transfer.proxyUser.empty() && !transfer.proxyPassword.empty()) {
        curl_easy_setopt(e, CURLOPT_PROXYAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(e, CURLOPT_PROXYUSERNAME, transfer.proxyUser.c_str());
        curl_easy_setopt(e, CURLOPT_PROXYPASSWORD, transfer.proxyPassword.c_str());
    }
}

// The lists libcurl reads while the transfer runs.
struct HeaderLists {
    List headers;
    List proxyHeaders;
};

// The caller's header lines as they are sent, and only them.
HeaderLists SetHeaders(CURL* e, const Transfer& transfer) {
    // "Name:" alone would tell libcurl to drop the header; "Name;" sends it empty.
    std::vector<std::string> lines;
    for (const auto& sentLine : transfer.headerLines) {
        // A value that carries a line break would smuggle a header line of its own.
        const std::string line = WithoutLineBreaks(sentLine);
        const std::size_t colon = line.find(':');
        const bool emptyValue = colon != std::string::npos &&
                                line.find_first_not_of(" \t", colon + 1) == std::string::npos;
        lines.push_back(emptyValue ? line.substr(0, colon) + ";" : line);
    }
    for (const char* name : kClientDefaults)
        if (!HasHeader(lines, name)) lines.push_back(std::string(name) + ":");
    HeaderLists lists{MakeList(lines), {}};
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, lists.headers.get());
    std::vector<std::string> proxyLines;
    for (const auto& line : transfer.proxyHeaderLines)
        proxyLines.push_back(WithoutLineBreaks(line));
    lists.proxyHeaders = MakeList(proxyLines);
    if (lists.proxyHeaders) {
        curl_easy_setopt(e, CURLOPT_HEADEROPT, CURLHEADER_SEPARATE);
        curl_easy_setopt(e, CURLOPT_PROXYHEADER, lists.proxyHeaders.get());
    }
    const std::string userAgent = WithoutLineBreaks(transfer.userAgent);
    if (!userAgent.empty()) curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent.c_str());
    return lists;
}

void SetCallbacks(CURL* e, Exchange& exchange) {
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeaderLine);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &exchange);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, OnConnected);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, &exchange);
}

struct LoopEnd {
    CURLcode outcome = CURLE_OK;
    bool done = false;  // libcurl (or a HEAD's complete block) ended the exchange
};

// The multi loop rather than curl_easy_perform: it wakes every few milliseconds, so a
// stop request takes effect at once and a caller on the UI thread keeps painting.
LoopEnd RunLoop(CURLM* multi, CURL* e, const Transfer& transfer, Exchange& exchange) {
    LoopEnd end;
    // Once connected, a server that says nothing (or stops halfway) ends the exchange
    // after the idle time, like a receive timeout. libcurl's low-speed check averages
    // over several seconds and would let a stalled body run on well past a short limit.
    const auto idleLimit = std::chrono::seconds(transfer.idleTimeoutSeconds);
    const auto deadline = Clock::now() + kDeadlineFactor * idleLimit;
    curl_off_t uploaded = 0;
    while (!end.done) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) return {CURLE_FAILED_INIT, false};
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) end = {message->data.result, true};
        }
        if (end.done) break;
        // A HEAD with a body is over once its header block is in (no redirect is
        // followed from there).
        if (exchange.awaitsNoBody && exchange.head.Complete()) return {end.outcome, true};
        if (transfer.stop.stop_requested()) {
            exchange.result.cancelled = true;
            break;
        }
        curl_off_t uploadedNow = 0;
        curl_easy_getinfo(e, CURLINFO_SIZE_UPLOAD_T, &uploadedNow);
        if (uploadedNow != uploaded) {
            uploaded = uploadedNow;
            exchange.lastActivity = Clock::now();
        }
        const auto now = Clock::now();
        if ((exchange.sent && now - exchange.lastActivity >= idleLimit) || now >= deadline)
            return {CURLE_OPERATION_TIMEDOUT, false};
        if (transfer.keepAlive && *transfer.keepAlive) (*transfer.keepAlive)();
        curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    return end;
}

// The result as far as the exchange came: no header block or status without an answer,
// no body that was refused.
TransferResult Finished(Exchange& exchange, LoopEnd end) {
    TransferResult& result = exchange.result;
    result.reached = ReachedOf(exchange, end.done, end.outcome);
    result.headerBlock = std::move(exchange.head.Block());
    if (result.reached != TransferResult::Reached::Answered &&
        result.reached != TransferResult::Reached::Complete) {
        result.headerBlock.clear();
        result.status = 0;
    }
    if (exchange.tooLarge || exchange.head.UnofferedCoding()) Bytes().swap(result.body);
    result.failure = FailureOf(result, exchange, end.outcome);
    return result;
}

}  // namespace

TransferResult RunTransfer(const Transfer& transfer) {
    InitialiseOnce();
    Exchange exchange(transfer);
    Easy easy(curl_easy_init());
    Multi multi(curl_multi_init());
    if (!easy || !multi) return exchange.result;
    CURL* e = easy.get();
    SetConnection(e, transfer);
    exchange.awaitsNoBody = SetMethodAndBody(e, transfer);
    const HeaderLists headers = SetHeaders(e, transfer);
    SetCallbacks(e, exchange);

    curl_multi_add_handle(multi.get(), e);
    const LoopEnd end = RunLoop(multi.get(), e, transfer, exchange);
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &exchange.result.status);
    curl_multi_remove_handle(multi.get(), e);
    return Finished(exchange, end);
}

}  // namespace web
