#include "web/answer_head.h"

#include <cstdlib>
#include <optional>

#include "extract/text.h"

namespace web {
namespace {

// The value of a "Name: value" line when its name is `name` (ASCII case ignored).
std::optional<std::string_view> HeaderValue(std::string_view line, std::string_view name) {
    if (line.size() <= name.size() || line[name.size()] != ':' ||
        !extract::StartsWithIgnoreCase(line, name))
        return std::nullopt;
    return line.substr(name.size() + 1);
}

// True when a Transfer-Encoding value names a coding besides chunked: the request offers
// none, and libcurl would unpack it without limit.
bool HasUnofferedCoding(std::string_view value) {
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        std::string_view coding = value.substr(0, comma);
        while (!coding.empty() && (coding.front() == ' ' || coding.front() == '\t'))
            coding.remove_prefix(1);
        while (!coding.empty() && (coding.back() == ' ' || coding.back() == '\t'))
            coding.remove_suffix(1);
        if (!coding.empty() && !extract::StartsWithIgnoreCase(coding, "chunked") &&
            !extract::StartsWithIgnoreCase(coding, "identity"))
            return true;
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    return false;
}

// The answers libcurl follows when they carry a Location.
bool IsRedirect(long status) { return status >= 300 && status < 400 && status != 304; }

}  // namespace

bool AnswerHead::Add(std::string_view line) {
    if (line.starts_with("HTTP/")) {
        block_.clear();
        complete_ = redirectPending_ = unofferedCoding_ = hasLocation_ = false;
        announcedLength_ = 0;
    }
    bool blank = true;
    while (!line.empty()) {
        const std::size_t end = line.find_first_of("\r\n");
        if (end != 0) {
            blank = false;
            AddLine(line.substr(0, end));
        }
        if (end == std::string_view::npos) break;
        line.remove_prefix(end + 1);
    }
    if (!blank) return false;
    block_ += "\r\n";
    const long status = Status();
    if (status < 200) return false;  // 100 Continue and the like: the answer is still to come
    complete_ = true;
    redirectPending_ = followRedirects_ && IsRedirect(status) && hasLocation_;
    return redirectPending_;
}

void AnswerHead::AddLine(std::string_view line) {
    block_.append(line).append("\r\n");
    hasLocation_ = hasLocation_ || HeaderValue(line, "Location").has_value();
    if (const auto length = HeaderValue(line, "Content-Length"))
        announcedLength_ = std::strtoull(std::string(*length).c_str(), nullptr, 10);
    if (const auto coding = HeaderValue(line, "Transfer-Encoding"))
        unofferedCoding_ = unofferedCoding_ || HasUnofferedCoding(*coding);
}

// "HTTP/1.1 200 OK" gives 200; 0 when the status line holds no status.
long AnswerHead::Status() const {
    constexpr std::size_t kStatusStart = 9;
    if (block_.size() < kStatusStart + 3) return 0;
    long status = 0;
    for (std::size_t k = kStatusStart; k < kStatusStart + 3; ++k) {
        if (block_[k] < '0' || block_[k] > '9') return 0;
        status = status * 10 + (block_[k] - '0');
    }
    return status;
}

}  // namespace web
