#include "web/http_transfer.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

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

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(text[i]) != lower(prefix[i])) return false;
    }
    return true;
}

bool HasHeader(const std::vector<std::string>& lines, const std::string& name) {
    for (const auto& line : lines)
        if (StartsWithIgnoreCase(line, name + ":")) return true;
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
    TransferResult result;
    bool sent = false;
    bool awaitsNoBody = false;  // a HEAD that carries a body: libcurl would wait for one
    bool headerComplete = false;
    Clock::time_point lastActivity = Clock::now();
};

size_t OnBody(char* data, size_t size, size_t count, void* exchange) {
    static_cast<Exchange*>(exchange)->lastActivity = Clock::now();
    static_cast<Exchange*>(exchange)->result.body.append(data, size * count);
    return size * count;
}

size_t OnHeaderLine(char* data, size_t size, size_t count, void* exchange) {
    const std::string_view line(data, size * count);
    static_cast<Exchange*>(exchange)->lastActivity = Clock::now();
    std::string& block = static_cast<Exchange*>(exchange)->result.headerBlock;
    // Every hop (redirect, 100 Continue, proxy CONNECT) starts with its status line;
    // only the last response's block is kept.
    if (line.starts_with("HTTP/")) block.clear();
    block += line;
    constexpr std::size_t kStatusDigit = 9;  // "HTTP/1.1 2.."
    if (line == "\r\n" && block.size() > kStatusDigit && block[kStatusDigit] != '1')
        static_cast<Exchange*>(exchange)->headerComplete = true;
    return size * count;
}

int OnConnected(void* exchange, char*, char*, int, int) {
    static_cast<Exchange*>(exchange)->sent = true;
    static_cast<Exchange*>(exchange)->lastActivity = Clock::now();
    return CURL_PREREQFUNC_OK;
}

// Returns true when the answer will have no body although libcurl expects one.
bool SetMethodAndBody(CURL* easy, const Transfer& transfer) {
    const bool hasBody = transfer.body.has_value() || transfer.method == "POST" ||
                         transfer.method == "PUT";
    if (transfer.method == "HEAD" && !hasBody) {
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
    if (transfer.method != "POST" && hasBody)
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, transfer.method.c_str());
    return transfer.method == "HEAD";
}

}  // namespace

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

// Why the answer is missing or short; None for a whole answer.
FetchFailure FailureOf(const TransferResult& result, CURLcode outcome) {
    if (result.reached == TransferResult::Reached::Complete) return FetchFailure::None;
    if (result.cancelled) return FetchFailure::Stopped;
    if (outcome == CURLE_OPERATION_TIMEDOUT) return FetchFailure::Timeout;
    if (outcome == CURLE_COULDNT_RESOLVE_HOST || outcome == CURLE_COULDNT_RESOLVE_PROXY)
        return FetchFailure::Resolve;
    if (outcome == CURLE_URL_MALFORMAT || outcome == CURLE_UNSUPPORTED_PROTOCOL)
        return FetchFailure::BadAddress;
    switch (result.reached) {
        case TransferResult::Reached::Answered: return FetchFailure::Receive;
        case TransferResult::Reached::Sent: return FetchFailure::NoAnswer;
        default: return FetchFailure::Connect;
    }
}

TransferResult RunTransfer(const Transfer& transfer) {
    InitialiseOnce();
    Exchange exchange;
    Easy easy(curl_easy_init());
    Multi multi(curl_multi_init());
    if (!easy || !multi) return exchange.result;
    CURL* e = easy.get();

    curl_easy_setopt(e, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, transfer.followRedirects ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, transfer.connectTimeoutMs);

    exchange.awaitsNoBody = SetMethodAndBody(e, transfer);

    // "Name:" alone would tell libcurl to drop the header; "Name;" sends it empty.
    std::vector<std::string> lines;
    for (const auto& line : transfer.headerLines) {
        const std::size_t colon = line.find(':');
        const bool emptyValue = colon != std::string::npos &&
                                line.find_first_not_of(" \t", colon + 1) == std::string::npos;
        lines.push_back(emptyValue ? line.substr(0, colon) + ";" : line);
    }
    for (const char* name : kClientDefaults)
        if (!HasHeader(lines, name)) lines.push_back(std::string(name) + ":");
    const List headers = MakeList(lines);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
    const List proxyHeaders = MakeList(transfer.proxyHeaderLines);
    if (proxyHeaders) {
        curl_easy_setopt(e, CURLOPT_HEADEROPT, CURLHEADER_SEPARATE);
        curl_easy_setopt(e, CURLOPT_PROXYHEADER, proxyHeaders.get());
    }
    if (!transfer.userAgent.empty())
        curl_easy_setopt(e, CURLOPT_USERAGENT, transfer.userAgent.c_str());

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

    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeaderLine);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &exchange);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, OnConnected);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, &exchange);

    // The multi loop rather than curl_easy_perform: it wakes every few milliseconds, so a
    // stop request takes effect at once and a caller on the UI thread keeps painting.
    curl_multi_add_handle(multi.get(), e);
    CURLcode outcome = CURLE_OK;
    bool done = false;
    // Once connected, a server that says nothing (or stops halfway) ends the exchange
    // after the idle time, like a receive timeout. libcurl's low-speed check averages
    // over several seconds and would let a stalled body run on well past a short limit.
    const auto idleLimit = std::chrono::seconds(transfer.idleTimeoutSeconds);
    curl_off_t uploaded = 0;
    while (!done) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            outcome = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
            if (message->msg == CURLMSG_DONE) {
                outcome = message->data.result;
                done = true;
            }
        }
        if (done) break;
        // A HEAD with a body is over once its header block is in (no redirect is
        // followed from there).
        if (exchange.awaitsNoBody && exchange.headerComplete) {
            done = true;
            break;
        }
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
        if (exchange.sent && Clock::now() - exchange.lastActivity >= idleLimit) {
            outcome = CURLE_OPERATION_TIMEDOUT;
            break;
        }
        if (transfer.keepAlive && *transfer.keepAlive) (*transfer.keepAlive)();
        curl_multi_poll(multi.get(), nullptr, 0, kPollMs, nullptr);
    }
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &exchange.result.status);
    curl_multi_remove_handle(multi.get(), e);

    TransferResult& result = exchange.result;
    const bool answered = result.status >= 200 && !result.headerBlock.empty() &&
                          result.headerBlock.ends_with("\r\n\r\n");
    if (done && outcome == CURLE_OK)
        result.reached = TransferResult::Reached::Complete;
    else if (answered)
        result.reached = TransferResult::Reached::Answered;
    else if (exchange.sent)
        result.reached = TransferResult::Reached::Sent;
    else
        result.reached = TransferResult::Reached::Nothing;
    if (result.reached != TransferResult::Reached::Answered &&
        result.reached != TransferResult::Reached::Complete) {
        result.headerBlock.clear();
        result.status = 0;
    }
    result.failure = FailureOf(result, outcome);
    return result;
}

}  // namespace web
