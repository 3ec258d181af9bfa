/*
 * Turns engine log lines, error codes and playback positions into one reason for a failed play.
 * FailureClues::Read gathers clues line by line, and they add up until Clear. LoadFailed or
 * EndedEarly then weighs them into a PlayFailure, which FailureText words for the user.
 * PageErrorReason stands apart and words a page's net error code.
 */
#include "player/play_failure.h"

#include <array>
#include <cctype>
#include <cmath>

#include "extract/gbk_literal.h"

namespace player {
namespace {

bool Has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The status after "HTTP error " or "Server returned " (ffmpeg's two ways of saying it).
int StatusIn(std::string_view text) {
    // Only the first place each lead occurs is looked at. When no status follows it, the other
    // lead still gets its turn.
    for (std::string_view lead :
         {std::string_view("HTTP error "), std::string_view("Server returned ")}) {
        const std::size_t at = text.find(lead);
        if (at == std::string_view::npos) continue;
        const std::string_view rest = text.substr(at + lead.size());
        // The cast matters: isdigit is undefined for negative values, which bytes above 127 become
        // where char is signed.
        if (rest.size() >= 3 && std::isdigit(static_cast<unsigned char>(rest[0])) &&
            std::isdigit(static_cast<unsigned char>(rest[1])) &&
            std::isdigit(static_cast<unsigned char>(rest[2])))
            return (rest[0] - '0') * 100 + (rest[1] - '0') * 10 + (rest[2] - '0');
        // A status may be given only as a class: "Server returned 5XX" gives 500, which still
        // counts as an error for Read.
        if (rest.size() >= 3 && (rest[0] == '4' || rest[0] == '5') && rest.substr(1, 2) == "XX")
            return (rest[0] - '0') * 100;
    }
    return 0;
}

constexpr std::array kNoAnswer = {
    std::string_view("Connection refused"), std::string_view("Failed to resolve"),
    std::string_view("timed out"), std::string_view("No route to host"),
    std::string_view("Network is unreachable")};
constexpr std::array kBroke = {
    std::string_view("Connection reset"), std::string_view("Broken pipe"),
    std::string_view("Stream ends prematurely"), std::string_view("Will reconnect")};
constexpr std::array kUndecodable = {
    std::string_view("Invalid data found"), std::string_view("Failed to recognize"),
    std::string_view("No video or audio streams"), std::string_view("Could not open codec"),
    std::string_view("Failed to initialize a decoder")};

template <std::size_t N>
bool AnyIn(std::string_view text, const std::array<std::string_view, N>& parts) {
    for (std::string_view part : parts)
        if (Has(text, part)) return true;
    return false;
}

struct NetError {
    int code;
    const char* reason;
};

// The engine's net error codes a page load meets most.
constexpr NetError kNetErrors[] = {
    {-102, "连不上"_gbk},       {-105, "找不到服务器"_gbk},
    {-137, "找不到服务器"_gbk}, {-118, "超时"_gbk},
    {-7, "超时"_gbk},           {-101, "连接中断"_gbk},
    {-100, "连接中断"_gbk},     {-324, "服务器没有应答"_gbk},
    {-106, "没有网络"_gbk},     {-109, "地址不可达"_gbk},
    {-21, "网络已改变"_gbk},    {-310, "重定向过多"_gbk},
};

}  // namespace

// The table goes first, then the certificate range, then the bare number with its sign: -105 gives
// "找不到服务器", -201 "证书无效" and -2 "网络错误 -2".
Text PageErrorReason(int netError) {
    for (const NetError& known : kNetErrors)
        if (known.code == netError) return known.reason;
    // Certificate errors are -200 .. -299.
    if (netError <= -200 && netError > -300) return "证书无效"_gbk;
    return "网络错误 "_gbk + std::to_string(netError);
}

Text FailureText(const PlayFailure& failure) {
    Text reason;
    // There is no default case, so a new FailureKind needs its own case here; without one the text
    // would end after the colon.
    switch (failure.kind) {
        case FailureKind::NoAnswer:
            reason = "视频地址没有应答"_gbk;
            break;
        case FailureKind::HttpError:
            reason = "服务器返回 HTTP "_gbk + std::to_string(failure.httpStatus);
            break;
        case FailureKind::Undecodable:
            reason = "视频无法解码"_gbk;
            break;
        case FailureKind::ConnectionBroke:
            reason = "连接中断"_gbk;
            break;
        case FailureKind::NoPicture:
            reason = "20 秒内没有画面"_gbk;
            break;
        case FailureKind::Stalled:
            reason = "缓冲 20 秒没有进展"_gbk;
            break;
        case FailureKind::PageUnreachable:
            reason = "页面无法打开"_gbk;
            // An HTTP status wins over the detail: 503 gives "页面无法打开（HTTP 503）". With neither, the
            // sentence stands without brackets.
            if (failure.httpStatus > 0)
                reason += "（HTTP "_gbk + std::to_string(failure.httpStatus) + "）"_gbk;
            else if (!failure.detail.empty())
                reason += "（"_gbk + failure.detail + "）"_gbk;
            break;
        case FailureKind::Told:
            reason = failure.detail;
            break;
    }
    return "播放失败："_gbk + reason;
}

// One line can set several clues, and nothing here takes one back. Matching respects letter case,
// so the listed parts must be spelled as the log spells them.
void FailureClues::Read(std::string_view prefix, std::string_view text) {
    (void)prefix;
    // The latest error status replaces an earlier one; a line without a status, or with one below
    // 400, leaves it alone.
    if (const int status = StatusIn(text); status >= 400) httpStatus_ = status;
    if (AnyIn(text, kNoAnswer)) noAnswer_ = true;
    if (AnyIn(text, kBroke)) broke_ = true;
    if (AnyIn(text, kUndecodable)) undecodable_ = true;
    if (Has(text, "Failed to open segment") || Has(text, "Failed to reload playlist"))
        segmentFailed_ = true;
}

// The order decides when several clues are present. A status is the most exact answer, and network
// trouble comes before undecodable data because a cut transfer can also leave data that cannot be
// read. With no clue and a known format, the address counts as not answering.
PlayFailure FailureClues::LoadFailed(bool unknownFormat) const {
    if (httpStatus_ > 0) return {FailureKind::HttpError, httpStatus_, {}};
    if (noAnswer_) return {FailureKind::NoAnswer, 0, {}};
    if (broke_) return {FailureKind::ConnectionBroke, 0, {}};
    if (undecodable_ || unknownFormat) return {FailureKind::Undecodable, 0, {}};
    return {FailureKind::NoAnswer, 0, {}};
}

// Log trouble alone is not enough, since playback may have recovered from it. With a length of
// 100, an end at 97 is a real end and one at 96 a failure. A length that is unknown, zero or
// infinite cannot prove a real end, so the clues decide.
std::optional<PlayFailure> FailureClues::EndedEarly(double position, double length) const {
    if (!segmentFailed_ && !broke_) return std::nullopt;
    // A few seconds short is the last segment's rounding, not a failure.
    if (std::isfinite(length) && length > 0 && position >= length - 3) return std::nullopt;
    // The status only names the cause here; without a failed segment or a broken connection it
    // never makes an end a failure.
    if (httpStatus_ > 0) return PlayFailure{FailureKind::HttpError, httpStatus_, {}};
    return PlayFailure{FailureKind::ConnectionBroke, 0, {}};
}

}  // namespace player
