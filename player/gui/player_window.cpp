/*
 * Runs the player window: an episode list beside a play area that shows the native player or a web
 * page, with the advert and the failure panel above it. A new current row goes through
 * OnRowChanged() to model_, which decides what plays, and on to Play(), which puts up the advert
 * and starts the stream or page. Tick() counts the advert down and EndAdvert() releases a held
 * stream. nativePlaying_ tells the later steps which of the two players counts; startAt_ is set
 * just while Resume() or Retry() starts an episode.
 */
#include "player/gui/player_window.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <cstdio>

#include "player/gui/failure_panel.h"
#include "player/gui/native_player.h"
#include "player/gui/play_page.h"
#include "player/gui/source_switch.h"
#include "player/line_play.h"
#include "widgets/palette.h"
#include "widgets/picture_box.h"
#include "widgets/qt_text.h"
#include "widgets/window_drag.h"
#include "widgets/window_parts.h"

namespace player::gui {
namespace {

using widgets::Fill;
using widgets::StripButton;
using widgets::ToQString;

const QColor kBackground(36, 40, 48);

// One button with its box: both object names in UTF-8, and the box's left edge in pixels inside
// panel_.
struct ButtonFrame {
    const char* frame;  // the small picture box the button sits on
    const char* button;
    int left;
};

// Interface buttons 1 .. 5, then the copy button, as the form places them in 外形框1.
const ButtonFrame kButtonFrames[kInterfaceCount + 1] = {
    {"图片框7", "超级按钮_接口1", 6},   {"图片框1", "超级按钮_接口2", 132},
    {"图片框5", "超级按钮_接口3", 258}, {"图片框3", "超级按钮_接口4", 384},
    {"图片框8", "超级按钮_接口5", 510}, {"图片框6", "超级按钮_复制地址", 637},
};
// Shared by the button boxes and the mask, which has to lie exactly over them.
constexpr int kButtonRowTop = 362;
constexpr int kLinkLefts[4] = {10, 176, 343, 512};

void Place(QWidget* widget, const Rect& rect) {
    widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
}

// A style sheet rather than the palette: the style shades a palette colour into a pale
// gradient, and the chosen interface must show exactly its colour.
void Paint(QPushButton* button, Rgb colour) {
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: rgb(%1, %2, %3); color: black;"
                       " border: 1px solid rgb(70, 76, 88); }")
            .arg(colour.red)
            .arg(colour.green)
            .arg(colour.blue));
}

}  // namespace

// The Build… calls come first because ApplyLayout() and ShowInterfaceButtons() use the widgets
// without checking for null. No episode starts here: the list is filled but no row is chosen,
// which leaves time to hand over history and preferences before PlayRow() or Resume().
PlayerWindow::PlayerWindow(HandOver handOver, Text configDocument, Text otherParseEndpoint,
                           base::SystemServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      model_(std::move(handOver), std::move(configDocument), std::move(otherParseEndpoint), true),
      services_(services) {
    setObjectName(QStringLiteral("PlayerWindow"));
    Fill(this, kBackground);
    new widgets::WindowDrag(this);  // frameless: dragged by any free point

    BuildTitleStrip();
    BuildPlayArea();
    BuildButtonRow();
    BuildMask();

    ApplyLayout(WithLineMask(OpeningLayout(model_.Hand().currentPlatform)));
    ShowInterfaceButtons();
    const QString caption = ToQString(model_.Caption());
    title_->setText(caption);
    setWindowTitle(caption);
    ListEpisodes();
    sourceSwitch_ = new SourceSwitch(
        episodes_->parentWidget(), episodes_->geometry(), this, QRect(590, 7, 54, 22),
        model_.Hand(), [this] {
            // Asked at the moment of a switch, not now. The label is empty while no row is
            // selected, and lastPosition_ is empty until SavePosition() has read a position of the
            // episode.
            const auto row = model_.SelectedRow();
            return NowPlaying{row ? model_.Rows()[static_cast<std::size_t>(*row)].label : Text(),
                              lastPosition_};
        });

    clock_ = new QTimer(this);
    clock_->setObjectName(QStringLiteral("时钟1"));
    // One tick a second for the window's whole life; Tick() itself sits out the time in which an
    // advert picture is being read.
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &PlayerWindow::Tick);
    clock_->start();

    // The player's keys work wherever the focus is in this window.
    qApp->installEventFilter(this);
}

