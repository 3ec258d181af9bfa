/*
 * Feeds two flat tables to Qt views from rows held in memory. The watch list keeps its batches as
 * separate chunks, and count_ must equal the sum of their sizes, because rowCount answers from it
 * alone while Place walks the chunks to turn a view row into an entry. Show replaces the rows,
 * Append adds a batch, and Apply turns one database change into row operations. Changes of the row
 * count stand between Qt's begin and end calls, which keep the views' indexes and selection in
 * step.
 */
#include "history/gui/records_model.h"

#include <QDateTime>

#include "widgets/qt_text.h"

namespace history::gui {
namespace {

using widgets::ToQString;

QString When(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// No saved position gives an empty cell and a finished entry gives 看完. Otherwise the fraction is
// dropped and the minutes run on past the hour: 125.7 becomes 2:05 and 3725 becomes 62:05.
QString Position(const WatchRow& entry) {
    if (!entry.position) return {};
    if (Finished(entry.position, entry.length)) return QStringLiteral("看完");
    const auto whole = static_cast<long long>(*entry.position);
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QVariant Header(const char* const* names, int count, int section, Qt::Orientation orientation,
                int role) {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= count)
        return {};
    return QString::fromUtf8(names[section]);
}

const char* const kWatchColumns[] = {"名称", "来源", "集数", "看到", "时间"};
const char* const kFavouriteColumns[] = {"名称", "来源", "收藏时间"};

}  // namespace

void WatchModel::Show(std::vector<WatchRow> entries) {
    beginResetModel();
    chunks_.clear();
    count_ = entries.size();
    if (!entries.empty()) chunks_.push_back(std::move(entries));
    endResetModel();
}

void WatchModel::Append(std::vector<WatchRow> entries) {
    if (entries.empty()) return;
    // Qt wants the first and last new row, both inclusive: 3 rows after 100 give 100 to 102. An
    // empty batch would put the last before the first, hence the return above.
    beginInsertRows({}, rowCount(), rowCount() + static_cast<int>(entries.size()) - 1);
    count_ += entries.size();
    chunks_.push_back(std::move(entries));
    endInsertRows();
}

// Takes each chunk's size off the offset until the row falls inside one: with chunks of 100 and
// 20000 rows, row 150 is index 50 of the second. A chunk emptied by removals is passed over. The
// pointer holds only until the chunks next change.
WatchRow* WatchModel::Place(int row) {
    if (row < 0 || row >= rowCount()) return nullptr;
    auto offset = static_cast<std::size_t>(row);
    for (auto& chunk : chunks_) {
        if (offset < chunk.size()) return &chunk[offset];
        offset -= chunk.size();
    }
    return nullptr;
}

const WatchRow* WatchModel::At(int row) const { return const_cast<WatchModel*>(this)->Place(row); }

int WatchModel::RowOf(std::int64_t id) const {
    int row = 0;
    for (const auto& chunk : chunks_)
        for (const WatchRow& entry : chunk) {
            if (entry.id == id) return row;
            ++row;
        }
    return -1;
}

void WatchModel::RemoveRow(int row) {
    // At answers null for a row out of range, so Apply may pass on the -1 of an id that was not
    // found.
    const WatchRow* entry = At(row);
    if (!entry) return;
    beginRemoveRows({}, row, row);
    for (auto& chunk : chunks_) {
        if (entry >= chunk.data() && entry < chunk.data() + chunk.size()) {
            chunk.erase(chunk.begin() + (entry - chunk.data()));
            break;
        }
    }
    --count_;
    endRemoveRows();
}

void WatchModel::Apply(const WatchChange& change) {
    const int row = RowOf(change.entry.id);
    switch (change.kind) {
        case WatchChange::Kind::Cleared:
            Show({});
            return;
        case WatchChange::Kind::Deleted:
            RemoveRow(row);
            return;
        case WatchChange::Kind::Position:
            // An entry without a row in this list is left alone: a position never adds a row.
            if (row < 0) return;
            *Place(row) = ListRowOf(change.entry);
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
            return;
        case WatchChange::Kind::Recorded:
            // An entry already listed loses its old row first, so it does not appear twice; for a
            // new one the row is -1 and nothing goes. The removal is complete before the insertion
            // begins, so row 0 is counted in the shortened list.
            RemoveRow(row);
            beginInsertRows({}, 0, 0);
            if (chunks_.empty()) chunks_.emplace_back();
            // Only the first chunk shifts to make room, not the whole list.
            chunks_.front().insert(chunks_.front().begin(), ListRowOf(change.entry));
            ++count_;
            endInsertRows();
            return;
    }
}

// The cells of a flat table have no children, so a valid parent must answer 0.
int WatchModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(count_);
}

int WatchModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(std::size(kWatchColumns));
}

QVariant WatchModel::data(const QModelIndex& index, int role) const {
    const WatchRow* entry = At(index.row());
    if (!entry || role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case 0:
            return ToQString(entry->title);
        case 1:
            return ToQString(entry->source);
        case 2:
            return QString(ToQString(entry->platform) + QStringLiteral(" ") +
                           ToQString(entry->episodeLabel));
        case 3:
            return Position(*entry);
        case 4:
            return When(entry->watchedAt);
    }
    return {};
}

QVariant WatchModel::headerData(int section, Qt::Orientation orientation, int role) const {
    return Header(kWatchColumns, static_cast<int>(std::size(kWatchColumns)), section, orientation,
                  role);
}

void FavouriteModel::Show(std::vector<Favourite> favourites) {
    beginResetModel();
    favourites_ = std::move(favourites);
    endResetModel();
}

void FavouriteModel::RemoveRow(int row) {
    // The favourites are one array, so the view's row is the index itself; the -1 of an empty
    // selection is ignored here.
    if (row < 0 || row >= rowCount()) return;
    beginRemoveRows({}, row, row);
    favourites_.erase(favourites_.begin() + row);
    endRemoveRows();
}

const Favourite* FavouriteModel::At(int row) const {
    return row >= 0 && row < rowCount() ? &favourites_[static_cast<std::size_t>(row)] : nullptr;
}

int FavouriteModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(favourites_.size());
}

int FavouriteModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(std::size(kFavouriteColumns));
}

QVariant FavouriteModel::data(const QModelIndex& index, int role) const {
    const Favourite* favourite = At(index.row());
    if (!favourite || role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case 0:
            return ToQString(favourite->title);
        case 1:
            return ToQString(favourite->source);
        case 2:
            return When(favourite->addedAt);
    }
    return {};
}

QVariant FavouriteModel::headerData(int section, Qt::Orientation orientation, int role) const {
    return Header(kFavouriteColumns, static_cast<int>(std::size(kFavouriteColumns)), section,
                  orientation, role);
}

}  // namespace history::gui
