#include "search/api_details.h"

#include "search/api_answer.h"
#include "search/api_format.h"
#include "search/api_xml.h"

namespace search {

DetailResult ReadApiDetail(std::string_view answer) {
    if (api::FormatOf(answer) == api::AnswerFormat::Xml) return ReadXmlDetail(answer);
    DetailResult result;
    result.knownSite = true;
    result.coverAddress = Text();
    result.copyText = Text();
    const auto object = api::ObjectOf(answer);
    const auto list = object ? api::ListOf(*object) : std::nullopt;
    const api::AnswerHead head = object ? api::HeadOf(*object) : api::AnswerHead{};
    if (head.refused) {
        result.problem = DetailProblem{DetailProblem::Kind::Refused, 0, web::FetchFailure::None, head.message};
        return result;
    }
    if (!list) {
        result.problem = DetailProblem{DetailProblem::Kind::Unreadable, 0, web::FetchFailure::None, {}};
        return result;
    }
    if (list->empty()) return result;
    const auto& item = list->front();
    const Text cover = api::Field(item, "vod_pic").value_or("");
    result.coverAddress = cover;
    result.copyText = cover;
    result.lines = ReadPlayLines(api::Field(item, "vod_play_from").value_or(""),
                                 api::Field(item, "vod_play_url").value_or(""));
    return result;
}

}  // namespace search
