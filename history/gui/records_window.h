#pragma once
// The 记录 window: two lists on two pages, 观看历史 (newest first; 继续播放, 删除, 清空
// after a question) and 收藏 (打开 shows the details as a row selection does; 删除). The
// lists are read on the record keeper's thread, after every change posted before, and
// come back through the report door; from then on the window follows the changes it is
// given (Apply) and its own buttons change their rows at once. 继续播放 reads the entry
// again, so a resume starts from the newest position saved.
#include <QWidget>
#include <functional>

#include "base/system_services.h"
#include "history/gui/records_model.h"
#include "history/record_keeper.h"
#include "widgets/report_door.h"

class QPushButton;
class QTabWidget;
class QTableView;

namespace history::gui {

struct RecordActions {
    // Opens the player on the entry as stored now; its position is where to start
    // (none for an episode watched to its end).
    std::function<void(const WatchEntry&)> resume;
    std::function<void(const Favourite&)> openDetails;  // shows the favourite's details
};

class RecordsWindow final : public QWidget {
    Q_OBJECT
public:
    RecordsWindow(RecordKeeper& keeper, base::SystemServices& services, RecordActions actions);
    // Gives the lists' memory back to the system.
    ~RecordsWindow() override;

    // Reads both lists again.
    void Reload();
    void ReloadFavourites();
    // A change of the watch list made elsewhere (the player).
    void Apply(const WatchChange& change);
    const WatchModel& Watches() const { return watches_; }
    const FavouriteModel& Favourites() const { return favourites_; }

signals:
    // The first rows of the watch list are shown (the rest follow in batches).
    void firstRowsShown();
    // Both lists show what the database held when the last read ran.
    void listsShown();
    // 继续播放 was given to the player (the entry read again).
    void resumed();

private:
    void BuildHistoryPage(QTabWidget* tabs);
    void BuildFavouritePage(QTabWidget* tabs);
    void ResumeSelected();
    void DeleteSelectedWatch();
    // 清空: asks first; ClearAllWatches on 是.
    void ClearWatches();
    void ClearAllWatches();
    void OpenSelectedFavourite();
    void DeleteSelectedFavourite();
    void UpdateButtons();

    RecordKeeper& keeper_;
    base::SystemServices& services_;
    const RecordActions actions_;
    WatchModel watches_;
    FavouriteModel favourites_;
    QTableView* watchList_ = nullptr;
    QTableView* favouriteList_ = nullptr;
    QPushButton* resume_ = nullptr;
    QPushButton* deleteWatch_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* deleteFavourite_ = nullptr;
    widgets::ReportDoor door_{this};
    widgets::ReportDoor favouriteDoor_{this};
    widgets::ReportDoor resumeDoor_{this};
};

}  // namespace history::gui
