// Cookie texts: collecting the pairs of a response header block and merging new cookies
// into old ones.
#include <gtest/gtest.h>

#include "extract/gbk_literal.h"
#include "web/cookies.h"
#include "web/fetch_page.h"

namespace {

// MergeCookies returns the merged text and also writes it into its first argument. New pairs come
// first, then the old ones whose names are not among the new.
TEST(MergeCookies, NewFirstSameNameReplacedDeletedDropped) {
    struct Case {
        const char* name;
        Text oldCookies;
        Text newCookies;
        Text merged;
    };
    // In the first case a=9 leads and pushes out a=1, d=deleted is dropped, and c=3 follows
    // because its name is not in the new text. Repeated names are treated differently on each
    // side: old a=1; a=2 shrinks to a=1, while new a=1; a=2 stays whole and only an identical pair
    // is dropped.
    const std::vector<Case> cases = {
        {"new value first, deleted cookie gone", "a=1; c=3", "a=9; d=deleted", "a=9; c=3"},
        {"nothing old", "", "x=1; y=2", "x=1; y=2"},
        {"nothing new", "x=1; y=2", "", "x=1; y=2"},
        {"both empty", "", "", ""},
        {"blanks removed everywhere", " a = 1 ;b=2", "", "a=1; b=2"},
        {"double-byte blank removed",
         "a=1;\xA1\xA1"
         "b=2",
         "", "a=1; b=2"},
        {"double-byte values kept", "n=中文"_gbk, "m=栗舟"_gbk, "m=栗舟; n=中文"_gbk},
        {"names compare with case", "A=1", "a=2", "a=2; A=1"},
        {"an old name seen twice keeps the first", "a=1; a=2", "", "a=1"},
        {"the same pair twice in new is kept once", "", "a=1; a=1", "a=1"},
        {"two values of one name in new both stay", "", "a=1; a=2", "a=1; a=2"},
        {"an item without = is its own name", "flag; b=2", "flag", "flag; b=2"},
        {"an old deleted cookie goes too", "s=deleted; t=1", "", "t=1"},
        {"a final semicolon adds no item", "a=1;", "b=2;", "b=2; a=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The call changes its first argument and the table is const, so each case works on a
        // copy.
        Text oldCookies = c.oldCookies;
        EXPECT_EQ(web::MergeCookies(oldCookies, c.newCookies), c.merged);
        EXPECT_EQ(oldCookies, c.merged);
    }
}

// Each Set-Cookie line gives the part before its first semicolon, joined with "; " in line order,
// so attributes such as path=/ never become cookies.
TEST(CookiesFromHeaders, FirstPairOfEverySetCookieLine) {
    struct Case {
        const char* name;
        Text block;
        Text cookies;
    };
    const std::vector<Case> cases = {
        {"two lines with attributes",
         "HTTP/1.1 200 OK\r\nSet-Cookie: a=1; path=/\r\nSet-Cookie: b=2; path=/\r\n\r\n",
         "a=1; b=2"},
        {"any spelling", "HTTP/1.1 200 OK\r\nset-cookie: x=1;\r\nSET-COOKIE: y=2\r\n\r\n",
         "x=1; y=2"},
        {"without attributes, blanks trimmed", "Set-Cookie:   a=1   \r\n", "a=1"},
        {"double-byte value", "Set-Cookie: n=中文; path=/\r\n"_gbk, "n=中文"_gbk},
        {"no cookie lines", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", ""},
        {"empty block", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(web::CookiesFromHeaders(c.block), c.cookies);
    }
}

TEST(NormaliseSetCookie, EverySpellingBecomesOne) {
    EXPECT_EQ(web::NormaliseSetCookie("set-cookie: a\r\nSET-cookie: b\r\nSet-Cookie: c\r\n"),
              "Set-Cookie: a\r\nSet-Cookie: b\r\nSet-Cookie: c\r\n");
    // A header whose name merely contains "Set" must pass through unchanged.
    EXPECT_EQ(web::NormaliseSetCookie("X-Set: 1\r\n"), "X-Set: 1\r\n");
}

// The optional cookies tell whether the caller keeps any. Without them the received text holds the
// block's cookies alone and the optional stays empty.
TEST(TakeResponseCookies, MergesOnlyWhenCookiesWereGiven) {
    const Text block = "HTTP/1.1 200 OK\r\nSet-Cookie: a=9; path=/\r\n\r\n";
    struct Case {
        const char* name;
        std::optional<Text> cookies;
        std::optional<bool> merge;
        std::optional<Text> cookiesAfter;
        Text received;
    };
    // With a=1; b=2 given and a=9 in the block, both results become a=9; b=2. With merging off the
    // caller's text is left alone and only a=9 is received. An empty text still counts as given,
    // so it is filled.
    const std::vector<Case> cases = {
        {"not given", std::nullopt, std::nullopt, std::nullopt, "a=9"},
        {"given, merge by default", Text("a=1; b=2"), std::nullopt, Text("a=9; b=2"), "a=9; b=2"},
        {"given, merge off", Text("a=1; b=2"), false, Text("a=1; b=2"), "a=9"},
        {"given empty", Text(""), std::nullopt, Text("a=9"), "a=9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Text> cookies = c.cookies;
        // The old value shows that the received text is replaced, not added to.
        Text received = "stale=1";
        web::TakeResponseCookies(block, cookies, received, c.merge);
        EXPECT_EQ(cookies, c.cookiesAfter);
        EXPECT_EQ(received, c.received);
    }
}

}  // namespace
