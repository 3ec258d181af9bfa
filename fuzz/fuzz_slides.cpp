// A platform page as a slide rule cuts it into carousel entries. The first byte picks the
// rule (platform * 5 + channel, modulo their count; the seeds use '#' + index), the rest
// is the page.
#include "fuzz/fuzz_input.h"
#include "slides/fetch_slides.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kRules = 7 * slides::kChannelCount;
    const int pick = size == 0 ? 0 : data[0] % kRules;
    const slides::SlidePageRule& rule =
        slides::RuleFor(static_cast<slides::SlidePlatform>(pick / slides::kChannelCount),
                        pick % slides::kChannelCount);
    const Text page = size == 0 ? Text() : Text(reinterpret_cast<const char*>(data) + 1, size - 1);
    int handedOn = 0;
    const slides::SlideItems items = slides::CutSlides(
        rule, page, [&](const slides::SlideItem& item) { FUZZ_CHECK(item.number == ++handedOn); });
    FUZZ_CHECK(static_cast<int>(items.size()) == handedOn);
    return 0;
}
