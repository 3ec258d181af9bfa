// The title rule and the title groups on collection-API titles (GBK, as the listing gives
// them): title \0 year \0 category, twice. A key is the same title as itself, the rule is
// symmetric, a hit joins a group whose key is its own, and the other joins it exactly when
// the rule says it is the same title.
#include "fuzz/fuzz_input.h"
#include "search/title_groups.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::Parts(data, size, 6);
    const search::TitleKey a = search::KeyOf(parts[0], parts[1], parts[2]);
    const search::TitleKey b = search::KeyOf(parts[3], parts[4], parts[5]);
    FUZZ_CHECK(search::SameTitle(a, a));
    FUZZ_CHECK(search::SameTitle(a, b) == search::SameTitle(b, a));
    FUZZ_CHECK(a.season >= 1);
    search::TitleGroups groups;
    const search::Placement first =
        groups.Add({parts[0], "a", "", parts[2], "", search::RowOrigin::ApiSource, parts[1]});
    const search::Placement again =
        groups.Add({parts[0], "b", "", parts[2], "", search::RowOrigin::ApiSource, parts[1]});
    FUZZ_CHECK(first.added && !again.added && again.group == first.group);
    const search::Placement other =
        groups.Add({parts[3], "c", "", parts[5], "", search::RowOrigin::ApiSource, parts[4]});
    // The groups keep each written title's folding: they must still follow the rule.
    FUZZ_CHECK(other.added == !search::SameTitle(a, b));
    FUZZ_CHECK(groups.Size() <= 2 && !search::GroupCaption(groups[0]).empty());
    return 0;
}
