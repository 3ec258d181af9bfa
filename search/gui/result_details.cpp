/*
 * Shows the details of one result and opens the player from them. A selected row, a result handed
 * in or another source of the same title all end in Load, which resets the model, redraws and
 * starts the worker. The worker's reports change the model first, and the widgets are then redrawn
 * from it. A result that has lines gets line buttons in the places of the SourceButtons. choices_
 * with chosenSource_ and the model's lines with chosenLine_ are pairs of list and index that must
 * be changed together.
 */
#include "search/gui/result_details.h"

#include <QComboBox>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>

#include "player/line_play.h"
#include "player/source_switch.h"
#include "search/gui/copy_hint.h"
#include "search/gui/search_page.h"
#include "widgets/picture_box.h"
#include "widgets/qt_text.h"

namespace search::gui {
namespace {

using widgets::ToQString;

const QString kLoadingPicture = QStringLiteral(":/search/loading.gif");

// The SourceButtons under the cover box, one per PlaySource in its order: form name,
// caption and the top-left of the button's 68 x 30 frame in the search section.
struct SourceButtonPlace {
    PlaySource source;
    const char* name;
    const char* caption;
    int x, y;
};
constexpr SourceButtonPlace kSourceButtons[] = {
    {PlaySource::Tencent, "超级按钮_腾讯", "腾讯", 636, 309},
    {PlaySource::Youku, "超级按钮_优酷", "优酷", 709, 309},
    {PlaySource::Iqiyi, "超级按钮_爱奇艺", "爱奇艺", 783, 309},
    {PlaySource::Sohu, "超级按钮_搜狐", "搜狐", 636, 348},
    {PlaySource::MangoTv, "超级按钮_芒果", "芒果", 709, 348},
    {PlaySource::LeTv, "超级按钮_乐视", "乐视", 783, 348},
    {PlaySource::Wasu, "超级按钮_华数", "华数", 636, 385},
    {PlaySource::Pptv, "超级按钮_PPTV聚力", "PPTV", 709, 385},
    {PlaySource::CloudPlay, "超级按钮_酷云", "云播", 783, 385},
    {PlaySource::M3u8, "超级按钮_m3u8", "m3u8", 636, 424},
    {PlaySource::Mp4, "超级按钮_mp4", "mp4", 709, 424},
    {PlaySource::Other, "超级按钮_其他", "其他", 783, 424},
};

// ShowModel finds a button by its enum value, so the table's order must be the enum's: MangoTv at
// index 4 needs the value 4. A mismatch stops the build instead of enabling the wrong button.
constexpr bool OneButtonPerSourceInOrder() {
    if (std::size(kSourceButtons) != kPlaySourceCount) return false;
    for (std::size_t i = 0; i < kPlaySourceCount; ++i)
        if (kSourceButtons[i].source != static_cast<PlaySource>(i)) return false;
    return true;
}
static_assert(OneButtonPerSourceInOrder(), "one SourceButton per PlaySource, in enum order");

const QString kButtonStyle = QStringLiteral(
    "QPushButton { background: rgb(60,160,100); color: white; border: none; }"
    "QPushButton:hover { background: rgb(75,180,115); }"
    "QPushButton:disabled { background: rgb(215,215,215); color: rgb(150,150,150); }");
// The chosen line stands out as a pressed button does.
const QString kChosenLineStyle = QStringLiteral(
    "QPushButton { background: rgb(30,110,65); color: white; border: 2px solid rgb(255,210,80); }");
// Line buttons reuse the SourceButtons' positions, so there are as many places as table entries.
constexpr std::size_t kLinePlaces = std::size(kSourceButtons);

// The title's sources other than the one playing, best first, for 换源 in the player.
std::vector<player::OtherSource> OtherSources(const std::vector<SourceChoice>& choices,
                                              std::size_t chosen) {
    // Keeps the order of choices. With no choices, as after ShowResult, the list is empty and the
    // index doesn't matter.
    std::vector<player::OtherSource> others;
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (i != chosen)
            others.push_back({choices[i].hit.site, choices[i].hit.address, choices[i].hit.title});
    return others;
}

}  // namespace

// The picture's own size is read from the file here, because ShowCoverBox later gives the movie a
// scaled one. The builders run before ShowModel, which touches the widgets of all four, and the
// page's signals are connected last, when the handlers have everything they use.
ResultDetails::ResultDetails(SearchPage& page, DetailSettings settings,
                             base::SystemServices& services, PlayerOpener openPlayer)
    : QObject(&page),
      page_(page),
      settings_(std::move(settings)),
      services_(services),
      openPlayer_(std::move(openPlayer)),
      loading_(new QMovie(kLoadingPicture, QByteArray(), this)),
      loadingSize_(QImageReader(kLoadingPicture).size()) {
    BuildCoverBox();
    BuildSourceButtons();
    BuildLineButtons();
    BuildSourceChoice();
    ShowModel();  // the buttons as the panel starts: nothing selected, nothing to open
    connect(&page, &SearchPage::currentRowChanged, this, &ResultDetails::OnRowSelected);
    connect(&page, &SearchPage::currentGroupGrew, this, &ResultDetails::CurrentGroupGrew);
    connect(&page, &SearchPage::searchStarted, this, &ResultDetails::SearchStarted);
}

ResultDetails::~ResultDetails() = default;

// The hint is made after the picture box: of two siblings, Qt puts the later one on top, and only
// there does it get the presses. They are caught by the event filter, as a QLabel has no clicked
// signal.
void ResultDetails::BuildCoverBox() {
    cover_ = new widgets::PictureBox(&page_);
    cover_->setObjectName(QStringLiteral("图片框_简介图"));
    cover_->setGeometry(636, 60, 216, 240);
    cover_->setAlignment(Qt::AlignCenter);
    // Lies over the whole cover box and takes its presses; invisible until a row is selected.
    copyHint_ = MakeCopyHint(&page_);
    copyHint_->installEventFilter(this);
    copyHint_->hide();
}

// The bytes are kept, because the advert comes back whenever the model asks for it. If something
// else is in the box now, the new advert isn't visible until then.
void ResultDetails::SetAdvertPicture(Bytes picture) {
    advertPicture_ = std::move(picture);
    ShowCoverBox();
}

// Each button lies in a frame of its own, and frames_ lets ShowLineButtons hide both by hiding the
// frame. This leaves the enabled state, which ShowModel sets, untouched.
void ResultDetails::BuildSourceButtons() {
    for (const SourceButtonPlace& place : kSourceButtons) {
        auto* frame = new QFrame(&page_);
        frame->setGeometry(place.x, place.y, 68, 30);
        auto* button = new QPushButton(QString::fromUtf8(place.caption), frame);
        button->setObjectName(QString::fromUtf8(place.name));
        button->setGeometry(2, 2, 64, 26);
        button->setStyleSheet(kButtonStyle);
        connect(button, &QPushButton::clicked, this,
                [this, source = place.source] { OpenPlayer(source); });
        buttons_.push_back(button);
        frames_.push_back(frame);
    }
    // Under the SourceButtons, above the disclaimer.
    favourite_ = new QPushButton(QStringLiteral("收藏"), &page_);
    favourite_->setObjectName(QStringLiteral("超级按钮_收藏"));
    favourite_->setGeometry(638, 457, 212, 20);
    favourite_->setEnabled(false);
    // Takes the style from the first SourceButton, so this has to come after the loop.
    favourite_->setStyleSheet(buttons_.front()->styleSheet());
    connect(favourite_, &QPushButton::clicked, this, &ResultDetails::favouriteRequested);
}

// A line button has no frame, so the frame's inset is added to its position: the first is at 638,
// 311, exactly over the first SourceButton. Object names count from 1, while the captured index
// counts from 0 as the model's lines do.
void ResultDetails::BuildLineButtons() {
    for (std::size_t i = 0; i < kLinePlaces; ++i) {
        auto* button = new QPushButton(&page_);
        button->setObjectName(QStringLiteral("线路按钮_%1").arg(i + 1));
        button->setGeometry(kSourceButtons[i].x + 2, kSourceButtons[i].y + 2, 64, 26);
        button->setStyleSheet(kButtonStyle);
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, i] { OpenLine(i); });
        lineButtons_.push_back(button);
    }
    moreLines_ = new QMenu(lineButtons_.back());
    moreLines_->setObjectName(QStringLiteral("线路菜单_更多"));
}

