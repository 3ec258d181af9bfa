#include "search/title_groups.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "extract/gbk_literal.h"

namespace search {

const TitleGroups::Named& TitleGroups::NamedOf(const Text& title) {
    if (const auto known = named_.find(title); known != named_.end()) return known->second;
    TitleKey key = NameKeyOf(title);
    const auto [place, added] = bucketOf_.try_emplace(key.Bucket(), buckets_.size());
    if (added) buckets_.emplace_back();
    return named_.emplace(title, Named{std::move(key), place->second}).first->second;
}

TitleKind TitleGroups::KindOf(const Text& category) {
    if (const auto known = kinds_.find(category); known != kinds_.end()) return known->second;
    return kinds_.emplace(category, KindOfCategory(category)).first->second;
}

Placement TitleGroups::Add(ResultRow hit) {
    const Named& named = NamedOf(hit.title);
    // The bucket holds this name and season only: year and kind are what is left to compare.
    const TitleKey key = WithYearAndKind({}, hit.year, KindOf(hit.category));
    Bucket& bucket = buckets_[named.bucket];
    for (const std::size_t index : bucket) {
        TitleGroup& group = groups_[index];
        if (!YearAndKindAgree(group.key, key)) continue;
        // Once a hit names the year or kind, later hits must agree with it.
        if (group.key.year.empty()) group.key.year = key.year;
        if (group.key.kind == TitleKind::Unknown) group.key.kind = key.kind;
        const bool newSource =
            std::none_of(group.hits.begin(), group.hits.end(),
                         [&](const ResultRow& had) { return had.site == hit.site; });
        group.sources += newSource;
        // vod_time is "YYYY-MM-DD hh:mm:ss": the text order is the time order.
        const bool newest = hit.updated > group.Newest().updated;
        group.hits.push_back(std::move(hit));
        if (newest) group.newest = group.hits.size() - 1;
        return {index, false, newSource, newest};
    }
    bucket.push_back(groups_.size());
    TitleGroup& group = groups_.emplace_back();
    group.key = WithYearAndKind(named.key, hit.year, key.kind);
    group.hits.reserve(12);  // most titles come from several sources: one allocation for most
    group.hits.push_back(std::move(hit));
    group.sources = 1;
    return {groups_.size() - 1, true, true, true};
}

void TitleGroups::Clear() {
    groups_.clear();
    buckets_.clear();
    bucketOf_.clear();
    named_.clear();
    kinds_.clear();
}

Text GroupCaption(const TitleGroup& group) {
    const int sources = group.SourceCount();
    const Text& title = group.First().title;
    if (sources < 2) return title;
    constexpr std::string_view between = " · "_gbk, after = "个来源"_gbk;
    // Made again whenever a row gains a source: one allocation, no temporaries.
    char count[12];
    const auto end = std::to_chars(count, count + sizeof count, sources).ptr;
    Text caption;
    caption.reserve(title.size() + between.size() + (end - count) + after.size());
    caption.append(title).append(between).append(count, end).append(after);
    return caption;
}

}  // namespace search
