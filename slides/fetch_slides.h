#pragma once
// FetchSlides: one platform page fetched and cut into carousel entries. CutSlides is the
// pure part (page text to items), FetchSlides adds the fetch and hands each item on as soon
// as it is made, so a list fills while the user watches.
#include <functional>
#include <stop_token>

#include "base/settings.h"
#include "slides/slide_item.h"
#include "slides/slide_rules.h"
#include "web/fetch_outcome.h"

namespace extract {
class RegexMatcher;
}

namespace slides {

// Column text of match i by one column rule.
Text ColumnText(const ColumnRule& rule, const extract::RegexMatcher& matcher, int i);

// The block between the rule's markers, converted when the rule says so, cut by its pattern.
// A stop ends the cutting early.
SlideItems CutSlides(const SlidePageRule& rule, const Text& page,
                     const std::function<void(const SlideItem&)>& onItem = {},
                     std::stop_token stop = {});

struct SlideFetch {
    Text address;
    SlideItems items;
    web::FetchOutcome outcome;
};

SlideFetch FetchSlides(const base::Settings& settings, SlidePlatform platform, int channel,
                       std::stop_token stop = {},
                       const std::function<void(const SlideItem&)>& onItem = {});

}  // namespace slides
