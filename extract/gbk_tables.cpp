/*
 * Converts between GBK and UTF-8 through lookup tables of 65,536 entries, which ICU fills once on
 * first use. The two conversions walk their input, copy ASCII runs whole and look up the other
 * characters. The tables are function-local statics, so the first caller pays for building them
 * and concurrent first calls are settled by the language. The round-trip bits are derived from
 * both tables. Without an ICU converter, decoding still works for ASCII, while encoding reports
 * failure to its caller.
 */
#include "extract/gbk_tables.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "extract/char_walk.h"
#include "extract/icu_converter.h"
#include "extract/text.h"

namespace extract {

namespace {

// A single UTF-16 unit never needs more than three bytes: U+4E2D becomes E4 B8 AD.
Utf8Char EncodeUtf8(char16_t unit) {
    Utf8Char c;
    if (unit < 0x80) {
        c.bytes[0] = static_cast<char>(unit);
        c.length = 1;
    } else if (unit < 0x800) {
        c.bytes[0] = static_cast<char>(0xC0 | (unit >> 6));
        c.bytes[1] = static_cast<char>(0x80 | (unit & 0x3F));
        c.length = 2;
    } else {
        // Half a surrogate pair is no character, and its three-byte form would be ill-formed
        // UTF-8, so U+FFFD takes its place.
        if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;
        c.bytes[0] = static_cast<char>(0xE0 | (unit >> 12));
        c.bytes[1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        c.bytes[2] = static_cast<char>(0x80 | (unit & 0x3F));
        c.length = 3;
    }
    return c;
}

Converter OpenGbk() { return OpenConverter("windows-936"); }

std::vector<Utf8Char> MakeGbkToUtf8() {
    // Every entry starts as U+FFFD, so the codes skipped or failing below need no handling of
    // their own.
    std::vector<Utf8Char> chars(0x10000, EncodeUtf8(0xFFFD));
    for (unsigned code = 0; code < 0x80; ++code) chars[code] = EncodeUtf8(static_cast<char16_t>(code));
    const Converter converter = OpenGbk();
    if (!converter) return chars;
    UErrorCode status = U_ZERO_ERROR;
    // Stop at errors, so an unassigned code reads as U+FFFD rather than a control.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
    for (unsigned code = 0x80; code <= 0xFFFF; ++code) {
        const bool single = code <= 0xFF;
        // Codes up to 0xFF are tried as one byte, larger ones as lead and trail: 0xD6D0 gives D6
        // D0.
        const char bytes[2] = {static_cast<char>(single ? code : code >> 8),
                               static_cast<char>(code & 0xFF)};
        const std::string_view text(bytes, single ? 1 : 2);
        if (!single && CharLength(text, 0) != 2) continue;  // not a character
        char16_t unit[4];
        // ICU calls do nothing when handed a failed status, so without this one unassigned code
        // would make all later ones fail.
        status = U_ZERO_ERROR;
        ucnv_reset(converter.get());
        const int32_t length = ucnv_toUChars(converter.get(), unit, 4, text.data(),
                                             static_cast<int32_t>(text.size()), &status);
        // A code that decodes to more than one unit does not fit an entry and stays U+FFFD.
        if (U_SUCCESS(status) && length == 1) chars[code] = EncodeUtf8(unit[0]);
    }
    return chars;
}

// What the converter makes of one character (one or two UTF-16 units), as a table value.
std::uint16_t ConvertOne(UConverter* converter, const UChar* units, int32_t count) {
    char out[4];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(converter);
    const int32_t length = ucnv_fromUChars(converter, out, sizeof out, units, count, &status);
    const auto byte = [&](int k) { return static_cast<unsigned char>(out[k]); };
    // This also covers output too long for the buffer, which ICU reports as an error.
    if (!U_SUCCESS(status)) return '?';
    // An empty result means that ICU dropped the character. It gets its own value, so that it can
    // vanish instead of turning into a question mark.
    if (length == 0) return kNoGbkBytes;
    if (length == 1) return byte(0);
    if (length == 2) return static_cast<std::uint16_t>(byte(0) << 8 | byte(1));
    return '?';
}

std::vector<std::uint16_t> MakeCodePointToGbk() {
    const Converter converter = OpenGbk();
    // The empty vector marks a missing converter; CodePointToGbkTable hands it on as a null
    // pointer.
    if (!converter) return {};
    std::vector<std::uint16_t> bytes(0x10000, '?');
    for (unsigned code = 0; code < 0x80; ++code) bytes[code] = static_cast<std::uint16_t>(code);
    for (unsigned code = 0x80; code <= 0xFFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF) continue;  // no character of its own
        const UChar unit = static_cast<UChar>(code);
        bytes[code] = ConvertOne(converter.get(), &unit, 1);
    }
    return bytes;
}

// Undoes EncodeUtf8. It knows only one to three bytes, which is all that the table entries hold.
char16_t CodePointOf(const Utf8Char& c) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(c.bytes[k])); };
    if (c.length == 1) return static_cast<char16_t>(byte(0));
    if (c.length == 2) return static_cast<char16_t>((byte(0) & 0x1F) << 6 | (byte(1) & 0x3F));
    return static_cast<char16_t>((byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F));
}

