#pragma once
// The collection-API hits in 超级列表框1, one row per title (search/title_groups.h): a new
// title's row goes after the others, a known title's row grows in place (its caption says
// how many sources have it, 类别 and 更新时间 follow its newest source), so the list never
// jumps under the pointer. The rows of the sixteen sites stay as they are.
#include <QTreeWidgetItem>
#include <map>
#include <optional>
#include <vector>

#include "search/source_health.h"
#include "search/title_groups.h"

class QTreeWidget;

namespace search::gui {

// One source of a grouped row, as the details offer it.
struct SourceChoice {
    ResultRow hit;
    std::optional<long long> answerMs;  // how long that source took in this search
};

// A row of the list that stands for a title group.
class GroupItem final : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;
    GroupItem(int position, std::size_t group) : QTreeWidgetItem(kType), group_(group) {
        setText(0, QString::number(position));
    }
    std::size_t Group() const { return group_; }
    static const GroupItem* Of(const QTreeWidgetItem* item) {
        return item && item->type() == kType ? static_cast<const GroupItem*>(item) : nullptr;
    }

private:
    const std::size_t group_;
};

class GroupedRows final {
public:
    explicit GroupedRows(QTreeWidget& list) : list_(list) {}

    // An API hit: into its title's row, or a new row at the end (its 序号 from position(),
    // asked only then). Returns the group it went to. The row shows it at ShowChanged().
    template <typename NextPosition>
    Placement Add(ResultRow hit, NextPosition position) {
        const Placement placement = groups_.Add(std::move(hit));
        if (placement.added) AddItem(position(), placement.group);
        Touch(placement);
        return placement;
    }
    // Shows what the hits added since the last call changed: each row they touched once,
    // only its columns that changed.
    void ShowChanged();
    // A source's answer is in: its time is offered beside its name.
    void SourceAnswered(const Text& source, long long ms) { answerMs_[source] = ms; }
    // The sources' records, which order a title's sources.
    void SetHealth(HealthBook book) { health_ = std::move(book); }
    // The list was cleared (a new search or listing).
    void Clear();

    // The sources of the group shown by item, best first; empty for a site's row.
    std::vector<SourceChoice> ChoicesOf(const QTreeWidgetItem* item) const;
    const TitleGroups& Groups() const { return groups_; }

private:
    // What a row must show again.
    enum Changed : unsigned char { kNone = 0, kCaption = 1, kNewest = 2, kFirst = 4 };
    void AddItem(int position, std::size_t group);
    void Touch(const Placement& placement);
    void ShowGroup(std::size_t group, unsigned char changed);

    QTreeWidget& list_;
    TitleGroups groups_;
    std::vector<GroupItem*> items_;       // owned by the list; one per group, in group order
    std::vector<unsigned char> changed_;  // Changed, per group
    std::vector<std::size_t> touched_;    // groups with changes not yet shown
    std::map<Text, long long> answerMs_;
    HealthBook health_;
};

}  // namespace search::gui
