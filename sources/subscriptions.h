#pragma once
// Subscriptions: shared lists imported from an http(s) address, remembered so they can be
// read again (刷新, `lizhou-cli sources refresh`, and at start once a day).
//
// In lizhou.ini the user's part is [subscriptions] NAME=ADDRESS; the program's bookkeeping
// is [subscribed]: one line SOURCE=SUBSCRIPTION|on|ADDRESS (or |off|) per source a
// subscription gave, as the subscription last set it, and ";refreshed SECONDS" (since 1970)
// for the last reading. A source whose address or switch differs from that line was
// changed by hand and is left as the user set it.
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "base/ini_text.h"
#include "extract/text.h"
#include "sources/source_import.h"
#include "sources/source_list.h"

namespace sources {

struct Subscription {
    Text name;     // GBK
    Text address;  // GBK
};

// What a subscription last set for one of its sources.
struct SubscribedSource {
    Text source;        // GBK, the source's name in the list
    Text subscription;  // GBK
    bool on = true;
    Text address;  // GBK
};

inline constexpr std::int64_t kRefreshEverySeconds = 24 * 60 * 60;

class SubscriptionBook final {
public:
    static SubscriptionBook FromIni(const base::IniText& ini);
    // Writes [subscriptions] (keeping the user's other lines there) and [subscribed].
    void WriteInto(base::IniText& ini) const;

    const std::vector<Subscription>& All() const { return subscriptions_; }
    const std::vector<SubscribedSource>& Given() const { return given_; }
    std::vector<SubscribedSource>& Given() { return given_; }
    std::optional<std::int64_t> LastRefresh() const { return refreshed_; }
    void SetLastRefresh(std::int64_t seconds) { refreshed_ = seconds; }
    bool RefreshDue(std::int64_t now) const;

    // Remembers the address (once) under `name` or, when that is taken, a numbered form; the
    // subscription's name.
    Text Remember(const Text& address, const Text& name);
    // The plan's added sources came from this subscription, on as added.
    void RecordAdded(const Text& subscription, const ImportPlan& plan);

private:
    std::vector<Subscription> subscriptions_;
    std::vector<SubscribedSource> given_;
    std::optional<std::int64_t> refreshed_;
};

// A subscription as a worker read it again.
struct SubscriptionReading {
    Subscription subscription;
    std::string error;  // UTF-8: why nothing was read; "" when it was
    ImportRead read;
    Text why = {};  // the same in Chinese (GBK), when the reading could say it
};

struct RefreshLine {
    enum class Kind { Added, Off, Kept } kind;
    Text subscription;  // GBK
    Text source;
    Text address;
};

struct RefreshFailure {
    Text subscription;  // GBK
    Text why;           // GBK, in Chinese
};

struct RefreshOutcome {
    std::vector<RefreshLine> lines;
    std::vector<RefreshFailure> failures;
};

// Applies what the subscriptions say now to the list and the book. A subscription that
// could not be read, or holds no source at all, changes nothing and is a failure.
RefreshOutcome ApplyRefresh(SourceList& list, SubscriptionBook& book,
                            const std::vector<SubscriptionReading>& readings);

// Reads every subscription again (on the caller's thread: a worker's, or the CLI's).
std::vector<SubscriptionReading> ReadSubscriptions(const std::vector<Subscription>& subscriptions,
                                                   std::stop_token stop = {});

// "added", "off", "kept".
const char* RefreshKindName(RefreshLine::Kind kind);

}  // namespace sources
