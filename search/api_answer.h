#pragma once
// Reading the JSON answers of a collection API (UTF-8, as the interface sends them).
// Shared by the listing and the detail reader; nothing here throws.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "extract/text.h"

namespace search::api {

// The answer's "list" array; nullopt when the answer is not JSON or holds no such array.
std::optional<nlohmann::json> ListOf(std::string_view answer);

// A field of an item as GBK text: a string converted from UTF-8, a number in decimal.
// nullopt when the item is no object, or the field is absent, null, empty or of another kind.
std::optional<Text> Field(const nlohmann::json& item, const char* key);

}  // namespace search::api
