/*
 * Keeps the book of subscriptions and of what each one gave, and brings the source list in line
 * with fresh readings. FromIni builds the book from its two sections and WriteInto writes them
 * back; Remember and RecordAdded enter an import in between. ReadSubscriptions loads the addresses
 * and touches neither list nor book, while ApplyRefresh changes both and loads nothing. RefreshOne
 * tells a change made by hand from the subscription's own by comparing the list with the book, so
 * the two have to be changed and saved together.
 */
#include "sources/subscriptions.h"

#include <algorithm>
#include <unordered_set>

#include "extract/gbk_literal.h"
#include "sources/import_address.h"
#include "web/encoding.h"

namespace sources {
namespace {

constexpr char kSubscriptions[] = "subscriptions";
constexpr char kSubscribed[] = "subscribed";
constexpr std::string_view kRefreshedPrefix = ";refreshed ";

struct KeyValue {
    std::string_view key, value;
};
// Splits at the first "=", so an address with "=" in its query stays whole. The views point into
// the given line and must not outlive it.
std::optional<KeyValue> SplitLine(std::string_view line) {
    if (!base::IniKeyOf(line)) return std::nullopt;
    const auto equals = line.find('=');
    return KeyValue{base::TrimAsciiBlanks(line.substr(0, equals)),
                    base::TrimAsciiBlanks(line.substr(equals + 1))};
}

// A [subscriptions] line NAME=ADDRESS, when it names one that, written again, reads back as
// itself (a name the conversion empties or makes a comment is none).
std::optional<Subscription> ReadSubscriptionLine(std::string_view line) {
    const auto entry = SplitLine(line);
    if (!entry || !IsWebAddress(entry->value)) return std::nullopt;
    Subscription subscription{web::Utf8ToText(entry->key), web::Utf8ToText(entry->value)};
    // Held in a named string because the views in `again` point into it.
    const std::string written =
        web::TextToUtf8(subscription.name) + "=" + web::TextToUtf8(subscription.address);
    const auto again = SplitLine(written);
    if (!again || web::Utf8ToText(again->key) != subscription.name || !IsWebAddress(again->value))
        return std::nullopt;
    return subscription;
}

// "SUBSCRIPTION|on|ADDRESS" -> its parts.
std::optional<SubscribedSource> ReadGiven(std::string_view source, std::string_view value) {
    const auto first = value.find('|');
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = value.find('|', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto state = value.substr(first + 1, second - first - 1);
    if (state != "on" && state != "off") return std::nullopt;
    return SubscribedSource{web::Utf8ToText(source), web::Utf8ToText(value.substr(0, first)),
                            state == "on", web::Utf8ToText(value.substr(second + 1))};
}

// A subscription's name cannot hold the INI's marks nor the bookkeeping's "|".
Text SubscriptionName(Text name) {
    // "a|b=c" becomes "a_b_c"; a name with nothing left after trimming becomes "subscription".
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return c == '|' || kNameMarks.find(c) != std::string_view::npos; }, '_');
    const auto trimmed = base::TrimAsciiBlanks(name);
    return trimmed.empty() ? Text("subscription") : Text(trimmed);
}

// Compares the list's source with what the subscription last set. Addresses are compared by
// AddressKey, not as written, so two spellings with one key are no change.
bool ChangedByHand(const Source& source, const SubscribedSource& given) {
    return source.on != given.on || AddressKey(source.address) != AddressKey(given.address);
}

// Why a reading gives no sources (GBK, Chinese); "" when it gives some.
Text UnreadableWhy(const SubscriptionReading& reading) {
    if (!reading.error.empty())
        return "读取失败："_gbk +
               (reading.why.empty() ? web::Utf8ToText(reading.error) : reading.why);
    // Tested before the entries: a document with configurations counts as an index even if it also
    // holds entries. Problems matter only when no entry was found, so a partly readable list is
    // still applied.
    if (!reading.read.configs.empty()) return "这是配置的索引，不是资源站列表"_gbk;
    if (!reading.read.entries.empty()) return {};
    if (!reading.read.problems.empty())
        return "没有可用的资源站（"_gbk + reading.read.problems[0].where + "："_gbk +
               reading.read.problems[0].why + "）"_gbk;
    return "没有可用的资源站"_gbk;
}

// Works in two passes. The first goes through what this subscription gave before and switches
// those sources on or off by whether the reading still lists them; the second adds the addresses
// that neither the book nor the list knows.
void RefreshOne(SourceList& list, SubscriptionBook& book, const SubscriptionReading& reading,
                RefreshOutcome& outcome) {
    const Text& name = reading.subscription.name;
    std::unordered_set<std::string> now;
    for (const auto& entry : reading.read.entries) now.insert(AddressKey(entry.address));
    std::unordered_set<std::string> known;
    for (auto& given : book.Given()) {
        if (given.subscription != name) continue;
        // Entered before the checks below, so a source the user deleted or renamed still counts as
        // known and the second pass does not add it again.
        known.insert(AddressKey(given.address));
        const auto index = list.IndexOf(given.source);
        if (!index) continue;  // deleted or renamed by hand: the user's choice stands
        const Source& source = list.All()[*index];
        if (ChangedByHand(source, given)) {
            // The book entry stays as it was, so later refreshes find the same difference and
            // leave the source alone. Once the user sets it back to the recorded state, it follows
            // the subscription again.
            outcome.lines.push_back({RefreshLine::Kind::Kept, name, source.name, source.address});
            continue;
        }
        // A source given as on whose address is gone from the reading is switched off and reported
        // as Off. When a later reading lists it again, it is switched on and reported as Added.
        const bool listed = now.contains(AddressKey(given.address));
        if (listed == given.on) continue;
        list.SetOn(*index, listed);
        // The book has to follow the switch; otherwise the next refresh would take this change for
        // one made by hand.
        given.on = listed;
        outcome.lines.push_back({listed ? RefreshLine::Kind::Added : RefreshLine::Kind::Off, name,
                                 source.name, source.address});
    }
    // Looked up by hash: a subscription may list over a thousand sources.
    for (const auto& source : list.All())
        if (!source.address.empty()) known.insert(AddressKey(source.address));
    for (const auto& entry : reading.read.entries) {
        const auto key = AddressKey(entry.address);
        if (known.contains(key)) continue;  // its own, or the user's already
        // An address listed twice in one reading is added once, under the name of its first entry.
        known.insert(key);
        const Text sourceName = list.FreeName(entry.name);
        // A refused source gets no book entry and no line in the outcome; the remaining entries
        // are still tried.
        if (!list.Add(sourceName, entry.address, true).empty()) continue;
        // Recorded under the name FreeName chose, since the next refresh looks the source up by
        // it. Appending is possible here because the loop over Given() has ended; push_back may
        // move its elements.
        book.Given().push_back({sourceName, name, true, entry.address});
        outcome.lines.push_back({RefreshLine::Kind::Added, name, sourceName, entry.address});
    }
}

}  // namespace

