/*
 * Drives the details beside the result list: a row selection resets the panel, which makes the
 * request for a new worker. The worker's reports come back to this object through the queued sink,
 * and the panel decides by generation whether they still count. The widgets are then redrawn from
 * the panel's state. The page must already hold the list, the cover box and the copy hint, because
 * the constructor looks them up by object name. The sink has to outlive the workers, which report
 * through it.
 */
#include "search/gui/detail_section.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QTreeWidget>

#include "widgets/picture_box.h"
#include "widgets/qt_text.h"
#include "search/gui/queued_detail_sink.h"
#include "search/gui/search_page.h"

namespace search::gui {
namespace {

using widgets::ToQString;
using widgets::ToText;

// 超级列表框1's columns the details read.
constexpr int kTitleColumn = 1;
constexpr int kSiteColumn = 2;
constexpr int kAddressColumn = 3;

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

// Evaluated by the compiler, since ShowPanel indexes buttons_ by the enum value: Iqiyi sits at
// index 2 and so must have the value 2. The size is compared first, so that the loop can't read
// past the table.
constexpr bool OneButtonPerSourceInOrder() {
    if (std::size(kSourceButtons) != kPlaySourceCount) return false;
    for (std::size_t i = 0; i < kPlaySourceCount; ++i)
        if (kSourceButtons[i].source != static_cast<PlaySource>(i)) return false;
    return true;
}
static_assert(OneButtonPerSourceInOrder(), "one SourceButton per PlaySource, in enum order");

// Searches all descendants by type and object name and gives null when there is none, so a renamed
// widget shows up only at run time.
template <typename T>
T* Child(QWidget& parent, const char* name) {
    return parent.findChild<T*>(QString::fromUtf8(name));
}

}  // namespace

// The cast to DetailSink is made here because that base is private: inside make_unique the
// conversion would not be accessible. As a child of the page, this object is deleted with it.
DetailSection::DetailSection(SearchPage& page, DetailSettings settings, app::Platform& platform,
                             PlayerOpener openPlayer)
    : QObject(&page),
      page_(page),
      settings_(std::move(settings)),
      platform_(platform),
      openPlayer_(std::move(openPlayer)),
      resultList_(Child<QTreeWidget>(page, "超级列表框1")),
      cover_(Child<widgets::PictureBox>(page, "图片框_简介图")),
      copyHint_(Child<QLabel>(page, "透明标签_复制提示")),
      loading_(new QMovie(kLoadingPicture, QByteArray(), this)),
      sink_(std::make_unique<QueuedDetailSink>(this, static_cast<DetailSink*>(this))) {
    BuildSourceButtons();
    // This is also emitted when there is no current item any more; OnRowSelected returns early
    // then and leaves the panel as it is.
    connect(resultList_, &QTreeWidget::currentItemChanged, this, &DetailSection::OnRowSelected);
    connect(&page, &SearchPage::searchStarted, this, &DetailSection::SearchStarted);
    // A QLabel has no clicked signal, so the press is caught in eventFilter.
    copyHint_->installEventFilter(this);
    // The hint lies over the cover box and takes its presses once it shows.
    copyHint_->raise();
}

DetailSection::~DetailSection() {
    // Every transfer in flight is aborted; the destructors join.
    if (current_) current_->Cancel();
    // All workers are told to stop before the first one is joined, so their ending times overlap
    // instead of adding up.
    for (auto& worker : cancelled_) worker->Cancel();
    current_.reset();
    cancelled_.clear();
}

// The button is inset by 2 in its frame, which leaves 64 x 26 of the 68 x 30. Pushing in table
// order makes the enum value a valid index into buttons_.
void DetailSection::BuildSourceButtons() {
    for (const SourceButtonPlace& place : kSourceButtons) {
        auto* frame = new QFrame(&page_);
        frame->setGeometry(place.x, place.y, 68, 30);
        auto* button = new QPushButton(QString::fromUtf8(place.caption), frame);
        button->setObjectName(QString::fromUtf8(place.name));
        button->setGeometry(2, 2, 64, 26);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { background: rgb(60,160,100); color: white; border: none; }"
            "QPushButton:hover { background: rgb(75,180,115); }"
            "QPushButton:disabled { background: rgb(215,215,215); color: rgb(150,150,150); }"));
        connect(button, &QPushButton::clicked, this, [this, source = place.source] { OpenPlayer(source); });
        buttons_.push_back(button);
    }
}

