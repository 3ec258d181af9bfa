#pragma once
// The header block of an answer as libcurl hands over its lines, and what a transfer needs
// to know of it: whether it has ended, whether it is a redirect being followed, the length
// it announces, and whether its body comes in a coding that the request never offered.
#include <string>
#include <string_view>

namespace web {

class AnswerHead final {
public:
    explicit AnswerHead(bool followRedirects) : followRedirects_(followRedirects) {}

    // One line as libcurl gives it, line end included. A status line starts a new block
    // (each hop, 100 Continue and proxy CONNECT has its own); only the last one is kept.
    // Returns true when the line ended the block of a redirect that is being followed.
    bool Add(std::string_view line);

    // The block with every line end (CRLF, LF or CR, also inside a line) written as CRLF.
    std::string& Block() { return block_; }
    // A final answer's block (not 1xx) has ended with its blank line.
    bool Complete() const { return complete_; }
    // The block in hand is a redirect that is being followed: no answer of its own.
    bool RedirectPending() const { return redirectPending_; }
    bool UnofferedCoding() const { return unofferedCoding_; }
    unsigned long long AnnouncedLength() const { return announcedLength_; }  // 0: none

private:
    void AddLine(std::string_view line);
    long Status() const;

    const bool followRedirects_;
    std::string block_;
    bool complete_ = false;
    bool redirectPending_ = false;
    bool unofferedCoding_ = false;
    bool hasLocation_ = false;
    unsigned long long announcedLength_ = 0;
};

}  // namespace web
