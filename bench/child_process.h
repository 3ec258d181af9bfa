#pragma once
// A child program run to its end for a measurement: its wall time, the CPU time it used
// (user + system, from wait4) and its peak resident size. Output goes to /dev/null unless
// asked for; a program without "/" is looked up on PATH.
#include <string>
#include <vector>

namespace bench {

struct ChildRun {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    long peakResidentKb = 0;
    int exitCode = -1;   // -1: did not start or did not exit normally
    std::string output;  // stdout, when kept
};

ChildRun RunChild(const std::vector<std::string>& argv, bool keepOutput = false);

}  // namespace bench
