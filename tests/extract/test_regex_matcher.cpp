// RegexMatcher over GBK pages: matches, groups, options, replacement and the run's life.
// 乤 is the bytes 81 61 and 癆 is B0 41: their second byte looks like an ASCII letter.
#include <gtest/gtest.h>
#include <time.h>

#include <thread>

#include "extract/gbk_literal.h"
#include "extract/regex_matcher.h"

namespace {

using extract::RegexMatcher;
using Groups = std::vector<Text>;  // whole match first, then group 1, 2 ...

// Settings for one table row, with the defaults the rows rely on: a row that gives {} ignores
// case, runs multiline, collects all matches and leaves quote markers alone. Rows name only what
// differs, and designated initialisers must keep the order of declaration here.
struct Options {
    bool matchCase = false;
    bool multiline = true;
    bool global = true;
    bool quoteMarker = false;
};

// Flattens the run into one list per match. Match and group numbers both start at 1, and a group
// that took no part still adds an empty entry, so each list holds GroupCount() + 1 texts: (a)?(b)
// on "b ab" gives {"b", "", "b"} and {"ab", "a", "b"}.
std::vector<Groups> AllMatches(const RegexMatcher& m) {
    std::vector<Groups> matches;
    for (int i = 1; i <= m.Count(); ++i) {
        Groups groups{m.MatchText(i)};
        for (int j = 1; j <= m.GroupCount(); ++j) groups.push_back(m.SubMatch(i, j));
        matches.push_back(groups);
    }
    return matches;
}

TEST(RegexMatcher, FindsMatchesAndGroups) {
    struct Case {
        const char* name;
        Text pattern;
        Text subject;
        Options options;
        std::vector<Groups> expected;
    };
    // Rows with raw bytes pin down where characters begin. For x* over "a中" three empty matches
    // are expected, before a, before 中 and at the end; stepping by bytes would add a fourth inside
    // 中. In the CRLF row, $ has to hold before the carriage return, or "^b$" would find nothing.
    // Strings are split after a hex escape because a following b or c would be read as another hex
    // digit.
    const std::vector<Case> cases = {
        {"no match", "xyz", "abc", {}, {}},
        {"charset meta in capitals",
         "<meta.+?charset=[^\\w]?([-\\w]+)",
         "<HTML><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; CHARSET=UTF-8\">",
         {},
         {{"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; CHARSET=UTF-8", "UTF-8"}}},
        {"dot stops at line feed", "a.b", "a\nb", {}, {}},
        {"dot stops at carriage return", "a.b", "a\rb", {}, {}},
        {"class spans line feed", "a[\\s\\S]b", "a\nb", {}, {{"a\nb"}}},
        {"optional group not taking part",
         "(a)?(b)",
         "b ab",
         {},
         {{"b", "", "b"}, {"ab", "a", "b"}}},
        {"chinese group",
         "片名：(.*?)<"_gbk,
         "<p>片名：英雄</p><p>片名：功夫</p>"_gbk,
         {},
         {{"片名：英雄<"_gbk, "英雄"_gbk}, {"片名：功夫<"_gbk, "功夫"_gbk}}},
        {"letter never inside a character", "a", "乤"_gbk, {}, {}},
        {"folded letter never inside a character", "a", "癆"_gbk, {}, {}},
        {"letter after a character", "a", "乤a"_gbk, {}, {{"a"}}},
        {"character is one for the dot", "^.$", "中"_gbk, {}, {{"中"_gbk}}},
        {"four-byte character is one for the dot",
         "^(.)(.)$",
         "😀中"_gbk,
         {},
         {{"😀中"_gbk, "😀"_gbk, "中"_gbk}}},
        {"digit never inside a four-byte character", "\\d", "\x94\x39\xFC\x36", {}, {}},
        {"title with an emoji",
         "片名：(.*?)<"_gbk,
         "<p>片名：🎬卧龙</p>"_gbk,
         {},
         {{"片名：🎬卧龙<"_gbk, "🎬卧龙"_gbk}}},
        {"a code of no character is one",
         "a(.)b",
         "a\x84\x31\xA5\x30"
         "b",
         {},
         {{"a\x84\x31\xA5\x30"
           "b",
           "\x84\x31\xA5\x30"}}},
        {"case kept", "abc", "ABC", {.matchCase = true}, {}},
        {"case ignored", "abc", "ABC", {}, {{"ABC"}}},
        {"multiline", "^b$", "a\nb\nc", {}, {{"b"}}},
        {"multiline crlf", "^b$", "a\r\nb\r\nc", {}, {{"b"}}},
        {"single line", "^b$", "a\nb\nc", {.multiline = false}, {}},
        {"single line end only", "b$", "b\n", {.multiline = false}, {}},
        {"first only", "\\d", "1 2 3", {.global = false}, {{"1"}}},
        {"all", "\\d", "1 2 3", {}, {{"1"}, {"2"}, {"3"}}},
        {"empty matches advance one character", "x*", "a中"_gbk, {}, {{""}, {""}, {""}}},
        {"word is ascii", "\\w+", "中ab_1文"_gbk, {}, {{"ab_1"}}},
        {"digit is ascii",
         "\\d+",
         "\xA3\xB1"
         "7",
         {},
         {{"7"}}},  // full-width one, then 7
        {"lazy spans",
         "<li><a href=\"(.*?)\">([\\s\\S]*?)</a>",
         "<li><a href=\"/1\">英\n雄</a><li><a href=\"/2\">功夫</a>"_gbk,
         {},
         {{"<li><a href=\"/1\">英\n雄</a>"_gbk, "/1", "英\n雄"_gbk},
          {"<li><a href=\"/2\">功夫</a>"_gbk, "/2", "功夫"_gbk}}},
        {"unset back-reference matches empty", "(a)?\\1b", "b", {}, {{"b", ""}}},
        {"look-ahead and non-capturing", "(?:ab)+(?=c)", "ababc", {}, {{"abab"}}},
        {"unicode escape", "\\u4e2d", "中文"_gbk, {}, {{"中"_gbk}}},
        {"quote marker",
         "href=#引号(.*?)#引号"_gbk,
         "<a href=\"/x\">",
         {.quoteMarker = true},
         {{"href=\"/x\"", "/x"}}},
        {"quote marker off", "href=#引号(.*?)#引号"_gbk, "<a href=\"/x\">", {}, {}},
        {"lead byte before a letter is a character",
         "b",
         "\x81"
         "b",
         {},
         {}},
        {"stray bytes are characters of their own",
         "b(.)c",
         "\x81 b\xFF"
         "c",
         {},
         {{"b\xFF"
           "c",
           "\xFF"}}},
        {"truncated character at the end", "b(.)$", "ab\x81", {}, {{"b\x81", "\x81"}}},
    };
    for (const auto& c : cases) {
        // A new matcher for each row keeps one row's run from leaking into the next.
        RegexMatcher m;
        // Create reports whether the pattern was accepted, not whether anything matched, so rows
        // that expect no match need true here as well.
        EXPECT_TRUE(m.Create(c.pattern, c.subject, c.options.matchCase, c.options.multiline,
                             c.options.global, c.options.quoteMarker))
            << c.name;
        EXPECT_EQ(AllMatches(m), c.expected) << c.name;
        // AllMatches would also return an empty list for a negative count, so the count is
        // compared on its own.
        EXPECT_EQ(m.Count(), static_cast<int>(c.expected.size())) << c.name;
    }
}

TEST(RegexMatcher, OutOfRangeIndicesGiveEmptyText) {
    RegexMatcher m;
    // Gives two matches with two groups each: "a1" with a and 1, then "b2" with b and 2. The index
    // pairs below are chosen around these bounds.
    ASSERT_TRUE(m.Create("(\\w)(\\d)", "a1 b2"));
    ASSERT_EQ(m.Count(), 2);
    ASSERT_EQ(m.GroupCount(), 2);
    EXPECT_EQ(m.SubMatch(2, 2), "2");
    // Each pair puts one index out of range, at zero, one past the end or below zero, and keeps
    // the other valid. Group 0 is out of range too: the whole match comes from MatchText, not from
    // SubMatch(i, 0).
    const std::vector<std::pair<int, int>> outside = {{0, 1}, {1, 0},  {3, 1},
                                                      {1, 3}, {-1, 1}, {1, -1}};
    for (const auto& [i, j] : outside) EXPECT_EQ(m.SubMatch(i, j), "") << i << "," << j;
    EXPECT_EQ(m.MatchText(0), "");
    EXPECT_EQ(m.MatchText(3), "");

    // A matcher on which Create was never called has to answer every getter with zero or empty
    // text.
    RegexMatcher fresh;
    EXPECT_EQ(fresh.Count(), 0);
    EXPECT_EQ(fresh.SubMatch(1, 1), "");
    EXPECT_EQ(fresh.Pattern(), "");
    EXPECT_EQ(fresh.GroupCount(), 0);
    EXPECT_EQ(fresh.Replace("x"), "");
}

TEST(RegexMatcher, MalformedPatternIsRejected) {
    // In turn: an unclosed group, an unclosed class, reversed repeat bounds, a quantifier with
    // nothing to repeat, and a backslash that escapes nothing.
    for (const Text pattern : {"(abc", "[a-", "a{2,1}", "*a", "\\"}) {
        RegexMatcher m;
        // A good run comes first so that there is a match and a group to lose. Without it, the
        // zero checks below would pass even if a rejected pattern left old results in place.
        ASSERT_TRUE(m.Create("(a)", "a"));
        EXPECT_FALSE(m.Create(pattern, "abc")) << pattern;
        EXPECT_EQ(m.Count(), 0) << pattern;
        EXPECT_EQ(m.SubMatch(1, 1), "") << pattern;
        EXPECT_EQ(m.GroupCount(), 0) << pattern;
        // The rejected pattern is still the one reported, although matches, groups and replacement
        // are all empty.
        EXPECT_EQ(m.Pattern(), pattern);
        EXPECT_EQ(m.Replace("x"), "") << pattern;
    }
}

TEST(RegexMatcher, SecondRunReplacesFirstAndCopiesKeepTheirRun) {
    RegexMatcher m;
    ASSERT_TRUE(m.Create("(\\d)(\\w)", "1a 2b 3c"));
    // Copied before the second Create, so the checks at the end show whether the copy depends on
    // the run that m has since dropped.
    const RegexMatcher copy = m;
    ASSERT_TRUE(m.Create("(x)", "x", true));
    EXPECT_EQ(m.Count(), 1);
    EXPECT_EQ(m.GroupCount(), 1);
    // The first run had "2" at (2, 1) and "a" at (1, 2). Empty text at both shows that neither old
    // matches nor old groups remain.
    EXPECT_EQ(m.SubMatch(2, 1), "");
    EXPECT_EQ(m.SubMatch(1, 2), "");
    EXPECT_EQ(m.Pattern(), "(x)");
    EXPECT_EQ(m.Replace("y"), "y");

    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.SubMatch(3, 2), "c");
    // Replace works from the subject and groups of the copied run: "1a 2b 3c" with each match cut
    // down to its second group.
    EXPECT_EQ(copy.Replace("$2"), "a b c");

