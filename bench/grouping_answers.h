#pragma once
// Fifty collection-API sources on a loopback server, each answering three pages of twenty
// hits for "星河" (UTF-8 JSON), drawn from one pool of titles as real sources share one
// catalogue: every other source writes them with blanks, full-width digits or in
// traditional characters.
#include <string>

#include "search/api_sources.h"
#include "support/loopback_server.h"

namespace benchgrouping {

inline constexpr int kSources = 50, kPages = 3, kHitsPerPage = 20;

// Routes the answers on server; the sources in search order. With delays, each page comes
// after 50 to 300 ms, as real sources answer; without, at once (the worst case for the
// grouping's share of the whole).
search::SourceSettings RouteSources(testsupport::LoopbackServer& server, bool delays);

}  // namespace benchgrouping
