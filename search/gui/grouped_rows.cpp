#include "search/gui/grouped_rows.h"

#include <QTreeWidget>

#include "widgets/qt_text.h"

namespace search::gui {

using widgets::ToQString;

void GroupedRows::AddItem(int position, std::size_t group) {
    auto* item = new GroupItem(position, group);
    items_.push_back(item);
    list_.addTopLevelItem(item);
}

void GroupedRows::ShowGroup(std::size_t group) {
    const TitleGroup& shown = groups_[group];
    GroupItem* item = items_[group];
    // The hidden 来源 and 地址 hold the first source's, as a site's row holds its own.
    const ResultRow& first = shown.First();
    const ResultRow& newest = shown.Newest();
    item->setText(1, ToQString(GroupCaption(shown)));
    item->setText(2, ToQString(first.site));
    item->setText(3, ToQString(first.address));
    item->setText(4, ToQString(newest.category));
    item->setText(5, ToQString(newest.updated));
}

void GroupedRows::Clear() {
    groups_.Clear();
    items_.clear();
    answerMs_.clear();
}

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
