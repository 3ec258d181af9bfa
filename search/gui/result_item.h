#pragma once
// A row of 超级列表框1 that keeps the result row it shows, so the details read the row
// itself and never the cell texts. The hidden columns 来源 and 地址 are filled as the
// form has them.
#include <QTreeWidgetItem>

#include "search/worker_sink.h"
#include "widgets/qt_text.h"

namespace search::gui {

class ResultItem final : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType;

    ResultItem(int position, ResultRow row)
        : QTreeWidgetItem(
              QStringList{QString::number(position), widgets::ToQString(row.title),
                          widgets::ToQString(row.site), widgets::ToQString(row.address),
                          widgets::ToQString(row.category), widgets::ToQString(row.updated)},
              kType),
          row_(std::move(row)) {}

    // The row of item, or nullptr when item is none or no result row.
    static const ResultRow* RowOf(const QTreeWidgetItem* item) {
        return item && item->type() == kType ? &static_cast<const ResultItem*>(item)->row_
                                             : nullptr;
    }

private:
    const ResultRow row_;
};

}  // namespace search::gui