// The child widgets still live during this body, so native_ can be asked for its position;
// QWidget's destructor deletes them afterwards. SavePosition() has to come before PlayerClosed(),
// so that the listener gets the last position while the episode is still open for it.
PlayerWindow::~PlayerWindow() {
    qApp->removeEventFilter(this);
    if (!history_) return;
    SavePosition();  // the exact position at the close
    history_->PlayerClosed();
}

// To be called once, before the first episode: each call makes another timer, and Started() tells
// an episode only to a listener that is already there.
void PlayerWindow::KeepHistory(std::unique_ptr<WatchListener> history) {
    history_ = std::move(history);
    positionTimer_ = new QTimer(this);
    positionTimer_->setInterval(kPositionIntervalMs);
    connect(positionTimer_, &QTimer::timeout, this, &PlayerWindow::SavePosition);
    positionTimer_->start();
}

void PlayerWindow::SavePosition() {
    // A web page gives no position, so nothing is read while one plays. Without a listener this
    // returns too, and then lastPosition_ stays empty and episodePlayed is not sent.
    if (!history_ || !nativePlaying_ || !native_ || !native_->Active()) return;
    const double seconds = native_->Position();
    // Zero means the picture has not got going; it counts neither as a position nor as a played
    // episode.
    if (seconds <= 0) return;
    lastPosition_ = seconds;  // where 换源 continues a film
    // The first position above zero proves that the episode plays. exchange() sets the flag and
    // returns its old value, so the signal goes out once until Started() clears the flag.
    if (!std::exchange(playedTold_, true)) emit episodePlayed();
    const double length = native_->Length();
    // A length not known yet (0) is passed as nullopt, not as an episode of no length.
    history_->PositionRead(seconds, length > 0 ? std::optional<double>(length) : std::nullopt);
}

// Clears the marks before asking for new ones, because the answer comes through a callback and may
// arrive after the episode has started. Until then, or without a listener, nothing is skipped.
void PlayerWindow::ReadSkipMarks() {
    native_->SetSkipMarks(std::nullopt, std::nullopt);
    if (!history_) return;
    const widgets::ReportPoster post = marksDoor_.Open();
    history_->ReadSkipMarks(
        model_.Hand().currentTitle, model_.Hand().source,
        [this, post](const WatchListener::SkipMarks& marks) {
            // The callback does not touch native_ itself; it hands the change to the poster opened
            // above.
            post([this, marks] { native_->SetSkipMarks(marks.introEnd, marks.outroStart); });
        });
}

void PlayerWindow::SaveSkipMark(bool intro, double seconds) {
    if (history_)
        history_->SaveSkipMark(model_.Hand().currentTitle, model_.Hand().source, intro, seconds);
}

void PlayerWindow::UsePreferences(const PlayPreferences& preferences) {
    preferences_ = preferences;
    // Stored and passed on: the native player is made in the constructor, before the host calls
    // this, and so began with the default preferences.
    if (native_) native_->SetPreferences(preferences);
}

// Read at the next native load; an episode already playing keeps the stream it has.
void PlayerWindow::RemoveAdverts(bool remove) { removeAdverts_ = remove; }

void PlayerWindow::PlayRow(int row) {
    if (row < 0 || row >= episodes_->topLevelItemCount()) return;
    // setCurrentItem() on the row that is already current sends no signal, so that row is started
    // directly. With row 3 current, PlayRow(3) plays it again from the beginning.
    if (episodes_->currentItem() == episodes_->topLevelItem(row))
        OnRowChanged();
    else
        episodes_->setCurrentItem(episodes_->topLevelItem(row));
}

