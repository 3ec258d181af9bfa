/*
 * Reads the subscriptions on a worker, applies what came back to the store and tells the
 * listeners. Start hands the worker the list of subscriptions, and the readings are posted back to
 * Apply, the one place here that changes the store. Apply signals sourcesChanged ahead of
 * finished, whose texts Summary and Details build from the same outcome.
 */
#include "sources/gui/subscription_refresher.h"

#include <chrono>

#include "sources/subscription_store.h"
#include "widgets/qt_text.h"

namespace sources::gui {
namespace {

using widgets::ToQString;

std::int64_t SecondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int CountOf(const RefreshOutcome& outcome, RefreshLine::Kind kind) {
    int count = 0;
    for (const auto& line : outcome.lines) count += line.kind == kind ? 1 : 0;
    return count;
}

}  // namespace

SubscriptionRefresher::SubscriptionRefresher(SourceStore& store, QObject* parent)
    : QObject(parent), store_(store) {}

bool SubscriptionRefresher::Start() {
    if (store_.Subscriptions().All().empty()) return false;
    running_ = true;
    const auto post = job_.Open();
    job_->Start(store_.Subscriptions().All(),
                [post, this](std::vector<SubscriptionReading> readings) {
                    post([this, readings = std::move(readings)] { Apply(readings); });
                });
    return true;
}

// False both when no reading is due and when there is nothing to read, since Start is asked only
// once one is due.
bool SubscriptionRefresher::StartIfDue() {
    return store_.Subscriptions().RefreshDue(SecondsNow()) && Start();
}

void SubscriptionRefresher::Apply(const std::vector<SubscriptionReading>& readings) {
    // Cleared before the signals go out, so a slot that asks Running() gets false.
    running_ = false;
    const auto refresh = RefreshStore(store_, readings, SecondsNow());
    QString summary = Summary(refresh.outcome);
    const bool unsaved = !refresh.change.Saved();
    if (unsaved)
        summary += QStringLiteral("未能保存到 ") + QString::fromStdString(store_.File().string()) +
                   QStringLiteral("：") + QString::fromStdString(refresh.change.saveError) +
                   QStringLiteral("。");
    // Sent after a failed save too, since the change stays in the store; an outcome without lines
    // leaves the listeners alone.
    if (!refresh.outcome.lines.empty()) emit sourcesChanged();
    emit finished(summary, Details(refresh.outcome), unsaved || !refresh.outcome.failures.empty());
}

QString SubscriptionRefresher::Summary(const RefreshOutcome& outcome) {
    QString text = QStringLiteral("订阅已刷新：新增 %1 个，停用 %2 个，保留手动修改的 %3 个。")
                       .arg(CountOf(outcome, RefreshLine::Kind::Added))
                       .arg(CountOf(outcome, RefreshLine::Kind::Off))
                       .arg(CountOf(outcome, RefreshLine::Kind::Kept));
    // Failures are joined on after the arg() calls, so a "%1" in a subscription's name stays as it
    // is.
    for (const auto& failure : outcome.failures)
        text += QStringLiteral("订阅“") + ToQString(failure.subscription) +
                QStringLiteral("”未改动：") + ToQString(failure.why) + QStringLiteral("。");
    return text;
}

QString SubscriptionRefresher::Details(const RefreshOutcome& outcome) {
    // Indexed by the kind's number, so the order must be that of RefreshLine::Kind, and a new kind
    // needs its caption here.
    static const char* const kCaptions[] = {"新增", "停用（已不在订阅中）", "保留（手动修改过）"};
    QStringList lines;
    for (const auto& line : outcome.lines)
        lines << QString::fromUtf8(kCaptions[static_cast<int>(line.kind)]) + QStringLiteral("\t") +
                     ToQString(line.source) + QStringLiteral("\t") + ToQString(line.address);
    for (const auto& failure : outcome.failures)
        lines << QStringLiteral("未能读取\t") + ToQString(failure.subscription) +
                     QStringLiteral("\t") + ToQString(failure.why);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace sources::gui
