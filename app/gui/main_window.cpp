/*
 * Builds the frameless main window and ties its sections, player, records, sources and side
 * windows together. The constructor creates the parts; the first show queues the start-up, which
 * fills startup_ and the banners. Each change of section goes through SelectSectionLink, so link
 * colours, slider, tab page and section_ stay in step. Edits of the source list and the first
 * health book both lead to new sources for the search page. Closing the window stops a running
 * start-up and ends the program.
 */
#include "app/gui/main_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "base/version.h"
#include "history/gui/records_hub.h"
#include "history/gui/records_window.h"
#include "history/gui/source_health_link.h"
#include "history/player_listener.h"
#include "history/watch_recorder.h"
#include "player/gui/player_host.h"
#include "player/line_play.h"
#include "rankings/gui/rankings_page.h"
#include "search/api_sources.h"
#include "search/gui/result_details.h"
#include "search/gui/search_page.h"
#include "side_windows/gui/menu_window.h"
#include "side_windows/gui/side_windows.h"
#include "slides/gui/slides_page.h"
#include "sources/gui/source_window.h"
#include "sources/gui/subscription_refresher.h"
#include "sources/source_check_job.h"
#include "sources/source_store.h"
#include "sources/sources_in_effect.h"
#include "widgets/bring_to_front.h"
#include "widgets/palette.h"
#include "widgets/picture_box.h"
#include "widgets/qt_text.h"
#include "widgets/window_drag.h"
#include "widgets/window_parts.h"

namespace app::gui {
namespace {

using widgets::Fill;
using widgets::PictureBox;
using widgets::StripButton;
using widgets::ToQString;

const QColor kActiveLink(170, 240, 190);
const QColor kInactiveLink(255, 255, 255);

struct SectionLink {
    const char* name;  // object name
    const char* text;
    int left;
};

// Section k's link; 滑块 follows the active one's left edge.
const SectionLink kSectionLinks[3] = {
    {"首页", "影视搜索", 0},
    {"功能", "影视排行", 317},
    {"其他", "影视幻灯片", 634},
};

const char* const kTabPages[3] = {"影片搜寻", "影片排行", "幻灯片获取"};

const QString kDisclaimer = QStringLiteral(
    "免责声明：本软件提供的最新电影和电视剧资源均系收集于各大资源网站,软件只提供搜索查询服务,"
    "并不提供影片资源存储,也不参与录制、上传。");

}  // namespace

// Members are initialised in the order of their declaration: settings_ takes over the parameter
// first, so player_ and the body have to read settings_, not the moved-from settings.
MainWindow::MainWindow(base::Settings settings, base::SystemServices& services, QWidget* parent,
                       std::filesystem::path databaseFile)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      settings_(std::move(settings)),
      services_(services),
      records_(std::make_unique<history::gui::RecordsHub>(
          std::move(databaseFile), services,
          history::gui::RecordActions{
              [this](const history::WatchEntry& entry) { ResumeWatch(entry); },
              [this](const history::Favourite& favourite) { ShowFavourite(favourite); }})),
      player_(std::make_unique<player::gui::PlayerHost>(services, settings_.otherParseEndpoint,
                                                        [this] { showNormal(); })) {
    player_->KeepHistory(history::PlayerListeners(records_->Keeper()));
    player_->KeepPreferences(settings_.file);
    player_->RemoveAdverts(settings_.removeAdverts);
    setWindowTitle(QStringLiteral("栗舟"));
    setGeometry(50, 50, 950, 593);
    // The children are placed by fixed coordinates, so the size has to stay 950 by 593.
    setFixedSize(950, 593);
    Fill(this, Qt::white);
    drag_ = new widgets::WindowDrag(this);
    // Off until ShowSection(0) turns it on, which the start-up does as its first step.
    drag_->SetEnabled(false);

    // Handlers connected here read searchPage_ and contextMenu_ when they run, not now, so they
    // can be wired before BuildSections and BuildContextMenu set them.
    BuildTitleStrip();
    BuildSectionLinks();
    BuildSections();
    BuildContextMenu();
}

MainWindow::~MainWindow() {
    // Runs before the members are destroyed, so the store is still alive. If the window is already
    // gone the QPointer is null, and deleting null does nothing.
    delete sourceWindow_.data();  // it holds a reference to the store
}

// Shows the one source window, building it when there is none. The list is read from the settings
// file only on building, so a window already open keeps what it shows. Reload keeps the same store
// object, which the daily refresher was built on.
sources::gui::SourceWindow* MainWindow::OpenSourceWindow() {
    if (!sourceWindow_) {
        // Read now: the file may have been edited since the start.
        if (!sourceStore_)
            sourceStore_ = std::make_unique<sources::SourceStore>(settings_.file);
        else
            sourceStore_->Reload();
        sourceWindow_ = new sources::gui::SourceWindow(*sourceStore_, settings_);
        connect(sourceWindow_, &sources::gui::SourceWindow::sourcesChanged, this,
                &MainWindow::ApplySources);
        // A new window gets the health read so far; later books reach it through SourceHealthRead.
        sourceWindow_->SetSourceHealth(sourceHealth_);
        // Over the window it was opened from, not in a corner of the screen.
        sourceWindow_->move(frameGeometry().center() - sourceWindow_->rect().center());
    }
    sourceWindow_->show();
    widgets::BringToFront(sourceWindow_);
    return sourceWindow_;
}

// Needs sourceStore_: the signals that lead here are connected after the store exists, and
// SourceHealthRead checks for it.
void MainWindow::ApplySources() {
    auto effect = sources::SourcesInEffectOf(sourceStore_->List(), settings_);
    search::ApplyQuickTimeouts(effect.more, sourceHealth_);
    searchPage_->SetSources(std::move(effect.roots), std::move(effect.more));
    details_->SetSettings(std::move(effect.detail));
}

// Keeps a copy of the book for ApplySources and for source windows opened later. Only the first
// call gets past healthApplied_, because exchange returns the old value.
void MainWindow::SourceHealthRead(const search::HealthBook& book) {
    sourceHealth_ = book;
    searchPage_->SetSourceHealth(book);
    if (sourceWindow_) sourceWindow_->SetSourceHealth(book);
    // The quicker limits take effect with the next search; once is enough, later changes
    // of the sources apply them again.
    if (std::exchange(healthApplied_, true)) return;
    // settings_ is const and dates from the program's start, while the store's list may have
    // changed since, so the store wins when there is one.
    if (sourceStore_) return ApplySources();
    auto more = search::LoadSourceSettings(settings_);
    search::ApplyQuickTimeouts(more, sourceHealth_);
    searchPage_->SetSources(settings_.siteRoots, std::move(more));
}

void MainWindow::BuildTitleStrip() {
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("外形框2"));
    strip->setGeometry(0, 0, 950, 35);
    Fill(strip, widgets::kBrandGreen);

