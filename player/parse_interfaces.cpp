/*
 * Cuts parse prefixes and the advert picture's address out of the configuration text and keeps
 * which interface is in use. InterfaceChoice holds the whole document, and Choose reads the prefix
 * from it again, so number and prefix change together.
 */
#include "player/parse_interfaces.h"

#include <optional>
#include <string>
#include <utility>

#include "extract/gbk_literal.h"
#include "extract/text_between.h"

namespace player {

namespace {

Text ConfigValue(const Text& document, const Text& key) {
    return extract::TextBetween(document, key, "#", std::nullopt, false);
}

}  // namespace

Text ParsePrefixFrom(const Text& configDocument, int n) {
    return ConfigValue(configDocument, "JX" + std::to_string(n));
}

Text AdvertPictureAddress(const Text& configDocument) {
    return ConfigValue(configDocument, "BFYGG") + ".jpg";
}

Text InterfaceChoice::PlainCaption(int n) { return "接口"_gbk + std::to_string(n); }

InterfaceChoice::InterfaceChoice(Text configDocument) : document_(std::move(configDocument)) {
    for (int n = 1; n <= kInterfaceCount; ++n) captions_[n - 1] = PlainCaption(n);
    Choose(1, false);
}

void InterfaceChoice::Choose(int n, bool rowSelected) {
    // A number outside 1..5 leaves choice, prefix and captions as they were.
    if (n < 1 || n > kInterfaceCount) return;
    chosen_ = n;
    parsePrefix_ = ParsePrefixFrom(document_, n);
    if (!rowSelected) return;
    // Rewriting all the captions takes the mark off the button that had it.
    for (int i = 1; i <= kInterfaceCount; ++i)
        captions_[i - 1] = i == n ? PlainCaption(i) + "ˇ"_gbk : PlainCaption(i);
}

}  // namespace player