SubscriptionBook SubscriptionBook::FromIni(const base::IniText& ini) {
    SubscriptionBook book;
    for (const auto& line : ini.SectionLines(kSubscriptions)) {
        auto subscription = ReadSubscriptionLine(line);
        // Names are the key between the two sections, so they stay unique: of two lines with one
        // name, the first wins.
        if (!subscription ||
            std::any_of(book.subscriptions_.begin(), book.subscriptions_.end(),
                        [&](const Subscription& s) { return s.name == subscription->name; }))
            continue;
        book.subscriptions_.push_back(std::move(*subscription));
    }
    for (const auto& line : ini.SectionLines(kSubscribed)) {
        const auto trimmed = base::TrimAsciiBlanks(line);
        if (trimmed.starts_with(kRefreshedPrefix)) {
            const auto digits = base::TrimAsciiBlanks(trimmed.substr(kRefreshedPrefix.size()));
            // At most 18 digits, which fit in 64 bits, so stoll cannot overflow. A sign, another
            // character or a longer number leaves the time as it was.
            if (!digits.empty() && digits.size() < 19 &&
                digits.find_first_not_of("0123456789") == std::string_view::npos)
                book.refreshed_ = std::stoll(std::string(digits));
            continue;
        }
        const auto entry = SplitLine(line);
        if (!entry) continue;
        if (auto given = ReadGiven(entry->key, entry->value))
            book.given_.push_back(std::move(*given));
    }
    return book;
}

