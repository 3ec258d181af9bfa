#include "search/title_groups.h"

#include <set>
#include <string>

#include "extract/gbk_literal.h"

namespace search {

int TitleGroup::SourceCount() const {
    std::set<Text> sources;
    for (const ResultRow& hit : hits) sources.insert(hit.site);
    return static_cast<int>(sources.size());
}

Placement TitleGroups::Add(const ResultRow& hit) {
    const TitleKey key = KeyOf(hit.title, hit.year, hit.category);
    std::vector<std::size_t>& bucket = buckets_[key.Bucket()];
    for (const std::size_t index : bucket) {
        TitleGroup& group = groups_[index];
        if (!SameTitle(group.key, key)) continue;
        // Once a hit names the year or kind, later hits must agree with it.
        if (group.key.year.empty()) group.key.year = key.year;
        if (group.key.kind == TitleKind::Unknown) group.key.kind = key.kind;
        group.hits.push_back(hit);
        // vod_time is "YYYY-MM-DD hh:mm:ss": the text order is the time order.
        if (hit.updated > group.Newest().updated) group.newest = group.hits.size() - 1;
        return {index, false};
    }
    bucket.push_back(groups_.size());
    groups_.push_back({key, {hit}, 0});
    return {groups_.size() - 1, true};
}

void TitleGroups::Clear() {
    groups_.clear();
    buckets_.clear();
}

Text GroupCaption(const TitleGroup& group) {
    const int sources = group.SourceCount();
    if (sources < 2) return group.First().title;
    return group.First().title + " · "_gbk + std::to_string(sources) + "个来源"_gbk;
}

}  // namespace search