void ResultDetails::BuildSourceChoice() {
    // Over the foot of the cover box, right above the line buttons.
    sourceChoice_ = new QComboBox(&page_);
    sourceChoice_->setObjectName(QStringLiteral("来源选择"));
    sourceChoice_->setAccessibleName(QStringLiteral("来源"));
    sourceChoice_->setGeometry(636, 278, 216, 26);
    sourceChoice_->setStyleSheet(
        QStringLiteral("QComboBox { background: white; border: 1px solid rgb(60,160,100); }"
                       " QComboBox QAbstractItemView { selection-background-color: "
                       "rgb(60,160,100); selection-color: white; }"));
    sourceChoice_->hide();
    // activated is emitted for a user's pick only, so setting the index from code doesn't start a
    // load.
    connect(sourceChoice_, &QComboBox::activated, this,
            [this](int index) { ChooseSource(static_cast<std::size_t>(index)); });
}

// Without a current row the details shown so far stay. Clearing shownTitle_ makes ShownTitle
// follow the list again after a ShowResult. The first choice is the starting one, as the choices
// come best first.
void ResultDetails::OnRowSelected() {
    const std::optional<ResultRow> row = page_.CurrentRow();
    if (!row) return;
    shownTitle_.clear();
    choices_ = page_.CurrentChoices();
    chosenSource_ = 0;
    ShowSourceChoice();
    Load(*row);
}

