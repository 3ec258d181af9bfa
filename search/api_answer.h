#pragma once
// Reading the JSON answers of a collection API (UTF-8, as the interface sends them).
// Shared by the listing and the detail reader; nothing here throws.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "extract/text.h"

namespace search::api {

// The answer as a JSON object; nullopt when it is not JSON or not an object.
std::optional<nlohmann::json> ObjectOf(std::string_view answer);

// The answer's "list" array; nullopt when the answer is not JSON or holds no such array.
std::optional<nlohmann::json> ListOf(std::string_view answer);
std::optional<nlohmann::json> ListOf(const nlohmann::json& object);

// What the answer says about itself beside its list.
struct AnswerHead {
    bool refused = false;  // "code" is a number (or digits) other than 1: the source said no
    Text message;          // "msg" of a refusal (string or number), "" otherwise
    int pageCount = 1;     // "pagecount" when it is a positive number (or digits)
};
AnswerHead HeadOf(const nlohmann::json& object);

// Blanks as answers have them trimmed at both ends: ASCII white space, the no-break space
// and the ideographic space, in UTF-8 so no multi-byte character is cut.
std::string_view TrimBlanks(std::string_view utf8);

// A whole number written as digits (blanks around them allowed), at most twelve of them.
std::optional<long long> DigitsNumber(std::string_view text);

// The pages of hits an answer says there are: a positive number (capped at a million),
// else 1.
int PageCountOf(std::optional<long long> pages);

// A field of an item as GBK text: a string converted from UTF-8 and trimmed of blanks at
// both ends, a number in decimal. nullopt when the item is no object, or the field is
// absent, null, empty (after trimming) or of another kind.
std::optional<Text> Field(const nlohmann::json& item, const char* key);

}  // namespace search::api
