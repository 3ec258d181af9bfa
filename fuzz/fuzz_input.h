#pragma once
// Splits a fuzzer's input into the parts a target feeds to the code under test: parts are
// separated by a zero byte, so the seed files are ordinary pages and patterns.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

inline std::vector<std::string> Parts(const std::uint8_t* data, std::size_t size,
                                      std::size_t count) {
    std::vector<std::string> parts(count);
    std::size_t part = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && part + 1 < count)
            ++part;
        else
            parts[part] += static_cast<char>(data[i]);
    }
    return parts;
}

// A fuzzer's stop: checks of what must hold for every input. abort() is a finding.
#define FUZZ_CHECK(condition)                                                             \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            __builtin_fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, \
                              __LINE__);                                                  \
            __builtin_abort();                                                            \
        }                                                                                 \
    } while (false)

}  // namespace fuzz
