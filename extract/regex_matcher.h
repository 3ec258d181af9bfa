#pragma once
// RegexMatcher: runs an ECMAScript-style pattern over a GBK page and hands out matches
// and groups by 1-based index. Engine: PCRE2 in UTF mode with JIT, on the subject's UTF-8
// form; every group is cut out of the GBK text.
#include <memory>
#include <stop_token>

#include "extract/subject.h"
#include "extract/text.h"

namespace extract {

class RegexMatcher final {
public:
    RegexMatcher();
    ~RegexMatcher();
    RegexMatcher(const RegexMatcher&);
    RegexMatcher& operator=(const RegexMatcher&);

    // True when the engine accepted the pattern and ran it (even with no match).
    // Defaults: case ignored, multiline, global. quoteMarker turns "#引号" into '"'.
    bool Create(const Text& pattern, const Text& subject, bool matchCase = false,
                bool multiline = true, bool global = true, bool quoteMarker = false);
    // The same on a page already made into a subject: several patterns over one page, or
    // a page that came in UTF-8, are not converted again.
    bool Create(const Text& pattern, SubjectPtr subject, bool matchCase = false,
                bool multiline = true, bool global = true, bool quoteMarker = false);

    // Bounds the runs that follow: at most maxMatches matches (0: all of them), and none
    // more once stop is requested (a stopped run is cut short; its result is not used).
    void Bound(int maxMatches, std::stop_token stop = {});

    int Count() const;
    // True when the last run stopped at one of the engine's limits (steps, stack or heap)
    // rather than at the end of the subject: Count holds the matches found before that
    // point, and the rest of the subject was never searched.
    bool GaveUp() const;
    // Group j of match i, both 1-based; empty when absent or not taking part.
    Text SubMatch(int i, int j) const;
    Text MatchText(int i) const;
    int GroupCount() const;
    // The last subject with its matches replaced ($1.. for groups).
    Text Replace(const Text& replacement) const;
    Text Pattern() const;

private:
    struct Run;
    std::shared_ptr<const Run> run_;
    int maxMatches_ = 0;
    std::stop_token stop_;
};

}  // namespace extract
