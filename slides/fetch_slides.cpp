#include "slides/fetch_slides.h"

#include "extract/regex_matcher.h"
#include "extract/text_between.h"
#include "web/encoding.h"
#include "web/fetch_page.h"

namespace slides {
namespace {

// The order matters: removals see the text before unescaping, and the prefix is added after both,
// so neither alters it. The join group is appended raw, without cutting or cleaning. Group 0 means
// a constant column made of the prefix alone.
Text PieceText(const Piece& piece, const extract::RegexMatcher& matcher, int i) {
    if (piece.group == 0) return piece.prefix;
    Text text = matcher.SubMatch(i, piece.group);
    if (!piece.cutLeft.empty()) text = extract::TextBetween(text, piece.cutLeft, piece.cutRight);
    if (!piece.removals.empty()) text = extract::ReplaceMany(text, piece.removals);
    if (piece.unescape) text = web::UnescapeUnicode(text);
    text = piece.prefix + text;
    if (piece.joinGroup != 0) text += piece.joiner + matcher.SubMatch(i, piece.joinGroup);
    return text;
}

}  // namespace

Text ColumnText(const ColumnRule& rule, const extract::RegexMatcher& matcher, int i) {
    // The test is exact (case-sensitive) on the raw group.
    if (!rule.whenContains.empty() &&
        extract::Contains(matcher.SubMatch(i, rule.instead.group), rule.whenContains))
        return PieceText(rule.instead, matcher, i);
    return PieceText(rule.piece, matcher, i);
}

SlideItems CutSlides(const SlidePageRule& rule, const Text& page,
                     const std::function<void(const SlideItem&)>& onItem, std::stop_token stop) {
    Text block = extract::TextBetween(page, rule.left, rule.right);
    if (rule.convert) block = web::Utf8ToText(block);
    if (stop.stop_requested()) return {};
    extract::RegexMatcher matcher;
    matcher.Bound(0, stop);
    matcher.Create(rule.pattern, block);
    SlideItems items;
    for (int i = 1; i <= matcher.Count() && !stop.stop_requested(); ++i) {
        items.push_back({i, ColumnText(rule.title, matcher, i),
                         ColumnText(rule.picture, matcher, i), ColumnText(rule.link, matcher, i)});
        if (onItem) onItem(items.back());
    }
    return items;
}

SlideFetch FetchSlides(const base::Settings& settings, SlidePlatform platform, int channel,
                       std::stop_token stop, const std::function<void(const SlideItem&)>& onItem) {
    const SlidePageRule& rule = RuleFor(platform, channel);
    SlideFetch fetch;
    fetch.address = PageAddress(rule, settings);
    web::PageRequest request;
    request.url = fetch.address;
    request.stop = stop;
    const Text page = web::FetchPage(request);
    // Filled in by the fetch, so it is read only afterwards. The page is cut whatever the outcome;
    // the caller needs this value to tell a failed fetch from a page without slides.
    fetch.outcome = request.outcome;
    fetch.items = CutSlides(rule, page, onItem, stop);
    return fetch;
}

}  // namespace slides