    // Declared first and assigned afterwards, so that copy assignment is exercised and not copy
    // construction.
    RegexMatcher assigned;
    assigned = copy;
    EXPECT_EQ(assigned.MatchText(2), "2b");
}

TEST(RegexMatcher, ReplaceUsesScriptReplacementSyntax) {
    struct Case {
        const char* name;
        Text pattern;
        Text subject;
        Text replacement;
        bool global;
        Text expected;
    };
    // A two-digit reference counts only if that group exists. With one group, "$12" is group 1
    // followed by a literal 2, giving "a2"; with ten groups, "$10$01" is group 10 and then group
    // 1, giving "ja". References to group 0 or to a missing group stay as written, while a group
    // that exists but took no part becomes empty.
    const std::vector<Case> cases = {
        {"group", "(\\d+)", "a1b22", "[$1]", true, "a[1]b[22]"},
        {"first only", "(\\d+)", "a1b22", "[$1]", false, "a[1]b22"},
        {"dollar dollar", "\\d", "a1", "$$", true, "a$"},
        {"whole match", "\\d", "a1", "<$&>", true, "a<1>"},
        {"before and after", "b", "abc", "[$`|$']", true, "a[a|c]c"},
        {"dollar zero is literal", "\\d", "1", "$0", true, "$0"},
        {"one group then digit", "(a)", "a", "$12", true, "a2"},
        {"two-digit group", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "abcdefghij", "$10$01", true, "ja"},
        {"missing group is literal", "(a)", "a", "$2", true, "$2"},
        {"unset group is empty", "(x)?a", "a", "[$1]", true, "[]"},
        {"trailing dollar", "a", "a", "b$", true, "b$"},
        {"chinese", "(中)"_gbk, "中文中"_gbk, "<$1>", true, "<中>文<中>"_gbk},
        {"no match keeps subject", "x", "中文"_gbk, "y", true, "中文"_gbk},
        {"empty matches", "x*", "ab", "-", true, "-a-b-"},
    };
    for (const auto& c : cases) {
        RegexMatcher m;
        // The global flag given to Create also decides how much Replace changes: with false,
        // "a1b22" becomes "a[1]b22", since only the first match was collected.
        ASSERT_TRUE(m.Create(c.pattern, c.subject, false, true, c.global)) << c.name;
        EXPECT_EQ(m.Replace(c.replacement), c.expected) << c.name;
    }
}