    auto* title = new QLabel(ToQString(base::kTitleText), strip);
    title->setObjectName(QStringLiteral("标签"));
    title->setGeometry(8, 6, 180, 24);
    title->setStyleSheet(QStringLiteral("color: white; font-size: 15px; font-weight: bold;"));

    auto* listing =
        StripButton(QStringLiteral("超级按钮_显示隐藏"), QStringLiteral("宅男福利"), strip);
    listing->setGeometry(156, 0, 50, 35);
    connect(listing, &QPushButton::clicked, this, [this] { searchPage_->ListOrStop(); });

    // The form's box for the background music; the music plays in a window of its own.
    auto* music = new QWidget(strip);
    music->setObjectName(QStringLiteral("背景音乐"));
    music->setGeometry(208, 8, 32, 24);
    music->hide();

    auto* menu = StripButton(QStringLiteral("超级按钮1"), QStringLiteral("● ● ●"), this);
    menu->setGeometry(900, 0, 50, 35);
    // The configuration is passed as a function because startup_ is still default-built here;
    // asking late gives the fetched values.
    sideWindows_ = std::make_unique<side_windows::gui::SideWindows>(
        *this, *menu, settings_, services_,
        [this]() -> const base::RemoteConfig& { return startup_.config; });
    connect(sideWindows_.get(), &side_windows::gui::SideWindows::sourcesRequested, this,
            [this] { OpenSourceWindow(); });
    sideWindows_->SetRecordsOpener([this] { records_->OpenWindow(); });
    connect(menu, &QPushButton::clicked, this, [this] { sideWindows_->MenuButtonClicked(); });
}

