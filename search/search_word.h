#pragma once
// The search word a running job reads: set from its request at each start and by every
// edit of the search box while it runs (SetWord), read before each site and for the final
// message. Guarded, since the edits come from the window's thread.
#include <mutex>

#include "extract/text.h"

namespace search {

class SearchWord final {
public:
    void Set(Text word) {
        std::lock_guard lock(mutex_);
        word_ = std::move(word);
    }
    Text Get() const {
        std::lock_guard lock(mutex_);
        return word_;
    }

private:
    mutable std::mutex mutex_;
    Text word_;
};

}  // namespace search
