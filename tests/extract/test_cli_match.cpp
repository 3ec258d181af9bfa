// lizhou-cli match, run as a separate process: UTF-8 in, GBK inside, UTF-8 out.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A u8 literal holds UTF-8 whatever the compiler's execution character set; the cast only changes
// the pointer type, so no byte is converted.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

struct Outcome {
    std::string out;
    // Stays -1 when the pipe cannot be opened, and is set to it when the shell was ended by a
    // signal, so no expected code matches.
    int exitCode = -1;
};

// Runs `lizhou-cli match ARGS... < subject`; arguments pass through files so that no
// shell quoting touches them.
Outcome RunMatch(const std::vector<std::string>& args, const std::string& subject) {
    // The process id keeps test processes that run at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("lizhou-cli-match-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string command = "\"" LIZHOU_CLI "\" match";
    for (std::size_t k = 0; k < args.size(); ++k) {
        const auto file = dir / ("arg" + std::to_string(k));
        std::ofstream(file, std::ios::binary) << args[k];
        // The shell does not scan the result of $(cat ...) again, and the double quotes keep it
        // one argument, spaces included. Command substitution drops trailing newlines, so an
        // argument cannot end in one.
        command += " \"$(cat '" + file.string() + "')\"";
    }
    const auto subjectFile = dir / "subject";
    std::ofstream(subjectFile, std::ios::binary) << subject;
    // stderr joins stdout, so error and usage lines land in the compared output too.
    command += " < '" + subjectFile.string() + "' 2>&1";

    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        outcome.out.append(buffer, n);
    const int status = ::pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove_all(dir);
    return outcome;
}

TEST(CliMatch, PrintsCountAndGroupsPerMatch) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string subject;
        std::string expectedOut;
        int expectedExit;
    };
    // A match prints its number, then a tab before each group. An empty group still gets its tab:
    // (x)? on the empty subject matches once and gives "1", a tab and a newline.
    const std::vector<Case> cases = {
        {"chinese groups",
         {Utf8(u8"<a href=\"(.*?)\">(.*?)</a>")},
         Utf8(u8"<a href=\"/1\">英雄</a>\n<a href=\"/2\">霸王别姬</a>"),
         Utf8(u8"count: 2\n1\t/1\t英雄\n2\t/2\t霸王别姬\n"),
         0},
        {"case ignored, no groups", {"abc"}, "ABC abc", "count: 2\n1\n2\n", 0},
        {"no match", {"(x)"}, "abc", "count: 0\n", 0},
        {"empty subject", {"(x)?"}, "", "count: 1\n1\t\n", 0},
        {"rejected pattern", {"(abc"}, "abc", "count: 0\nerror: pattern rejected\n", 1},
        {"no pattern", {}, "abc", "", 2},
        {"two patterns", {"a", "b"}, "abc", "", 2},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunMatch(c.args, c.subject);
        EXPECT_EQ(outcome.exitCode, c.expectedExit) << c.name;
        // For exit code 2 the output need only contain the usage line; the other cases are
        // compared whole.
        if (c.expectedExit == 2)
            EXPECT_NE(outcome.out.find("usage: lizhou-cli match"), std::string::npos) << c.name;
        else
            EXPECT_EQ(outcome.out, c.expectedOut) << c.name;
    }
}

}  // namespace