void MainWindow::BuildSectionLinks() {
    for (int k = 0; k < 3; ++k) {
        auto* link = new QLabel(QString::fromUtf8(kSectionLinks[k].text), this);
        link->setObjectName(QString::fromUtf8(kSectionLinks[k].name));
        link->setGeometry(kSectionLinks[k].left, 40, 315, 35);
        link->setAlignment(Qt::AlignCenter);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("color: rgb(30,100,60); font-size: 16px;"));
        Fill(link, kInactiveLink);
        // A QLabel has no click signal, so eventFilter turns a left press on it into ShowSection.
        link->installEventFilter(this);
        links_[static_cast<size_t>(k)] = link;
    }
    // Links are 315 wide and start 317 apart, which leaves two pixels for each separator: 0 + 315
    // = 315 and 317 + 315 = 632.
    for (const auto& [name, left] : {std::pair{"图片框2", 315}, std::pair{"图片框4", 632}}) {
        auto* separator = new QLabel(this);
        separator->setObjectName(QString::fromUtf8(name));
        separator->setGeometry(left, 62, 2, 35);
        Fill(separator, QColor(220, 220, 220));
    }

    slider_ = new QLabel(this);
    slider_->setObjectName(QStringLiteral("滑块"));
    slider_->setGeometry(0, 35, 315, 5);
    Fill(slider_, widgets::kBrandGreen);
}

// Pages are added in the order search, rankings, slides, because SelectSectionLink uses the
// section number as the tab index. The search page is made first, since the details panel is built
// on it and the health callback writes to it.
void MainWindow::BuildSections() {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("选择夹1"));
    tabs_->setGeometry(4, 75, 940, 500);
    tabs_->tabBar()->hide();  // switched only through the section links
    tabs_->installEventFilter(this);
    tabs_->setStyleSheet(QStringLiteral("QTabWidget::pane { border: none; }"));

    auto effect = sources::SourcesInEffectOf(settings_);
    search::WriteApiSourceProblems(settings_);
    searchPage_ = new search::gui::SearchPage(std::move(effect.roots), std::move(effect.more));
    connect(searchPage_, &search::gui::SearchPage::sourcesWanted, this,
            [this] { OpenSourceWindow(); });
    health_ = new history::gui::SourceHealthLink(
        records_->Keeper(), [this](const search::HealthBook& book) { SourceHealthRead(book); },
        this);
    connect(searchPage_, &search::gui::SearchPage::apiSourceAnswered, health_,
            &history::gui::SourceHealthLink::Answered);
    // A play with an empty source cannot be credited to one, so it is not passed on.
    player_->TellPlays([this](const Text& source, bool played) {
        if (!source.empty()) health_->Played(source, played);
    });
    health_->Read();
    Fill(searchPage_, Qt::white);
    tabs_->addTab(searchPage_, QString::fromUtf8(kTabPages[0]));
    details_ = new search::gui::ResultDetails(
        *searchPage_, std::move(effect.detail), services_,
        [this](const player::HandOver& handOver) { OpenPlayer(handOver); });
    connect(searchPage_, &search::gui::SearchPage::favouriteRequested, this, [this] {
        if (const auto row = searchPage_->CurrentRow())
            AddFavourite(row->title, row->site, row->address, row->origin);
    });
    connect(details_, &search::gui::ResultDetails::favouriteRequested, this, [this] {
        AddFavourite(details_->ShownTitle(), details_->Model().Site(), details_->Model().Address(),
                     details_->Model().Origin());
    });

    // Makes a tab page with a banner and returns the banner; the page is reached again through
    // parentWidget(). index only picks the title: the position follows from the order of the
    // calls, so 1 has to be added before 2.
    auto addBannerPage = [this](int index, const QString& bannerName) {
        auto* page = new QWidget;
        Fill(page, Qt::white);
        auto* banner = new widgets::PictureBox(page);
        banner->setObjectName(bannerName);
        banner->setGeometry(3, 418, 936, 60);
        tabs_->addTab(page, QString::fromUtf8(kTabPages[index]));
        return banner;
    };
    rankingsBanner_ = addBannerPage(1, QStringLiteral("图片框15"));
    slidesBanner_ = addBannerPage(2, QStringLiteral("图片框16"));
    const auto popUp = [this](const QPoint& position) { PopUpContextMenu(position); };
    rankings_ =
        new rankings::gui::RankingsPage(settings_, services_, menuContext_,
                                        {popUp, [this](const Text& title) { SearchTitle(title); }},
                                        rankingsBanner_->parentWidget());
    slides_ = new slides::gui::SlidesPage(settings_, services_, menuContext_, popUp,
                                          slidesBanner_->parentWidget());

    // A button without action.
    auto* disclaimer = new QPushButton(kDisclaimer, this);
    disclaimer->setObjectName(QStringLiteral("确定"));
    disclaimer->setGeometry(7, 553, 936, 26);
    disclaimer->setFocusPolicy(Qt::NoFocus);
    disclaimer->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgb(245,245,245); color: rgb(110,110,110); border: none;"
        " font-size: 12px; }"));
    // The tab control reaches down to 75 + 500 = 575 and the button starts at 553, so they overlap
    // by 22 pixels and the button has to stay in front.
    disclaimer->raise();
}