QString PlayerWindow::FailureText() const { return failure_->Text(); }

// Finds the episode by its exact address, the first one if two rows share it, and returns false
// without starting anything when there is none. The start hangs on the change of the current row,
// so this suits a window just opened; a row that is already current would not start again.
bool PlayerWindow::Resume(const Text& episodeAddress, std::optional<double> startAt) {
    const auto& rows = model_.Rows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].address != episodeAddress) continue;
        // The selection below runs OnRowChanged() and the load before it returns. The position is
        // therefore there for this one start and cleared before the user picks another episode.
        startAt_ = startAt;
        episodes_->setCurrentItem(episodes_->topLevelItem(static_cast<int>(row)));
        startAt_.reset();
        return true;
    }
    return false;
}

// Opens a new episode for the bookkeeping: the played flag and the last position of the previous
// one must not carry over. Retry() passes here as well, and counts as resumed when it had a
// position to go back to.
void PlayerWindow::Started(const Playback& playback) {
    playedTold_ = false;
    lastPosition_.reset();
    if (!history_) return;
    const auto row = model_.SelectedRow();
    if (!row) return;
    // Only a native play can report positions, so the listener is told whether to expect them.
    const bool tracks = PlaysNatively(model_.Hand().Platform(), playback.target);
    // Resume() sets startAt_ while it starts the entry's episode.
    history_->EpisodeStarted(model_.Hand(), model_.Rows()[static_cast<std::size_t>(*row)], tracks,
                             startAt_ ? WatchListener::Start::Resumed : WatchListener::Start::New);
}

void PlayerWindow::BuildTitleStrip() {
    // The form's background label; nothing refers to it.
    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("dt"));
    background->setGeometry(0, -6, 950, 446);
    Fill(background, kBackground);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("标签"));
    title_->setTextFormat(Qt::PlainText);  // a title from a site is never markup
    title_->setGeometry(8, 8, 616, 24);
    title_->setStyleSheet(QStringLiteral("color: rgb(235,235,235); font-size: 14px;"));

    // A hidden switch: its caption is only a tooltip so the title stays readable under it.
    hiddenSwitch_ = new QPushButton(QStringLiteral("兼容最新版win10"), this);
    hiddenSwitch_->setObjectName(QStringLiteral("超级按钮_显示隐藏"));
    hiddenSwitch_->setGeometry(0, 0, 50, 35);
    hiddenSwitch_->setFocusPolicy(Qt::NoFocus);
    hiddenSwitch_->setToolTip(hiddenSwitch_->text());
    hiddenSwitch_->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; color: transparent; border: none; }"));
    connect(hiddenSwitch_, &QPushButton::clicked, this, [this] {
        // The switch shows or hides the full-screen button; the layout itself does not change
        // here.
        switch_.Toggle();
        fullScreen_->setVisible(switch_.Visible());
    });

    minimise_ = StripButton(QStringLiteral("超级按钮2"), QStringLiteral("－"), this, 16);
    minimise_->setGeometry(649, 0, 50, 35);
    connect(minimise_, &QPushButton::clicked, this, &QWidget::showMinimized);

    close_ = StripButton(QStringLiteral("超级按钮1"), QStringLiteral("×"), this, 16);
    close_->setGeometry(699, 0, 50, 35);
    connect(close_, &QPushButton::clicked, this, [this] {
        // The rows go before the host hears of the close. An empty list has no current item, and
        // OnRowChanged() starts nothing for that.
        episodes_->clear();
        emit closeClicked();
    });
}

