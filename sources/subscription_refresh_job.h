#pragma once
// Reading every subscription again off the window's thread (刷新, and the daily reading at
// start). Qt-free; the readings come back through the caller's report path, and the window
// applies them to its store (ApplyRefresh), which is quick.
#include <functional>
#include <vector>

#include "jobs/worker.h"
#include "sources/subscriptions.h"

namespace sources {

using RefreshReportTo = std::function<void(std::vector<SubscriptionReading>)>;

class SubscriptionRefreshJob final {
public:
    // A reading still running is stopped first.
    void Start(std::vector<Subscription> subscriptions, RefreshReportTo report);
    void Stop() { worker_.Stop(); }
    bool Running() const { return worker_.Running(); }

private:
    jobs::Worker worker_;  // last member: stopped and joined before the rest goes
};

}  // namespace sources
