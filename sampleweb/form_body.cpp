/*
 * Reads fields out of a urlencoded body. FormField cuts the body at "&" and "=" first and decodes
 * the pieces afterwards with PercentDecode, so an encoded "%26" inside a value does not split it.
 */
#include "sampleweb/form_body.h"

namespace sampleweb {
namespace {

// Returns -1 for a character that is no hex digit, which PercentDecode uses to leave a stray "%"
// alone.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string PercentDecode(std::string_view encoded) {
    std::string bytes;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        char c = encoded[i];
        if (c == '+') {
            bytes += ' ';
        } else if (c == '%' && i + 2 < encoded.size() && HexValue(encoded[i + 1]) >= 0 &&
                   HexValue(encoded[i + 2]) >= 0) {
            // "%C4" gives 12 * 16 + 4 = 196. The result is a raw byte in whatever charset the
            // sender used, not a checked character.
            bytes += static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
            i += 2;
        } else {
            bytes += c;
        }
    }
    return bytes;
}

std::optional<std::string> FormField(std::string_view body, std::string_view name) {
    std::size_t start = 0;
    // Stepping past the last "&" or the end makes start exceed the size, which ends the loop; an
    // empty body is still looked at once, as one empty pair.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        std::string_view pair = body.substr(start, end - start);
        std::size_t equals = pair.find('=');
        std::string_view key = pair.substr(0, equals);
        if (PercentDecode(key) == name) {
            // A name without "=" counts as present with an empty value: in "a=1&b" the field b
            // gives "", not nothing.
            return equals == std::string_view::npos ? std::string()
                                                    : PercentDecode(pair.substr(equals + 1));
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace sampleweb
