#pragma once
// The rankings section (tab page 1): six ranking buttons, the film and TV lists and the
// preview picture. A button click starts both lists on their ListWorkers (the TV list
// 300 ms after the film list, by the worker's own pause); the rows reach each list through
// its report door, so a newer fetch of a list always wins. Preview pictures are read on a
// worker, the last one asked for winning.
#include <QWidget>
#include <array>
#include <functional>

#include "base/menu_context.h"
#include "base/settings.h"
#include "base/system_services.h"
#include "rankings/list_worker.h"
#include "widgets/list_note.h"
#include "widgets/picture_read.h"
#include "widgets/window_job.h"

class QPoint;
class QPushButton;
class QTreeWidget;

namespace widgets {
class PictureBox;
}

namespace rankings::gui {

// What the section asks of the main window.
struct RankingsHooks {
    std::function<void(const QPoint& globalPosition)> popUpContextMenu;  // the shared "菜单"
    std::function<void(const Text& title)> searchTitle;  // switch to search and search it
};

class RankingsPage final : public QWidget {
    Q_OBJECT
public:
    RankingsPage(const base::Settings& settings, base::SystemServices& services,
                 base::MenuContext& context, RankingsHooks hooks, QWidget* parent);
    ~RankingsPage() override;

    // The entry action, run each time the section is opened: the 热映 button's handler.
    void EnterSection();
    // A click on the button of that caption: starts both lists and returns at once.
    void ClickButton(const RankingButton& button);

private:
    // A list of the section as the sink of its worker's reports.
    class ListRows final : public ListSink {
    public:
        QTreeWidget* list = nullptr;
        widgets::ListNote* note = nullptr;  // on the list, for a fetch that got nothing
        QString name;  // "电影列表", "电视剧列表": what a failure says it did not get
        void ClearRows() override;
        void ShowRows(const RankingRows& rows) override;
        void NothingFetched(const Text& why) override;
    };

    void BuildControls();
    void RowSelected(QTreeWidget* list);
    void RowRightClicked(QTreeWidget* list, const QPoint& position);
    void RowDoubleClicked(QTreeWidget* list);
    void PreviewClicked();
    void ShowPreview(const Text& address);

    const base::Settings settings_;
    base::SystemServices& services_;
    base::MenuContext& context_;
    const RankingsHooks hooks_;
    RankingQuery query_;

    std::array<QPushButton*, 6> buttons_{};
    QTreeWidget* films_ = nullptr;
    QTreeWidget* tv_ = nullptr;
    widgets::PictureBox* preview_ = nullptr;
    ListRows filmRows_;
    ListRows tvRows_;

    widgets::WindowJob<ListWorker> filmList_{this};
    widgets::WindowJob<ListWorker> tvList_{this};
    widgets::PictureJob previewRead_;
};

}  // namespace rankings::gui
