// The matcher with any pattern (lizhou-cli match takes one from the user) over any page:
// pattern \0 subject \0 replacement. The seeds hold the program's own patterns.
#include "extract/regex_matcher.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::Parts(data, size, 3);
    extract::RegexMatcher matcher;
    const bool ran = matcher.Create(parts[0], parts[1], size % 2 == 0, true, true, size % 3 == 0);
    if (!ran) {
        FUZZ_CHECK(matcher.Count() == 0);
        return 0;
    }
    const int groups = matcher.GroupCount();
    for (int i = 1; i <= matcher.Count() && i <= 50; ++i) {
        FUZZ_CHECK(matcher.MatchText(i).size() <= parts[1].size());
        for (int j = 0; j <= groups + 1; ++j) matcher.SubMatch(i, j);
    }
    matcher.SubMatch(0, 0);
    matcher.SubMatch(matcher.Count() + 1, 1);
    matcher.Replace(parts[2]);
    return 0;
}
