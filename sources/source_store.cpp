#include "sources/source_store.h"

#include "app/ini_text.h"

namespace sources {

SourceStore::SourceStore(std::filesystem::path file) : file_(std::move(file)) { Reload(); }

void SourceStore::Reload() { list_ = SourceList::FromIni(app::IniText(app::ReadFileBytes(file_))); }

ChangeOutcome SourceStore::Change(const std::function<EditRefusal(SourceList&)>& edit) {
    ChangeOutcome outcome;
    auto changed = list_;
    outcome.refusal = edit(changed);
    if (!outcome.Made()) return outcome;
    list_ = std::move(changed);
    app::EditIniFile(file_, [this](app::IniText& ini) { list_.WriteInto(ini); }, &outcome.saveError);
    return outcome;
}

}  // namespace sources
