#pragma once
// Reading an application/x-www-form-urlencoded body the way the sample sites do.
#include <optional>
#include <string>
#include <string_view>

namespace sampleweb {

// The raw bytes of a percent-encoded value: "%XX" becomes that byte, "+" a blank; a "%"
// without two hex digits stays as it is.
std::string PercentDecode(std::string_view encoded);

// The decoded value of the first field of that name; nothing when the body lacks it.
std::optional<std::string> FormField(std::string_view body, std::string_view name);

}  // namespace sampleweb
