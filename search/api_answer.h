#pragma once
// The envelope of a collection API's answers: which flavour an answer speaks, and the JSON
// answers' parts (UTF-8, as the interface sends them) beside their list. The XML flavour's
// envelope is api_xml_answer.h. Shared by the listing and the detail reader; nothing here
// throws.
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "extract/text.h"

namespace search::api {

// The answer itself tells its flavour: a source's list entry may say JSON and answer XML
// (or the other way round), and one server answers either depending on its address.
enum class AnswerFormat {
    Json,  // the video CMS's "/provide/vod/" answer
    Xml,   // "<rss><list ...><video>...", as "/at/xml/" and older CMSes answer
};

// Xml when the first thing past a byte-order mark and blanks is "<" (an HTML error page
// too, which the XML reader then finds unreadable); Json otherwise.
AnswerFormat FormatOf(std::string_view answer);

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
