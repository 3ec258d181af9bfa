/*
 * Runs ReadSubscriptions on the worker with the job's own subscriptions and the worker's stop
 * token, and hands the readings to the report.
 */
#include "sources/subscription_refresh_job.h"

namespace sources {

void SubscriptionRefreshJob::Start(std::vector<Subscription> subscriptions,
                                   RefreshReportTo report) {
    jobs::StartForResult(
        worker_,
        [subscriptions = std::move(subscriptions)](std::stop_token stop) {
            return ReadSubscriptions(subscriptions, stop);
        },
        std::move(report));
}

}  // namespace sources