// A result page of the shape the search sites send, with GBK titles and ASCII markup.
Text ResultPage(int rows, bool withRowEnd) {
    Text page = "<html><head><meta charset=gb2312></head><body><ul>\n";
    const Text titles[] = {"英雄"_gbk, "功夫之王第二季"_gbk, "霸王别姬"_gbk,
                           "大话西游之月光宝盒"_gbk};
    for (int r = 0; r < rows; ++r) {
        // The row number runs through link, title and date, so the expected values can be computed
        // from r alone. Row 13 has /detail/13.html, the second title followed by 13, and the date
        // 2024-05-13.
        page +=
            "<li><span class=\"xing_vb4\"><a href=\"/detail/" + std::to_string(r) +
            ".html\" target=\"_blank\">" + titles[r % 4] + std::to_string(r) +
            "</a></span> <span class=\"xing_vb5\">电视剧</span> <span class=\"xing_vb6\">2024-0"_gbk +
            std::to_string(r % 9 + 1) + "-1" + std::to_string(r % 10) + "</span>";
        page += withRowEnd ? "</li>\n" : "\n";
    }
    return page + "</ul></body></html>";
}

// Captures link, title, kind and date. The markup between the groups must equal what ResultPage
// writes, down to the single blanks, so change the two together.
const Text kRowPattern =
    "<a href=\"(.*?)\" target=\"_blank\">(.*?)</a></span> <span class=\"xing_vb5\">(.*?)</span> "
    "<span class=\"xing_vb6\">(.*?)</span>";