// The superseded worker is only cancelled here and joined one selection later, so the UI thread
// needn't wait for a transfer it has just aborted. As cancelled_ is emptied before the push, it
// holds at most one worker.
void DetailSection::OnRowSelected() {
    const QTreeWidgetItem* row = resultList_->currentItem();
    if (!row) return;
    DetailRequest request = panel_.Select(ToText(row->text(kSiteColumn)),
                                          ToText(row->text(kAddressColumn)), settings_);
    ShowPanel();
    // Workers cancelled at the previous selection have had their time to end.
    cancelled_.clear();
    if (current_) {
        current_->Cancel();
        cancelled_.push_back(std::move(current_));
    }
    current_ = std::make_unique<DetailWorker>(std::move(request), *sink_);
}

void DetailSection::CopyCoverAddress() {
    const std::optional<Text> copied = panel_.CopyCover();
    copyHint_->setText(ToQString(panel_.HintText()));
    // A site rule that copies nothing leaves the clipboard alone.
    if (copied) platform_.SetClipboard(*copied);
}

// The episodes are the panel's whichever button was pressed; the source only sets the platform
// name. Without an opener nothing happens, because calling an empty std::function would throw.
void DetailSection::OpenPlayer(PlaySource source) {
    if (!openPlayer_) return;
    player::HandOver handOver;
    handOver.currentPlatform = InfoOf(source).name;
    if (const QTreeWidgetItem* row = resultList_->currentItem())
        handOver.currentTitle = ToText(row->text(kTitleColumn));
    handOver.episodeTexts = panel_.Episodes();
    openPlayer_(handOver);
}

void DetailSection::SearchStarted() {
    panel_.SearchStarted();
    ShowPanel();
}

// Returning true swallows the left press on the hint; other events take their normal way.
bool DetailSection::eventFilter(QObject* watched, QEvent* event) {
    if (watched == copyHint_ && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        CopyCoverAddress();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void DetailSection::ShowPanel() {
    ShowCoverBox();
    copyHint_->setVisible(panel_.HintVisible());
    copyHint_->setText(ToQString(panel_.HintText()));
    for (const PlaySourceInfo& info : PlaySources())
        buttons_[static_cast<std::size_t>(info.source)]->setEnabled(panel_.ButtonEnabled(info.source));
}

// Can be called again in the same state: the movie is attached only if the box doesn't have it yet
// and started only if it isn't running, so the animation doesn't begin anew. For other content it
// is stopped first.
void DetailSection::ShowCoverBox() {
    const CoverContent content = panel_.Cover();
    if (content != CoverContent::Loading) loading_->stop();
    switch (content) {
    case CoverContent::Advert:
        page_.ShowAdvertPicture();
        break;
    case CoverContent::Empty:
        cover_->clear();
        break;
    case CoverContent::Loading:
        if (cover_->movie() != loading_) {
            cover_->clear();
            cover_->setMovie(loading_);
        }
        if (loading_->state() != QMovie::Running) loading_->start();
        break;
    case CoverContent::Picture:
        cover_->SetPictureBytes(panel_.CoverPicture());
        break;
    }
}

// When the panel refuses the generation, the box stays as the newer selection drew it.
void DetailSection::ShowLoadingPicture(std::uint64_t generation) {
    if (panel_.ShowLoadingPicture(generation)) ShowCoverBox();
}

void DetailSection::ShowCover(std::uint64_t generation, const Bytes& picture) {
    if (panel_.ShowCover(generation, picture)) ShowCoverBox();
}

// The signal comes last, so its receivers find the buttons already updated; a refused report
// doesn't emit it.
void DetailSection::DetailLoaded(std::uint64_t generation, const Text& page, const DetailResult& result) {
    if (!panel_.DetailLoaded(generation, page, result)) return;
    ShowPanel();
    emit detailShown();
}

}  // namespace search::gui
