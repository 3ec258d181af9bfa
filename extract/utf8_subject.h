#pragma once
// A GBK text converted to UTF-8 character for character, with a sparse index from UTF-8
// offsets back to GBK offsets, so that a regex engine can run on the UTF-8 form while the
// caller cuts its answers out of the original GBK bytes unchanged.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace extract {

class Utf8Subject final {
public:
    // Every GBK character (see CharLength) becomes exactly one code point; a byte that
    // starts no valid character becomes U+FFFD, so the result is always valid UTF-8.
    explicit Utf8Subject(std::string_view gbk);
    Utf8Subject(const Utf8Subject&) = delete;
    Utf8Subject& operator=(const Utf8Subject&) = delete;

    const std::string& utf8() const { return utf8_; }

    // GBK offset of the character that starts at utf8Offset (a character boundary, or
    // the end). `gbk` is the text the subject was built from.
    std::size_t GbkOffset(std::string_view gbk, std::size_t utf8Offset) const;

private:
    struct Checkpoint {
        std::uint32_t utf8;  // the first character start at or after the block start
        std::uint32_t gbk;
    };
    static constexpr std::size_t kBlock = 32;

    std::string utf8_;
    std::vector<Checkpoint> checkpoints_;  // one per kBlock bytes of utf8_
};

// The plain conversion, without an index.
std::string GbkToUtf8(std::string_view gbk);

}  // namespace extract
