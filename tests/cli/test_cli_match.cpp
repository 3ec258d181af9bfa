// lizhou-cli match, run as a separate process: UTF-8 in, GBK inside, UTF-8 out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_process.h"

namespace {

using testsupport::CliOutcome;
using testsupport::RunCli;

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

CliOutcome RunMatch(std::vector<std::string> args, const std::string& subject) {
    // The pattern travels as an argument and the subject over standard input, so the subject can
    // be as large as the megabyte page below.
    args.insert(args.begin(), "match");
    return RunCli(args, subject);
}

TEST(CliMatch, PrintsCountAndGroupsPerMatch) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string subject;
        std::string expectedOut;
        std::string expectedErr;
        int expectedExit;
    };
    // A line is the match number followed by a tab and the text for each group, so "abc" without
    // groups gives the bare "1". In the empty subject, (x)? matches once with nothing in its
    // group: "1", a tab, then the line end. Finding no match is a valid result with exit 0, unlike
    // a rejected pattern.
    const std::vector<Case> cases = {
        {"chinese groups",
         {Utf8(u8"<a href=\"(.*?)\">(.*?)</a>")},
         Utf8(u8"<a href=\"/1\">英雄</a>\n<a href=\"/2\">霸王别姬</a>"),
         Utf8(u8"count: 2\n1\t/1\t英雄\n2\t/2\t霸王别姬\n"),
         "",
         0},
        {"case ignored, no groups", {"abc"}, "ABC abc", "count: 2\n1\n2\n", "", 0},
        {"no match", {"(x)"}, "abc", "count: 0\n", "", 0},
        {"empty subject", {"(x)?"}, "", "count: 1\n1\t\n", "", 0},
        {"rejected pattern", {"(abc"}, "abc", "count: 0\n", "error: pattern rejected\n", 1},
        {"no pattern", {}, "abc", "", "", 2},
        {"two patterns", {"a", "b"}, "abc", "", "", 2},
    };
    for (const auto& c : cases) {
        const CliOutcome outcome = RunMatch(c.args, c.subject);
        EXPECT_EQ(outcome.exitCode, c.expectedExit) << c.name;
        EXPECT_EQ(outcome.out, c.expectedOut) << c.name;
        // Usage cases look for the opening words only, and their expectedErr is not compared; for
        // the others stderr must match exactly, so an unexpected message fails the case.
        if (c.expectedExit == 2)
            EXPECT_NE(outcome.err.find("usage: lizhou-cli match"), std::string::npos) << c.name;
        else
            EXPECT_EQ(outcome.err, c.expectedErr) << c.name;
    }
}

// A run that stopped at the engine's limit says so: the count it prints is not "nothing".
TEST(CliMatch, AGivenUpRunIsReportedOnStderr) {
    // No line holds the </tr> that ends the pattern, while each has the parts before it. The lazy
    // groups therefore keep stretching over the following lines from every <li>, and a megabyte of
    // that takes the engine to its limit.
    std::string page;
    while (page.size() < 1024 * 1024)
        page += "<li><span class=\"tt\"></span><a href=\"/d/1.html\">x</a> xing_vb5 2024</li>\n";
    const CliOutcome outcome = RunMatch(
        {"<li>([\\s\\S]*?)<a href=\"([\\s\\S]*?)\"([\\s\\S]*?)xing_vb5([\\s\\S]*?)</tr>"}, page);
    // The count is the same as for a plain miss; the exit code and the stderr line are what set
    // the two apart.
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, "count: 0\n");
    EXPECT_EQ(outcome.err,
              "error: the engine gave up at its limit; the rest of the subject was not searched\n");
}

}  // namespace
