/*
 * Shows the watch history and the favourites on two tab pages and carries out their buttons.
 * Database work is posted to the keeper as jobs; a job that reads posts its result back through a
 * door, and only that second step touches the models and widgets. Deleting and clearing post the
 * write and change the model at once, without waiting for it. A selection is passed around as a
 * row number, with -1 for none, which the models answer with null. UpdateButtons has to follow a
 * change that can fill or empty a list or move its selection.
 */
#include "history/gui/records_window.h"

#include <malloc.h>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <memory>

#include "widgets/qt_text.h"
#include "widgets/window_parts.h"

namespace history::gui {
namespace {

using widgets::AddButton;

// Rows of the first batch (more than a list shows at once), then of each batch after it.
constexpr std::size_t kFirstRows = 100;
constexpr std::size_t kBatchRows = 20000;

QTableView* MakeList(QWidget* page, const QString& name, QAbstractItemModel& model) {
    auto* list = new QTableView(page);
    list->setObjectName(name);
    list->setGeometry(8, 8, 596, 284);
    // The view does not take ownership: both models are members of the window, and the view only
    // points to them.
    list->setModel(&model);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setWordWrap(false);
    list->verticalHeader()->hide();
    // Fixed row heights: the view never measures ten thousand rows.
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->verticalHeader()->setDefaultSectionSize(22);
    list->horizontalHeader()->setStretchLastSection(true);
    return list;
}

// The lists select whole rows, one at a time, so the first index is the whole selection; -1 means
// there is none.
int SelectedRow(const QTableView* list) {
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

}  // namespace

RecordsWindow::RecordsWindow(RecordKeeper& keeper, base::SystemServices& services,
                             RecordActions actions)
    : keeper_(keeper), services_(services), actions_(std::move(actions)) {
    widgets::SetUpSideWindow(this, QStringLiteral("RecordsWindow"), QRect(120, 90, 640, 400),
                             QStringLiteral("记录"));
    auto* cross = widgets::AddCloseButton(this, QStringLiteral("关闭"), QRect(610, 0, 30, 30));
    connect(cross, &QPushButton::clicked, this, &QWidget::close);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("选择夹_记录"));
    tabs->setGeometry(8, 38, 624, 354);
    BuildHistoryPage(tabs);
    BuildFavouritePage(tabs);
    // Needs the lists and buttons of both pages, so it comes after both are built. The models are
    // still empty here, so it disables all five buttons until rows arrive and one is selected.
    UpdateButtons();
    Reload();
}

void RecordsWindow::BuildHistoryPage(QTabWidget* tabs) {
    auto* page = new QWidget;
    tabs->addTab(page, QStringLiteral("观看历史"));
    watchList_ = MakeList(page, QStringLiteral("列表_观看历史"), watches_);
    watchList_->setColumnWidth(0, 180);
    watchList_->setColumnWidth(1, 100);
    watchList_->setColumnWidth(2, 110);
    watchList_->setColumnWidth(3, 56);
    resume_ = widgets::AddButton(page, QStringLiteral("按钮_继续播放"), QStringLiteral("继续播放"),
                                 QRect(8, 298, 90, 26));
    deleteWatch_ = widgets::AddButton(page, QStringLiteral("按钮_删除历史"), QStringLiteral("删除"),
                                      QRect(106, 298, 70, 26));
    clear_ = widgets::AddButton(page, QStringLiteral("按钮_清空历史"), QStringLiteral("清空"),
                                QRect(534, 298, 70, 26));
    connect(resume_, &QPushButton::clicked, this, &RecordsWindow::ResumeSelected);
    connect(deleteWatch_, &QPushButton::clicked, this, &RecordsWindow::DeleteSelectedWatch);
    connect(clear_, &QPushButton::clicked, this, &RecordsWindow::ClearWatches);
    connect(watchList_, &QTableView::doubleClicked, this, &RecordsWindow::ResumeSelected);
    // The selection model exists only since setModel in MakeList. Setting another model later
    // would give the list a new one, and this connection would stay with the old.
    connect(watchList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RecordsWindow::UpdateButtons);
}

void RecordsWindow::BuildFavouritePage(QTabWidget* tabs) {
    auto* page = new QWidget;
    tabs->addTab(page, QStringLiteral("收藏"));
    favouriteList_ = MakeList(page, QStringLiteral("列表_收藏"), favourites_);
    favouriteList_->setColumnWidth(0, 280);
    favouriteList_->setColumnWidth(1, 140);
    open_ = widgets::AddButton(page, QStringLiteral("按钮_打开收藏"), QStringLiteral("打开"),
                               QRect(8, 298, 90, 26));
    deleteFavourite_ = widgets::AddButton(page, QStringLiteral("按钮_删除收藏"),
                                          QStringLiteral("删除"), QRect(106, 298, 70, 26));
    connect(open_, &QPushButton::clicked, this, &RecordsWindow::OpenSelectedFavourite);
    connect(deleteFavourite_, &QPushButton::clicked, this, &RecordsWindow::DeleteSelectedFavourite);
    connect(favouriteList_, &QTableView::doubleClicked, this,
            &RecordsWindow::OpenSelectedFavourite);
    connect(favouriteList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RecordsWindow::UpdateButtons);
}

RecordsWindow::~RecordsWindow() {
    // A hundred thousand rows are many small blocks: handed back now, not at the program's end.
    watches_.Show({});
    favourites_.Show({});
    // Freed blocks can stay in the process's heap; this glibc call gives its free memory back to
    // the system, so it must come after both lists are emptied.
    malloc_trim(0);
}

void RecordsWindow::Reload() {
    const widgets::ReportPoster post = door_.Open();
    // This job reads the favourites as well, so the door of a separate favourites read is closed.
    favouriteDoor_.Close();
    keeper_.Post([this, post](RecordStore& store) {
        // The first rows come at once, the rest in batches behind them; the lists hold no
        // addresses or episode texts (a resume reads its entry whole).
        bool first = true;
        store.WatchList(kFirstRows, kBatchRows, [&](std::vector<WatchRow> rows, std::size_t) {
            // The shared pointer lets the posted step be copied without copying the rows, which
            // are moved out when it runs.
            auto batch = std::make_shared<std::vector<WatchRow>>(std::move(rows));
            // The flag is copied into the step as it stands now, since the keeper's thread goes on
            // to change it. The first batch replaces the old rows, the later ones are appended.
            post([this, batch, replace = first] {
                if (!replace) {
                    watches_.Append(std::move(*batch));
                    return;
                }
                watches_.Show(std::move(*batch));
                // A model reset clears the selection without a selectionChanged signal, so the
                // buttons must be set by hand.
                UpdateButtons();
                emit firstRowsShown();
            });
            first = false;
        });
        auto favourites = std::make_shared<std::vector<Favourite>>(store.Favourites());
        // Posted behind the batches of the watch list, which is why listsShown can speak for both
        // lists.
        post([this, favourites] {
            favourites_.Show(std::move(*favourites));
            UpdateButtons();
            emit listsShown();
        });
    });
}

// Leaves the watch list with its rows and selection alone, unlike Reload, and does not emit
// listsShown.
void RecordsWindow::ReloadFavourites() {
    const widgets::ReportPoster post = favouriteDoor_.Open();
    keeper_.Post([this, post](RecordStore& store) {
        auto favourites = std::make_shared<std::vector<Favourite>>(store.Favourites());
        post([this, favourites] {
            favourites_.Show(std::move(*favourites));
            UpdateButtons();
        });
    });
}

void RecordsWindow::Apply(const WatchChange& change) {
    watches_.Apply(change);
    // The selection signal is not enough: the first entry recorded into an empty list selects
    // nothing, yet 清空 must become enabled.
    UpdateButtons();
}

void RecordsWindow::ResumeSelected() {
    const WatchRow* entry = watches_.At(SelectedRow(watchList_));
    if (!entry || !actions_.resume) return;
    const widgets::ReportPoster post = resumeDoor_.Open();
    // The id is copied because the row may move or vanish before the job runs.
    keeper_.Post([this, post, id = entry->id](RecordStore& store) {
        auto stored = std::make_shared<std::optional<WatchEntry>>(store.Watch(id));
        post([this, stored] {
            // The entry was deleted between the click and the read, so there is nothing to resume.
            if (!*stored) return;
            WatchEntry now = std::move(**stored);
            now.position = ResumeAt(now);
            actions_.resume(now);
            emit resumed();
        });
    });
}

void RecordsWindow::DeleteSelectedWatch() {
    const int row = SelectedRow(watchList_);
    const WatchRow* entry = watches_.At(row);
    if (!entry) return;
    // The id is taken before RemoveRow, which ends the life of the entry pointed to. A Deleted
    // change for the same id arriving later finds no row and does nothing.
    keeper_.Post([id = entry->id](RecordStore& store) { store.DeleteWatch(id); });
    watches_.RemoveRow(row);
    UpdateButtons();
}

void RecordsWindow::ClearWatches() {
    if (watches_.rowCount() == 0) return;
    // The answer comes later, the window going on meanwhile; a closed window asks nothing more.
    services_.Confirm(widgets::ToText(QStringLiteral("清空全部观看历史？")), std::nullopt,
                      [window = QPointer<RecordsWindow>(this)](bool yes) {
                          if (yes && window) window->ClearAllWatches();
                      });
}

void RecordsWindow::ClearAllWatches() {
    keeper_.Post([](RecordStore& store) { store.ClearWatches(); });
    // The rows go at once; a Cleared change that arrives later only empties the list again.
    watches_.Show({});
    UpdateButtons();
}

void RecordsWindow::OpenSelectedFavourite() {
    const Favourite* favourite = favourites_.At(SelectedRow(favouriteList_));
    // The favourite is handed over straight from the list's row, without another read; the
    // reference points into the model.
    if (favourite && actions_.openDetails) actions_.openDetails(*favourite);
}

void RecordsWindow::DeleteSelectedFavourite() {
    const int row = SelectedRow(favouriteList_);
    const Favourite* favourite = favourites_.At(row);
    if (!favourite) return;
    // Apply carries changes of the watch list only, so the favourite's row has to be removed here.
    keeper_.Post([id = favourite->id](RecordStore& store) { store.DeleteFavourite(id); });
    favourites_.RemoveRow(row);
    UpdateButtons();
}

void RecordsWindow::UpdateButtons() {
    const bool watch = SelectedRow(watchList_) >= 0;
    resume_->setEnabled(watch);
    deleteWatch_->setEnabled(watch);
    // Clearing depends on there being rows, not on a selection.
    clear_->setEnabled(watches_.rowCount() > 0);
    const bool favourite = SelectedRow(favouriteList_) >= 0;
    open_->setEnabled(favourite);
    deleteFavourite_->setEnabled(favourite);
}

}  // namespace history::gui