// Of sibling widgets the one made later lies on top, so the order here is the stacking: list, play
// frame, full-screen button; and inside the frame the play page, then the advert.
void PlayerWindow::BuildPlayArea() {
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("外形框1"));
    Fill(panel_, kBackground);

    // The list lies under the play area, so the full-screen play page covers it.
    BuildEpisodeList();

    playFrame_ = new QFrame(panel_);
    playFrame_->setObjectName(QStringLiteral("分组框1"));
    playFrame_->setFrameShape(QFrame::Box);
    Fill(playFrame_, Qt::black);

    // The web page is made when first needed: an episode the program plays itself starts
    // no web engine.
    playPage_ = new QWidget(playFrame_);
    playPage_->setObjectName(QStringLiteral("超文本浏览框_播放页"));
    Fill(playPage_, Qt::black);
    playStack_ = new QStackedLayout(playPage_);
    playStack_->setContentsMargins(0, 0, 0, 0);
    // A child of the play page but not a page of playStack_: it lies over whichever player is
    // current. WebPage() and Player() raise it again after adding theirs.
    failure_ = new FailurePanel(playPage_);
    connect(failure_, &FailurePanel::retryAsked, this, &PlayerWindow::Retry);
    connect(failure_, &FailurePanel::nextLineAsked, this, &PlayerWindow::NextLine);
    connect(failure_, &FailurePanel::nextEpisodeAsked, this, [this] { StepEpisode(1); });
    // The native player's OpenGL surface is there before the window is shown: one added to a
    // window on screen makes the platform window anew, which the window system may still
    // be activating.
    Player();

    advert_ = new widgets::PictureBox(playFrame_);
    advert_->setObjectName(QStringLiteral("图片框_广告"));
    Fill(advert_, Qt::black);
    advert_->hide();

    // A child of the advert, so it is shown and hidden along with it.
    countdown_ = new QLabel(ToQString(model_.Countdown().LabelText()), advert_);
    countdown_->setObjectName(QStringLiteral("透明标签_广告倒计时"));
    countdown_->setTextFormat(Qt::PlainText);
    countdown_->setAlignment(Qt::AlignCenter);
    countdown_->setStyleSheet(QStringLiteral(
        "color: white; background: rgba(0,0,0,120); font-size: 14px; font-weight: bold;"));

    fullScreen_ = new QPushButton(QStringLiteral("全屏"), panel_);
    fullScreen_->setObjectName(QStringLiteral("超级按钮_最大化"));
    fullScreen_->setFocusPolicy(Qt::NoFocus);
    fullScreen_->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgba(0,0,0,90); color: white; border: none; font-size: 14px; }"
        "QPushButton:hover { background: rgba(255,255,255,60); }"));
    fullScreen_->hide();
    connect(fullScreen_, &QPushButton::clicked, this, &PlayerWindow::SwitchLayout);
}

void PlayerWindow::BuildEpisodeList() {
    episodes_ = new QTreeWidget(panel_);
    episodes_->setObjectName(QStringLiteral("超级列表框_集数"));
    episodes_->setGeometry(615, 4, 130, 348);
    episodes_->setColumnCount(2);
    episodes_->setHeaderLabels({QStringLiteral("集数"), QStringLiteral("地址")});
    episodes_->setRootIsDecorated(false);
    episodes_->header()->setStretchLastSection(false);
    episodes_->setColumnWidth(0, 108);
    episodes_->setColumnWidth(1, 0);
    episodes_->setColumnHidden(1, true);  // the address is carried, not seen
    episodes_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A list that gets the focus from the window's activation makes its first row current,
    // which would start episode 1 unasked.
    episodes_->setFocusPolicy(Qt::ClickFocus);
    // Mouse, arrow keys and setCurrentItem() all arrive by this one signal. A click on the row
    // already current sends nothing.
    connect(episodes_, &QTreeWidget::currentItemChanged, this, &PlayerWindow::OnRowChanged);
    connect(episodes_, &QTreeWidget::customContextMenuRequested, this,
            &PlayerWindow::OnRowRightClicked);

    rowMenu_ = new QMenu(QStringLiteral("右键菜单"), this);
    rowMenu_->setObjectName(QStringLiteral("右键菜单"));
    QAction* browse = rowMenu_->addAction(QStringLiteral("打开网页观看"));
    connect(browse, &QAction::triggered, this, [this] {
        if (const auto address = model_.BrowserAddress()) services_.OpenInBrowser(*address);
    });
}

