/*
 * Reads the XML flavour of both answers: ReadXmlListing makes result rows of the listed titles,
 * ReadXmlDetail a cover and play lines of the first one. Both leave the parsing to
 * api::ReadXmlAnswer and return early when it gives nothing. LinesOf, LineOf and ItemOf break a
 * title down into lines and items, cutting in UTF-8 and converting each item only once it is
 * complete.
 */
#include "search/api_xml.h"

#include <algorithm>
#include <string>

#include "extract/gbk_literal.h"
#include "search/api_answer.h"
#include "search/api_xml_answer.h"
#include "web/encoding.h"

namespace search {

namespace {

// One item of a line, trimmed: "label$address$flag" and "label$address|" are
// "label$address". Cut in UTF-8, where no byte of a multi-byte character is "#", "$" or "|".
Text ItemOf(std::string_view item) {
    item = api::TrimBlanks(item);
    if (const std::size_t dollar = item.find('$'); dollar != std::string_view::npos) {
        // Keeps the label and the address, dropping whatever follows a second "$". Trailing "|" go
        // next, but never the first "$" or what precedes it: "x$||" ends as "x$".
        item = item.substr(0, item.find('$', dollar + 1));
        while (item.size() > dollar + 1 && item.back() == '|') item.remove_suffix(1);
        item = api::TrimBlanks(item);
    }
    return web::Utf8ToText(item);
}

PlayLine LineOf(pugi::xml_node dd, std::size_t place) {
    PlayLine line;
    line.name = api::XmlAttribute(dd, "flag");
    // An empty "flag" counts as a missing one, so "from" is tried next, and the numbered name
    // comes last.
    if (line.name.empty()) line.name = api::XmlAttribute(dd, "from");
    if (line.name.empty()) line.name = "线路"_gbk + std::to_string(place);
    const std::string text = api::XmlUtf8(dd);
    // When no "#" is left, min turns npos into the text's size, so the last item needs no closing
    // "#". The step past that end then finishes the loop, also for an empty text.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('#', start), text.size());
        if (Text item = ItemOf(std::string_view(text).substr(start, end - start)); !item.empty())
            line.items.push_back(std::move(item));
        start = end + 1;
    }
    return line;
}

std::vector<PlayLine> LinesOf(pugi::xml_node video) {
    std::vector<PlayLine> lines;
    std::size_t place = 0;
    for (const pugi::xml_node dl : video.children("dl")) {
        for (const pugi::xml_node dd : dl.children("dd")) {
            // The number goes up even for a line that is then left out, so a fallback name tells
            // the line's position in the answer, not in the result.
            PlayLine line = LineOf(dd, ++place);
            if (!line.items.empty()) lines.push_back(std::move(line));
        }
    }
    return lines;
}

}  // namespace

ApiListing ReadXmlListing(const ApiSource& source, std::string_view answer) {
    ApiListing listing;
    const auto read = api::ReadXmlAnswer(answer);
    // The listing is returned with its defaults: not readable, no rows, one page.
    if (!read) return listing;
    listing.pageCount =
        api::PageCountOf(api::DigitsNumber(read->list.attribute("pagecount").value()));
    bool anyItem = false;
    for (const pugi::xml_node video : read->list.children("video")) {
        anyItem = true;
        const auto id = api::XmlField(video, "id");
        const auto name = api::XmlField(video, "name");
        // A title lacking either field is skipped alone; the others still give rows.
        if (!id || !name) continue;
        listing.rows.push_back({*name, source.name, ApiDetailAddress(source, *id),
                                api::XmlField(video, "type").value_or(""),
                                api::XmlField(video, "last").value_or(""), RowOrigin::ApiSource,
                                api::XmlField(video, "year").value_or("")});
    }
    // An empty list is a valid answer with no hits. Titles that gave no row at all make it
    // unreadable: three titles with one usable are fine, three with none are not.
    listing.readable = !anyItem || !listing.rows.empty();
    return listing;
}

DetailResult ReadXmlDetail(std::string_view answer) {
    DetailResult result;
    result.knownSite = true;
    result.coverAddress = Text();
    result.copyText = Text();
    const auto read = api::ReadXmlAnswer(answer);
    if (!read) {
        result.problem =
            DetailProblem{DetailProblem::Kind::Unreadable, 0, web::FetchFailure::None, {}};
        return result;
    }
    const pugi::xml_node video = read->list.child("video");
    // No title in a readable list is no problem: the cover stays empty and there are no lines.
    if (!video) return result;
    const Text cover = api::XmlField(video, "pic").value_or("");
    result.coverAddress = cover;
    result.copyText = cover;
    result.lines = LinesOf(video);
    return result;
}

}  // namespace search
