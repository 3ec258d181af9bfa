#pragma once
// The rankings section (tab page 1): six ranking buttons, the film and TV lists and the
// preview picture. A button click fetches both lists on their own workers; the rows reach
// the lists through each list's report door, so a newer fetch of a list always wins.
#include <array>
#include <functional>

#include <QWidget>

#include "app/menu_context.h"
#include "app/platform.h"
#include "app/settings.h"
#include "jobs/worker.h"
#include "rankings/list_fetch.h"
#include "widgets/report_door.h"

class QPoint;
class QPushButton;
class QTreeWidget;

namespace widgets {
class PictureBox;
}

namespace rankings::gui {

// What the section asks of the main window.
struct SectionHooks {
    std::function<void(const QPoint& globalPosition)> popUpContextMenu;  // the shared "菜单"
    std::function<void(const Text& title)> searchTitle;  // switch to search and search it
};

class RankingsSection final : public QWidget {
    Q_OBJECT
public:
    RankingsSection(const app::Settings& settings, app::Platform& platform,
                    app::MenuContext& context, SectionHooks hooks, QWidget* parent);
    ~RankingsSection() override;

    // The entry action, run each time the section is opened: the 热映 button's handler.
    void EnterSection();
    // A click on the button of that caption (the handler; waits with events processed).
    void ClickButton(const RankingButton& button);

private:
    void BuildControls();
    void StartFilmList(FilmSource source);
    void StartTvList();
    // Starts a fetch of one list on its worker; the rows replace the list's rows.
    void StartList(QTreeWidget* list, jobs::Worker& worker, widgets::ReportDoor& door,
                   std::function<ListFetch(std::stop_token)> fetch);
    void RowSelected(QTreeWidget* list);
    void RowRightClicked(QTreeWidget* list, const QPoint& position);
    void RowDoubleClicked(QTreeWidget* list);
    void PreviewClicked();
    void ShowPreview(const Text& address);

    const app::Settings settings_;
    app::Platform& platform_;
    app::MenuContext& context_;
    const SectionHooks hooks_;
    RankingQuery query_;

    std::array<QPushButton*, 6> buttons_{};
    QTreeWidget* films_ = nullptr;
    QTreeWidget* tv_ = nullptr;
    widgets::PictureBox* preview_ = nullptr;

    // The doors outlive the workers: a worker is joined before its door closes.
    widgets::ReportDoor filmDoor_;
    widgets::ReportDoor tvDoor_;
    jobs::Worker filmWorker_;
    jobs::Worker tvWorker_;
};

}  // namespace rankings::gui
