#pragma once
// MainWindow: the frameless main window with its own title strip, the three section links
// over one tab control, the shared context menu and the start-up that runs once it shows.
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <memory>
#include <stop_token>

#include "app/startup.h"
#include "base/menu_context.h"
#include "base/settings.h"
#include "base/system_services.h"
#include "search/source_health.h"

class QLabel;
class QMenu;
class QTabWidget;

namespace player {
struct HandOver;
}

namespace history {
struct Favourite;
struct WatchEntry;
}  // namespace history

namespace history::gui {
class RecordsHub;
}

namespace player::gui {
class PlayerHost;
}

namespace search::gui {
class ResultDetails;
class SearchPage;
}  // namespace search::gui

namespace rankings::gui {
class RankingsPage;
}

namespace slides::gui {
class SlidesPage;
}

namespace side_windows::gui {
class SideWindows;
}

namespace sources {
class SourceStore;
}
namespace sources::gui {
class SourceWindow;
class SubscriptionRefresher;
}  // namespace sources::gui

namespace widgets {
class PictureBox;
class WindowDrag;
}  // namespace widgets

namespace history::gui {
class SourceHealthLink;
}

namespace app::gui {

class MainWindow final : public QWidget, private StartupView {
    Q_OBJECT
public:
    // databaseFile: lizhou.db of the watch history and favourites (empty: nothing is kept).
    MainWindow(base::Settings settings, base::SystemServices& services, QWidget* parent = nullptr,
               std::filesystem::path databaseFile = {});
    ~MainWindow() override;

    // Selects section 0 (search), 1 (rankings) or 2 (slides), as a press on its link does.
    void ShowSection(int section);
    int CurrentSection() const { return section_; }
    bool DragAnywhere() const;

    // The shared context menu "菜单" acts on these values; the rankings and slides lists
    // write them before popping it up.
    base::MenuContext& Context() { return menuContext_; }
    void PopUpContextMenu(const QPoint& globalPosition);
    QMenu* ContextMenu() const { return contextMenu_; }

    const StartupValues& Startup() const { return startup_; }
    search::gui::SearchPage* SearchPage() const { return searchPage_; }
    search::gui::ResultDetails* Details() const { return details_; }
    rankings::gui::RankingsPage* Rankings() const { return rankings_; }
    slides::gui::SlidesPage* Slides() const { return slides_; }
    // 资源站, opened from the settings window and from the search section's hint; one at a time.
    sources::gui::SourceWindow* OpenSourceWindow();
    history::gui::RecordsHub& Records() const { return *records_; }
    player::gui::PlayerHost& Player() const { return *player_; }

signals:
    // The start-up sequence has run; running is false when it ended the program.
    void startupFinished(bool running);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildTitleStrip();
    void BuildSectionLinks();
    void BuildSections();
    void BuildContextMenu();
    void RunStartupSequence();
    // Steps 1 to 3 of ShowSection: link colours, slider and tab page.
    void SelectSectionLink(int section);
    // A title double-clicked in the rankings: the search section without its drag setting,
    // a running search stopped, a new one started for the title.
    void SearchTitle(const Text& title);
    // A SourceButton: the player replaces an open one and the main window goes down.
    void OpenPlayer(const player::HandOver& handOver);
    // The 记录 window's 继续播放 and 收藏 打开.
    void ResumeWatch(const history::WatchEntry& entry);
    void ShowFavourite(const history::Favourite& favourite);
    // 收藏 in a result row's menu or under the details.
    void AddFavourite(const Text& title, const Text& site, const Text& address,
                      search::RowOrigin origin);

    // Entry actions of the rankings and slides sections, run each time they are entered.
    void EnterRankings();
    void EnterSlides();
    // The source window changed the list: the next search asks what it holds now.
    void ApplySources();

    // StartupView
    void ShowSearchSection() override;
    void SetRankingsBanner(const Bytes& picture) override;
    void SetSlidesBanner(const Bytes& picture) override;
    void SetCoverPicture(const Bytes& picture) override;

    const base::Settings settings_;
    base::SystemServices& services_;
    StartupValues startup_;
    base::MenuContext menuContext_;
    // Before the player: a closing player still saves its position through it.
    std::unique_ptr<history::gui::RecordsHub> records_;

    std::array<QLabel*, 3> links_{};
    QLabel* slider_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    search::gui::SearchPage* searchPage_ = nullptr;
    search::gui::ResultDetails* details_ = nullptr;
    rankings::gui::RankingsPage* rankings_ = nullptr;
    slides::gui::SlidesPage* slides_ = nullptr;
    std::unique_ptr<player::gui::PlayerHost> player_;
    widgets::PictureBox* rankingsBanner_ = nullptr;
    widgets::PictureBox* slidesBanner_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    widgets::WindowDrag* drag_ = nullptr;  // drag-anywhere: on only in the search section

    int section_ = -1;
    bool startupQueued_ = false;
    // The menu window, the windows its commands open, the background music.
    std::unique_ptr<side_windows::gui::SideWindows> sideWindows_;
    std::stop_source closing_;  // aborts the start-up's transfer in flight
    // The sources of the settings file, shared with the source window.
    std::unique_ptr<sources::SourceStore> sourceStore_;
    QPointer<sources::gui::SourceWindow> sourceWindow_;
    // The daily reading of the subscriptions at start; goes before the store it changes.
    std::unique_ptr<sources::gui::SubscriptionRefresher> dailyRefresh_;
    // The collection-API sources' records (lizhou.db): they order a title's sources and
    // shorten the wait for sources that always answer quickly.
    history::gui::SourceHealthLink* health_ = nullptr;
    search::HealthBook sourceHealth_;
    bool healthApplied_ = false;
    void SourceHealthRead(const search::HealthBook& book);
};

}  // namespace app::gui
