#pragma once
// The program's text model: every text is a GBK (code page 936) byte string without
// terminator. Searching and splitting step over whole characters, so a match never
// starts on the second byte of a double-byte character; ignoring case folds ASCII only.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

using Text = std::string;   // GBK bytes
using Bytes = std::string;  // raw bytes (bodies, pictures)

namespace extract {

// 2 when the byte at pos starts a double-byte character (lead byte 0x81..0xFE followed
// by a trail byte 0x40..0xFE other than 0x7F), else 1. Inline: every scan calls it.
inline std::size_t CharLength(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x81 || lead == 0xFF || pos + 1 >= text.size()) return 1;
    const auto trail = static_cast<unsigned char>(text[pos + 1]);
    return trail >= 0x40 && trail != 0x7F && trail != 0xFF ? 2 : 1;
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
