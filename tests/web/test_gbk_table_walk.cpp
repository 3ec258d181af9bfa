// The texts' form walked over whole, both ways, against ICU's converters: every byte
// sequence of code page 936 (windows-936) reads and writes exactly as that converter has
// it, and every other character has GB18030's four-byte code and comes back as itself.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <optional>
#include <set>
#include <string>

#include "extract/icu_converter.h"
#include "extract/subject.h"
#include "extract/text.h"
#include "support/utf8_of.h"
#include "web/encoding.h"

namespace {

using testsupport::Utf8Of;

std::optional<char32_t> IcuDecode(UConverter* converter, const std::string& bytes) {
    UChar units[4];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(converter);
    const int32_t n = ucnv_toUChars(converter, units, 4, bytes.data(),
                                    static_cast<int32_t>(bytes.size()), &status);
    if (!U_SUCCESS(status) || n != 1) return std::nullopt;
    return units[0];
}

// nullopt when the converter cannot write the code point; "" when it drops it.
std::optional<std::string> IcuEncode(UConverter* converter, char32_t cp) {
    const bool pair = cp > 0xFFFF;
    const UChar units[2] = {static_cast<UChar>(pair ? 0xD7C0 + (cp >> 10) : cp),
                            static_cast<UChar>(0xDC00 | (cp & 0x3FF))};
    char out[8];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(converter);
    const int32_t n = ucnv_fromUChars(converter, out, sizeof out, units, pair ? 2 : 1, &status);
    if (!U_SUCCESS(status)) return std::nullopt;
    return std::string(out, static_cast<std::size_t>(n));
}

bool IsFourByte(const std::string& text) {
    return text.size() == 4 && extract::CharLength(text, 0) == 4;
}

TEST(GbkTableWalk, EveryGbkCodeReadsAndWritesAsCodePage936HasIt) {
    const auto gbk = extract::OpenStoppingConverter("windows-936");
    ASSERT_TRUE(gbk);
    int codes = 0;
    for (unsigned code = 0x80; code <= 0xFFFF; ++code) {
        const bool single = code <= 0xFF;
        if (!single && (code >> 8) < 0x81) continue;
        const std::string bytes =
            single ? std::string(1, static_cast<char>(code))
                   : std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        const auto cp = IcuDecode(gbk.get(), bytes);
        if (!cp) continue;
        ++codes;
        SCOPED_TRACE(testing::Message() << std::hex << "code " << code);
        ASSERT_EQ(extract::CharLength(bytes, 0), bytes.size());
        const std::string utf8 = Utf8Of(*cp);
        ASSERT_EQ(web::TextToUtf8(bytes), utf8);
        ASSERT_EQ(web::Utf8ToText(utf8), bytes);
        ASSERT_EQ(web::TextToGbk(bytes), bytes);
        ASSERT_EQ(web::DecodeCharset(bytes, "gbk"), bytes);
        ASSERT_EQ(extract::Subject::FromGbk(bytes)->utf8(), utf8);
    }
    // 0x80, 0xFF and every pair of a lead byte 81-FE and a trail byte 40-FE but 7F.
    EXPECT_EQ(codes, 2 + 126 * 190);
}

// The other way: what code page 936 writes stays; what it cannot write takes GB18030's
// four-byte code, except that a character GB18030 has at a double-byte code (that code
// page 936 reads as a private-use character) takes the four-byte code GB18030 gives that
// private-use character.
TEST(GbkTableWalk, EveryCodePointHasOneFormAndComesBack) {
    const auto gbk = extract::OpenStoppingConverter("windows-936");
    const auto gb18030 = extract::OpenStoppingConverter("gb18030");
    ASSERT_TRUE(gbk && gb18030);
    const auto substituting = extract::OpenConverter("windows-936");
    std::set<std::string> fourByteCodes;
    int moved = 0;
    for (char32_t cp = 0x80; cp <= 0x10FFFF; cp += cp <= 0xFFFF ? 1 : 7) {
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFEFF || cp == 0xFFFD) continue;
        SCOPED_TRACE(testing::Message() << std::hex << "U+" << static_cast<unsigned>(cp));
        const std::string utf8 = Utf8Of(cp);
        const std::string text = web::Utf8ToText(utf8);
        ASSERT_EQ(web::TextToUtf8(text), utf8);
        const auto cp936 = IcuEncode(gbk.get(), cp);
        if (cp936 && !cp936->empty()) {
            ASSERT_EQ(text, *cp936);
            continue;
        }
        ASSERT_TRUE(IsFourByte(text));
        ASSERT_TRUE(fourByteCodes.insert(text).second) << "one code, one character";
        ASSERT_EQ(web::TextToGbk(text), IcuEncode(substituting.get(), cp).value_or("?"))
            << "a site that takes GBK gets what code page 936 makes of it";
        const std::string theirs = *IcuEncode(gb18030.get(), cp);
        if (theirs.size() == 4) {
            ASSERT_EQ(text, theirs);
        } else {
            ++moved;
            const auto privateUse = IcuDecode(gbk.get(), theirs);
            ASSERT_TRUE(privateUse);
            ASSERT_EQ(text, *IcuEncode(gb18030.get(), *privateUse));
        }
    }
    EXPECT_EQ(moved, 81);  // code page 936 and GB18030 part at 82 pairs; A2 E3 is the euro sign
}

TEST(GbkTableWalk, EveryFourByteCodeOfTheBmpIsOneCharacter) {
    std::set<std::string> seen;
    for (unsigned place = 0; place < 39420; ++place) {
        const std::string four{
            static_cast<char>(0x81 + place / 12600), static_cast<char>(0x30 + place / 1260 % 10),
            static_cast<char>(0x81 + place / 10 % 126), static_cast<char>(0x30 + place % 10)};
        const std::string utf8 = web::TextToUtf8(four);
        const std::string back = web::Utf8ToText(utf8);
        // Two codes read as characters code page 936 has at bytes of its own (U+E76C at
        // A2 E3, U+F8F5 at FF): those come back as those bytes. U+FEFF is no text, U+FFFD
        // is "?".
        if (back != four) {
            EXPECT_TRUE(back == "\xA2\xE3" || back == "\xFF" || back == "" || back == "?") << place;
            continue;
        }
        EXPECT_TRUE(seen.insert(utf8).second) << place;
    }
    EXPECT_EQ(seen.size(), 39420u - 4);
}

}  // namespace