TEST(RegexMatcher, CutsEveryRowOfALargeGbkPage) {
    const int rows = 3000;
    const Text page = ResultPage(rows, true);
    RegexMatcher m;
    ASSERT_TRUE(m.Create(kRowPattern, page));
    ASSERT_EQ(m.Count(), rows);
    // Must list the same titles in the same order as ResultPage, because both pick by r % 4.
    const Text titles[] = {"英雄"_gbk, "功夫之王第二季"_gbk, "霸王别姬"_gbk,
                           "大话西游之月光宝盒"_gbk};
    for (int r = 0; r < rows; ++r) {
        const int i = r + 1;
        // ASSERT ends the test at the first wrong row, where EXPECT could report thousands of
        // them.
        ASSERT_EQ(m.SubMatch(i, 1), "/detail/" + std::to_string(r) + ".html") << i;
        ASSERT_EQ(m.SubMatch(i, 2), titles[r % 4] + std::to_string(r)) << i;
        ASSERT_EQ(m.SubMatch(i, 3), "电视剧"_gbk) << i;
        ASSERT_EQ(m.SubMatch(i, 4),
                  "2024-0" + std::to_string(r % 9 + 1) + "-1" + std::to_string(r % 10))
            << i;
    }
}

TEST(RegexMatcher, MatchersOnSeveralThreadsAgree) {
    const Text page = ResultPage(500, true);
    // Starts at -1 so that a slot no thread has written cannot pass for a result. Both vectors get
    // their full size before the threads start, and each thread writes only its own element, so no
    // lock is needed.
    std::vector<int> counts(4, -1);
    std::vector<Text> lastTitles(4);
    {
        // The jthreads join when this block ends, so the results are read only after all the
        // writing is done.
        std::vector<std::jthread> threads;
        for (std::size_t t = 0; t < counts.size(); ++t)
            threads.emplace_back([&, t] {
                for (int round = 0; round < 20; ++round) {
                    RegexMatcher m;
                    m.Create(kRowPattern, page);
                    counts[t] = m.Count();
                    lastTitles[t] = m.SubMatch(m.Count(), 2);
                }
            });
    }
    for (std::size_t t = 0; t < counts.size(); ++t) {
        EXPECT_EQ(counts[t], 500);
        // The last of 500 rows is r = 499, and 499 % 4 = 3 picks the fourth title.
        EXPECT_EQ(lastTitles[t], "大话西游之月光宝盒499"_gbk);
    }
}

