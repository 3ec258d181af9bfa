#pragma once
// Reading the subscriptions again from a window: the reading on a worker, the change applied
// to the store on the window's thread when it comes back (quick), and what changed told in
// Chinese. The source window's 刷新 and the main window's daily reading at start use it.
#include <QObject>
#include <QString>
#include <cstdint>

#include "sources/source_store.h"
#include "sources/subscription_refresh_job.h"
#include "widgets/window_job.h"

namespace sources::gui {

class SubscriptionRefresher final : public QObject {
    Q_OBJECT
public:
    explicit SubscriptionRefresher(SourceStore& store, QObject* parent = nullptr);

    // False (and nothing started) when there is no subscription.
    bool Start();
    // Starts only when the last reading is a day old or more.
    bool StartIfDue();
    bool Running() const { return running_; }

    // 新增 N 个，停用 N 个，保留 N 个 ... and each failure with why.
    static QString Summary(const RefreshOutcome& outcome);
    // One line per change and failure.
    static QString Details(const RefreshOutcome& outcome);

signals:
    // After the change was applied (and saved, or tried to be): the summary, the lines, and
    // whether anything went wrong (a subscription unread, a failed save).
    void finished(const QString& summary, const QString& details, bool trouble);
    // Sources were added or switched: the search should ask anew.
    void sourcesChanged();

private:
    void Apply(const std::vector<SubscriptionReading>& readings);

    SourceStore& store_;
    bool running_ = false;
    widgets::WindowJob<SubscriptionRefreshJob> job_{this};
};

}  // namespace sources::gui
