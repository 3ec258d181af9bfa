#include "search/api_listing.h"

#include "search/api_answer.h"
#include "search/api_format.h"
#include "search/api_xml.h"

namespace search {

ApiListing ReadApiListing(const ApiSource& source, std::string_view answer) {
    if (api::FormatOf(answer) == api::AnswerFormat::Xml) return ReadXmlListing(source, answer);
    ApiListing listing;
    const auto object = api::ObjectOf(answer);
    if (!object) return listing;
    const api::AnswerHead head = api::HeadOf(*object);
    listing.refused = head.refused;
    listing.message = head.message;
    listing.pageCount = head.pageCount;
    const auto list = api::ListOf(*object);
    if (!list) return listing;
    for (const auto& item : *list) {
        const auto id = api::Field(item, "vod_id");
        const auto name = api::Field(item, "vod_name");
        if (!id || !name) continue;
        listing.rows.push_back({*name, source.name, ApiDetailAddress(source, *id),
                                api::Field(item, "type_name").value_or(""),
                                api::Field(item, "vod_time").value_or(""), RowOrigin::ApiSource,
                                api::Field(item, "vod_year").value_or("")});
    }
    listing.readable = list->empty() || !listing.rows.empty();
    return listing;
}

}  // namespace search
