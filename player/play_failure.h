#pragma once
// Why an episode could not be played, as the player says it: "播放失败：" and the reason.
// The engine's log lines are read once into clues; the end of a file and the clues give
// the failure. GBK texts.
#include <optional>
#include <string_view>

#include "extract/text.h"

namespace player {

enum class FailureKind {
    NoAnswer,         // the address does not answer (refused, no such host, silent)
    HttpError,        // the server answered with an HTTP error status
    Undecodable,      // what came is no stream the player can decode
    ConnectionBroke,  // the transfer broke off while playing
    NoPicture,        // no picture 20 s after the start
    Stalled,          // buffering made no progress for 20 s
    PageUnreachable,  // a web page could not be loaded
    Told,             // the stream's preparation said why (detail)
};

struct PlayFailure {
    FailureKind kind;
    int httpStatus = 0;  // HttpError, and PageUnreachable after an HTTP answer
    Text detail;         // PageUnreachable: the engine's own reason, when it gave one
    bool operator==(const PlayFailure&) const = default;
};

// The Chinese reason of a page's network error (the web engine's net error code, negative):
// "连不上", "找不到服务器", "超时", "连接中断", ...; other codes "网络错误 N".
Text PageErrorReason(int netError);

// "播放失败：" followed by the reason in Chinese.
Text FailureText(const PlayFailure& failure);

// What the engine's log said about the network and the stream of the file playing now.
class FailureClues final {
public:
    // One line of the engine's log (its module prefix, its text).
    void Read(std::string_view prefix, std::string_view text);
    void Clear() { *this = FailureClues(); }

    // The file could not be opened or played on: the likeliest cause.
    PlayFailure LoadFailed(bool unknownFormat) const;
    // The file ended at `position` of `length` seconds: a failure when parts of it could
    // not be read and the end came well before its length; nullopt for a real end.
    std::optional<PlayFailure> EndedEarly(double position, double length) const;

private:
    int httpStatus_ = 0;
    bool noAnswer_ = false;
    bool broke_ = false;
    bool undecodable_ = false;
    bool segmentFailed_ = false;
};

}  // namespace player
