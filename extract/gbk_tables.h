#pragma once
// The character tables between code page 936 and Unicode, each taken once from ICU's
// converter, and the conversions on them: whole pages are converted by lookups instead of
// through ICU.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace extract {

// UTF-8 form of one GBK character: up to three bytes (GBK lies in the BMP) and their count.
// The bytes field is written whole (four bytes) and the output advanced by `length`.
struct Utf8Char {
    std::array<char, 3> bytes{};
    std::uint8_t length = 0;
};

// Indexed by a single byte 0x80..0xFF as itself, or a pair as (lead << 8 | trail). A code
// that is no character of the code page reads as U+FFFD.
const Utf8Char* GbkToUtf8Table();

// GBK bytes of every BMP code point: a value below 0x100 is one byte, kNoGbkBytes none
// (the converter drops a few, such as U+FEFF), any other a lead (0x81 and up) and a trail
// byte. Unmappable code points are '?'. Null when ICU's converter is missing.
inline constexpr std::uint16_t kNoGbkBytes = 0xFFFF;
const std::uint16_t* CodePointToGbkTable();

// The characters that come back from a round trip as themselves, one bit each: BMP code
// points through GBK, and GBK codes (as GbkToUtf8Table indexes them) through Unicode. A
// text of such characters converts slice for slice: a slice of one form is the other
// form's slice, converted. Empty when ICU's converter is missing.
struct RoundTrips {
    std::vector<std::uint64_t> codePoints;
    std::vector<std::uint64_t> gbkCodes;
};
const RoundTrips& RoundTripBits();
inline bool Has(const std::vector<std::uint64_t>& bits, unsigned index) {
    return index <= 0xFFFF && (bits[index >> 6] >> (index & 63) & 1);
}

// The table's value for any code point. Code page 936 holds nothing beyond the BMP: such a
// character is "?", or nothing where the converter drops it (tag characters, variation
// selectors), which it is asked about as it comes, since such characters are rare.
std::uint16_t GbkOfSupplementary(unsigned codePoint);
inline std::uint16_t GbkOf(const std::uint16_t* table, unsigned codePoint) {
    return codePoint <= 0xFFFF ? table[codePoint] : GbkOfSupplementary(codePoint);
}

// Writes the bytes of a table value at `out`; returns the place after them.
inline char* WriteGbk(char* out, std::uint16_t value) {
    if (value == kNoGbkBytes) return out;
    if (value >= 0x100) *out++ = static_cast<char>(value >> 8);
    *out++ = static_cast<char>(value & 0xFF);
    return out;
}

// Whole texts by table. GBK to UTF-8: every character (see CharLength) becomes one code
// point, a byte that starts none U+FFFD.
std::string GbkToUtf8(std::string_view gbk);
// UTF-8 to GBK: character for character what the converter gives, several times faster;
// nullopt when the input is not well-formed UTF-8, whose substitution rules are left to
// ICU. A leading byte-order mark is the caller's: the converter reads one there in its
// own way, and this treats it as any other U+FEFF.
std::optional<std::string> Utf8ToGbkByTable(std::string_view utf8);

}  // namespace extract
