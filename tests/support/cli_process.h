#pragma once
// Runs the built lizhou-cli as a separate process: arguments are passed as they are (no
// shell), `input` is its standard input, stdout and stderr are collected apart.
#include <string>
#include <vector>

namespace testsupport {

struct CliOutcome {
    std::string out;
    std::string err;
    int exitCode = -1;  // -1: did not start or did not exit normally
};

CliOutcome RunCli(const std::vector<std::string>& args, const std::string& input = {});
// The same for any program; one without a "/" is looked up on PATH (ffprobe, mpv).
CliOutcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input = {});

// Splits at "\n"; a final line break gives no empty last line.
std::vector<std::string> Lines(const std::string& text);

}  // namespace testsupport
