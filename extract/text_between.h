#pragma once
// The two small cutting helpers every page parser uses.
#include <optional>
#include <utility>
#include <vector>

#include "extract/text.h"

namespace extract {

// Text between the first `left` at or after `start` (1-based; omitted, 0 or negative:
// the first character) and the first `right` after it; empty when either is missing.
// "#引号" in a marker stands for a double quote.
Text TextBetween(const Text& text, const Text& left, const Text& right,
                 std::optional<int> start = std::nullopt, bool ignoreCase = false);

struct ReplaceOptions {
    std::optional<int> count{};  // at most this many replacements per pair; omitted: all
    std::optional<int> start{};  // 1-based; omitted or 0: 1
    bool matchCase = false;
};

// Up to five (find, replace) pairs applied one after the other.
Text ReplaceMany(const Text& text, const std::vector<std::pair<Text, Text>>& pairs,
                 const ReplaceOptions& options = {});

}  // namespace extract
