#pragma once
// Imports and refreshes as the window and `lizhou-cli sources` apply them to a store: the
// list and the subscriptions change together and are saved in one write.
#include <cstdint>
#include <string>
#include <vector>

#include "sources/source_store.h"
#include "sources/subscriptions.h"

namespace sources {

// Adds the plan's sources. An import read from an http(s) address (`from`, UTF-8) is
// remembered as a subscription named `name` (the configuration chosen from an index), else
// after the address's host, and the sources it added are recorded as its own.
ChangeOutcome ImportIntoStore(SourceStore& store, const ImportPlan& plan, const std::string& from,
                              const Text& name = {});
// The same on a list and a book (the window's change).
void ApplyImportFrom(SourceList& list, SubscriptionBook& book, const ImportPlan& plan,
                     const std::string& from, const Text& name);

struct StoreRefresh {
    RefreshOutcome outcome;
    ChangeOutcome change;
};

// Applies the readings; `now` (seconds since 1970) is kept as the last reading when any
// subscription could be read.
StoreRefresh RefreshStore(SourceStore& store, const std::vector<SubscriptionReading>& readings,
                          std::int64_t now);

}  // namespace sources