// For a result that need not be the list's current row. Its title is kept apart, since the current
// row could have another one, and the empty choices hide the source box.
void ResultDetails::ShowResult(const ResultRow& row) {
    shownTitle_ = row.title;
    choices_.clear();
    ShowSourceChoice();
    Load(row);
}

// The box's index is cast to unsigned before it gets here, so a -1 becomes a huge number and is
// refused by this check as well.
void ResultDetails::ChooseSource(std::size_t choice) {
    if (choice >= choices_.size()) return;
    chosenSource_ = choice;
    ShowSourceChoice();
    Load(choices_[choice].hit);
}

// Runs when the selected title gets another source, and doesn't load anything: the details shown
// belong to the chosen source, which is looked up again by site and address. If a better source
// comes in ahead of the chosen first one, chosenSource_ goes from 0 to 1.
void ResultDetails::CurrentGroupGrew() {
    if (choices_.empty()) return;
    // The source shown stays chosen; the others take their places by the new order.
    const ResultRow chosen = choices_[chosenSource_].hit;
    // chosen is a copy and not a reference, because this assignment replaces the elements it was
    // taken from.
    choices_ = page_.CurrentChoices();
    for (std::size_t i = 0; i < choices_.size(); ++i)
        if (choices_[i].hit.site == chosen.site && choices_[i].hit.address == chosen.address)
            chosenSource_ = i;
    ShowSourceChoice();
}

// Rebuilds the box from choices_ and chosenSource_, so both must be set before the call. Signals
// are blocked, as clearing and filling change the current index. The final raise keeps the box
// above the hint, which covers the same area.
void ResultDetails::ShowSourceChoice() {
    const QSignalBlocker quiet(sourceChoice_);
    sourceChoice_->clear();
    for (const SourceChoice& choice : choices_) {
        QString caption = ToQString(choice.hit.site);
        if (choice.answerMs)
            caption += QStringLiteral(" · ") + ToQString(SecondsText(*choice.answerMs));
        sourceChoice_->addItem(caption);
    }
    sourceChoice_->setCurrentIndex(static_cast<int>(chosenSource_));
    sourceChoice_->setVisible(!choices_.empty());
    sourceChoice_->raise();
}

