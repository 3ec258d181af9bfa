#pragma once
// SlidePageRule: for each platform and channel the page to fetch, the markers around its
// carousel block, whether the block is UTF-8 to convert, the pattern and how each column
// is made from a match. The table is data (slide_rules.cpp); slide_cut.h applies it.
#include <utility>
#include <vector>

#include "base/settings.h"
#include "extract/text.h"
#include "slides/slide_platforms.h"

namespace slides {

using Pairs = std::vector<std::pair<Text, Text>>;

// One way to make a column text from a match: cut, clean and complete one capture group.
// Applied in field order: group -> TextBetween -> ReplaceMany -> UnescapeUnicode, then
// prefix in front and (joiner + joinGroup) behind. Group 0 takes no group: the prefix alone
// is the text (a fixed title).
struct Piece {
    int group = 0;
    Text cutLeft{}, cutRight{};  // TextBetween(group, cutLeft, cutRight) when cutLeft is set
    Pairs removals{};            // ReplaceMany pairs, all occurrences
    bool unescape = false;       // UnescapeUnicode (script text with \u escapes)
    Text prefix{};
    Text joiner{};
    int joinGroup = 0;
};

// A column: `piece`, unless the raw text of instead.group contains `whenContains`, then
// `instead` (the "address already has a scheme" tests).
struct ColumnRule {
    Piece piece{};
    Text whenContains{};
    Piece instead{};
};

struct SlidePageRule {
    const char* site;         // [slides] key of the page's base address
    const char* path;         // appended to the base
    Text left, right;         // the carousel block lies between them
    bool convert = false;     // the block is UTF-8: Utf8ToText before matching
    const char* patternName;  // "T1" ... "P3", for tests and diagnosis
    Text pattern;
    ColumnRule title, picture, link;
};

const SlidePageRule& RuleFor(SlidePlatform platform, int channel);
// The page's full address with the base addresses of the settings.
Text PageAddress(const SlidePageRule& rule, const base::Settings& settings);

}  // namespace slides