void SubscriptionBook::WriteInto(base::IniText& ini) const {
    std::vector<std::string> subscriptionLines, givenLines;
    for (const auto& s : subscriptions_)
        subscriptionLines.push_back(web::TextToUtf8(s.name) + "=" + web::TextToUtf8(s.address));
    if (refreshed_)
        givenLines.push_back(std::string(kRefreshedPrefix) + std::to_string(*refreshed_));
    for (const auto& g : given_) {
        // When the user has taken a subscription's line out of the file, the entries it gave are
        // dropped at the next write; the sources themselves stay in the list.
        const bool stillSubscribed =
            std::any_of(subscriptions_.begin(), subscriptions_.end(),
                        [&g](const Subscription& s) { return s.name == g.subscription; });
        if (!stillSubscribed) continue;
        givenLines.push_back(web::TextToUtf8(g.source) + "=" + web::TextToUtf8(g.subscription) +
                             (g.on ? "|on|" : "|off|") + web::TextToUtf8(g.address));
    }
    if (subscriptions_.empty() && given_.empty() && !refreshed_)
        return;  // a file without them stays without
    // The lines of [subscriptions] that name a subscription are the list as read (a line
    // the program cannot read stays as it stands); the whole of [subscribed] is the program's.
    ini.ReplaceOwnedLines(
        kSubscriptions,
        [](std::string_view line) { return ReadSubscriptionLine(line).has_value(); },
        subscriptionLines);
    ini.ReplaceOwnedLines(
        kSubscribed, [](std::string_view line) { return !base::TrimAsciiBlanks(line).empty(); },
        givenLines);
}

// Due when nothing was read yet, when 86400 seconds have passed (86399 are too few), or when the
// last reading lies in the future. Without that last case, a clock set back would put off the next
// reading until it had caught up.
bool SubscriptionBook::RefreshDue(std::int64_t now) const {
    return !subscriptions_.empty() &&
           (!refreshed_ || now - *refreshed_ >= kRefreshEverySeconds || now < *refreshed_);
}

Text SubscriptionBook::Remember(const Text& address, const Text& name) {
    // The address decides, not the name: importing a known address again returns the name it
    // already has, whatever name is asked for now.
    for (const auto& s : subscriptions_)
        if (AddressKey(s.address) == AddressKey(address)) return s.name;
    const Text base = SubscriptionName(name);
    Text free = base;
    // With "List" and "List2" taken, the result is "List3".
    for (int number = 2; std::any_of(subscriptions_.begin(), subscriptions_.end(),
                                     [&free](const Subscription& s) { return s.name == free; });
         ++number)
        free = base + std::to_string(number);
    subscriptions_.push_back({free, address});
    return free;
}

void SubscriptionBook::RecordAdded(const Text& subscription, const ImportPlan& plan) {
    // Takes the switch and address from the plan, the state a later refresh compares the list
    // with.
    for (const auto& entry : plan.added)
        given_.push_back({entry.name, subscription, entry.on, entry.address});
}

RefreshOutcome ApplyRefresh(SourceList& list, SubscriptionBook& book,
                            const std::vector<SubscriptionReading>& readings) {
    RefreshOutcome outcome;
    for (const auto& reading : readings) {
        if (auto why = UnreadableWhy(reading); !why.empty()) {
            outcome.failures.push_back({reading.subscription.name, std::move(why)});
            continue;
        }
        // Readings are applied in turn to the same list. When two subscriptions give one new
        // address, the first adds it and the second finds it there and skips it.
        RefreshOne(list, book, reading, outcome);
    }
    return outcome;
}

std::vector<SubscriptionReading> ReadSubscriptions(const std::vector<Subscription>& subscriptions,
                                                   std::stop_token stop) {
    std::vector<SubscriptionReading> readings;
    for (const auto& subscription : subscriptions) {
        // After a stop the readings made so far are returned, so the result can be shorter than
        // the subscriptions. A failed load does not end the loop; its error travels in its
        // reading.
        if (stop.stop_requested()) break;
        auto loaded = LoadAndReadImport(web::TextToUtf8(subscription.address), stop);
        readings.push_back(
            {subscription, std::move(loaded.error), std::move(loaded.read), std::move(loaded.why)});
    }
    return readings;
}

const char* RefreshKindName(RefreshLine::Kind kind) {
    switch (kind) {
        case RefreshLine::Kind::Added:
            return "added";
        case RefreshLine::Kind::Off:
            return "off";
        case RefreshLine::Kind::Kept:
            return "kept";
    }
    return "";
}

}  // namespace sources