// The title of a ShowResult wins over the list's current row; with neither, the title is empty.
Text ResultDetails::ShownTitle() const {
    if (!shownTitle_.empty()) return shownTitle_;
    const std::optional<ResultRow> row = page_.CurrentRow();
    return row ? row->title : Text();
}

// The common end of all three ways to pick a result. The model is reset and drawn before the
// worker starts, so nothing of the previous result is still on show while the page loads.
// chosenLine_ goes back to 0 first, because ShowModel marks the chosen line.
void ResultDetails::Load(const ResultRow& row) {
    DetailRequest request = model_.Select(row.site, row.address, settings_, row.origin);
    chosenLine_ = 0;
    favourite_->setEnabled(true);
    ShowModel();
    // Supersedes the previous selection's load: what it still sends is dropped.
    load_->Start(std::move(request), load_.ReportsTo<DetailSink>(*this));
}

// The hint is refreshed whether or not there was something to copy.
void ResultDetails::CopyCoverAddress() {
    const std::optional<Text> copied = model_.CopyCover();
    copyHint_->setText(ToQString(model_.HintText()));
    // A site rule that copies nothing leaves the clipboard alone.
    if (copied) services_.SetClipboard(*copied);
}

// Hands over the model's episode texts; the button pressed decides only the platform name. An
// empty opener must not be called, as std::function would throw.
void ResultDetails::OpenPlayer(PlaySource source) {
    if (!openPlayer_) return;
    player::HandOver handOver;
    handOver.currentPlatform = InfoOf(source).name;
    handOver.currentTitle = ShownTitle();
    handOver.episodeTexts = model_.Episodes();
    handOver.source = model_.Site();
    handOver.detailAddress = model_.Address();
    openPlayer_(handOver);
}

// Serves the line buttons and the entries of the 更多 menu alike; both pass an index into the
// model's lines. The choice is marked even when there is no opener. The hand-over gets the whole
// list with the index beside the chosen line, and the title's other sources.
void ResultDetails::OpenLine(std::size_t line) {
    const auto& lines = model_.Lines();
    if (line >= lines.size()) return;
    chosenLine_ = line;
    ShowChosenLine();
    if (!openPlayer_) return;
    player::HandOver handOver;
    handOver.currentPlatform = lines[line].name;
    handOver.currentTitle = ShownTitle();
    handOver.source = model_.Site();
    handOver.detailAddress = model_.Address();
    handOver.line =
        player::LineHandOver{lines[line], player::PlatformDomains(settings_.markers), lines, line};
    handOver.otherSources = OtherSources(choices_, chosenSource_);
    openPlayer_(handOver);
}

void ResultDetails::SearchStarted() {
    model_.SearchStarted();
    ShowModel();
}

