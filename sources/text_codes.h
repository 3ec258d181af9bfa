#pragma once
// The two text forms shared lists travel in besides plain text: Base64 (any list) and
// Base58 (LunaTV's subscriptions). Blanks and line breaks between the digits are allowed.
#include <optional>
#include <string>
#include <string_view>

namespace sources {

// The bytes, or nothing when the text holds anything but Base64 digits (with "=" padding
// at the end, the URL-safe "-" and "_" taken as "+" and "/").
std::optional<std::string> DecodeBase64(std::string_view text);
// The bytes, or nothing when the text holds anything but Base58 digits or is longer than
// kBase58Limit (its decoding grows with the square of the length).
inline constexpr std::size_t kBase58Limit = 256 * 1024;
std::optional<std::string> DecodeBase58(std::string_view text);

}  // namespace sources
