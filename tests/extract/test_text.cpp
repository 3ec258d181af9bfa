// Searching, trimming and splitting over whole characters. 乤 is the bytes 81 61 and 癆
// is B0 41: their second byte is an ASCII letter that must never be found on its own.
#include <gtest/gtest.h>

#include "extract/gbk_literal.h"
#include "extract/text.h"

namespace {

using extract::CharLength;
using extract::Find;

constexpr auto npos = std::string_view::npos;

TEST(Text, CharLengthStepsOverDoubleByteCharacters) {
    const Text text = "a中\x81"_gbk;  // a truncated lead byte at the end counts as one byte
    EXPECT_EQ(CharLength(text, 0), 1u);
    EXPECT_EQ(CharLength(text, 1), 2u);
    EXPECT_EQ(CharLength(text, 3), 1u);
    EXPECT_EQ(CharLength("\x81 ", 0), 1u);  // a blank is no trail byte
}

// A four-byte code (81-FE, 30-39, 81-FE, 30-39) is one character: its digits are never
// found on their own, nor a pair or a digit that starts inside it.
TEST(Text, FourByteCharactersAreSteppedOverWhole) {
    const Text emoji = "\x94\x39\xFC\x36";  // 😀
    EXPECT_EQ(CharLength(emoji, 0), 4u);
    EXPECT_EQ(CharLength("\x81\x30\x81\x30", 0), 4u);
    for (const Text broken :
         {"\x81\x30\x81", "\x81\x30\x7F\x30", "\x81\x30\x81\x3A", "\xFF\x30\x81\x30"})
        EXPECT_EQ(CharLength(broken, 0), 1u) << "cut short or out of range";
    struct Case {
        const char* name;
        Text text;
        Text needle;
        bool ignoreCase;
        std::size_t expected;
    };
    const std::vector<Case> cases = {
        {"digit inside", emoji + "9", "9", false, 4},
        {"digit inside, ignoring case", emoji + "6", "6", true, 4},
        {"pair across the middle",
         "\x81\x30\xFC\x36"
         "a",
         "\xFC\x36", false, npos},
        {"bytes after the lead", "\x81\x30\x81\x30", "\x30\x81\x30", false, npos},
        {"a four-byte needle", "a中"_gbk + emoji, emoji, true, 3},
        {"after a single high byte", "\xFF" + emoji, emoji, false, 1},
        {"a lead byte takes the first byte as its trail", "\x81" + emoji, emoji, false, npos},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Find(c.text, c.needle, 0, c.ignoreCase), c.expected) << c.name;
    EXPECT_EQ(extract::Trim("\xA1\xA1 " + emoji + " \xA1\xA1"), emoji);
    EXPECT_EQ(extract::Split(emoji + "6" + emoji, "6"), (std::vector<Text>{emoji, emoji}));
    EXPECT_EQ(extract::AsciiLower("A\x81\x30\x81\x30"), "a\x81\x30\x81\x30");
}

TEST(Text, FindHonoursCharacterBoundariesAndCase) {
    struct Case {
        const char* name;
        Text text;
        Text needle;
        std::size_t from;
        bool ignoreCase;
        std::size_t expected;
    };
    const std::vector<Case> cases = {
        {"plain", "abcabc", "bc", 0, false, 1},
        {"from skips earlier", "abcabc", "bc", 2, false, 4},
        {"case differs", "ABC", "b", 0, false, npos},
        {"case ignored", "ABC", "b", 0, true, 1},
        {"chinese", "电影中文"_gbk, "中"_gbk, 0, false, 4},
        {"trail byte a not found", "乤"_gbk, "a", 0, false, npos},
        {"trail byte a not found ignoring case", "乤"_gbk, "A", 0, true, npos},
        {"trail byte A then real a", "癆a"_gbk, "a", 0, true, 2},
        {"after trail byte", "乤a"_gbk, "a", 0, false, 2},
        {"needle across chars", "x乤ab"_gbk, "ab", 0, false, 3},
        {"empty needle", "abc", "", 0, false, npos},
        {"from beyond end", "abc", "a", 9, false, npos},
        {"needle trail byte not folded", "癮"_gbk, "癆"_gbk, 0, true, npos},  // B0 61 vs B0 41
        {"non-ASCII not folded", "\xC1\xA1", "\xE1\xA1", 0, true, npos},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Find(c.text, c.needle, c.from, c.ignoreCase), c.expected) << c.name;
    EXPECT_TRUE(extract::Contains("Hello 世界"_gbk, "WORLD" + Text(""), false) == false);
    EXPECT_TRUE(extract::Contains("<META charset", "meta", true));
}

TEST(Text, TrimRemovesAsciiAndWideBlanksOnly) {
    struct Case {
        Text input;
        Text expected;
    };
    const std::vector<Case> cases = {
        {"  a b  ", "a b"},
        {"\xA1\xA1 中文\xA1\xA1 "_gbk, "中文"_gbk},
        {"\t a\n", "\t a\n"},
        {"   ", ""},
        {"", ""},
        // B0 A1 is one character: its A1 must not pair with the next byte as a blank.
        {"\xB0\xA1\xA1\xA1", "\xB0\xA1"},
    };
    for (const auto& c : cases) EXPECT_EQ(extract::Trim(c.input), c.expected) << c.input;
}

TEST(Text, SplitKeepsInnerEmptyItemsButNoneAfterFinalSeparator) {
    struct Case {
        Text text;
        Text separator;
        std::vector<Text> expected;
    };
    const std::vector<Case> cases = {
        {"a;b;c", ";", {"a", "b", "c"}},
        {"a;;b", ";", {"a", "", "b"}},
        {"a;b;", ";", {"a", "b"}},
        {";a", ";", {"", "a"}},
        {"", ";", {}},
        {"abc", ";", {"abc"}},
        {"a$$b$$", "$$", {"a", "b"}},
        {"乤a乤"_gbk, "a", {"乤"_gbk, "乤"_gbk}},  // the trail byte of 乤 is no separator
    };
    for (const auto& c : cases)
        EXPECT_EQ(extract::Split(c.text, c.separator), c.expected) << c.text;
}

TEST(Text, AsciiLowerLeavesDoubleByteCharactersAlone) {
    EXPECT_EQ(extract::AsciiLower("ABC癆Z"_gbk), "abc癆z"_gbk);
}

}  // namespace