RoundTrips MakeRoundTrips(const std::uint16_t* toGbk, const Utf8Char* toUtf8) {
    if (!toGbk) return {};
    RoundTrips bits{std::vector<std::uint64_t>(0x10000 / 64), std::vector<std::uint64_t>(0x10000 / 64)};
    const auto set = [](std::vector<std::uint64_t>& v, unsigned index) {
        // Each word holds 64 flags: index 200 is bit 8 of word 3.
        v[index >> 6] |= std::uint64_t{1} << (index & 63);
    };
    for (unsigned code = 0; code <= 0xFFFF; ++code) {
        const std::uint16_t value = toGbk[code];
        // A code point earns its bit only if its GBK form decodes back to it. One that became a
        // question mark comes back as U+003F and fails; a dropped one has no bytes to decode, so
        // it is ruled out first.
        if (value != kNoGbkBytes && CodePointOf(toUtf8[value]) == code) set(bits.codePoints, code);
        // Where two GBK codes decode to the same code point, only the one that encoding chooses
        // gets the bit.
        if (toGbk[CodePointOf(toUtf8[code])] == code) set(bits.gbkCodes, code);
    }
    return bits;
}

}  // namespace

// The code point must lie between U+10000 and U+10FFFF, since the surrogate arithmetic below holds
// only there.
std::uint16_t GbkOfSupplementary(unsigned codePoint) {
    // One converter per thread: a converter keeps state and is not to be shared.
    thread_local const Converter converter = OpenGbk();
    if (!converter) return '?';
    // 0xD7C0 is 0xD800 less 0x40, which takes off the 0x10000 offset in the same addition: U+20000
    // gives D840 DC00.
    const UChar units[2] = {static_cast<UChar>(0xD7C0 + (codePoint >> 10)),
                            static_cast<UChar>(0xDC00 | (codePoint & 0x3FF))};
    return ConvertOne(converter.get(), units, 2);
}

// The first call builds both tables if they do not exist yet.
const RoundTrips& RoundTripBits() {
    static const RoundTrips bits = MakeRoundTrips(CodePointToGbkTable(), GbkToUtf8Table());
    return bits;
}

// The pointer stays good until the program's statics are destroyed, as the table is never changed
// after it is built.
const Utf8Char* GbkToUtf8Table() {
    static const std::vector<Utf8Char> table = MakeGbkToUtf8();
    return table.data();
}

const std::uint16_t* CodePointToGbkTable() {
    static const std::vector<std::uint16_t> table = MakeCodePointToGbk();
    return table.empty() ? nullptr : table.data();
}

std::string GbkToUtf8(std::string_view gbk) {
    std::string utf8;
    // A two-byte character mostly grows to three bytes, so half as much again is reserved: 200
    // bytes of Chinese need 300. Stray single bytes can need more, and the string then grows.
    utf8.reserve(gbk.size() + gbk.size() / 2);
    const Utf8Char* table = GbkToUtf8Table();
    WalkGbk(
        gbk, [&](std::size_t pos, std::size_t length) { utf8.append(gbk.data() + pos, length); },
        [&](std::size_t, unsigned code) { utf8.append(table[code].bytes.data(), table[code].length); });
    return utf8;
}

// An empty optional means either that there is no table or that the input is not well-formed
// UTF-8; what was converted up to the bad sequence is thrown away.
std::optional<std::string> Utf8ToGbkByTable(std::string_view utf8) {
    const std::uint16_t* table = CodePointToGbkTable();
    if (!table) return std::nullopt;
    // No character takes more bytes in GBK than in UTF-8: the output is written in place.
    std::string out(utf8.size(), '\0');
    char* next = out.data();
    const bool wellFormed = WalkUtf8(
        utf8,
        [&](std::size_t pos, std::size_t length) {
            std::memcpy(next, utf8.data() + pos, length);
            next += length;
        },
        [&](std::size_t, unsigned codePoint) { next = WriteGbk(next, GbkOf(table, codePoint)); });
    if (!wellFormed) return std::nullopt;
    // Cuts off the unused tail: two Chinese characters take six bytes in UTF-8 and four in GBK.
    out.resize(static_cast<std::size_t>(next - out.data()));
    return out;
}

}  // namespace extract
