#pragma once
// Everything the sources and [search] decide, built in one place: what the search and the
// category listing ask, how a selected row's detail is read, and what a check asks. The
// program builds it at start from its settings and again after every change of the source
// list, so a source added in the source window is searched, listed, checked and opened at
// once, and [search]'s values stay what the file says.
#include "base/settings.h"
#include "search/api_sources.h"
#include "search/detail_page.h"
#include "sources/source_list.h"

namespace sources {

struct SourcesInEffect {
    base::SiteRoots roots;        // the sites that are on; empty: off
    search::SourceSettings more;  // API sources on, SiteTimeout, ApiPages, ApiParallel
    search::DetailSettings detail;
};

// From the settings as read at start ([sites], [apisites], [search], [markers]).
SourcesInEffect SourcesInEffectOf(const base::Settings& settings);
// The list's sources in the place of the file's [sites] and [apisites]; the rest of the
// settings as they are.
SourcesInEffect SourcesInEffectOf(const SourceList& list, const base::Settings& settings);

}  // namespace sources
