/*
 * Keeps the source list in memory and its settings file in step: an edit runs on a copy, which
 * replaces the held list when accepted and is then written to the file.
 */
#include "sources/source_store.h"

#include "base/ini_text.h"

namespace sources {

SourceStore::SourceStore(std::filesystem::path file) : file_(std::move(file)) { Reload(); }

void SourceStore::Reload() { list_ = SourceList::FromIni(base::IniText(base::ReadFileBytes(file_))); }

ChangeOutcome SourceStore::Change(const std::function<EditRefusal(SourceList&)>& edit) {
    ChangeOutcome outcome;
    // A refused edit may leave this copy half changed; list_ and the file stay as they were.
    auto changed = list_;
    outcome.refusal = edit(changed);
    if (!outcome.Made()) return outcome;
    list_ = std::move(changed);
    base::EditIniFile(file_, [this](base::IniText& ini) { list_.WriteInto(ini); }, &outcome.saveError);
    return outcome;
}

}  // namespace sources
