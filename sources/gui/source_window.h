#pragma once
// 资源站: every source in search order in one table, edited in place (name, address, on),
// with a check of all of them on a worker, switching off the failed ones, import and
// export. Every change goes to the store, which saves it at once; a failed save is shown
// and the change stays. The window's logic is the core's (sources::SourceList, the import
// plan, the check job); this file wires controls to it.
#include <QElapsedTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "base/settings.h"
#include "search/source_health.h"
#include "sources/check_results.h"
#include "sources/gui/config_choice.h"
#include "sources/gui/subscription_refresher.h"
#include "sources/import_fetch_job.h"
#include "sources/source_check_job.h"
#include "sources/source_import.h"
#include "sources/source_store.h"
#include "widgets/window_job.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace sources::gui {

class SourceWindow final : public QWidget {
    Q_OBJECT
public:
    // settings: the program's, whose [search] values the check asks with beside the list.
    SourceWindow(SourceStore& store, base::Settings settings, QWidget* parent = nullptr);
    ~SourceWindow() override;

    // 检测全部 and 停止.
    void StartCheck();
    void StopCheck();
    bool Checking() const { return checking_; }
    // Reads an import (a file, or an http(s) address) on a worker and shows its plan.
    // configName: the configuration's name when it was chosen from an index.
    void Import(const QString& fileOrAddress, const QString& configName = {});
    // 刷新: reads every subscription again on a worker.
    void RefreshSubscriptions();
    // The store was changed by someone else (the daily reading at start): show it again.
    void ShowStoredList() { Fill(); }
    void Export(const QString& file);
    // The collection-API sources' recent records, shown in 近期记录.
    void SetSourceHealth(search::HealthBook book);

signals:
    // The list changed (and was saved, or tried to be): the search should ask anew.
    void sourcesChanged();

private:
    class CheckReports;

    void BuildControls();
    void BuildTable();
    void BuildListButtons();
    void BuildImportControls();
    void Fill();
    void FillRow(int row, const Source& source);
    void OnItemChanged(QTableWidgetItem* item);
    // False when the edit was refused (the refusal is shown).
    bool Change(const std::function<EditRefusal(SourceList&)>& edit);
    bool Change(const std::function<EditRefusal(SourceList&, SubscriptionBook&)>& edit);
    // 删除 and 撤销删除: the list as it was before the last delete comes back.
    void RemoveCurrent();
    void UndoRemove();
    void ShowMessage(const QString& text, bool trouble = false);
    void ShowPlan(const ImportLoaded& loaded);
    void BuildSubscriptionControls();
    void ConfirmImport();
    void CancelImport();
    void SourceChecked(const search::SiteRecord& record, search::Verdict verdict);
    void CheckEnded();
    int CurrentRow() const;

    SourceStore& store_;
    const base::Settings settings_;
    CheckResults results_;
    std::optional<ImportPlan> plan_;
    std::string importFrom_;  // UTF-8: what the plan was read from
    Text importName_;         // the configuration's name, when chosen from an index
    bool checking_ = false;
    search::HealthBook health_;
    std::size_t checkTotal_ = 0;         // sources the running check asks
    std::optional<SourceList> removed_;  // before the last delete, until the next change
    bool showEmptySites_ = false;
    QElapsedTimer checkClock_;

    QTableWidget* table_ = nullptr;
    QLabel* message_ = nullptr;
    QLineEdit* importBox_ = nullptr;
    QPlainTextEdit* preview_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* check_ = nullptr;
    QPushButton* stop_ = nullptr;
    ConfigChoice* configChoice_ = nullptr;
    SubscriptionRefresher* refresher_ = nullptr;
    QPushButton* undo_ = nullptr;
    QPushButton* fold_ = nullptr;

    std::unique_ptr<CheckReports> checkReports_;  // before the check: it ends first
    widgets::WindowJob<SourceCheckJob> checkJob_{this};
    widgets::WindowJob<ImportFetchJob> importFetch_{this};
};

}  // namespace sources::gui
