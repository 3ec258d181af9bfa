/*
 * Keeps one settings file's sources and subscriptions in memory and writes both back after each
 * accepted edit; the list-only Change wraps its edit and passes it to the one that takes both.
 */
#include "sources/source_store.h"

#include "base/ini_text.h"

namespace sources {

SourceStore::SourceStore(std::filesystem::path file) : file_(std::move(file)) { Reload(); }

void SourceStore::Reload() {
    const base::IniText ini(base::ReadFileBytes(file_));
    list_ = SourceList::FromIni(ini);
    book_ = SubscriptionBook::FromIni(ini);
}

ChangeOutcome SourceStore::Change(const std::function<EditRefusal(SourceList&)>& edit) {
    return Change([&edit](SourceList& list, SubscriptionBook&) { return edit(list); });
}

ChangeOutcome SourceStore::Change(
    const std::function<EditRefusal(SourceList&, SubscriptionBook&)>& edit) {
    ChangeOutcome outcome;
    // The edit works on copies, so a refused one leaves both members untouched even if it had
    // already altered something.
    auto changed = list_;
    auto book = book_;
    outcome.refusal = edit(changed, book);
    if (!outcome.Made()) return outcome;
    list_ = std::move(changed);
    book_ = std::move(book);
    base::EditIniFile(
        file_,
        [this](base::IniText& ini) {
            list_.WriteInto(ini);
            book_.WriteInto(ini);
        },
        &outcome.saveError);
    return outcome;
}

}  // namespace sources
