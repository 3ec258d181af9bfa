#pragma once
// The search word as the search box holds it now: the window writes it on every edit, a
// running search reads it before each site and for its final message.
#include <mutex>

#include "extract/text.h"

namespace search {

class SearchWord final {
public:
    SearchWord() = default;
    explicit SearchWord(Text word) : word_(std::move(word)) {}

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
