#pragma once
// "搜全网"_gbk: the text bytes (extract/text.h: GBK, and GB18030's four-byte codes for
// what GBK lacks) of a literal written in UTF-8, converted while compiling, so the core's
// texts need no compiler support for a GBK execution character set. The result is a
// reference to a static char array, usable wherever a string literal is (const char*,
// std::string, std::string_view, constexpr tables). Every character comes out as
// web::Utf8ToText makes it. The table comes from ICU at build time.
#include <cstddef>
#include <string_view>

#include "extract/gbk_table.h"

namespace extract::gbk {

// The index of the range (sorted, each with `first` and `last`) that holds the code point;
// the number of ranges when none does.
template <typename Ranges>
constexpr std::size_t RangeOf(const Ranges& ranges, unsigned codePoint) {
    std::size_t low = 0, high = std::size(ranges);
    while (low < high) {  // first range whose last point is >= codePoint
        const std::size_t mid = (low + high) / 2;
        if (ranges[mid].last < codePoint)
            low = mid + 1;
        else
            high = mid;
    }
    return low < std::size(ranges) && ranges[low].first <= codePoint ? low : std::size(ranges);
}

// The place of a code point's four-byte code (see extract/gbk_tables.h), or -1 when it
// has none.
constexpr long FourBytePlaceOf(unsigned codePoint) {
    if (codePoint >= 0x10000) return codePoint <= 0x10FFFF ? 189000L + (codePoint - 0x10000) : -1;
    const std::size_t run = RangeOf(gbk_table::kFourByteRuns, codePoint);
    if (run == std::size(gbk_table::kFourByteRuns)) return -1;
    return static_cast<long>(gbk_table::kFourByteRuns[run].offset +
                             (codePoint - gbk_table::kFourByteRuns[run].first));
}

// The GBK bytes of a code point as the table holds them (lead byte high; a single byte
// with a low byte of 0; 1 for a point that is dropped), 0 when GBK has none.
constexpr unsigned GbkPairOf(unsigned codePoint) {
    if (codePoint > 0xFFFF) return 0;
    const std::size_t at = RangeOf(gbk_table::kSegments, codePoint);
    if (at == std::size(gbk_table::kSegments)) return 0;
    const auto& segment = gbk_table::kSegments[at];
    const std::size_t byte = segment.offset + 2 * (codePoint - segment.first);
    return static_cast<unsigned char>(gbk_table::kBytes[byte]) << 8 |
           static_cast<unsigned char>(gbk_table::kBytes[byte + 1]);
}

// The well-formed UTF-8 sequence of two to four bytes at utf8[i]: its code point and
// length; a length of 0 when none starts there (ASCII included).
struct Utf8Sequence {
    unsigned codePoint = 0;
    std::size_t units = 0;
};
constexpr Utf8Sequence SequenceAt(std::string_view utf8, std::size_t i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t units = lead >= 0xF8   ? 0
                              : lead >= 0xF0 ? 4
                              : lead >= 0xE0 ? 3
                              : lead >= 0xC0 ? 2
                                             : 0;
    unsigned codePoint = lead & (0x7F >> units);
    std::size_t k = 1;
    for (; k < units && i + k < utf8.size(); ++k) {
        const auto trail = static_cast<unsigned char>(utf8[i + k]);
        if ((trail & 0xC0) != 0x80) break;
        codePoint = codePoint << 6 | (trail & 0x3F);
    }
    if (units == 0 || k < units) return {};
    return {codePoint, units};
}

// Puts the text bytes of a code point past ASCII: its GBK bytes, else its four-byte code,
// else "?"; nothing for U+FEFF.
template <typename Put>
constexpr void PutTextOf(unsigned codePoint, const Put& put) {
    const unsigned pair = GbkPairOf(codePoint);
    if (pair == 0) {
        const long place = FourBytePlaceOf(codePoint);
        if (place < 0) return put('?');
        put(static_cast<char>(0x81 + place / 12600));
        put(static_cast<char>(0x30 + place / 1260 % 10));
        put(static_cast<char>(0x81 + place / 10 % 126));
        put(static_cast<char>(0x30 + place % 10));
    } else if (pair != 1) {  // 1: dropped (U+FEFF)
        put(static_cast<char>(pair >> 8));
        if ((pair & 0xFF) != 0) put(static_cast<char>(pair & 0xFF));
    }
}

// Writes the text form of UTF-8 text to out (when out is not null); returns its length.
// A byte that does not start a well-formed UTF-8 sequence passes unchanged, so an escape
// such as "\x81" in a literal stays the byte it names; U+FEFF vanishes and U+FFFD is "?",
// as in web::Utf8ToText.
constexpr std::size_t FromUtf8(std::string_view utf8, char* out) {
    std::size_t length = 0;
    const auto put = [&](char byte) {
        if (out) out[length] = byte;
        ++length;
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Sequence sequence = SequenceAt(utf8, i);
        if (sequence.units == 0) {
            put(utf8[i++]);
            continue;
        }
        i += sequence.units;
        PutTextOf(sequence.codePoint, put);
    }
    return length;
}

template <std::size_t N>
struct Bytes {
    char data[N]{};
};

template <char... Utf8>
struct Chars {
    static constexpr char text[] = {Utf8..., '\0'};
};

template <char... Utf8>
constexpr auto Convert() {
    constexpr std::string_view text(Chars<Utf8...>::text, sizeof...(Utf8));
    Bytes<FromUtf8(text, nullptr) + 1> bytes;
    FromUtf8(text, bytes.data);
    return bytes;
}

// One static array per distinct text, shared by every translation unit.
template <char... Utf8>
inline constexpr auto kText = Convert<Utf8...>();

}  // namespace extract::gbk

// The character-pack form of a literal operator template (a GNU extension both gcc and
// clang take): clang 14 crashes printing a literal whose operator takes a class-type
// template argument, which it does in constant-evaluation notes.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
#else
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
template <typename Char, Char... Utf8>
consteval const auto& operator""_gbk() {
    static_assert(sizeof(Char) == 1, "\"...\"_gbk takes a plain (UTF-8) literal");
    return extract::gbk::kText<static_cast<char>(Utf8)...>.data;
}
#ifdef __clang__
#pragma clang diagnostic pop
#else
#pragma GCC diagnostic pop
#endif
