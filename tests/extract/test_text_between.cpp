/*
 * Runs two text helpers over tables of GBK input: TextBetween cuts out what lies between two
 * markers, and ReplaceMany applies find and replace pairs to a text. Each row is one independent
 * call whose result is compared with the expected bytes, and a failing row prints its name while
 * the loop goes on. Both tables include characters whose later bytes equal an ASCII letter or
 * digit, because a search by bytes would find markers inside them.
 */
#include <gtest/gtest.h>

#include "extract/gbk_literal.h"
#include "extract/text_between.h"

namespace {

using extract::ReplaceMany;
using extract::ReplaceOptions;
using extract::TextBetween;

TEST(TextBetween, CutsTheShortestSpanAfterTheLeftMarker) {
    struct Case {
        const char* name;
        Text text;
        Text left;
        Text right;
        // Counted from 1: in "[a][b]" a start of 4 is the second bracket, so the cut gives "b".
        // Zero and negative values search from the beginning, and one beyond the end finds
        // nothing.
        std::optional<int> start;
        bool ignoreCase;
        Text expected;
    };
    // A missing marker, an empty left marker and two adjacent markers all give empty text, so the
    // result alone does not tell them apart. The right marker counts only after the left one: the
    // leading ";" in "; Set-Cookie: a=1" does not close anything.
    const std::vector<Case> cases = {
        {"two cookies", "Set-Cookie: a=1; path=/; b=2;", "Set-Cookie:", ";", {}, false, " a=1"},
        {"no left marker", "a=1;", "Set-Cookie:", ";", {}, false, ""},
        {"no right marker after left", "; Set-Cookie: a=1", "Set-Cookie:", ";", {}, false, ""},
        {"adjacent markers", "<b></b>", "<b>", "</b>", {}, false, ""},
        {"quote marker", "src=\"pic.jpg\" alt", "src=#引号"_gbk, "#引号"_gbk, {}, false, "pic.jpg"},
        {"literal quote", "src=\"pic.jpg\" alt", "src=\"", "\"", {}, false, "pic.jpg"},
        {"remote key", "BBH1.6.1#XZDZhttp://x#", "XZDZ", "#", {}, false, "http://x"},
        {"start skips first", "[a][b]", "[", "]", 4, false, "b"},
        {"start zero", "[a][b]", "[", "]", 0, false, "a"},
        {"start negative", "[a][b]", "[", "]", -5, false, "a"},
        {"start beyond end", "[a][b]", "[", "]", 99, false, ""},
        {"case respected", "<TITLE>x</TITLE>", "<title>", "</title>", {}, false, ""},
        {"case ignored", "<TITLE>x</TITLE>", "<title>", "</title>", {}, true, "x"},
        {"chinese markers", "片名：英雄；年份"_gbk, "片名："_gbk, "；"_gbk, {}, false, "英雄"_gbk},
        {"marker not inside char", "乤=1;a=2;"_gbk, "a=", ";", {}, false, "2"},
        {"marker not inside a four-byte char", "\x94\x39\xFC\x36]9x]", "9", "]", {}, false, "x"},
        {"four-byte markers", "😀a😀"_gbk, "😀"_gbk, "😀"_gbk, {}, true, "a"},
        {"empty left", "abc", "", "c", {}, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextBetween(c.text, c.left, c.right, c.start, c.ignoreCase), c.expected)
            << c.name;
}

TEST(ReplaceMany, AppliesPairsInTurnOverWholeCharacters) {
    struct Case {
        const char* name;
        Text text;
        std::vector<std::pair<Text, Text>> pairs;
        ReplaceOptions options;
        Text expected;
    };
    // Pairs run one after another over the whole text, so a later pair sees what an earlier one
    // wrote: "abc" becomes "xbc" and then "ybc". Within one pair the search goes on behind the
    // inserted text, so a to aa turns "aa" into "aaaa" and ends. Only the first five pairs are
    // applied, which leaves the "f". Text before the start position is kept in the result.
    const std::vector<Case> cases = {
        {"case ignored by default", "英雄HD版hd"_gbk, {{"hd", ""}}, {}, "英雄版"_gbk},
        {"brackets", "英雄(2002)"_gbk, {{"(", ""}, {")", ""}}, {}, "英雄2002"_gbk},
        {"rating markup",
         "<i class=\"integer\">8.</i><i class=\"fraction\">5</i>",
         {{"<i class=\"integer\">", ""}, {"</i><i class=\"fraction\">", ""}, {"</i>", ""}},
         {},
         "8.5"},
        {"later pair sees earlier output", "abc", {{"a", "x"}, {"x", "y"}}, {}, "ybc"},
        {"replacement not rescanned", "aa", {{"a", "aa"}}, {}, "aaaa"},
        {"no overlap", "aaa", {{"aa", "b"}}, {}, "ba"},
        {"empty find", "abc", {{"", "x"}}, {}, "abc"},
        {"empty text", "", {{"a", "x"}}, {}, ""},
        {"match case", "aA", {{"a", "x"}}, {.matchCase = true}, "xA"},
        {"count", "a-a-a", {{"a", "x"}}, {.count = 2}, "x-x-a"},
        {"count zero", "a-a-a", {{"a", "x"}}, {.count = 0}, "a-a-a"},
        {"start", "a-a-a", {{"a", "x"}}, {.start = 2}, "a-x-x"},
        {"start zero", "a-a", {{"a", "x"}}, {.start = 0}, "x-x"},
        {"start beyond end", "a-a", {{"a", "x"}}, {.start = 9}, "a-a"},
        {"trail byte untouched", "乤a"_gbk, {{"a", "b"}}, {}, "乤b"_gbk},
        {"four-byte character untouched",
         "\x94\x39\xFC\x36"
         "6",
         {{"6", "x"}, {"9", "y"}},
         {},
         "\x94\x39\xFC\x36x"},
        {"four-byte find", "a😀b😀"_gbk, {{"😀"_gbk, "!"}}, {}, "a!b!"},
        {"sixth pair ignored",
         "abcdef",
         {{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}, {"e", ""}, {"f", ""}},
         {},
         "f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceMany(c.text, c.pairs, c.options), c.expected) << c.name;
}

}  // namespace
