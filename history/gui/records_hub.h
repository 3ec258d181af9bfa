#pragma once
// The main window's part of the records: the one RecordKeeper of the program (its end
// waits for what is queued), the message a fault of the database gives, the favourites
// the lists and the details add, and the one 记录 window, which follows every change of
// the watch list the keeper makes (the player's included).
#include <QObject>
#include <QPointer>
#include <filesystem>

#include "base/system_services.h"
#include "history/gui/records_window.h"
#include "history/record_keeper.h"
#include "widgets/window_job.h"

namespace history::gui {

class RecordsHub final : public QObject {
    Q_OBJECT
public:
    // file: lizhou.db (empty: nothing is kept). actions: what the window's buttons do.
    RecordsHub(std::filesystem::path file, base::SystemServices& services, RecordActions actions,
               QObject* parent = nullptr);
    ~RecordsHub() override;

    RecordKeeper& Keeper() { return *keeper_; }
    void AddFavourite(Favourite favourite);
    // Shows the 记录 window (made once; brought to the front when it is open).
    RecordsWindow* OpenWindow();
    RecordsWindow* Window() const { return window_; }

private:
    base::SystemServices& services_;
    const RecordActions actions_;
    QPointer<RecordsWindow> window_;
    // Its messages and changes come to this hub's thread; its end runs first.
    widgets::WindowJob<RecordKeeper> keeper_;
};

}  // namespace history::gui
