#include "support/memory_peak.h"

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace testsupport {
namespace {

// A line such as "VmHWM:" of /proc/self/status in bytes; 0 when absent.
std::size_t StatusKibibytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string name;
    std::size_t value = 0;
    while (status >> name) {
        if (name == key && status >> value) return value * 1024;
        status.ignore(4096, '\n');
    }
    return 0;
}

std::size_t PeakBytes() {
    if (const std::size_t peak = StatusKibibytes("VmHWM:")) return peak;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

}  // namespace

MemoryPeak::MemoryPeak() {
    // "5" resets the high-water mark to the present resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
    start_ = PeakBytes();
}

std::size_t MemoryPeak::GrowthBytes() const {
    const std::size_t peak = PeakBytes();
    return peak > start_ ? peak - start_ : 0;
}

}  // namespace testsupport
