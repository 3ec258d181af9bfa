/*
 * Keeps one list row per title group and holds back its texts until a batch of hits is in. Add
 * puts a hit into its group, AddItem makes the row of a new group, Touch notes what changed and
 * ShowChanged writes it. items_ and changed_ are indexed by group number, so both must grow in
 * step with groups_.
 */
#include "search/gui/grouped_rows.h"

#include <QTreeWidget>

#include "widgets/qt_text.h"

namespace search::gui {

using widgets::ToQString;

void GroupedRows::AddItem(int position, std::size_t group) {
    auto* item = new GroupItem(position, group);
    items_.push_back(item);
    changed_.push_back(kNone);
    list_.addTopLevelItem(item);
}

// A group enters touched_ only with its first pending change; later ones just add bits. A grown
// caption and then a new newest source give 1 | 2 = 3 and one entry.
void GroupedRows::Touch(const Placement& placement) {
    const unsigned char now = (placement.added ? kFirst : kNone) |
                              (placement.sourcesGrew ? kCaption : kNone) |
                              (placement.newestChanged ? kNewest : kNone);
    unsigned char& changed = changed_[placement.group];
    if (now == kNone) return;
    if (changed == kNone) touched_.push_back(placement.group);
    changed |= now;
}

void GroupedRows::ShowChanged() {
    for (const std::size_t group : touched_) {
        ShowGroup(group, changed_[group]);
        changed_[group] = kNone;
    }
    touched_.clear();
}

void GroupedRows::ShowGroup(std::size_t group, unsigned char changed) {
    const TitleGroup& shown = groups_[group];
    GroupItem* item = items_[group];
    if (changed & kCaption) item->setText(1, ToQString(GroupCaption(shown)));
    // The hidden 来源 and 地址 hold the first source's, as a site's row holds its own: the
    // first stays first.
    if (changed & kFirst) {
        item->setText(2, ToQString(shown.First().site));
        item->setText(3, ToQString(shown.First().address));
    }
    if (changed & kNewest) {
        item->setText(4, ToQString(shown.Newest().category));
        item->setText(5, ToQString(shown.Newest().updated));
    }
}

// The items aren't deleted here, as the list owns them. health_ is kept for the next search.
void GroupedRows::Clear() {
    groups_.Clear();
    items_.clear();
    changed_.clear();
    touched_.clear();
    answerMs_.clear();
}

// The range check covers an item whose group number no longer exists after Clear.
std::vector<SourceChoice> GroupedRows::ChoicesOf(const QTreeWidgetItem* item) const {
    const GroupItem* grouped = GroupItem::Of(item);
    if (!grouped || grouped->Group() >= groups_.Size()) return {};
    const TitleGroup& group = groups_[grouped->Group()];
    std::vector<SourceChoice> choices;
    for (const std::size_t i : BestFirst(group, health_, answerMs_)) {
        const auto ms = answerMs_.find(group.hits[i].site);
        choices.push_back(
            {group.hits[i], ms == answerMs_.end() ? std::nullopt : std::optional(ms->second)});
    }
    return choices;
}

}  // namespace search::gui
