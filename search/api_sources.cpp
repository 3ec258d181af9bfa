#include "search/api_sources.h"

#include <algorithm>
#include <iostream>

#include "extract/gbk_literal.h"
#include "search/site_table.h"
#include "web/encoding.h"

namespace search {

ApiSourceList ReadApiSources(const base::Settings& settings) {
    ApiSourceList list;
    for (const auto& line : settings.apiSites) {
        // The detail rules are chosen by 来源: a site's name would send API rows to a
        // page template, and a repeated name would send them to the wrong source.
        if (SiteByName(line.name)) {
            list.problems.push_back("lizhou.ini [apisites]: \"" + line.name +
                                    "\" is the name of a resource site; the line is ignored");
            continue;
        }
        if (ApiSourceNamed(list.sources, line.name)) {
            list.problems.push_back("lizhou.ini [apisites]: \"" + line.name +
                                    "\" is named twice; the later line is ignored");
            continue;
        }
        if (line.address.empty()) continue;
        Text address = line.address;
        // A script's own address ("/inc/api.php") takes its query as it is: many servers
        // answer "api.php/" with a 404. An address that keeps a query of its own (a key the
        // source asks for) is joined with "&" instead.
        if (address.back() != '/' && !address.ends_with(".php") && address.find('?') == Text::npos)
            address += '/';
        list.sources.push_back({line.name, address});
    }
    return list;
}

namespace {
void WriteProblems(const ApiSourceList& list) {
    for (const auto& problem : list.problems) std::cerr << web::TextToUtf8(problem) << '\n';
}
}  // namespace

SourceSettings LoadSourceSettings(const base::Settings& settings) {
    auto list = ReadApiSources(settings);
    WriteProblems(list);
    return {std::move(list.sources), settings.siteTimeoutSeconds, settings.apiPages,
            settings.apiParallel};
}

void WriteApiSourceProblems(const base::Settings& settings) {
    WriteProblems(ReadApiSources(settings));
}

bool AnySourceOn(const base::SiteRoots& roots, const SourceSettings& more) {
    return !more.apiSources.empty() ||
           std::any_of(roots.begin(), roots.end(), [](const Text& root) { return !root.empty(); });
}

const ApiSource* ApiSourceNamed(const std::vector<ApiSource>& sources, const Text& name) {
    const auto found =
        std::find_if(sources.begin(), sources.end(),
                     [&name](const ApiSource& source) { return source.name == name; });
    return found == sources.end() ? nullptr : &*found;
}

namespace {

// The interface's own parameters after the source's address, and after its own query if it has one.
Text WithQuery(const Text& address, const char* query) {
    return address + (address.find('?') == Text::npos ? "?" : "&") + query;
}

}  // namespace

Text ApiSearchAddress(const ApiSource& source, const Text& word) {
    return WithQuery(source.address, "ac=videolist&wd=") + web::UrlEncode(word, true, true);
}

Text ApiDetailAddress(const ApiSource& source, const Text& id) {
    // The id comes from the source's answer: escaped, it cannot add to or end the query.
    // ac=videolist with ids gives the whole record on current servers, and older ones
    // (the XML flavour among them) know no ac=detail.
    return WithQuery(source.address, "ac=videolist&ids=") + web::UrlEncode(id, true, true);
}

}  // namespace search
