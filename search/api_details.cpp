/*
 * Turns the body of one detail answer into a DetailResult. ReadApiDetail tells the flavour from
 * the body and hands markup to ReadXmlDetail; both take only the first listed title and fill the
 * cover, the copied text and the play lines on top of EmptyDetail. A readable answer that lists no
 * title gives that empty result without a problem, while a refused or unreadable one goes through
 * ApiDetailProblem.
 */
#include "search/api_details.h"

#include <algorithm>
#include <string>

#include "extract/gbk_literal.h"
#include "search/api_answer.h"
#include "search/api_xml_answer.h"
#include "web/encoding.h"

namespace search {

namespace {

// A detail answer read, before its title: an empty cover (the loading picture goes) and an
// empty copy.
DetailResult EmptyDetail() {
    DetailResult result;
    result.knownSite = true;
    result.coverAddress = Text();
    result.copyText = Text();
    return result;
}

DetailResult UnreadableDetail() {
    return ApiDetailProblem({DetailProblem::Kind::Unreadable, 0, web::FetchFailure::None, {}});
}

void SetCover(DetailResult& result, const Text& cover) {
    result.coverAddress = cover;
    result.copyText = cover;
}

// One item of an XML line, trimmed: "label$address$flag" and "label$address|" are
// "label$address". Cut in UTF-8, where no byte of a multi-byte character is "#", "$" or "|".
Text XmlItemText(std::string_view item) {
    item = api::TrimBlanks(item);
    if (const std::size_t dollar = item.find('$'); dollar != std::string_view::npos) {
        // The search for the second "$" starts one past the first; without one, the whole item
        // stays. "01$a.m3u8$ck" becomes "01$a.m3u8". The loop below stops at the first "$", so
        // stripping "|" cannot eat into the label.
        item = item.substr(0, item.find('$', dollar + 1));
        while (item.size() > dollar + 1 && item.back() == '|') item.remove_suffix(1);
        // The cut can bare a blank that stood before the second "$", hence the second trim.
        item = api::TrimBlanks(item);
    }
    return web::Utf8ToText(item);
}

PlayLine XmlLineOf(pugi::xml_node dd, std::size_t place) {
    PlayLine line;
    line.name = api::XmlAttribute(dd, "flag");
    if (line.name.empty()) line.name = api::XmlAttribute(dd, "from");
    if (line.name.empty()) line.name = "线路"_gbk + std::to_string(place);
    const std::string text = api::XmlUtf8(dd);
    // Each turn takes the text up to the next "#" or the end. For "a#b" the items span 0 to 1 and
    // 2 to 3; start is then 4, past the size of 3, and the loop ends. Empty items, as after a
    // closing "#", are dropped.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('#', start), text.size());
        if (const Text item = XmlItemText(std::string_view(text).substr(start, end - start));
            !item.empty())
            line.items.push_back(ReadLineItem(item));
        start = end + 1;
    }
    return line;
}

std::vector<PlayLine> XmlLinesOf(pugi::xml_node video) {
    std::vector<PlayLine> lines;
    std::size_t place = 0;
    for (const pugi::xml_node dl : video.children("dl")) {
        for (const pugi::xml_node dd : dl.children("dd")) {
            // The place counts on through all <dl> of the title and past lines dropped as empty:
            // if the second of three unnamed lines has no items, the third is still "线路3".
            PlayLine line = XmlLineOf(dd, ++place);
            if (!line.items.empty()) lines.push_back(std::move(line));
        }
    }
    return lines;
}

}  // namespace

DetailResult ApiDetailProblem(DetailProblem problem) {
    DetailResult result = EmptyDetail();
    result.problem = std::move(problem);
    return result;
}

DetailResult ReadXmlDetail(std::string_view answer) {
    const auto read = api::ReadXmlAnswer(answer);
    if (!read) return UnreadableDetail();
    DetailResult result = EmptyDetail();
    const pugi::xml_node video = read->list.child("video");
    if (!video) return result;
    SetCover(result, api::XmlField(video, "pic").value_or(""));
    result.lines = XmlLinesOf(video);
    return result;
}

DetailResult ReadApiDetail(std::string_view answer) {
    if (api::FormatOf(answer) == api::AnswerFormat::Xml) return ReadXmlDetail(answer);
    const auto object = api::ObjectOf(answer);
    const auto list = object ? api::ListOf(*object) : std::nullopt;
    const api::AnswerHead head = object ? api::HeadOf(*object) : api::AnswerHead{};
    // Tested before the list, since a refusal may come without one and would otherwise be reported
    // as unreadable, losing its message.
    if (head.refused)
        return ApiDetailProblem(
            {DetailProblem::Kind::Refused, 0, web::FetchFailure::None, head.message});
    if (!list) return UnreadableDetail();
    DetailResult result = EmptyDetail();
    if (list->empty()) return result;
    const auto& item = list->front();
    SetCover(result, api::Field(item, "vod_pic").value_or(""));
    result.lines = ReadPlayLines(api::Field(item, "vod_play_from").value_or(""),
                                 api::Field(item, "vod_play_url").value_or(""));
    return result;
}

}  // namespace search
