#pragma once
// The step of the search for a collection-API source, beside the sites' step (site_step.h):
// ask the source once, then report its rows and its record.
#include <optional>
#include <stop_token>

#include "search/api_sources.h"
#include "search/site_record.h"
#include "search/worker_sink.h"

namespace search {

// GET ADDRESS?ac=videolist&wd=WORD with the fetch the search uses; the page is the
// answer's bytes as sent (JSON in UTF-8, which no charset tag may re-decode).
ApiPage AskApiSource(const ApiSource& source, const Text& word, std::stop_token stop,
                      std::optional<int> timeoutSeconds = {});

// Shows the source's status text ("" first), reports the rows of its answer one by one,
// then its record (unreadable when the answer is not the expected JSON). False when
// stopped meanwhile.
bool ReportApiAnswer(const ReportTo& report, std::stop_token stop, const ApiSource& source, ApiPage fetched);

}  // namespace search
