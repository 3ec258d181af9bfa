#pragma once
// The collection-API hits of a search gathered by title (title_key.h): one group per
// title, growing as the sources answer. A group is never moved: a new title goes after
// the others, so a list that shows the groups in order never jumps under the pointer.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "search/title_key.h"
#include "search/worker_sink.h"

namespace search {

struct TitleGroup {
    TitleKey key;                 // the first hit's, with year and kind once a hit gives them
    std::vector<ResultRow> hits;  // in the order they came
    std::size_t newest = 0;  // the hit whose 更新时间 is latest: its 类别 and time are shown
    int sources = 0;         // distinct sources among the hits (the caption asks at every hit)

    const ResultRow& First() const { return hits.front(); }
    const ResultRow& Newest() const { return hits[newest]; }
    int SourceCount() const { return sources; }
};

struct Placement {
    std::size_t group;   // where the hit went
    bool added;          // it began a new group (a new row at the end)
    bool sourcesGrew;    // the group counts one source more: its caption changed
    bool newestChanged;  // the hit is the group's newest: its 类别 and time are shown
};

class TitleGroups final {
public:
    // Taken by value: a batch the group may keep is moved in, not copied.
    Placement Add(ResultRow hit);
    void Clear();
    std::size_t Size() const { return groups_.size(); }
    const TitleGroup& operator[](std::size_t i) const { return groups_[i]; }
    const std::vector<TitleGroup>& All() const { return groups_; }

private:
    using Bucket = std::vector<std::size_t>;  // the groups of one name and season
    // What a title as a source wrote it folds to, and its bucket: the many sources of a
    // title mostly write it alike, and folding (ICU) is the costly part of a hit.
    struct Named {
        TitleKey key;
        std::size_t bucket;  // in buckets_
    };
    const Named& NamedOf(const Text& title);
    TitleKind KindOf(const Text& category);

    std::vector<TitleGroup> groups_;
    std::vector<Bucket> buckets_;
    std::unordered_map<std::string, std::size_t> bucketOf_;  // by TitleKey::Bucket()
    std::unordered_map<Text, Named> named_;                  // by the title as written
    std::unordered_map<Text, TitleKind> kinds_;              // by category
};

// What the 名称 column shows: "海贼王 · 5个来源" for more than one source, else the title.
Text GroupCaption(const TitleGroup& group);

}  // namespace search
