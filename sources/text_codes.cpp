/*
 * Decodes Base64 and Base58 text into bytes through digit tables built at compile time. Both
 * decoders skip blanks and give nothing at the first foreign byte, but Base64 emits bytes as it
 * reads while Base58 has to gather the whole number first.
 */
#include "sources/text_codes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace sources {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Digit values by byte; -1 for a byte that is no digit.
template <std::size_t N>
constexpr std::array<int, 256> DigitTable(const char (&digits)[N]) {
    std::array<int, 256> table{};
    table.fill(-1);
    // N counts the literal's closing NUL, which must not become a digit.
    for (std::size_t i = 0; i + 1 < N; ++i)
        table[static_cast<unsigned char>(digits[i])] = static_cast<int>(i);
    return table;
}

constexpr auto kBase64 =
    DigitTable("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
constexpr auto kBase58 = DigitTable("123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz");

}  // namespace

std::optional<std::string> DecodeBase64(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (IsBlank(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        if (c == '-') c = '+';
        if (c == '_') c = '/';
        const int digit = kBase64[static_cast<unsigned char>(c)];
        // Once a "=" was seen, only blanks and further "=" may follow.
        if (digit < 0 || padding) return std::nullopt;
        // Older bits fall off the top of the group harmlessly: only the lowest `bits` are still
        // unread. "TWE=" gives "Ma": 12 bits yield "M" and keep 4, the next 6 yield "a" and leave
        // 2, which are dropped.
        group = (group << 6) | static_cast<std::uint32_t>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((group >> bits) & 0xFF);
        }
    }
    return out;
}

std::optional<std::string> DecodeBase58(std::string_view text) {
    if (text.size() > kBase58Limit) return std::nullopt;
    std::vector<int> digits;
    digits.reserve(text.size());
    for (char c : text) {
        if (IsBlank(c)) continue;
        const int digit = kBase58[static_cast<unsigned char>(c)];
        if (digit < 0) return std::nullopt;
        digits.push_back(digit);
    }
    // Leading "1"s are zero bytes; the rest is one big number, built five digits at a time
    // (58^5 fits in 32 bits) in little-endian 32-bit limbs.
    const auto zeros = static_cast<std::size_t>(
        std::find_if(digits.begin(), digits.end(), [](int d) { return d != 0; }) - digits.begin());
    std::vector<std::uint32_t> limbs;
    for (std::size_t at = zeros; at < digits.size();) {
        std::uint64_t scale = 1, add = 0;
        for (int k = 0; k < 5 && at < digits.size(); ++k, ++at) {
            scale *= 58;
            add = add * 58 + static_cast<std::uint64_t>(digits[at]);
        }
        std::uint64_t carry = add;
        for (auto& limb : limbs) {
            // Cannot overflow: a 32-bit limb times 58^5 (below 2^30) plus a 32-bit carry stays
            // under 2^64.
            const std::uint64_t value = limb * scale + carry;
            limb = static_cast<std::uint32_t>(value);
            carry = value >> 32;
        }
        if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    // "112" has digits 0, 0, 1 and gives the bytes 00 00 01. The limbs hold the lowest byte first,
    // so their high zeros are cut and the rest is appended in reverse.
    std::string out(zeros, '\0');
    std::string number;
    for (auto limb : limbs)
        for (int b = 0; b < 4; ++b) number += static_cast<char>((limb >> (8 * b)) & 0xFF);
    while (!number.empty() && number.back() == '\0') number.pop_back();
    out.append(number.rbegin(), number.rend());
    return out;
}

}  // namespace sources