void PlayerWindow::BuildButtonRow() {
    // One turn more than there are interfaces: the last, i == kInterfaceCount, makes the copy
    // button.
    for (int i = 0; i <= kInterfaceCount; ++i) {
        const ButtonFrame& place = kButtonFrames[i];
        auto* frame = new QLabel(panel_);
        frame->setObjectName(QString::fromUtf8(place.frame));
        frame->setGeometry(place.left, kButtonRowTop, 104, 30);
        Fill(frame, QColor(70, 76, 88));
        buttonFrames_[static_cast<size_t>(i)] = frame;

        auto* button = new QPushButton(frame);
        button->setObjectName(QString::fromUtf8(place.button));
        button->setGeometry(2, 2, 100, 26);
        button->setFocusPolicy(Qt::NoFocus);
        if (i < kInterfaceCount) {
            interfaceButtons_[static_cast<size_t>(i)] = button;
            // The model counts interfaces from 1, the arrays here from 0; n is captured by value
            // as i goes on changing.
            connect(button, &QPushButton::clicked, this, [this, n = i + 1] { ChooseInterface(n); });
        } else {
            copy_ = button;
            button->setText(QStringLiteral("复制[站长专用]"));
            Paint(button, kPlainColour);
            connect(button, &QPushButton::clicked, this, [this] {
                if (const auto text = model_.CopyText()) services_.SetClipboard(*text);
            });
        }
    }
}

void PlayerWindow::BuildMask() {
    mask_ = new QFrame(panel_);
    mask_->setObjectName(QStringLiteral("外形框_遮罩"));
    // Covers the whole button row: the boxes reach from 6 to 637 + 104 = 741 and are 30 high, the
    // mask goes from -8 to 750 and is 80 high.
    mask_->setGeometry(-8, kButtonRowTop, 758, 80);
    Fill(mask_, kBackground);
    for (int i = 0; i < 4; ++i) {
        auto* link = new QLabel(QStringLiteral("广告位招租"), mask_);
        link->setObjectName(QStringLiteral("超级链接框%1").arg(i + 1));
        link->setGeometry(kLinkLefts[i], 7, 160, 24);
        link->setStyleSheet(QStringLiteral("color: rgb(120,170,255);"));
        link->hide();
        adLinks_[static_cast<size_t>(i)] = link;
    }
    // Above the boxes made by BuildButtonRow(), so a visible mask also keeps clicks from the
    // buttons.
    mask_->raise();
}

// Adds the rows in the model's order. OnRowChanged(), PlayRow() and Resume() use the list's row
// number as the model's index, so the list must not be sorted or filtered on its own.
void PlayerWindow::ListEpisodes() {
    for (const EpisodeRow& row : model_.Rows())
        new QTreeWidgetItem(episodes_, {ToQString(row.label), ToQString(row.address)});
}

void PlayerWindow::OnRowChanged() {
    const int row = episodes_->indexOfTopLevelItem(episodes_->currentItem());
    // No current item gives -1, as when the list is cleared at the close.
    if (row < 0) return;
    const auto playback = model_.SelectRow(row);
    countdown_->setText(ToQString(model_.Countdown().LabelText()));
    title_->setText(ToQString(model_.TitleLabel()));
    // The labels follow the selection even when the model has nothing to play for it; what played
    // before then goes on.
    if (!playback) return;
    Play(*playback);
}

