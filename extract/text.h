#pragma once
// The program's text model: every text is a GB18030 byte string without terminator that
// keeps code page 936 (GBK) whole: a GBK text is exactly its GBK bytes, and a character
// GBK lacks has a four-byte code (extract/gbk_tables.h). Searching and splitting step over
// whole characters, so a match never starts inside a double-byte or four-byte character;
// ignoring case folds ASCII only.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

using Text = std::string;   // GB18030 bytes keeping GBK whole
using Bytes = std::string;  // raw bytes (bodies, pictures)

namespace extract {

// 2 when the byte at pos starts a double-byte character (lead byte 0x81..0xFE followed
// by a trail byte 0x40..0xFE other than 0x7F), 4 when it starts a four-byte one (81-FE,
// 30-39, 81-FE, 30-39), else 1. A digit is never a GBK trail byte, so no GBK text holds a
// four-byte character. Inline: every scan calls it.
inline std::size_t CharLength(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const auto lead = byte(pos);
    if (lead < 0x81 || lead == 0xFF || pos + 1 >= text.size()) return 1;
    const auto second = byte(pos + 1);
    if (second >= 0x40) return second != 0x7F && second != 0xFF ? 2 : 1;
    if (second < 0x30 || second > 0x39 || pos + 3 >= text.size()) return 1;
    const auto third = byte(pos + 2), fourth = byte(pos + 3);
    return third >= 0x81 && third != 0xFF && fourth >= 0x30 && fourth <= 0x39 ? 4 : 1;
}

// The place of the four-byte character at pos (CharLength 4) in the four-byte range:
// 0 for 81 30 81 30, counting byte 4 fastest.
inline unsigned FourBytePlace(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t k) {
        return static_cast<unsigned>(static_cast<unsigned char>(text[pos + k]));
    };
    return ((byte(0) - 0x81) * 10 + (byte(1) - 0x30)) * 1260 + (byte(2) - 0x81) * 10 +
           (byte(3) - 0x30);
}

// First occurrence of needle at or after byte offset `from` (0-based) that starts on a
// character boundary; npos when none. An empty needle is never found.
std::size_t Find(std::string_view text, std::string_view needle, std::size_t from = 0,
                 bool ignoreCase = false);

bool Contains(std::string_view text, std::string_view needle, bool ignoreCase = false);

// Trims the ASCII blank and the double-byte blank (A1 A1) at both ends.
Text Trim(std::string_view text);

// Splits at every separator: an empty item between adjacent separators, none after a
// final separator. The empty text gives no items.
std::vector<Text> Split(std::string_view text, std::string_view separator);

// ASCII-only lower case.
Text AsciiLower(std::string_view text);

// True when text begins with prefix, ASCII letter case ignored.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

}  // namespace extract