void MainWindow::BuildContextMenu() {
    contextMenu_ = new QMenu(QStringLiteral("菜单"), this);
    contextMenu_->setObjectName(QStringLiteral("菜单"));
    for (const base::MenuItem& item : base::ContextMenuItems()) {
        QAction* action = contextMenu_->addAction(ToQString(item.caption));
        // The action is copied, as item ends with its turn of the loop; menuContext_ is read when
        // the entry is chosen, so the values written last count.
        connect(action, &QAction::triggered, this, [this, which = item.action] {
            base::RunMenuAction(which, menuContext_, services_);
        });
    }
}

bool MainWindow::DragAnywhere() const { return drag_->Enabled(); }

void MainWindow::PopUpContextMenu(const QPoint& globalPosition) {
    contextMenu_->popup(globalPosition);
}

// section indexes kSectionLinks unchecked and has to be 0 to 2: ShowSection checks it, SearchTitle
// passes 0. For 1 the second link turns green, the slider moves to x 317 with its y unchanged, and
// tab page 1 shows.
void MainWindow::SelectSectionLink(int section) {
    for (int k = 0; k < 3; ++k)
        Fill(links_[static_cast<size_t>(k)], k == section ? kActiveLink : kInactiveLink);
    slider_->move(kSectionLinks[section].left, slider_->y());
    tabs_->setCurrentIndex(section);
    section_ = section;
}

// Other numbers are ignored. Nothing is skipped when the section is already current, so another
// press on the rankings or slides link runs its entry action again.
void MainWindow::ShowSection(int section) {
    if (section < 0 || section > 2) return;
    SelectSectionLink(section);
    switch (section) {
        case 0:
            drag_->SetEnabled(true);
            break;
        case 1:
            EnterRankings();
            drag_->SetEnabled(false);
            break;
        case 2:
            drag_->SetEnabled(false);
            EnterSlides();
            break;
    }
}

void MainWindow::EnterRankings() { rankings_->EnterSection(); }

void MainWindow::EnterSlides() { slides_->EnterSection(); }

// Goes through SelectSectionLink, not ShowSection, so dragging stays off, as entering the rankings
// left it, until ShowSection(0) runs.
void MainWindow::SearchTitle(const Text& title) {
    SelectSectionLink(0);
    searchPage_->SearchFor(title);
}

