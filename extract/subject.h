#pragma once
// A text as the matcher searches it: the regex engine runs on a UTF-8 form of the page, and
// every answer is the text of the characters between two UTF-8 offsets. Made once per
// page and shared, read-only, by every pattern run on that page.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "extract/text.h"

namespace extract {

class Subject;
using SubjectPtr = std::shared_ptr<const Subject>;

class Subject final {
public:
    // Every character of a text (see CharLength) becomes exactly one code point; a byte
    // that starts no character, or a four-byte code of none, becomes U+FFFD, so the
    // engine's text is always valid UTF-8.
    static SubjectPtr FromGbk(std::string_view gbk);
    // A page in UTF-8, giving the engine text and slices that its decoding into a text
    // (web::Utf8ToText: U+FEFF dropped, U+FFFD "?") would give to FromGbk. Null for bytes
    // that are not well-formed UTF-8 or that start with a byte-order mark: ICU's
    // substitution rules decide those.
    static SubjectPtr FromUtf8(std::string_view utf8);

    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    std::string_view utf8() const { return {utf8_.get(), utf8Size_}; }
    // The text of the characters between two character boundaries of utf8().
    Text Slice(std::size_t utf8Begin, std::size_t utf8End) const;

    struct Checkpoint {
        std::uint32_t utf8;  // the first character start at or after the block start
        std::uint32_t gbk;
    };
    static constexpr std::size_t kBlock = 32;

private:
    Subject() = default;
    void MakeIndex();
    std::size_t GbkOffset(std::size_t utf8Offset) const;
    // The same, walking on from a known pair of offsets at or before it.
    std::size_t GbkOffsetFrom(std::size_t knownUtf8, std::size_t knownGbk,
                              std::size_t utf8Offset) const;

    std::unique_ptr<char[]> utf8_;  // may hold more room than the utf8Size_ bytes used
    std::size_t utf8Size_ = 0;
    // Mostly every character of a page comes back from the other form as itself: then a
    // slice of the engine's text is converted to a text as it is asked for. Otherwise the
    // text is kept, with an index from UTF-8 offsets into it.
    bool sameInGbk_ = false;
    Text gbk_;
    std::vector<Checkpoint> checkpoints_;  // one per kBlock bytes of the UTF-8 text
};

}  // namespace extract
