#pragma once
// Tab page 0 of the main window: the search box, the search button, the result list, the
// status label and the cover box. Starts and stops the search and listing workers and
// shows what they report.
#include <memory>
#include <vector>

#include <QWidget>

#include "app/settings.h"
#include "search/category_listing.h"
#include "search/search_worker.h"
#include "search/worker_sink.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace widgets {
class PictureBox;
}

namespace search::gui {

class SharedText;

class SearchPage final : public QWidget, private WorkerSink {
    Q_OBJECT
public:
    SearchPage(app::SiteRoots roots, QWidget* parent = nullptr);
    // Stops every worker and waits for their threads.
    ~SearchPage() override;

    // The search button: starts a search when idle, else stops the running one.
    void StartOrStop();
    // 宅男福利: clears the list; stops a running search, else starts the category listing.
    void ListOrStop();

    // AdvertPicture, set once by the start-up: the cover box's default content.
    void SetAdvertPicture(Bytes picture);
    void ShowAdvertPicture();
    bool Searching() const;

signals:
    // Enter, 搜全网 or 宅男福利: the result details put the advert back.
    void searchStarted();

private:
    void BuildControls();
    void OnEnter();
    void StopSearch();
    void ReapFinishedWorkers();
    std::shared_ptr<WorkerSink> MakeSink(std::function<bool()> accepts);

    // The UI-thread side of the workers' reports.
    void SetSearchCaption(const Text& caption) override;
    void ClearRows() override;
    void SetStatus(const Text& status) override;
    void AppendRow(const ResultRow& row) override;
    Text CurrentWord() override;
    void ShowFinalMessage() override;

    const app::SiteRoots roots_;
    Bytes advertPicture_;
    std::shared_ptr<SharedText> word_;

    QLineEdit* searchBox_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QTreeWidget* resultList_ = nullptr;
    QLabel* status_ = nullptr;
    widgets::PictureBox* cover_ = nullptr;
    QLabel* copyHint_ = nullptr;

    // Posts of a search whose generation is no longer this one are dropped.
    int searchGeneration_ = 0;
    std::unique_ptr<SearchWorker> search_;
    std::vector<std::unique_ptr<CategoryListing>> listings_;
    // Stopped or finished searches, kept until their threads have ended.
    std::vector<std::unique_ptr<SearchWorker>> stopped_;
};

}  // namespace search::gui
