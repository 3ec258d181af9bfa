/*
 * Cuts and rewrites texts by literal markers, with every search for a caller's marker going
 * through Find so that matches begin on character boundaries. TextBetween resolves quote markers
 * first, then searches left before right. ReplaceMany feeds each pair's result to the next through
 * ReplaceStep.
 */
#include "extract/text_between.h"

#include "extract/gbk_literal.h"

namespace extract {

namespace {

constexpr std::string_view kQuoteMarker = "#引号"_gbk;

// A plain byte search is enough here: the marker begins with "#" (0x23), which is never a later
// byte of a multi-byte character.
Text ResolveQuoteMarker(const Text& marker) {
    Text resolved;
    std::size_t from = 0;
    while (true) {
        const std::size_t found = marker.find(kQuoteMarker, from);
        if (found == Text::npos) break;
        resolved.append(marker, from, found - from);
        resolved += '"';
        from = found + kQuoteMarker.size();
    }
    resolved.append(marker, from);
    return resolved;
}

// One find/replace pass from `begin` (0-based), replacing at most `limit` occurrences
// (negative: all).
Text ReplaceStep(const Text& text, const Text& find, const Text& replacement, std::size_t begin,
                 int limit, bool ignoreCase) {
    // Needs begin <= text.size(), or the constructor throws; ReplaceMany checks this before each
    // call.
    Text out(text, 0, begin);
    std::size_t pos = begin;
    int replaced = 0;
    while (pos < text.size()) {
        if (limit >= 0 && replaced == limit) break;
        const std::size_t found = Find(text, find, pos, ignoreCase);
        if (found == std::string_view::npos) break;
        out.append(text, pos, found - pos);
        out += replacement;
        // Continues behind the match in the source, so inserted text is not searched again: "aaa"
        // with "aa" to "b" gives "ba".
        pos = found + find.size();
        ++replaced;
    }
    out.append(text, pos);
    return out;
}

}  // namespace

Text TextBetween(const Text& text, const Text& left, const Text& right, std::optional<int> start,
                 bool ignoreCase) {
    const Text leftMarker = ResolveQuoteMarker(left);
    const Text rightMarker = ResolveQuoteMarker(right);
    // Counts bytes, not characters: start 3 is offset 2, just past one double-byte character.
    const std::size_t from = (start && *start > 0) ? static_cast<std::size_t>(*start - 1) : 0;
    const std::size_t leftAt = Find(text, leftMarker, from, ignoreCase);
    // An empty marker also ends here, since Find never finds one.
    if (leftAt == std::string_view::npos) return {};
    const std::size_t begin = leftAt + leftMarker.size();
    const std::size_t rightAt = Find(text, rightMarker, begin, ignoreCase);
    if (rightAt == std::string_view::npos) return {};
    return text.substr(begin, rightAt - begin);
}

Text ReplaceMany(const Text& text, const std::vector<std::pair<Text, Text>>& pairs,
                 const ReplaceOptions& options) {
    const int start = (options.start && *options.start > 0) ? *options.start : 1;
    const std::size_t begin = static_cast<std::size_t>(start - 1);
    // A negative count replaces nothing, like 0: "at most" a negative number of times.
    const int limit = options.count ? std::max(*options.count, 0) : -1;
    Text result = text;
    for (std::size_t k = 0; k < pairs.size() && k < 5; ++k) {
        const auto& [find, replacement] = pairs[k];
        // Tested anew for each pair, because earlier replacements may have shortened the result to
        // begin or less.
        if (result.empty() || find.empty() || begin >= result.size() || limit == 0) continue;
        result = ReplaceStep(result, find, replacement, begin, limit, !options.matchCase);
    }
    return result;
}

}  // namespace extract