// Reads the monotonic clock, which setting the wall clock does not move. Only the difference
// between two calls means anything.
double Seconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

TEST(RegexMatcher, FailingLazySpansOverAMegabyteReturnPromptly) {
    Text page = ResultPage(1, true);
    while (page.size() < 1024 * 1024) page += ResultPage(200, true);
    // The closing literal appears nowhere, so every start position fails after trying
    // every span length.
    const Text pattern =
        "<li>([\\s\\S]*?)<a href=\"([\\s\\S]*?)\"([\\s\\S]*?)xing_vb5([\\s\\S]*?)</tr>";
    RegexMatcher m;
    const double started = Seconds();
    // Create returns true even when the run gives up, so callers have to ask GaveUp to tell that
    // from a page without matches.
    EXPECT_TRUE(m.Create(pattern, page));
    const double elapsed = Seconds() - started;
    EXPECT_EQ(m.Count(), 0);
    EXPECT_LT(elapsed, 2.0);
    // The run stopped at the step limit: that is not "nothing there".
    EXPECT_TRUE(m.GaveUp());
    // Same matcher and page, but one lazy span instead of four: the search runs to its end within
    // the limit, and the flag from the run before must be cleared.
    ASSERT_TRUE(m.Create("<li>([\\s\\S]*?)</nothing>", page));
    EXPECT_EQ(m.Count(), 0);
    EXPECT_FALSE(m.GaveUp());
}

// A repeated group over a long span needs far more backtracking stack than a plain lazy
// span; it still matches (the JIT stack grows, and the interpreter takes over past it).
TEST(RegexMatcher, RepeatedGroupOverALongSpanStillMatches) {
    for (const std::size_t size : {std::size_t{90} * 1024, std::size_t{600} * 1024}) {
        SCOPED_TRACE(size);
        Text span;
        while (span.size() < size) span += "第一集$http://a.example/1.m3u8\r\n"_gbk;
        const Text page = "<b>" + span + "</b><b>two</b>";
        RegexMatcher m;
        const double started = Seconds();
        // The dot matches neither line feed nor carriage return, so the group lists them as
        // alternatives, and it repeats once for each character of the span. The span's lines end
        // in CRLF, so all three branches are used.
        ASSERT_TRUE(m.Create("<b>((?:.|\\n|\\r)*?)</b>", page));
        EXPECT_LT(Seconds() - started, 5.0);
        EXPECT_FALSE(m.GaveUp());
        // The short second element shows that the search carries on after the long match.
        ASSERT_EQ(m.Count(), 2);
        EXPECT_EQ(m.SubMatch(1, 1), span);
        EXPECT_EQ(m.SubMatch(2, 1), "two");
    }
}

// A bound ends the run early: after the matches asked for, or at a stop (a worker whose
// job was superseded does not cut the rest of a long page).
TEST(RegexMatcher, ABoundEndsTheRunAtItsCountOrAtAStop) {
    std::string subject;
    for (int i = 0; i < 100; ++i) subject += "<b>" + std::to_string(i) + "</b>";
    extract::RegexMatcher matcher;
    // Set before Create, since the bound governs the runs that follow. Elements are numbered from
    // 0, so match 17 holds "16". Reaching the bound does not count as giving up.
    matcher.Bound(17);
    ASSERT_TRUE(matcher.Create("<b>(.*?)</b>", subject));
    EXPECT_EQ(matcher.Count(), 17);
    EXPECT_EQ(matcher.SubMatch(17, 1), "16");
    EXPECT_FALSE(matcher.GaveUp());

    std::stop_source stop;
    // Stopped before the run starts, so the result does not hang on timing: Create still accepts
    // the pattern, but no match is collected.
    stop.request_stop();
    matcher.Bound(0, stop.get_token());
    ASSERT_TRUE(matcher.Create("<b>(.*?)</b>", subject));
    EXPECT_EQ(matcher.Count(), 0);

    // A count of 0 means no limit. Leaving out the token also drops the stopped one from the call
    // before; if it stayed, this run would end with no matches again.
    matcher.Bound(0);
    ASSERT_TRUE(matcher.Create("<b>(.*?)</b>", subject));
    EXPECT_EQ(matcher.Count(), 100);
}

}  // namespace
