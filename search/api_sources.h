#pragma once
// Collection-API sources: resource sites that answer the common video CMS interface
// ("/api.php/provide/vod/", JSON) instead of result pages. The user lists them in
// lizhou.ini's [apisites] as NAME=ADDRESS; a search asks them at once beside the sixteen
// sites and shows each one's rows after the sites'.
#include <optional>
#include <vector>

#include "base/settings.h"
#include "extract/text.h"

namespace search {

struct ApiSource {
    Text name;     // shown as 来源; never one of the sixteen sites' names
    Text address;  // up to and including "/provide/vod/", ending with "/" (or ".php" for a script's
                   // own address, or the source's own query)
    // Set for a source that always answered quickly (source_health.h): it is given up
    // after this many seconds rather than after the usual limit.
    std::optional<int> quickTimeoutSeconds{};
};

struct ApiSourceList {
    std::vector<ApiSource> sources;  // in file order
    std::vector<Text> problems;      // one per ignored line, for stderr
};

// The [apisites] lines that are searched. A line named like one of the sixteen sites, or
// like an earlier line, is ignored with a problem text; a line with an empty address is
// off, like a site whose root is empty.
ApiSourceList ReadApiSources(const base::Settings& settings);

// What the search asks beyond the sixteen sites, and how long it waits for each source.
struct SourceSettings {
    std::vector<ApiSource> apiSources;      // after the sixteenth site, in this order
    std::optional<int> timeoutSeconds;      // [search] SiteTimeout; unset: the fetch's own limit
    int apiPages = base::kDefaultApiPages;  // [search] ApiPages: pages of hits read per source
    int apiParallel = base::kDefaultApiParallel;  // [search] ApiParallel: API requests in flight
};
// From lizhou.ini, with the problems of [apisites] written to stderr (UTF-8).
SourceSettings LoadSourceSettings(const base::Settings& settings);
// Only the problems of [apisites], to stderr (UTF-8).
void WriteApiSourceProblems(const base::Settings& settings);

// Whether a search asks anything at all: a site with a root, or an API source.
bool AnySourceOn(const base::SiteRoots& roots, const SourceSettings& more);

const ApiSource* ApiSourceNamed(const std::vector<ApiSource>& sources, const Text& name);

// ADDRESS?ac=videolist&wd=WORD, the word percent-encoded as UTF-8.
Text ApiSearchAddress(const ApiSource& source, const Text& word);
// ADDRESS?ac=videolist&ids=ID, the id percent-encoded as UTF-8: what a row's 地址 holds.
Text ApiDetailAddress(const ApiSource& source, const Text& id);

}  // namespace search
