#include "extract/text.h"

namespace extract {

namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds ASCII letters only: the bytes of a longer character are compared as they are.
bool MatchesIgnoringCaseAt(std::string_view text, std::size_t pos, std::string_view needle) {
    if (text.size() - pos < needle.size()) return false;
    for (std::size_t k = 0; k < needle.size();) {
        const std::size_t length = CharLength(needle, k);
        if (length > 1) {
            if (text.compare(pos + k, length, needle.substr(k, length)) != 0) return false;
        } else if (FoldAscii(text[pos + k]) != FoldAscii(needle[k])) {
            return false;
        }
        k += length;
    }
    return true;
}

constexpr std::string_view kWideBlank = "\xA1\xA1";

}  // namespace

std::size_t Find(std::string_view text, std::string_view needle, std::size_t from,
                 bool ignoreCase) {
    if (needle.empty() || from >= text.size()) return std::string_view::npos;
    if (!ignoreCase) {
        // Jump to each byte-wise candidate and walk the character boundaries up to it:
        // linear overall, and a candidate inside a longer character is skipped.
        std::size_t boundary = from;
        // For text B0 A1 A1 A1 and needle A1 A1, the first candidate is 1, but the boundary walks
        // from 0 to 2 and passes it. The next search starts at 2 and succeeds there. The walk
        // counts from `from`, which must itself be a character boundary.
        while (true) {
            const std::size_t candidate = text.find(needle, boundary);
            if (candidate == std::string_view::npos) return candidate;
            while (boundary < candidate) boundary += CharLength(text, boundary);
            if (boundary == candidate) return candidate;
        }
    }
    for (std::size_t pos = from; pos < text.size(); pos += CharLength(text, pos))
        if (MatchesIgnoringCaseAt(text, pos, needle)) return pos;
    return std::string_view::npos;
}

bool Contains(std::string_view text, std::string_view needle, bool ignoreCase) {
    return Find(text, needle, 0, ignoreCase) != std::string_view::npos;
}

Text Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = 0;  // end of the last non-blank character
    bool seenContent = false;
    // Both ends are found in one forward pass, because A1 A1 read backwards could be the trail of
    // one character and the lead of the next. Tabs and line breaks count as content.
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = CharLength(text, pos);
        const bool blank = text[pos] == ' ' || text.substr(pos, length) == kWideBlank;
        if (!blank) {
            if (!seenContent) begin = pos;
            seenContent = true;
            end = pos + length;
        }
        pos += length;
    }
    if (!seenContent) return {};
    return Text(text.substr(begin, end - begin));
}

std::vector<Text> Split(std::string_view text, std::string_view separator) {
    std::vector<Text> items;
    if (text.empty()) return items;
    if (separator.empty()) {
        items.emplace_back(text);
        return items;
    }
    std::size_t itemStart = 0;
    // "a,,b," gives "a", "" and "b": after the last comma itemStart equals the size, so the loop
    // ends without adding an item.
    while (itemStart < text.size()) {
        const std::size_t found = Find(text, separator, itemStart);
        if (found == std::string_view::npos) {
            items.emplace_back(text.substr(itemStart));
            break;
        }
        items.emplace_back(text.substr(itemStart, found - itemStart));
        itemStart = found + separator.size();
    }
    return items;
}

Text AsciiLower(std::string_view text) {
    Text lower(text);
    // Only a character's first byte is folded. A lead byte lies outside A to Z and stays as it is,
    // and the step skips its trail, which may be 0x41.
    for (std::size_t pos = 0; pos < lower.size(); pos += CharLength(lower, pos))
        lower[pos] = FoldAscii(lower[pos]);
    return lower;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           AsciiLower(text.substr(0, prefix.size())) == AsciiLower(prefix);
}

}  // namespace extract
