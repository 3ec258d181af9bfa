#include <gtest/gtest.h>

#include <cstdio>

#include "extract/gbk_literal.h"
#include "support/utf8_of.h"
#include "web/encoding.h"

namespace {

using testsupport::Utf8Of;

using namespace web;

TEST(Encoding, Utf8AndGbkConvertBothWays) {
    struct Case {
        const char* name;
        std::string utf8;
        Text gbk;
    };
    // The euro sign is the odd one: three bytes in UTF-8, but the single byte 0x80 in the
    // program's text, not a double-byte character.
    const std::vector<Case> cases = {
        {"ascii", "abc", "abc"},
        {"chinese", "\xE4\xB8\xAD\xE6\x96\x87", "中文"_gbk},
        {"euro", "\xE2\x82\xAC", "\x80"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToText(c.utf8), c.gbk) << c.name;
        EXPECT_EQ(TextToUtf8(c.gbk), c.utf8) << c.name;
    }
}

// Characters GBK lacks keep GB18030's four-byte codes, both ways; GBK's own bytes stay.
TEST(Encoding, CharactersOutsideGbkSurviveAsFourByteCodes) {
    struct Case {
        const char* name;
        std::string utf8;
        Text text;
    };
    const std::vector<Case> cases = {
        {"emoji", "a\xF0\x9F\x98\x80z", "a\x94\x39\xFC\x36z"},
        {"a source name with an emoji",
         "\xF0\x9F\x8E\xAC\xE5\x8D\xA7\xE9\xBE\x99\xE8\xB5\x84\xE6\xBA\x90",
         "\x94\x39\xC1\x30" + Text("卧龙资源"_gbk)},
        // Flag, variation selector, zero-width joiner, rainbow: every piece kept.
        {"emoji sequence", "\xF0\x9F\x8F\xB3\xEF\xB8\x8F\xE2\x80\x8D\xF0\x9F\x8C\x88",
         "\x94\x39\xC8\x31\x84\x31\x82\x35\x81\x36\xA4\x39\x94\x39\xB0\x36"},
        {"the first four-byte code", "\xC2\x80", "\x81\x30\x81\x30"},
        {"the last character", "\xF4\x8F\xBF\xBF", "\xE3\x32\x9A\x35"},
        // GBK's A8 BC is a private-use character, so GB18030's character there has the
        // four-byte code that GB18030 gives the private-use one.
        {"private-use character of GBK", "\xEE\x9F\x87", "\xA8\xBC"},
        {"GB18030's character at A8 BC", "\xE1\xB8\xBF", "\x81\x35\xF4\x37"},
        {"euro stays 0x80", "\xE2\x82\xAC", "\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToText(c.utf8), c.text) << c.name;
        EXPECT_EQ(TextToUtf8(c.text), c.utf8) << c.name;
    }
    // A byte-order mark is no text; U+FFFD is what GBK makes of it.
    EXPECT_EQ(Utf8ToText("\xEF\xBB\xBF"
                         "a\xEF\xBB\xBF"
                         "b\xEF\xBF\xBD"),
              "ab?");
    // Four-byte codes GB18030 gives no character, and cut-short ones.
    EXPECT_EQ(TextToUtf8("\x84\x31\xA5\x30"
                         "a"),
              "\xEF\xBF\xBD"
              "a");
    EXPECT_EQ(TextToUtf8("\x81\x30\x81"),
              "\xEF\xBF\xBD"
              "0\xEF\xBF\xBD");
}

// A site that takes GBK is sent what it was sent before: "?" for a character GBK lacks,
// nothing for one its converter drops.
TEST(Encoding, SitesThatTakeGbkAreSentGbk) {
    struct Case {
        const char* name;
        std::string utf8;
        Text gbk;
    };
    const std::vector<Case> cases = {
        {"GBK as it is", "\xE4\xB8\xAD\xE2\x82\xAC\xEE\x9F\x87", "\xD6\xD0\x80\xA8\xBC"},
        {"emoji", "\xE4\xB8\xAD\xF0\x9F\x98\x80\xE6\x96\x87", "\xD6\xD0?\xCE\xC4"},
        {"GB18030's character at A8 BC", "\xE1\xB8\xBF", "?"},
        {"zero-width joiner and variation selector",
         "a\xE2\x80\x8D\xEF\xB8\x8F"
         "b",
         "ab"},
        {"tag character",
         "a\xF3\xA0\x80\x81"
         "b",
         "ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextToGbk(Utf8ToText(c.utf8)), c.gbk) << c.name;
        EXPECT_EQ(UrlEncode(Utf8ToText(c.utf8)), UrlEncode(c.gbk)) << c.name;
    }
    EXPECT_EQ(UrlEncode(Utf8ToText("\xF0\x9F\x98\x80"), false, true), "%F0%9F%98%80");
    EXPECT_EQ(TextToGbk("a\x81 \xFF"), "a\x81 \xFF") << "bytes that are no four-byte code stay";
}

TEST(Encoding, InvalidInputBecomesQuestionMarks) {
    struct Case {
        const char* name;
        std::string utf8;
        Text gbk;
    };
    const std::vector<Case> cases = {
        {"stray continuation byte", "a\x80z", "a?z"},
        {"invalid byte", "a\xFFz", "a?z"},
        {"truncated at end", "a\xE4\xB8", "a?"},
        {"truncated in the middle", "a\xE4\xB8z", "a?z"},
        {"zero ends the text", std::string("ab\0cd", 5), "ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToText(c.utf8), c.gbk) << c.name;

    // Broken GBK: a lead byte without trail, at the end and before a blank.
    EXPECT_EQ(TextToUtf8("a\xD6"), "a\xEF\xBF\xBD");
    EXPECT_EQ(TextToUtf8("\x81 b"), "\xEF\xBF\xBD b");
}

TEST(Encoding, UrlEncodeEscapesEveryByteInUpperCaseHex) {
    struct Case {
        Text text;
        bool keepUnreserved;
        bool utf8;
        Text expected;
    };
    // With keepUnreserved off even a plain "a" becomes %61. With it on, letters, digits, "-" and
    // "." pass, but "_" and "~" are still escaped, and a blank turns into %20 rather than "+". The
    // utf8 flag picks which bytes are escaped: D6 D0 or E4 B8 AD for the same character.
    const std::vector<Case> cases = {
        {"中"_gbk, false, false, "%D6%D0"},
        {"中"_gbk, false, true, "%E4%B8%AD"},
        {"a", false, false, "%61"},
        {"aZ0-.", true, false, "aZ0-."},
        {"a b_~+", true, false, "a%20b%5F%7E%2B"},
        {"\xFE\xAB", false, false, "%FE%AB"},
        {"", false, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlEncode(c.text, c.keepUnreserved, c.utf8), c.expected) << c.text;
}

TEST(Encoding, UnescapeUnicodeDecodesLiteralThenPercentEscapes) {
    struct Case {
        const char* name;
        Text input;
        Text expected;
    };
    const std::vector<Case> cases = {
        {"unicode escapes", "\\u4e2d\\u6587", "中文"_gbk},
        {"upper-case hex", "\\u4E2D", "中"_gbk},
        {"percent u", "%u4e2d", "中"_gbk},
        {"percent hex", "a%20b%41", "a bA"},
        {"apostrophe kept", "it's", "it's"},
        {"wide quote becomes apostrophe", "\xA1\xAF", "'"},
        {"crlf kept", "a\r\nb", "a\r\nb"},
        {"leading cr dropped", "\rab", "ab"},
        {"slash escape", "http:\\/\\/v.youku.com", "http://v.youku.com"},
        {"literal escapes", "\\\"q\\\" \\t\\x41\\\\", "\"q\" \tA\\"},
        {"unknown escape is its character", "\\q", "q"},
        {"outside GBK", "\\ud83d\\ude00!", "\x94\x39\xFC\x36!"},
        {"lone surrogate", "%ud83d!", "?!"},
        {"lone backslash at end", "ab\\", "ab\\"},
        {"lone percent", "100%", "100%"},
        {"percent u too short", "%u4e2", "%u4e2"},
        {"raw line feed kept", "a\nb\\/", "a\nb/"},
        {"placeholder text is a line break", "{$}", "\r\n"},
        // The \u rewrite takes the second backslash, so the literal sees \%u4e2d.
        {"escaped backslash before u", "\\\\u4e2d", "中"_gbk},
        {"backslash as trail byte", "昞\\/"_gbk, "昞/"_gbk},
        {"leading zero escape falls back", "\\0%41", "\\0A"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UnescapeUnicode(c.input), c.expected) << c.name;
}

TEST(Encoding, DecodeCharsetMapsWebLabels) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string label;
        Text expected;
    };
    const std::vector<Case> cases = {
        {"utf-8", "\xE4\xB8\xAD", "utf-8", "中"_gbk},
        {"utf-8 capitals", "\xE4\xB8\xAD", "UTF-8", "中"_gbk},
        {"gb2312 label holds gbk-only character", "\xE9\x46", "GB2312", "\xE9\x46"},
        {"x-gbk", "\xD6\xD0", "x-gbk", "中"_gbk},
        {"latin1 0x80 is euro", "\x80", "iso-8859-1", "\x80"},
        {"latin1 e acute", "\xE9", "latin1", "\xA8\xA6"},
        {"big5", "\xA4\xA4", "big5", "中"_gbk},
        {"unknown label", "\xA4\xA4", "no-such-charset", "\xA4\xA4"},
        {"empty label", "\xA4\xA4", "", "\xA4\xA4"},
        {"invalid utf-8 bytes", "a\xFF", "utf-8", "a?"},
        {"gbk label keeps four-byte codes", "\xD6\xD0\x94\x39\xFC\x36", "x-gbk",
         "\xD6\xD0\x94\x39\xFC\x36"},
        {"gbk label: a lead byte without trail", "\xD6", "x-gbk", "?"},
        {"gb18030 A8 BC", "\xA8\xBC", "gb18030", "\x81\x35\xF4\x37"},
        {"gb18030 euro", "\xA2\xE3", "gb18030", "\x80"},
        {"latin1 outside GBK", "\xC0", "latin1", "\x81\x30\x86\x38"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeCharset(c.bytes, c.label), c.expected) << c.name;
}

// Where two long texts part, with a little of each from there; "" when they are equal.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
    if (actual == expected) return "";
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    const auto hex = [](const std::string& text, std::size_t from) {
        std::string out;
        char byte[4];
        for (std::size_t k = from; k < text.size() && k < from + 8; ++k) {
            std::snprintf(byte, sizeof byte, "%02X ", static_cast<unsigned char>(text[k]));
            out += byte;
        }
        return out;
    };
    return "at byte " + std::to_string(at) + ": " + hex(actual, at) + "instead of " +
           hex(expected, at);
}

// A whole page in UTF-8 is converted by table; it must give, for every character, what
// the converter gives for that character alone (short texts still go through it), and
// leave anything ill-formed to the converter.
TEST(Encoding, LargeUtf8TextsConvertAsEachCharacterAlone) {
    std::string page;
    Text expected;
    // Beyond the BMP: characters that become "?", and ones the converter drops (tag
    // characters, variation selectors, musical formatting, shorthand format controls).
    for (const char32_t code :
         {char32_t{0x1F600}, char32_t{0x10000}, char32_t{0x10FFFF}, char32_t{0xE0001},
          char32_t{0xE0100}, char32_t{0xE0820}, char32_t{0xE0FFF}, char32_t{0x1D173},
          char32_t{0x1BCA0}, char32_t{0xF0000}}) {
        page += Utf8Of(code);
        expected += DecodeCharset(Utf8Of(code), "utf-8");
    }
    for (char32_t code = 1; code <= 0xFFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        page += Utf8Of(code);
        expected += DecodeCharset(Utf8Of(code), "utf-8");
    }
    ASSERT_GT(page.size(), 64u * 1024);
    EXPECT_EQ(FirstDifference(DecodeCharset(page, "utf-8"), expected), "");
    EXPECT_EQ(FirstDifference(Utf8ToText(page), expected), "");
    // One ill-formed byte at the end hands the whole text to the converter: the same again.
    EXPECT_EQ(FirstDifference(DecodeCharset(page + "\xFF", "utf-8"), expected + "?"), "");

    const std::string plain(70000, 'a');
    for (const std::string& broken :
         {std::string("\xC3("), std::string("\xED\xA0\x80"), std::string("\xF4\x90\x80\x80"),
          std::string("\xE4\xB8"), std::string("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(broken);
        EXPECT_EQ(FirstDifference(DecodeCharset(plain + broken + plain, "utf-8"),
                                  plain + DecodeCharset(broken + "a", "utf-8") + plain.substr(1)),
                  "");
        EXPECT_EQ(FirstDifference(DecodeCharset(broken + plain, "utf-8"),
                                  DecodeCharset(broken + "a", "utf-8") + plain.substr(1)),
                  "");
    }
}

}  // namespace
