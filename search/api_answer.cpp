/*
 * Takes apart the JSON envelope of an answer and tells JSON from XML. ObjectOf parses the text,
 * and ListOf and HeadOf then read from that object, while Field reads single values of a list's
 * items. Bad input comes back as nullopt or a default instead of an exception. Numbers may come as
 * numbers or as digit strings, so codes and page counts both go through WholeNumber.
 */
#include "search/api_answer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "web/encoding.h"

namespace search::api {

AnswerFormat FormatOf(std::string_view answer) {
    // UTF-16 XML starts "<" with a zero byte beside it, behind its mark or not.
    for (const std::string_view mark : {"\xEF\xBB\xBF", "\xFE\xFF", "\xFF\xFE"})
        if (answer.starts_with(mark)) answer.remove_prefix(mark.size());
    for (const char c : answer) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0') continue;
        return c == '<' ? AnswerFormat::Xml : AnswerFormat::Json;
    }
    // An answer that is empty or all blanks counts as JSON, and ObjectOf then returns nullopt for
    // it.
    return AnswerFormat::Json;
}

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kWide[] = {"\xC2\xA0", "\xE3\x80\x80"};
    // Repeats until a full pass removes nothing, because the kinds of blank can alternate: with a
    // space behind an ideographic space at the front, the space is reached only in the second
    // pass.
    for (bool trimmed = true; trimmed && !text.empty();) {
        trimmed = false;
        for (const char c : {' ', '\t', '\r', '\n', '\f', '\v'}) {
            // Either end may have just gone: a text of blanks alone ends empty.
            if (text.starts_with(c)) text.remove_prefix(1), trimmed = true;
            if (text.ends_with(c)) text.remove_suffix(1), trimmed = true;
        }
        for (const auto wide : kWide) {
            if (text.starts_with(wide)) text.remove_prefix(wide.size()), trimmed = true;
            if (text.ends_with(wide)) text.remove_suffix(wide.size()), trimmed = true;
        }
    }
    return text;
}

std::optional<long long> DigitsNumber(std::string_view text) {
    const std::string_view digits = TrimBlanks(text);
    // Twelve digits always fit a long long, so std::stoll cannot throw. A sign or a point is
    // refused too: "-1" gives nullopt.
    if (digits.empty() || digits.size() > 12 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return std::stoll(std::string(digits));
}

namespace {

// A whole number given as a number or as a string of digits.
std::optional<long long> WholeNumber(const nlohmann::json& object, const char* key) {
    const auto field = object.find(key);
    if (field == object.end()) return std::nullopt;
    if (field->is_number_integer()) return field->get<long long>();
    if (field->is_number_float()) {
        // Past twelve digits no code or page count means anything (as for digit strings),
        // and past the range of long long the conversion has no result at all.
        const double value = field->get<double>();
        if (!std::isfinite(value) || std::fabs(value) >= 1e12) return std::nullopt;
        // Drops the fraction, so a code of 1.0 counts as 1.
        return static_cast<long long>(value);
    }
    if (!field->is_string()) return std::nullopt;
    return DigitsNumber(field->get_ref<const std::string&>());
}

}  // namespace

std::optional<nlohmann::json> ObjectOf(std::string_view answer) {
    // With exceptions off, a parse error yields a discarded value, which the next line tests.
    auto json = nlohmann::json::parse(answer, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

std::optional<nlohmann::json> ListOf(const nlohmann::json& object) {
    const auto list = object.find("list");
    if (list == object.end() || !list->is_array()) return std::nullopt;
    // Returns a copy, so the list outlives the object it was found in; the overload below relies
    // on this, as its object is local.
    return *list;
}

std::optional<nlohmann::json> ListOf(std::string_view answer) {
    const auto object = ObjectOf(answer);
    if (!object) return std::nullopt;
    return ListOf(*object);
}

AnswerHead HeadOf(const nlohmann::json& object) {
    AnswerHead head;
    const auto code = WholeNumber(object, "code");
    // A code that is missing or not a whole number is no refusal, so sources that leave it out are
    // still read.
    head.refused = code && *code != 1;
    if (head.refused) head.message = Field(object, "msg").value_or("");
    head.pageCount = PageCountOf(WholeNumber(object, "pagecount"));
    return head;
}

int PageCountOf(std::optional<long long> pages) {
    // The cap is applied before the cast, so a huge count cannot overflow int.
    return pages && *pages > 0 ? static_cast<int>(std::min<long long>(*pages, 1'000'000)) : 1;
}

std::optional<Text> Field(const nlohmann::json& item, const char* key) {
    if (!item.is_object()) return std::nullopt;
    const auto field = item.find(key);
    if (field == item.end()) return std::nullopt;
    Text text;
    if (field->is_string()) {
        // Trimming comes before the conversion because TrimBlanks looks for the UTF-8 bytes of the
        // wide blanks.
        text = web::Utf8ToText(TrimBlanks(field->get_ref<const std::string&>()));
    } else if (field->is_number()) {
        text = field->dump();
    }
    // Null, booleans, arrays and objects left text empty above and end here along with blank
    // strings.
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace search::api
