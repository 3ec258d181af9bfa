/*
 * Holds back the rows until the search ends, then prints one tab-separated line per list entry. A
 * site's row is stored whole, while a collection-API row is stored as the index of its title
 * group, so later hits still add to a line already placed. SiteDone collects the answer times by
 * which ShowFinalMessage orders a title's sources, so it has to come before it. One mutex guards
 * all of this state.
 */
#include "cli/title_printer.h"

#include <ostream>
#include <set>

#include "extract/gbk_literal.h"
#include "web/encoding.h"

namespace cli {

TitlePrinter::TitlePrinter(std::ostream& out, std::ostream& err, search::HealthBook health)
    : out_(out), err_(err), health_(std::move(health)) {}

void TitlePrinter::ClearRows() {
    std::lock_guard lock(mutex_);
    groups_.Clear();
    // list_ holds indexes into groups_, so the two must be emptied together.
    list_.clear();
}

void TitlePrinter::SetStatus(const Text& status) {
    if (status.empty()) return;
    std::lock_guard lock(mutex_);
    err_ << web::TextToUtf8(status) << std::endl;
}

void TitlePrinter::AppendRow(const search::ResultRow& row) {
    std::lock_guard lock(mutex_);
    // The comma with void() lets this void function return in one statement although emplace_back
    // yields a reference.
    if (row.origin == search::RowOrigin::Site) return list_.emplace_back(row), void();
    const search::Placement placement = groups_.Add(row);
    // Only the hit that opens a group takes a place in the list; later ones just join the group.
    if (placement.added) list_.emplace_back(placement.group);
}

void TitlePrinter::SiteDone(const search::SiteRecord& record) {
    std::lock_guard lock(mutex_);
    answerMs_[record.site] = record.ms;
}

Text SourcesInOrder(const search::TitleGroup& group, const search::HealthBook& health,
                    const std::map<Text, long long>& answerMs) {
    Text sources;
    std::set<Text> named;
    // A source with several hits is named once, at its best place: A, B, A gives A、B.
    for (const std::size_t i : search::BestFirst(group, health, answerMs))
        if (named.insert(group.hits[i].site).second)
            sources += (sources.empty() ? Text() : Text("、"_gbk)) + group.hits[i].site;
    return sources;
}

void TitlePrinter::ShowFinalMessage(const Text& word) {
    std::lock_guard lock(mutex_);
    const auto line = [this](const Text& title, const Text& category, const Text& year, int count,
                             const Text& sources) {
        out_ << web::TextToUtf8(title) << '\t' << web::TextToUtf8(category) << '\t'
             << web::TextToUtf8(year) << '\t' << count << '\t' << web::TextToUtf8(sources) << '\n';
    };
    for (const auto& entry : list_) {
        if (const auto* row = std::get_if<search::ResultRow>(&entry)) {
            line(row->title, row->category, row->year, 1, row->site);
            continue;
        }
        const search::TitleGroup& group = groups_[std::get<std::size_t>(entry)];
        line(group.First().title, group.Newest().category, group.key.year, group.SourceCount(),
             SourcesInOrder(group, health_, answerMs_));
    }
    // The lines end in '\n', which does not flush; flushing here puts them before the message when
    // both streams share a terminal.
    out_.flush();
    // The count is of list entries, so a title found at five sources counts once.
    err_ << web::TextToUtf8(search::FinalMessage(static_cast<int>(list_.size()), word))
         << std::endl;
}

}  // namespace cli