// The order matters. nativePlaying_ is set first because the advert's picture callback reads it,
// and the advert is put up before PlayNatively(), which looks at it to decide whether the stream
// starts held. Started() comes last, while startAt_ is still set.
void PlayerWindow::Play(const Playback& playback) {
    failure_->Clear();
    nativePlaying_ = PlaysNatively(model_.Hand().Platform(), playback.target);
    ShowAdvert(playback.advertAddress);
    if (nativePlaying_)
        PlayNatively(playback.target.address);
    else
        PlayPage(playback.target);
    Started(playback);
}

void PlayerWindow::PlayNatively(const Text& address) {
    NativePlayer& player = Player();
    playStack_->setCurrentWidget(&player);
    // The page stays alive for later use, so it is emptied; otherwise its sound could go on behind
    // the native picture.
    if (webPage_) webPage_->setUrl(QUrl(QStringLiteral("about:blank")));
    player.SetNextEpisode(model_.RowAfter(1).has_value());
    // Before Load(), so that the new episode does not begin with the marks of the last one.
    ReadSkipMarks();
    // Held while the advert shows; it plays on when the count ends.
    player.Load(address, startAt_.value_or(0), !advert_->isHidden(), removeAdverts_);
}

void PlayerWindow::PlayPage(const PlayTarget& target) {
    // The native player stays in the stack, and without this it would go on playing behind the
    // page.
    if (native_) native_->Stop();
    QWebEngineView& page = WebPage();
    playStack_->setCurrentWidget(&page);
    LoadPlayTarget(page, target);
}

QWebEngineView& PlayerWindow::WebPage() {
    if (webPage_) return *webPage_;
    webPage_ = new QWebEngineView(playPage_);
    webPage_->setObjectName(QStringLiteral("网页_播放页"));
    webPage_->page()->setBackgroundColor(Qt::black);
    QWebEngineSettings* web = webPage_->settings();
    // Media starts without a click.
    web->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    // A page that cannot be loaded is told in Chinese over the play area instead.
    web->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(webPage_->page(), &QWebEnginePage::loadingChanged, this, &PlayerWindow::PageLoading);
    playStack_->addWidget(webPage_);
    // The new view was added above the panel, which would hide a failure message.
    failure_->raise();
    return *webPage_;
}

// Makes the native player on the first call, from BuildPlayArea(), and returns the same one
// afterwards. The signals are connected here once, so they hold for all episodes of the window.
NativePlayer& PlayerWindow::Player() {
    if (native_) return *native_;
    native_ = new NativePlayer(playPage_);
    native_->SetPreferences(preferences_);
    playStack_->addWidget(native_);
    failure_->raise();
    connect(native_, &NativePlayer::failed, this, &PlayerWindow::Failed);
    connect(native_, &NativePlayer::markSet, this, &PlayerWindow::SaveSkipMark);
    connect(native_, &NativePlayer::ended, this, &PlayerWindow::EpisodeEnded);
    connect(native_, &NativePlayer::episodeStepAsked, this, &PlayerWindow::StepEpisode);
    connect(native_, &NativePlayer::fullScreenAsked, this, &PlayerWindow::ToggleFullScreen);
    connect(native_, &NativePlayer::fullScreenLeft, this, &PlayerWindow::LeaveFullScreen);
    connect(native_, &NativePlayer::pictureShown, this, [this] {
        // For whoever follows a run from outside: what plays and how long it is.
        std::fprintf(stderr, "player: 开始播放：%s 时长 %.1f 秒\n",
                     native_->Address().toUtf8().constData(), native_->Length());
        std::fflush(stderr);
    });
    connect(native_, &NativePlayer::preferencesChanged, this,
            [this](const PlayPreferences& preferences) {
                // Kept here too, because EpisodeEnded() reads autoNext from this copy; the signal
                // lets the host save the change.
                preferences_ = preferences;
                emit preferencesChanged(preferences);
            });
    return *native_;
}

