#pragma once
// The source list of one settings file: every change is saved at once, through the one INI
// writer (base::EditIniFile), keeping every other line of the file. A save that fails keeps
// the change in memory and says why; the next change tries again.
#include <filesystem>
#include <functional>
#include <string>

#include "sources/source_list.h"
#include "sources/subscriptions.h"

namespace sources {

struct ChangeOutcome {
    EditRefusal refusal;    // GBK; the edit was not made
    std::string saveError;  // the edit was made but the file could not be written

    bool Made() const { return refusal.empty(); }
    bool Saved() const { return refusal.empty() && saveError.empty(); }
};

class SourceStore final {
public:
    explicit SourceStore(std::filesystem::path file);

    const std::filesystem::path& File() const { return file_; }
    const SourceList& List() const { return list_; }
    const SubscriptionBook& Subscriptions() const { return book_; }

    // Applies the edit to the list and saves the file.
    ChangeOutcome Change(const std::function<EditRefusal(SourceList&)>& edit);
    // The same for an edit of the list and the subscriptions together (one write).
    ChangeOutcome Change(const std::function<EditRefusal(SourceList&, SubscriptionBook&)>& edit);
    // Reads the file again (another program may have written it).
    void Reload();

private:
    std::filesystem::path file_;
    SourceList list_;
    SubscriptionBook book_;
};

}  // namespace sources
