#pragma once
// A change that meets another program's write lock is tried again (SQLite's busy timeout
// waits between the tries) for as long as the caller is willing to wait: a busy database
// is a wait, not a failure.
#include <SQLiteCpp/Exception.h>

#include <chrono>

#include "history/database.h"

namespace history {

// Without keepWaiting, a lock is waited for this long in all.
inline constexpr std::chrono::seconds kDefaultPatience{10};

template <typename Step>
auto RetryWhileBusy(const KeepWaiting& keepWaiting, Step&& step) {
    const auto giveUpAt = std::chrono::steady_clock::now() + kDefaultPatience;
    for (;;) {
        try {
            return step();
        } catch (const SQLite::Exception& error) {
            if (!IsBusy(error.getErrorCode())) throw;
            if (!(keepWaiting ? keepWaiting() : std::chrono::steady_clock::now() < giveUpAt)) throw;
        }
    }
}

}  // namespace history