void PlayerWindow::PageLoading(const QWebEngineLoadingInfo& loading) {
    if (loading.status() != QWebEngineLoadingInfo::LoadFailedStatus) return;
    if (loading.errorCode() == -3) return;  // aborted by the next load
    PlayFailure failure{FailureKind::PageUnreachable, 0, {}};
    // An HTTP answer such as 404 keeps its number in httpStatus. Other failures, such as a host
    // not found, have no status, so httpStatus stays 0 and the reason goes into detail.
    if (loading.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
        failure.httpStatus = loading.errorCode();
    else
        failure.detail = PageErrorReason(loading.errorCode());
    Failed(failure);
}

// Both players end up here: the native one by its signal, the web page through PageLoading(). The
// panel offers another line or the next episode only when there is one.
void PlayerWindow::Failed(const PlayFailure& failure) {
    emit playFailed();
    // 换下一条线路: the title's next line on this source, else its next source.
    const bool another = model_.NextLine().has_value() || !model_.Hand().otherSources.empty();
    failure_->Tell(ToQString(player::FailureText(failure)), another,
                   model_.RowAfter(1).has_value());
}

// Starts the selected row again. A native episode that had reached 754 s begins at 754 and not at
// 0, while a web page simply loads anew. startAt_ is cleared right after, since OnRowChanged() has
// used it by then.
void PlayerWindow::Retry() {
    const auto row = model_.SelectedRow();
    if (!row) return;
    if (nativePlaying_ && native_ && native_->Position() > 0) startAt_ = native_->Position();
    OnRowChanged();
    startAt_.reset();
}

void PlayerWindow::NextLine() {
    const auto next = model_.NextLine();
    const auto row = model_.SelectedRow();
    // Another line of the same source goes first. The row number goes along so the new window can
    // play the same place in its list; without a selection that is the first row.
    if (next) return emit nextLineAsked(*next, row.value_or(0));
    sourceSwitch_->PlayNextSource();  // the same episode on the title's next source
}

void PlayerWindow::StepEpisode(int step) {
    // Before the first or after the last episode RowAfter() gives nothing, and the step does
    // nothing.
    if (const auto row = model_.RowAfter(step)) PlayRow(*row);
}

void PlayerWindow::EpisodeEnded() {
    // With autoNext off the window stays on the ended episode.
    if (preferences_.autoNext) StepEpisode(1);
}

void PlayerWindow::ToggleFullScreen() {
    // No flag is kept for full screen: the window's own left edge tells which layout is on.
    if (IsFullScreen(x())) return LeaveFullScreen();
    // Noted before the switch, which moves the window.
    beforeFullScreen_ = pos();
    SwitchLayout();
}

void PlayerWindow::LeaveFullScreen() {
    if (!IsFullScreen(x())) return;
    SwitchLayout();
    // Back where it was before the keys took it to full screen.
    if (beforeFullScreen_) move(*beforeFullScreen_);
    beforeFullScreen_.reset();
}

// Installed on the whole application, so it sees the events of other windows as well and has to
// let them pass. The row menu is a window of its own and keeps its keys. Returning true swallows
// the key: a list or button that has the focus does not get one the player has used.
bool PlayerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !nativePlaying_ || !native_) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    return native_->HandleKey(*static_cast<QKeyEvent*>(event));
}

void PlayerWindow::OnRowRightClicked(const QPoint& position) {
    // The menu acts on the model's selection, so without a current row it would have nothing to
    // open.
    if (!episodes_->currentItem()) return;
    // The signal gives the point in the viewport's coordinates, not in those of the tree with its
    // header.
    rowMenu_->popup(episodes_->viewport()->mapToGlobal(position));
}

void PlayerWindow::ChooseInterface(int n) {
    const auto playback = model_.ChooseInterface(n);
    // Without a playback the choice starts nothing, but the buttons are redrawn in either case, to
    // show the model's present choice.
    if (playback) {
        countdown_->setText(ToQString(model_.Countdown().LabelText()));
        Play(*playback);
    }
    ShowInterfaceButtons();
}

