#pragma once
// The two lists of the 记录 window as item models: one row per entry, texts converted
// only for the rows the view paints, so a hundred thousand entries show at once. A change
// moves, updates or removes its row; the list is never read again for it.
#include <QAbstractTableModel>
#include <vector>

#include "history/records.h"

namespace history::gui {

// 观看历史: 名称, 来源, 集数, 时间 (and the position reached, when known).
class WatchModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void Show(std::vector<WatchRow> entries);
    // The next batch of rows, after the last.
    void Append(std::vector<WatchRow> entries);
    const WatchRow* At(int row) const;
    // What the database did: a recorded entry moves to the top, a position is shown where
    // its row is, a deleted entry's row goes.
    void Apply(const WatchChange& change);
    void RemoveRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int RowOf(std::int64_t id) const;
    WatchRow* Place(int row);

    // The rows as their batches brought them, none copied into one long array: the
    // list's memory is the rows themselves.
    std::vector<std::vector<WatchRow>> chunks_;
    std::size_t count_ = 0;
};

// 收藏: 名称, 来源, 收藏时间.
class FavouriteModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void Show(std::vector<Favourite> favourites);
    const Favourite* At(int row) const;
    void RemoveRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<Favourite> favourites_;
};

}  // namespace history::gui