// Watches the tab control and the three links. Returning true swallows the event; whatever is not
// handled goes on to QWidget.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabs_ && event->type() == QEvent::KeyPress) {
        // The tab control's own Ctrl+Tab cycling would change pages behind the links' back.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt reports Shift+Tab as Key_Backtab, so both keys are needed to stop cycling in either
        // direction.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            (key->modifiers() & Qt::ControlModifier))
            return true;
    }
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < 3; ++k) {
            if (watched == links_[static_cast<size_t>(k)]) {
                ShowSection(k);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window can get further show events, for instance after being hidden, but the start-up must
    // run only once.
    if (startupQueued_) return;
    startupQueued_ = true;
    // The created event: the start-up runs once the window is on screen.
    QMetaObject::invokeMethod(this, &MainWindow::RunStartupSequence, Qt::QueuedConnection);
}

// startup_ is assigned when RunStartup returns; until then it is default-built, even while the
// banners are being set. When running is false no refresh begins, yet startupFinished is still
// emitted.
void MainWindow::RunStartupSequence() {
    startup_ = RunStartup(settings_, services_, *this, closing_.get_token());
    if (startup_.running) {
        // Subscriptions are read again at most once a day, on a worker.
        if (!sourceStore_) sourceStore_ = std::make_unique<sources::SourceStore>(settings_.file);
        // The refresher works on the store that an open source window also shows, so its changes
        // go both to the search and to that window's list.
        dailyRefresh_ = std::make_unique<sources::gui::SubscriptionRefresher>(*sourceStore_);
        connect(dailyRefresh_.get(), &sources::gui::SubscriptionRefresher::sourcesChanged, this,
                [this] {
                    ApplySources();
                    if (sourceWindow_) sourceWindow_->ShowStoredList();
                });
        dailyRefresh_->StartIfDue();
    }
    emit startupFinished(startup_.running);
}

void MainWindow::OpenPlayer(const player::HandOver& handOver) {
    player_->Open(handOver, startup_.config.document);
    // The callback given to PlayerHost in the constructor brings the window back with showNormal.
    showMinimized();
}

void MainWindow::ResumeWatch(const history::WatchEntry& entry) {
    player::gui::PlayerWindow* window =
        player_->Open(history::ResumeHandOver(entry, player::PlatformDomains(settings_.markers)),
                      startup_.config.document);
    // Needs the window that Open returns, so the hand-over is opened first and the saved episode
    // and position follow.
    window->Resume(entry.episodeAddress, entry.position);
    showMinimized();
    // The player takes the screen: the 记录 window would be left behind the main window.
    if (QWidget* records = records_->Window()) records->close();
}

void MainWindow::ShowFavourite(const history::Favourite& favourite) {
    ShowSection(0);
    widgets::BringToFront(this);
    // The 记录 window comes along, over the main window, for the next favourite.
    if (QWidget* records = records_->Window(); records && records->isVisible())
        widgets::BringToFront(records);
    details_->ShowResult(
        {favourite.title, favourite.source, favourite.detailAddress, {}, {}, favourite.origin});
}

void MainWindow::AddFavourite(const Text& title, const Text& site, const Text& address,
                              search::RowOrigin origin) {
    // The cover is known once the details of that very result are loaded.
    const auto& panel = details_->Model();
    // Site and address both have to match. When the panel shows another result than the one being
    // added, the cover stays empty instead of taking that result's picture.
    const bool shown = panel.Site() == site && panel.Address() == address;
    records_->AddFavourite(
        {0, title, site, address, shown ? panel.CoverAddress() : Text(), 0, origin});
    // A sign that it worked, and where to find it.
    searchPage_->ShowNote(widgets::ToText(QStringLiteral("已加入收藏：") + ToQString(title) +
                                          QStringLiteral("（设置 → 记录 → 收藏）")));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program, whatever other windows are open, also in
    // the middle of the start-up: its fetch in flight is aborted and nothing more follows.
    event->accept();
    // Comes before EndProgram: RunStartup may still be in a transfer, and it looks at this token
    // after each one.
    closing_.request_stop();
    // Needed because main switches off quitting with the last window.
    services_.EndProgram(0);
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange comes on gaining and on losing activation; only gaining counts here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        sideWindows_->MainWindowActivated();
    // Only a restore passes: on minimising, isMinimized() is already true, and other changes lack
    // the old minimised state.
    if (event->type() == QEvent::WindowStateChange && !isMinimized() &&
        (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized))
        sideWindows_->MainWindowRestored();
}

// sideWindows_ needs no null check: Qt holds back the move and resize events of a hidden widget
// until it is shown, so those from the constructor's setGeometry come after BuildTitleStrip.
void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    sideWindows_->MainWindowMoved();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sideWindows_->MainWindowResized(event->size());
}

void MainWindow::ShowSearchSection() { ShowSection(0); }

// Called while RunStartup is still running; the bytes are passed on as they come, even when empty.
void MainWindow::SetRankingsBanner(const Bytes& picture) {
    rankingsBanner_->SetPictureBytes(picture);
}

void MainWindow::SetSlidesBanner(const Bytes& picture) { slidesBanner_->SetPictureBytes(picture); }

void MainWindow::SetCoverPicture(const Bytes& picture) { details_->SetAdvertPicture(picture); }

}  // namespace app::gui
