#pragma once
// The five parse interfaces: their prefixes from the remote configuration document, the
// interface in use, and what the five buttons look like.
#include <array>

#include "extract/text.h"

namespace player {

inline constexpr int kInterfaceCount = 5;

// The value after key "JX<n>" up to the next "#", letter case respected; "" when missing.
Text ParsePrefixFrom(const Text& configDocument, int n);
// The player's advert picture: the "BFYGG" value + ".jpg".
Text AdvertPictureAddress(const Text& configDocument);

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};
inline constexpr Rgb kHighlightColour{128, 128, 255};  // Windows colour value 0xFF8080
inline constexpr Rgb kPlainColour{255, 255, 255};

class InterfaceChoice final {
public:
    // A new window: interface 1 in use and highlighted, captions plain.
    explicit InterfaceChoice(Text configDocument);

    // Button n (1..5) clicked. The captions change (n gets "ˇ") only with a row selected.
    void Choose(int n, bool rowSelected);

    int Chosen() const { return chosen_; }
    const Text& ParsePrefix() const { return parsePrefix_; }
    const Text& Caption(int n) const { return captions_.at(n - 1); }
    Rgb Colour(int n) const { return n == chosen_ ? kHighlightColour : kPlainColour; }

    // "接口<n>"
    static Text PlainCaption(int n);

private:
    Text document_;
    int chosen_ = 1;
    Text parsePrefix_;
    std::array<Text, kInterfaceCount> captions_;
};

}  // namespace player
