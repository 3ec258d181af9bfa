/*
 * Builds tables between text codes (code page 936 bytes and GB18030 four-byte codes) and Unicode
 * from ICU's converters, once, at first use, and converts texts with them. MakeTables runs
 * ReadConverters first, because MakeEncoding inverts the four-byte table it fills; the round-trip
 * bits are then derived from the finished tables. Whole texts are converted by lookups under
 * WalkGbk and WalkUtf8, and only TextToStrictGbk goes back to a converter. Without the converters
 * codePointToText stays empty, which the callers of CodePointToGbkTable see as null.
 */
#include "extract/gbk_tables.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "extract/char_walk.h"
#include "extract/icu_converter.h"
#include "extract/text.h"

namespace extract {

namespace {

// The last code's place is 3 * 12600 + 1 * 1260 + 35 * 10 + 9 = 39419, and places start at 0.
constexpr unsigned kBmpFourByteCount = 39420;  // 81 30 81 30 .. 84 31 A4 39
constexpr unsigned kReplacement = 0xFFFD;
// Lies beyond Unicode, so unlike kReplacement it can't be mistaken for a decoded character.
constexpr unsigned kNone = 0xFFFFFFFF;

// The size of the code point picks one to four bytes: U+4E2D gives E4 B8 AD. A surrogate has no
// UTF-8 form and is written as U+FFFD.
Utf8Char EncodeUtf8(unsigned codePoint) {
    Utf8Char c;
    const auto put = [&](unsigned value) { c.bytes[c.length++] = static_cast<char>(value); };
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) codePoint = kReplacement;
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
    return c;
}

// The one BMP code point these bytes stand for, or kNone.
unsigned DecodeOne(UConverter* converter, std::string_view bytes) {
    char16_t unit[4];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(converter);
    const int32_t length = ucnv_toUChars(converter, unit, 4, bytes.data(),
                                         static_cast<int32_t>(bytes.size()), &status);
    // Two units, whether a surrogate pair or two characters, count as no match, since the tables
    // hold one BMP code point per code.
    return U_SUCCESS(status) && length == 1 ? unit[0] : kNone;
}

// The bytes a converter writes for one code point: empty when it drops it, nullopt when
// it cannot write it.
std::optional<std::string> EncodeOne(UConverter* converter, unsigned codePoint) {
    char out[8];
    const bool pair = codePoint > 0xFFFF;
    // 0xD7C0 is 0xD800 less 0x10000 >> 10, so one addition gives the high surrogate: U+20000
    // becomes D840 DC00. For a BMP code point the second unit is not passed on.
    const UChar units[2] = {static_cast<UChar>(pair ? 0xD7C0 + (codePoint >> 10) : codePoint),
                            static_cast<UChar>(0xDC00 | (codePoint & 0x3FF))};
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(converter);
    const int32_t length =
        ucnv_fromUChars(converter, out, sizeof out, units, pair ? 2 : 1, &status);
    if (!U_SUCCESS(status)) return std::nullopt;
    return std::string(out, static_cast<std::size_t>(length));
}

// Each vector is indexed directly: the short ones by code, fourToCodePoint by place in the
// four-byte range, codePointToText by BMP code point.
struct Tables {
    std::vector<Utf8Char> shortToUtf8;  // single-byte and pair codes
    std::vector<unsigned> shortToCodePoint;
    std::vector<std::uint16_t> fourToCodePoint;  // the BMP four-byte codes
    std::vector<std::uint32_t> codePointToText;  // empty when ICU's converters are missing
};

// Single bytes and pairs: code page 936's meaning. Four-byte codes: GB18030's, but a
// character that code page 936 already has from its own bytes hands its four-byte code to
// the character that GB18030 gives that code page 936 code instead.
void ReadConverters(Tables& t, UConverter* gbk, UConverter* gb18030) {
    // gb18030Pair is GB18030's reading of each pair, fourOf the place of each code point's
    // four-byte code, and held marks the code points that code page 936 reaches from one or two
    // bytes.
    std::vector<unsigned> gb18030Pair(0x10000, kNone), fourOf(0x10000, kNone);
    std::vector<bool> held(0x10000, false);
    for (unsigned code = 0x80; code <= 0xFFFF; ++code) {
        const bool single = code <= 0xFF;
        const char bytes[2] = {static_cast<char>(single ? code : code >> 8),
                               static_cast<char>(code & 0xFF)};
        const std::string_view text(bytes, single ? 1 : 2);
        // Byte pairs that form no character keep kNone in both tables.
        if (!single && CharLength(text, 0) != 2) continue;  // not a character
        t.shortToCodePoint[code] = DecodeOne(gbk, text);
        if (t.shortToCodePoint[code] != kNone) held[t.shortToCodePoint[code]] = true;
        if (!single) gb18030Pair[code] = DecodeOne(gb18030, text);
    }
    for (unsigned cp = 0x80; cp <= 0xFFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const auto four = EncodeOne(gb18030, cp);
        // Code points that GB18030 writes in fewer bytes have no place in the four-byte table, and
        // fourOf stays kNone for them.
        if (!four || four->size() != 4) continue;
        fourOf[cp] = FourBytePlace(*four, 0);
        t.fourToCodePoint[fourOf[cp]] = static_cast<std::uint16_t>(cp);
    }
    // Say code page 936 reads a pair as X and GB18030 reads it as Y. X can be written with the
    // pair, so its four-byte code is free and is given to Y, which could not be written otherwise.
    // Nothing changes when Y already has a code page 936 code or X has no four-byte code.
    for (unsigned code = 0x8140; code <= 0xFFFF; ++code) {
        const unsigned ours = t.shortToCodePoint[code], theirs = gb18030Pair[code];
        if (ours == kNone || theirs == kNone || ours == theirs || held[theirs] ||
            fourOf[ours] == kNone)
            continue;
        t.fourToCodePoint[fourOf[ours]] = static_cast<std::uint16_t>(theirs);
    }
}

void MakeEncoding(Tables& t, UConverter* gbk) {
    // Whatever no later step fills in is written as a question mark.
    t.codePointToText.assign(0x10000, '?');
    for (unsigned cp = 0; cp < 0x80; ++cp) t.codePointToText[cp] = cp;
    for (unsigned place = 0; place < kBmpFourByteCount; ++place)
        if (t.fourToCodePoint[place] != kReplacement)
            t.codePointToText[t.fourToCodePoint[place]] = kFourByte + place;
    // Runs after the four-byte pass and overwrites it, so a character with both kinds of code gets
    // the shorter one. A failed or empty conversion leaves the earlier entry.
    for (unsigned cp = 0x80; cp <= 0xFFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const auto bytes = EncodeOne(gbk, cp);
        if (!bytes || bytes->empty()) continue;
        // Without the cast a signed char from 0x80 up would be negative and spoil the combined
        // value; D6 and D0 have to give 0xD6D0.
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>((*bytes)[k]); };
        if (bytes->size() == 1) t.codePointToText[cp] = byte(0);
        if (bytes->size() == 2) t.codePointToText[cp] = byte(0) << 8 | byte(1);
    }
    // These two entries are set last, so they hold whatever the passes above stored.
    t.codePointToText[0xFEFF] = kNoGbkBytes;  // a byte-order mark is no text
    t.codePointToText[kReplacement] = '?';
}

