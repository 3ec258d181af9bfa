#pragma once
// How far this process's resident memory rose during a piece of a test. The kernel's
// high-water mark is reset at the start (where it allows that; otherwise the growth is
// measured against the peak so far, which can only understate it).
#include <cstddef>

namespace testsupport {

class MemoryPeak final {
public:
    MemoryPeak();  // starts measuring
    // Peak resident bytes since the start, minus the resident bytes at the start.
    std::size_t GrowthBytes() const;
    // False under AddressSanitizer, whose shadow memory and freed-block quarantine make
    // resident memory say nothing about the program's own use: bounds are checked in the
    // plain build only.
    static constexpr bool Meaningful() {
#if defined(__SANITIZE_ADDRESS__)
        return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        return false;
#else
        return true;
#endif
#else
        return true;
#endif
    }

private:
    std::size_t start_ = 0;
};

}  // namespace testsupport
