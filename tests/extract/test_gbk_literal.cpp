#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "extract/gbk_literal.h"
#include "support/utf8_of.h"
#include "web/encoding.h"

#ifdef LIZHOU_GBK_REFERENCE
std::vector<std::string> GbkReferenceTexts();  // gbk_reference.cpp, compiled to GBK by gcc
#endif

namespace {

std::string Hex(std::string_view bytes) {
    std::string hex;
    for (const unsigned char c : bytes)
        hex += "0123456789ABCDEF"[c >> 4], hex += "0123456789ABCDEF"[c & 15], hex += ' ';
    return hex;
}

// Usable in constant expressions, with static storage, as long as the GBK text.
constexpr auto& kTitle = "搜全网"_gbk;
// Three characters of two bytes each and the terminating zero.
static_assert(sizeof(kTitle) == 7);
constexpr const char* kTable[] = {"花园影视"_gbk, "plain", "中文"_gbk};
static_assert(std::string_view(kTable[2]) == "\xD6\xD0\xCE\xC4");

TEST(GbkLiteral, GivesTheBytesOfGccsGbkExecutionCharacterSet) {
#ifdef LIZHOU_GBK_REFERENCE
    const std::vector<std::string> literals = {
#define LIZHOU_GBK_TEXT(text) text##_gbk,
#include "gbk_texts.inc"
#undef LIZHOU_GBK_TEXT
    };
    const std::vector<std::string> reference = GbkReferenceTexts();
    ASSERT_EQ(literals.size(), reference.size());
    for (std::size_t i = 0; i < literals.size(); ++i)
        EXPECT_EQ(Hex(literals[i]), Hex(reference[i])) << "text " << i;
#else
    GTEST_SKIP() << "only gcc has a GBK execution character set to compare with";
#endif
}

TEST(GbkLiteral, KeepsEscapedBytesAndGivesFourByteCodesForWhatGbkLacks) {
    const struct {
        std::string_view gbk, expected;
    } cases[] = {
        {"a中\x81"_gbk, "a\xD6\xD0\x81"},  // an escape stays the byte it names
        {"\xA1\xA1 中\xA1\xA1"_gbk, "\xA1\xA1 \xD6\xD0\xA1\xA1"},
        // The emoji has GB18030's four-byte code; € stays GBK's 0x80 (GB18030: A2 E3).
        {"中文😀€"_gbk, "\xD6\xD0\xCE\xC4\x94\x39\xFC\x36\x80"},
        {"ƒ中"_gbk, "\x81\x30\x99\x36\xD6\xD0"},
        {"🎬卧龙资源"_gbk, "\x94\x39\xC1\x30\xCE\xD4\xC1\xFA\xD7\xCA\xD4\xB4"},
        // Code page 936 reads A8 BC as a private-use character, so GB18030's ḿ there
        // takes the four-byte code GB18030 gives that private-use character.
        {"ḿ"_gbk, "\x81\x35\xF4\x37"},
        {"\uFEFFa\uFFFD"_gbk, "a?"},  // a byte-order mark is dropped, U+FFFD is "?"
        {"ASCII only, 中 at the end"_gbk, "ASCII only, \xD6\xD0 at the end"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(c.gbk), Hex(c.expected));
    const std::u8string_view utf8 = u8"搜全网";
    EXPECT_EQ(std::string(kTitle),
              web::Utf8ToText({reinterpret_cast<const char*>(utf8.data()), utf8.size()}));
}

// The compile-time converter against the run time's, for every character of the BMP and
// every 61st beyond it.
TEST(GbkLiteral, ConverterAgreesWithTheRunTimeOnEveryCharacter) {
    int differences = 0;
    for (char32_t cp = 0x80; cp <= 0x10FFFF; cp += cp <= 0xFFFF ? 1 : 61) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const std::string utf8 = testsupport::Utf8Of(cp);
        std::string gbk(extract::gbk::FromUtf8(utf8, nullptr), '\0');
        extract::gbk::FromUtf8(utf8, gbk.data());
        const Text icu = web::Utf8ToText(utf8);
        if (gbk != icu && ++differences <= 10)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(cp) << ": " << Hex(gbk)
                          << "vs " << Hex(icu);
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace
