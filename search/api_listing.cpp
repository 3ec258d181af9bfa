#include "search/api_listing.h"

#include "extract/gbk_literal.h"
#include "search/api_answer.h"
#include "search/api_xml_answer.h"

namespace search {
namespace {

// What the answer is instead of the interface's JSON: a web page (an error or a login
// page in front of the interface), nothing, JSON of another shape.
Text WhatItIsInstead(std::string_view answer) {
    const auto first = answer.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first == std::string_view::npos) return "返回的内容是空的"_gbk;
    const auto json = nlohmann::json::parse(answer, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return "返回的不是 JSON"_gbk;
    if (!json.is_object()) return "返回的 JSON 不是对象"_gbk;
    if (!api::ListOf(json)) return "返回的 JSON 里没有 list 列表"_gbk;
    return "list 里没有带 vod_id 和 vod_name 的条目"_gbk;
}

// The same for an answer that begins with "<": a web page, or XML of another shape.
Text WhatMarkupIsInstead(std::string_view answer) {
    const std::string_view head = answer.substr(0, 2048);
    for (const std::string_view mark :
         {"<html", "<HTML", "<!DOCTYPE html", "<!doctype html", "<!DOCTYPE HTML"})
        if (head.find(mark) != std::string_view::npos) return "返回的是网页，不是 JSON 或 XML"_gbk;
    return "返回的 XML 不是完整的 rss 列表"_gbk;
}

// The fields of a listed title, as each flavour names them.
struct RowFields {
    const char* id;
    const char* name;
    const char* type;  // 类别
    const char* time;  // 更新时间
    const char* year;
};
constexpr RowFields kJsonRow{"vod_id", "vod_name", "type_name", "vod_time", "vod_year"};
constexpr RowFields kXmlRow{"id", "name", "type", "last", "year"};

// The row of one listed title, its fields read by field(name); none without an id and a name.
template <typename Field>
void AddRow(ApiListing& listing, const ApiSource& source, const RowFields& fields,
            const Field& field) {
    const std::optional<Text> id = field(fields.id);
    const std::optional<Text> name = field(fields.name);
    if (!id || !name) return;
    listing.rows.push_back({*name, source.name, ApiDetailAddress(source, *id),
                            field(fields.type).value_or(""), field(fields.time).value_or(""),
                            RowOrigin::ApiSource, field(fields.year).value_or("")});
}

}  // namespace

ApiListing ReadXmlListing(const ApiSource& source, std::string_view answer) {
    ApiListing listing;
    const auto read = api::ReadXmlAnswer(answer);
    if (!read) return listing;
    listing.pageCount =
        api::PageCountOf(api::DigitsNumber(read->list.attribute("pagecount").value()));
    bool anyItem = false;
    for (const pugi::xml_node video : read->list.children("video")) {
        anyItem = true;
        AddRow(listing, source, kXmlRow,
               [video](const char* key) { return api::XmlField(video, key); });
    }
    listing.readable = !anyItem || !listing.rows.empty();
    return listing;
}

ApiListing ReadApiListing(const ApiSource& source, std::string_view answer) {
    if (api::FormatOf(answer) == api::AnswerFormat::Xml) {
        ApiListing listing = ReadXmlListing(source, answer);
        if (!listing.readable) listing.unreadableWhy = WhatMarkupIsInstead(answer);
        return listing;
    }
    ApiListing listing;
    const auto object = api::ObjectOf(answer);
    if (!object) {
        listing.unreadableWhy = WhatItIsInstead(answer);
        return listing;
    }
    const api::AnswerHead head = api::HeadOf(*object);
    listing.refused = head.refused;
    listing.message = head.message;
    listing.pageCount = head.pageCount;
    const auto list = api::ListOf(*object);
    if (!list) {
        listing.unreadableWhy = WhatItIsInstead(answer);
        return listing;
    }
    for (const auto& item : *list)
        AddRow(listing, source, kJsonRow,
               [&item](const char* key) { return api::Field(item, key); });
    listing.readable = list->empty() || !listing.rows.empty();
    if (!listing.readable) listing.unreadableWhy = WhatItIsInstead(answer);
    return listing;
}

}  // namespace search
