#pragma once
// Report-style lists (超级列表框...): a header, fixed column widths, width 0 for a column
// that holds data but is not shown, whole rows selected.
#include <QHeaderView>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <initializer_list>
#include <optional>
#include <utility>

namespace widgets {

struct ListColumn {
    QString header;
    int width;  // 0: hidden
};

inline QTreeWidget* MakeReportList(const QString& name, std::initializer_list<ListColumn> columns,
                                   QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setColumnCount(static_cast<int>(columns.size()));
    QStringList headers;
    for (const ListColumn& column : columns) headers << column.header;
    list->setHeaderLabels(headers);
    list->header()->setStretchLastSection(false);
    list->header()->setMinimumSectionSize(0);
    int i = 0;
    for (const ListColumn& column : columns) {
        list->setColumnWidth(i, column.width);
        list->setColumnHidden(i, column.width == 0);
        ++i;
    }
    return list;
}

// Text of a column of the list's current row; no value when there is no current row.
inline std::optional<QString> CurrentCell(const QTreeWidget* list, int column) {
    const QTreeWidgetItem* row = list->currentItem();
    if (!row) return std::nullopt;
    return row->text(column);
}

}  // namespace widgets