// The left press is used up here; other buttons and events go on as usual.
bool ResultDetails::eventFilter(QObject* watched, QEvent* event) {
    if (watched == copyHint_ && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        CopyCoverAddress();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ResultDetails::ShowModel() {
    ShowCoverBox();
    copyHint_->setVisible(model_.HintVisible());
    copyHint_->setText(ToQString(model_.HintText()));
    for (const PlaySourceInfo& info : PlaySources())
        buttons_[static_cast<std::size_t>(info.source)]->setEnabled(
            model_.ButtonEnabled(info.source));
    ShowLineButtons();
}

void ResultDetails::ShowLineButtons() {
    const auto& lines = model_.Lines();
    // An API row's lines take the SourceButtons' places; a site's row shows the twelve.
    for (QFrame* frame : frames_) frame->setVisible(lines.empty());
    const bool more = lines.size() > kLinePlaces;
    const std::size_t direct = more ? kLinePlaces - 1 : lines.size();
    for (std::size_t i = 0; i < kLinePlaces; ++i) {
        QPushButton* button = lineButtons_[i];
        const bool isMore = more && i == kLinePlaces - 1;
        button->setVisible(i < direct || isMore);
        if (i < direct) button->setText(ToQString(lines[i].name));
        if (i < direct) button->setToolTip(ToQString(lines[i].name));
    }
    QPushButton* moreButton = lineButtons_.back();
    // The menu is taken off each time, because a button with a menu pops it up when pressed.
    // Without this, the last button would keep doing so for a later result with 12 lines.
    moreButton->setMenu(nullptr);
    moreLines_->clear();
    if (more) {
        moreButton->setText(QStringLiteral("更多"));
        moreButton->setToolTip(QString());
        // The entry captures the line's index in the full list, not its place in the menu.
        for (std::size_t i = direct; i < lines.size(); ++i)
            moreLines_->addAction(ToQString(lines[i].name), this, [this, i] { OpenLine(i); })
                ->setCheckable(true);
        moreButton->setMenu(moreLines_);
    }
    ShowChosenLine();
}

void ResultDetails::ShowChosenLine() {
    const auto& lines = model_.Lines();
    const std::size_t direct = lines.size() > kLinePlaces ? kLinePlaces - 1 : lines.size();
    for (std::size_t i = 0; i < kLinePlaces; ++i) {
        const bool chosen =
            i < direct ? chosenLine_ == i : (i == kLinePlaces - 1 && chosenLine_ >= direct);
        lineButtons_[i]->setStyleSheet(chosen ? kChosenLineStyle : kButtonStyle);
    }
    // A click on a checkable entry toggles its own mark, so all entries are set again and only the
    // chosen line's stays checked.
    const auto actions = moreLines_->actions();
    for (int k = 0; k < actions.size(); ++k)
        actions[k]->setChecked(direct + static_cast<std::size_t>(k) == chosenLine_);
}

// Draws what the model wants in the box and can be repeated: a movie already attached and running
// isn't restarted. Its size is fitted into the 216 x 240 box in proportion, so a 432 x 240 picture
// would play at 216 x 120.
void ResultDetails::ShowCoverBox() {
    const CoverContent content = model_.Cover();
    if (content != CoverContent::Loading) loading_->stop();
    // Pictures fill the box; the LoadingPicture keeps its shape, centred.
    cover_->setScaledContents(content != CoverContent::Loading);
    switch (content) {
        case CoverContent::Advert:
            cover_->SetPictureBytes(advertPicture_);
            break;
        case CoverContent::Empty:
            cover_->clear();
            break;
        case CoverContent::Loading:
            if (cover_->movie() != loading_) {
                cover_->clear();
                loading_->setScaledSize(loadingSize_.scaled(cover_->size(), Qt::KeepAspectRatio));
                cover_->setMovie(loading_);
            }
            if (loading_->state() != QMovie::Running) loading_->start();
            break;
        case CoverContent::Picture:
            cover_->SetPictureBytes(model_.CoverPicture());
            break;
    }
}

// Takes no generation, unlike a sink that has to check one itself: reports of a superseded load
// are dropped on the way here.
void ResultDetails::ShowLoadingPicture() {
    model_.ShowLoadingPicture();
    ShowCoverBox();
}

void ResultDetails::ShowCover(const Bytes& picture) {
    model_.ShowCover(picture);
    ShowCoverBox();
}

// A load without a problem also clears the message an earlier one may have left on the page. The
// signal is last, so its receivers find the buttons and the message up to date.
void ResultDetails::DetailLoaded(const Text& page, const DetailResult& result) {
    model_.DetailLoaded(page, result);
    ShowModel();
    if (result.problem)
        page_.ShowDetailProblem(DetailProblemText(*result.problem));
    else
        page_.ClearDetailProblem();
    emit detailShown();
}

}  // namespace search::gui
