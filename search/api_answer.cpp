#include "search/api_answer.h"

#include <string>

#include "web/encoding.h"

namespace search::api {

std::optional<nlohmann::json> ListOf(std::string_view answer) {
    auto json = nlohmann::json::parse(answer, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto list = json.find("list");
    if (list == json.end() || !list->is_array()) return std::nullopt;
    return std::move(*list);
}

std::optional<Text> Field(const nlohmann::json& item, const char* key) {
    if (!item.is_object()) return std::nullopt;
    const auto field = item.find(key);
    if (field == item.end()) return std::nullopt;
    Text text;
    if (field->is_string()) {
        text = web::Utf8ToText(field->get_ref<const std::string&>());
    } else if (field->is_number()) {
        text = field->dump();
    }
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace search::api
