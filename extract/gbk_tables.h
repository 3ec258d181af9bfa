#pragma once
// The character tables between the program's texts and Unicode, each made once from ICU's
// converters, and the conversions on them: whole pages are converted by lookups instead of
// through ICU.
//
// A text is GB18030 that keeps code page 936 whole: every byte sequence of code page 936
// (ICU's windows-936) means what it means there and is written so, 0x80 (the euro sign)
// and 0xFF included; every other character has a four-byte code (byte1 81-FE, byte2 30-39,
// byte3 81-FE, byte4 30-39) as GB18030 gives it. Where GB18030 gives a double-byte code a
// character that code page 936 reads as a private-use one (A8BC is U+1E3F there, U+E7C7
// here), that character takes the four-byte code GB18030 gives the private-use one, so
// every character has one form and comes back as itself. A byte-order mark (U+FEFF) is
// dropped, U+FFFD and lone surrogates are "?", as code page 936 has them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace extract {

// UTF-8 form of one character of a text and its byte count. The bytes field is written
// whole (sizeof(Utf8Char) bytes) and the output advanced by `length`.
struct Utf8Char {
    std::array<char, 4> bytes{};
    std::uint8_t length = 0;
};

// A character's code as the walk over a text gives it (char_walk.h): a single byte as
// itself, a pair as (lead << 8 | trail), a four-byte code as kFourByte + its place in the
// four-byte range (0 for 81 30 81 30).
inline constexpr unsigned kFourByte = 0x10000;
// The place of the first four-byte code beyond the BMP (90 30 81 30, U+10000).
inline constexpr unsigned kSupplementaryPlace = 189000;

// Indexed by single-byte and pair codes. A code that is no character reads as U+FFFD.
const Utf8Char* GbkToUtf8Table();
// The code point of any code (see kFourByte); U+FFFD for one that is no character.
unsigned CodePointOfCode(unsigned code);
Utf8Char Utf8OfCode(unsigned code);

// The text form of every BMP code point, packed: a value below 0x100 is one byte, below
// kFourByte a lead and a trail byte, kFourByte and above a four-byte code (kFourByte +
// place), kNoGbkBytes none (U+FEFF). Null when ICU's converters are missing.
inline constexpr std::uint32_t kNoGbkBytes = 0xFFFFFFFF;
const std::uint32_t* CodePointToGbkTable();

// The characters that come back from a round trip as themselves, one bit each: BMP code
// points through a text, and single-byte and pair codes through Unicode. A text of such
// characters converts slice for slice: a slice of one form is the other form's slice,
// converted. Empty when ICU's converters are missing.
struct RoundTrips {
    std::vector<std::uint64_t> codePoints;
    std::vector<std::uint64_t> gbkCodes;
};
const RoundTrips& RoundTripBits();
inline bool Has(const std::vector<std::uint64_t>& bits, unsigned index) {
    return index <= 0xFFFF && (bits[index >> 6] >> (index & 63) & 1);
}
// The same for any code, four-byte ones included.
bool CodeRoundTrips(unsigned code);

// The table's value for any code point: beyond the BMP a four-byte code, by arithmetic.
inline std::uint32_t GbkOf(const std::uint32_t* table, unsigned codePoint) {
    return codePoint <= 0xFFFF ? table[codePoint]
                               : kFourByte + kSupplementaryPlace + (codePoint - 0x10000);
}

// Writes the bytes of a table value at `out`; returns the place after them.
inline char* WriteGbk(char* out, std::uint32_t value) {
    if (value == kNoGbkBytes) return out;
    if (value >= kFourByte) {
        unsigned place = value - kFourByte;
        out[3] = static_cast<char>(0x30 + place % 10);
        place /= 10;
        out[2] = static_cast<char>(0x81 + place % 126);
        place /= 126;
        out[1] = static_cast<char>(0x30 + place % 10);
        out[0] = static_cast<char>(0x81 + place / 10);
        return out + 4;
    }
    if (value >= 0x100) *out++ = static_cast<char>(value >> 8);
    *out++ = static_cast<char>(value & 0xFF);
    return out;
}

// Whole texts by table. Text to UTF-8: every character (see CharLength) becomes one code
// point, a byte that starts none U+FFFD.
std::string GbkToUtf8(std::string_view gbk);
// UTF-8 to a text, character for character; nullopt when the input is not well-formed
// UTF-8, whose substitution rules are left to ICU.
std::optional<std::string> Utf8ToGbkByTable(std::string_view utf8);

// The text's characters that code page 936 holds, as they are; every other one as code
// page 936's converter writes it: "?", or nothing for the characters it drops (U+200B,
// U+FE0F ...). What a site that takes GBK is sent.
std::string TextToStrictGbk(std::string_view text);

}  // namespace extract