void PlayerWindow::ShowInterfaceButtons() {
    const InterfaceChoice& choice = model_.Interfaces();
    for (int n = 1; n <= kInterfaceCount; ++n) {
        QPushButton* button = interfaceButtons_[static_cast<size_t>(n - 1)];
        button->setText(ToQString(choice.Caption(n)));
        Paint(button, choice.Colour(n));
    }
}

void PlayerWindow::ShowAdvert(const Text& advertAddress) {
    advert_->show();
    // Above the play page, its sibling in the frame.
    advert_->raise();
    // The picture comes from a worker; until it is there the count waits, so the advert
    // shows for its whole count once it has its picture. A newer start drops this read.
    advertReading_ = true;
    widgets::StartPictureRead(advertRead_, advertAddress,
                              [this](const Bytes& picture) { AdvertPictureRead(picture); });
}

void PlayerWindow::AdvertPictureRead(const Bytes& picture) {
    advertReading_ = false;
    // An advert without a picture is not shown before an episode the program plays itself.
    if (picture.empty() && nativePlaying_) return EndAdvert();
    advert_->SetPictureBytes(picture);
}

void PlayerWindow::Tick() {
    // The count stands still while the picture is being read, so a slow picture takes nothing from
    // the advert's time.
    if (advertReading_) return;
    const bool hide = model_.Tick();
    countdown_->setText(ToQString(model_.Countdown().LabelText()));
    if (hide) EndAdvert();
}

// Both ends of an advert meet here: the count running out and a missing picture. A web page needs
// no release, as it has been loading under the advert since PlayPage().
void PlayerWindow::EndAdvert() {
    advert_->hide();
    if (nativePlaying_ && native_) native_->Release();
}

void PlayerWindow::SwitchLayout() {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // x() is the state that is switched: from the left edge the layout rules see which layout is
    // on and give the other.
    ApplyLayout(WithLineMask(player::SwitchLayout(x(), {screen.width(), screen.height()},
                                                  model_.Hand().currentPlatform)));
}

// A line is no platform: its interface buttons show while it has an episode that plays
// through them, as that platform's episodes do.
PlayerLayout PlayerWindow::WithLineMask(PlayerLayout layout) const {
    const auto& line = model_.Hand().line;
    // A layout that hides the controls keeps its own mask setting, since there are no buttons to
    // uncover.
    if (line && layout.controlsVisible)
        layout.maskVisible = !player::LineUsesInterfaces(line->line, line->platformDomains);
    return layout;
}

// Each rectangle is relative to the widget's parent: the window on the screen, the panel in the
// window, the play frame in the panel, page and advert in the frame, the countdown in the advert.
// Whether the full-screen button shows is not decided here; that belongs to the hidden switch.
void PlayerWindow::ApplyLayout(const PlayerLayout& layout) {
    Place(fullScreen_, layout.fullScreenSwitch);
    Place(this, layout.window);
    Place(advert_, layout.advert);
    Place(panel_, layout.panel);
    Place(playPage_, layout.playPage);
    Place(playFrame_, layout.playFrame);
    Place(countdown_, layout.countdown);
    for (QWidget* control : {static_cast<QWidget*>(close_), static_cast<QWidget*>(minimise_),
                             static_cast<QWidget*>(copy_), static_cast<QWidget*>(hiddenSwitch_)})
        control->setVisible(layout.controlsVisible);
    for (QPushButton* button : interfaceButtons_) button->setVisible(layout.controlsVisible);
    for (QWidget* frame : buttonFrames_) frame->setVisible(layout.controlsVisible);
    mask_->setVisible(layout.maskVisible);
    // The first advert link goes with the mask and nothing shows it again.
    if (!layout.maskVisible) adLinks_[0]->hide();
    // Last, so that neither the play frame nor the mask covers the button in any layout.
    fullScreen_->raise();
}

}  // namespace player::gui