Tables MakeTables() {
    Tables t{std::vector<Utf8Char>(0x10000, EncodeUtf8(kReplacement)),
             std::vector<unsigned>(0x10000, kNone),
             std::vector<std::uint16_t>(kBmpFourByteCount, kReplacement),
             {}};
    // Set by hand, so ASCII converts to UTF-8 even when a converter can't be opened; other codes
    // then come out as U+FFFD.
    for (unsigned code = 0; code < 0x80; ++code) t.shortToCodePoint[code] = code;
    const Converter gbk = OpenStoppingConverter("windows-936");
    const Converter gb18030 = OpenStoppingConverter("gb18030");
    if (gbk && gb18030) {
        ReadConverters(t, gbk.get(), gb18030.get());
        MakeEncoding(t, gbk.get());
    }
    // Has to follow ReadConverters, as it encodes the code points found there. Codes still at
    // kNone keep the U+FFFD bytes.
    for (unsigned code = 0; code <= 0xFFFF; ++code)
        if (t.shortToCodePoint[code] != kNone)
            t.shortToUtf8[code] = EncodeUtf8(t.shortToCodePoint[code]);
    return t;
}

const Tables& TheTables() {
    // The static is built once even if several threads arrive together, and is only read
    // afterwards. MakeTables must not call anything that comes back here, since re-entering the
    // initialisation is undefined.
    static const Tables tables = MakeTables();
    return tables;
}

RoundTrips MakeRoundTrips() {
    const Tables& t = TheTables();
    if (t.codePointToText.empty()) return {};
    RoundTrips bits{std::vector<std::uint64_t>(0x10000 / 64),
                    std::vector<std::uint64_t>(0x10000 / 64)};
    const auto set = [](std::vector<std::uint64_t>& v, unsigned index) {
        // One bit per value, 64 to a word: index 0x8140 is bit 0 of word 517.
        v[index >> 6] |= std::uint64_t{1} << (index & 63);
    };
    // The counter serves first as a code point, then as a code. A code point that can't be written
    // has '?' as its value, which decodes to U+003F, so its bit stays clear.
    for (unsigned code = 0; code <= 0xFFFF; ++code) {
        const std::uint32_t value = t.codePointToText[code];
        if (value != kNoGbkBytes && CodePointOfCode(value) == code) set(bits.codePoints, code);
        const unsigned cp = t.shortToCodePoint[code];
        if (cp != kNone && t.codePointToText[cp] == code) set(bits.gbkCodes, code);
    }
    return bits;
}

}  // namespace

