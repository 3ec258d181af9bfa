/*
 * Applies an import or a set of readings to list and book inside one SourceStore::Change.
 */
#include "sources/subscription_store.h"

#include "sources/import_address.h"
#include "web/encoding.h"

namespace sources {

void ApplyImportFrom(SourceList& list, SubscriptionBook& book, const ImportPlan& plan,
                     const std::string& from, const Text& name) {
    ApplyImport(list, plan);
    // Without a web address there is nothing to read again: the sources are added, but no
    // subscription is remembered.
    if (!IsWebAddress(from)) return;
    const Text address = web::Utf8ToText(from);  // as given: its query may be a key
    // Remember may return an earlier subscription's name or a numbered one, so the sources are
    // recorded under its result.
    const Text subscription =
        book.Remember(address, name.empty() ? web::Utf8ToText(HostOf(from)) : name);
    book.RecordAdded(subscription, plan);
}

ChangeOutcome ImportIntoStore(SourceStore& store, const ImportPlan& plan, const std::string& from,
                              const Text& name) {
    return store.Change([&](SourceList& list, SubscriptionBook& book) {
        ApplyImportFrom(list, book, plan, from, name);
        return EditRefusal{};
    });
}

StoreRefresh RefreshStore(SourceStore& store, const std::vector<SubscriptionReading>& readings,
                          std::int64_t now) {
    StoreRefresh refresh;
    refresh.change = store.Change([&](SourceList& list, SubscriptionBook& book) {
        refresh.outcome = ApplyRefresh(list, book, readings);
        // With 3 readings, 2 failures still set the time; 3 failures, or no readings, leave it.
        if (refresh.outcome.failures.size() < readings.size()) book.SetLastRefresh(now);
        return EditRefusal{};
    });
    return refresh;
}

}  // namespace sources
