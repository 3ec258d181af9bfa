#pragma once
// Tab page 0 of the main window: the search box, the search button, the result list and
// the status label. Starts and stops the search and listing workers as the section's
// model decides, and shows the model and the rows the workers report.
#include <QWidget>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/settings.h"
#include "search/category_listing.h"
#include "search/gui/grouped_rows.h"
#include "search/search_model.h"
#include "search/search_worker.h"
#include "widgets/window_job.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace search::gui {

class SearchPage final : public QWidget {
    Q_OBJECT
public:
    // more: the collection-API sources and the time limit of each request.
    SearchPage(base::SiteRoots roots, SourceSettings more = {}, QWidget* parent = nullptr);
    // Stops every worker and waits for their threads (their transfers are aborted).
    ~SearchPage() override;

    // The search button: starts a search when idle, else stops the running one.
    void StartOrStop();
    // A title to search (a double-clicked ranking): into the search box, a running search
    // stopped, and a new one started, as two presses of the search button do.
    void SearchFor(const Text& title);
    // 宅男福利: clears the list; stops a running search, else starts the category listing.
    void ListOrStop();

    // The sources the next search asks (the running one goes on with its own). With none
    // on, the list shows where to add sources.
    void SetSources(base::SiteRoots roots, SourceSettings more);

    const SearchModel& Model() const { return model_; }
    // A selected row's detail could not be read: the status text says why until the next.
    void ShowDetailProblem(const Text& text);
    // The next detail loaded: the problem's text goes, the status before it comes back.
    void ClearDetailProblem();
    // A passing note in the status label ("已加入收藏…"), gone like a detail problem's text.
    void ShowNote(const Text& text) { ShowDetailProblem(text); }
    // The row of the list's current item, as the worker reported it (a title's row: its
    // best source's hit); nullopt when none.
    std::optional<ResultRow> CurrentRow() const;
    // The sources of the current row when it is a title's row, best first; else none.
    std::vector<SourceChoice> CurrentChoices() const;
    // The collection-API sources' records, which order a title's sources.
    void SetSourceHealth(HealthBook book) { grouped_->SetHealth(std::move(book)); }
    const GroupedRows& Grouped() const { return *grouped_; }

signals:
    // Enter, 搜全网 (starting) or 宅男福利: the result details put the advert back.
    void searchStarted();
    // The list's current row changed (also to none).
    void currentRowChanged();
    // The hint shown while no source is on was clicked.
    void sourcesWanted();
    // 收藏 was chosen in a row's context menu (search results and category list alike);
    // the row is the current one.
    void favouriteRequested();
    // A collection-API source has answered (its record, for the source health).
    void apiSourceAnswered(const search::SiteRecord& record);
    // The current row is a title's row and another source of it came in.
    void currentGroupGrew();

private:
    class Reports;

    void BuildSearchBox();
    void BuildResultList();
    void BuildSourceHint();
    void OnEnter();
    void OnWordEdited(const QString& text);
    void Show();
    // Rows reported together: added (moved in), each grouped row shown, and the status
    // label placed, once for all.
    void AddRows(std::span<ResultRow> rows);
    void StartSearch();
    void StopSearch();
    void StartListing();

    base::SiteRoots roots_;
    SourceSettings more_;
    SearchModel model_;

    QLineEdit* searchBox_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QTreeWidget* resultList_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* sourceHint_ = nullptr;
    QMenu* rowMenu_ = nullptr;              // 菜单_结果
    std::unique_ptr<GroupedRows> grouped_;  // the API hits, one row per title

    // The sinks the jobs report to, declared before the jobs, which end first.
    std::unique_ptr<Reports> searchReports_, listingReports_;
    widgets::WindowJob<SearchWorker> search_{this};
    widgets::WindowJob<CategoryListing> listing_{this};
    // Listings cannot be stopped and run beside each other: all report through one generation.
    const widgets::ReportPoster listingPost_ = listing_.Open();
};

}  // namespace search::gui