const Utf8Char* GbkToUtf8Table() { return TheTables().shortToUtf8.data(); }

unsigned CodePointOfCode(unsigned code) {
    const Tables& t = TheTables();
    if (code < kFourByte)
        return t.shortToCodePoint[code] == kNone ? kReplacement : t.shortToCodePoint[code];
    // Past the short codes the rest is a place: BMP places are looked up, supplementary ones
    // follow code point order and need only arithmetic, and the gap between them and anything
    // beyond U+10FFFF give U+FFFD.
    const unsigned place = code - kFourByte;
    if (place < kBmpFourByteCount) return t.fourToCodePoint[place];
    if (place >= kSupplementaryPlace && place - kSupplementaryPlace <= 0x10FFFF - 0x10000)
        return 0x10000 + (place - kSupplementaryPlace);
    return kReplacement;
}

Utf8Char Utf8OfCode(unsigned code) {
    return code < kFourByte ? GbkToUtf8Table()[code] : EncodeUtf8(CodePointOfCode(code));
}

const std::uint32_t* CodePointToGbkTable() {
    const Tables& t = TheTables();
    return t.codePointToText.empty() ? nullptr : t.codePointToText.data();
}

const RoundTrips& RoundTripBits() {
    static const RoundTrips bits = MakeRoundTrips();
    return bits;
}

// Short codes have precomputed bits; a four-byte code is decoded and encoded again on the spot.
// Without the converters the answer is false for every code.
bool CodeRoundTrips(unsigned code) {
    if (code < kFourByte)
        return !RoundTripBits().gbkCodes.empty() && Has(RoundTripBits().gbkCodes, code);
    const std::uint32_t* table = CodePointToGbkTable();
    const unsigned cp = CodePointOfCode(code);
    return table && cp != kReplacement && GbkOf(table, cp) == code;
}

std::string GbkToUtf8(std::string_view gbk) {
    std::string utf8;
    // A two-byte pair usually becomes three bytes of UTF-8, so six bytes of text reserve nine. It
    // is only a hint, as append can still grow the string.
    utf8.reserve(gbk.size() + gbk.size() / 2);
    const Utf8Char* table = GbkToUtf8Table();
    WalkGbk(
        gbk, [&](std::size_t pos, std::size_t length) { utf8.append(gbk.data() + pos, length); },
        [&](std::size_t, unsigned code) {
            const Utf8Char c = code < kFourByte ? table[code] : Utf8OfCode(code);
            utf8.append(c.bytes.data(), c.length);
        });
    return utf8;
}

std::optional<std::string> Utf8ToGbkByTable(std::string_view utf8) {
    const std::uint32_t* table = CodePointToGbkTable();
    if (!table) return std::nullopt;
    // Most characters take no more bytes in a text than in UTF-8, so the output is written
    // in place; one that takes more (a four-byte code for a two-byte UTF-8 character)
    // first makes room for itself and the rest of the input.
    std::string out(utf8.size(), '\0');
    std::size_t used = 0;
    const bool wellFormed = WalkUtf8(
        utf8,
        [&](std::size_t pos, std::size_t length) {
            std::memcpy(out.data() + used, utf8.data() + pos, length);
            used += length;
        },
        [&](std::size_t pos, unsigned codePoint) {
            const std::uint32_t value = GbkOf(table, codePoint);
            if (value >= kFourByte && value != kNoGbkBytes) {
                // Keeps room for this character and for the unread input at its UTF-8 length. Two
                // two-byte characters that both need four bytes start with 4: the first asks for 0
                // + 4 + 4 = 8, the second for 4 + 4 + 2 = 10, and 8 are used. Growing by at least
                // a quarter avoids a resize for each such character.
                const std::size_t need = used + 4 + (utf8.size() - pos);
                if (need > out.size()) out.resize(std::max(need, out.size() + out.size() / 4));
            }
            used = static_cast<std::size_t>(WriteGbk(out.data() + used, value) - out.data());
        });
    // One malformed sequence discards the whole result, including what was converted before it.
    if (!wellFormed) return std::nullopt;
    out.resize(used);
    return out;
}

std::string TextToStrictGbk(std::string_view text) {
    // An ICU converter carries state and can't be used by two threads at once, so each thread
    // opens its own and keeps it.
    thread_local const Converter gbk = OpenConverter("windows-936");
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = CharLength(text, pos);
        // Single bytes and pairs are copied unchanged; only four-byte codes, which strict GBK
        // lacks, are converted through their code point.
        if (length != 4) {
            out.append(text, pos, length);
        } else if (!gbk) {
            out += '?';
        } else {
            const unsigned cp = CodePointOfCode(kFourByte + FourBytePlace(text, pos));
            // A character the converter drops stays dropped; any other it has no bytes for.
            const auto bytes = EncodeOne(gbk.get(), cp);
            out += bytes ? *bytes : std::string("?");
        }
        pos += length;
    }
    return out;
}

}  // namespace extract
