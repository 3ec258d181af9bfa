#pragma once
// Walks over a page a character at a time and over runs of ASCII at once (eight bytes a
// step, since markup is mostly ASCII): the loops under the table conversions.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "extract/text.h"

namespace extract {

inline std::size_t AsciiRunEnd(const unsigned char* bytes, std::size_t pos, std::size_t size) {
    for (std::uint64_t word; pos + 8 <= size; pos += 8) {
        std::memcpy(&word, bytes + pos, 8);
        if (word & 0x8080808080808080ULL) break;
    }
    while (pos < size && bytes[pos] < 0x80) ++pos;
    return pos;
}

// onAscii(pos, length) for every run of ASCII bytes; onChar(pos, code) for every other
// character of a text (see CharLength), code being a single byte as itself, a pair as
// (lead << 8 | trail) and a four-byte character as 0x10000 + its place in the four-byte
// range (0 for 81 30 81 30; see extract/gbk_tables.h).
template <typename OnAscii, typename OnChar>
void WalkGbk(std::string_view gbk, OnAscii onAscii, OnChar onChar) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(gbk.data());
    const std::size_t size = gbk.size();
    for (std::size_t pos = 0; pos < size;) {
        if (bytes[pos] < 0x80) {
            const std::size_t end = AsciiRunEnd(bytes, pos, size);
            onAscii(pos, end - pos);
            pos = end;
            continue;
        }
        const std::size_t length = CharLength(gbk, pos);
        if (length == 2) {
            onChar(pos, static_cast<unsigned>(bytes[pos] << 8 | bytes[pos + 1]));
            pos += 2;
        } else if (length == 4) {
            onChar(pos, 0x10000 + FourBytePlace(gbk, pos));
            pos += 4;
        } else {
            onChar(pos, static_cast<unsigned>(bytes[pos]));
            pos += 1;
        }
    }
}

// onAscii(pos, length) for every run of ASCII bytes; onCodePoint(pos, codePoint) for every
// other character. False, and the walk ends, at the first sequence that is not
// well-formed UTF-8 (an overlong form, a surrogate, past U+10FFFF, cut short).
template <typename OnAscii, typename OnCodePoint>
bool WalkUtf8(std::string_view utf8, OnAscii onAscii, OnCodePoint onCodePoint) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();
    // The payload bits of the continuation byte at `at`, or 0x40 and above when it is none.
    const auto payload = [&](std::size_t at) { return at < size ? bytes[at] ^ 0x80u : 0x100u; };
    for (std::size_t pos = 0; pos < size;) {
        const unsigned lead = bytes[pos];
        if (lead < 0x80) {
            const std::size_t end = AsciiRunEnd(bytes, pos, size);
            onAscii(pos, end - pos);
            pos = end;
            continue;
        }
        // Chinese text is three-byte characters: they are tried first. Each form is
        // checked on its code point: no overlong form, no surrogate, nothing past U+10FFFF.
        if (lead >= 0xE0 && lead <= 0xEF) {
            const unsigned b1 = payload(pos + 1), b2 = payload(pos + 2);
            const unsigned codePoint = (lead & 0x0Fu) << 12 | b1 << 6 | b2;
            if ((b1 | b2) >= 0x40 || codePoint < 0x800 ||
                (codePoint >= 0xD800 && codePoint <= 0xDFFF))
                return false;
            onCodePoint(pos, codePoint);
            pos += 3;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            const unsigned b1 = payload(pos + 1);
            if (b1 >= 0x40) return false;
            onCodePoint(pos, (lead & 0x1Fu) << 6 | b1);
            pos += 2;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            const unsigned b1 = payload(pos + 1), b2 = payload(pos + 2), b3 = payload(pos + 3);
            const unsigned codePoint = (lead & 0x07u) << 18 | b1 << 12 | b2 << 6 | b3;
            if ((b1 | b2 | b3) >= 0x40 || codePoint < 0x10000 || codePoint > 0x10FFFF) return false;
            onCodePoint(pos, codePoint);
            pos += 4;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace extract
