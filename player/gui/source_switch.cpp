/*
 * Offers the title's other sources in a panel and moves playback to one of them. A chosen source
 * goes to the detail worker, whose answer arrives in DetailLoaded and fills the line list; a
 * chosen line is then matched to the episode now playing and leaves through switchTo. List rows
 * serve directly as indexes into the hand-over's other sources and into lines_, so lists and
 * vectors must keep the same order. PlayNextSource runs the same path without clicks, with
 * playWhenRead_ carrying the wish to play across the wait for the worker.
 */
#include "player/gui/source_switch.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "player/source_switch.h"
#include "search/detail_problem.h"
#include "widgets/qt_text.h"

namespace player::gui {

using widgets::ToQString;

// The hand-over is kept by reference, so it must outlive the panel.
SourceSwitch::SourceSwitch(QWidget* parent, QRect panelPlace, QWidget* buttonParent,
                           QRect buttonPlace, const HandOver& playing, Now now)
    : QFrame(parent), playing_(playing), now_(std::move(now)) {
    // The style sheet's QFrame selector below finds the panel by this object name; change both
    // together.
    setObjectName(QStringLiteral("换源面板"));
    setGeometry(panelPlace);
    setStyleSheet(QStringLiteral(
        "QFrame#换源面板 { background: rgb(40,44,52); border: 1px solid rgb(60,160,100); }"
        "QLabel, QListWidget { color: white; background: rgb(40,44,52); }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* heading = new QLabel(QStringLiteral("同一片名的其他来源"), this);
    sources_ = new QListWidget(this);
    sources_->setObjectName(QStringLiteral("换源来源"));
    sources_->setAccessibleName(QStringLiteral("来源"));
    for (const OtherSource& other : playing_.otherSources)
        sources_->addItem(ToQString(other.source));
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("换源提示"));
    // The note contains source names, which plain text keeps from being read as markup.
    note_->setTextFormat(Qt::PlainText);
    lines_list_ = new QListWidget(this);
    lines_list_->setObjectName(QStringLiteral("换源线路"));
    lines_list_->setAccessibleName(QStringLiteral("线路"));
    for (QWidget* part : {static_cast<QWidget*>(heading), static_cast<QWidget*>(sources_),
                          static_cast<QWidget*>(note_), static_cast<QWidget*>(lines_list_)})
        layout->addWidget(part);
    connect(sources_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        ChooseSource(static_cast<std::size_t>(sources_->row(item)));
    });
    connect(lines_list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        ChooseLine(static_cast<std::size_t>(lines_list_->row(item)));
    });
    hide();

    // The button is a child of buttonParent, not of the panel, so it stays on screen while the
    // panel is hidden.
    button_ = new QPushButton(QStringLiteral("换源"), buttonParent);
    button_->setObjectName(QStringLiteral("超级按钮_换源"));
    button_->setGeometry(buttonPlace);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setStyleSheet(
        QStringLiteral("QPushButton { background: rgb(60,160,100); color: white; border: none; }"));
    button_->setVisible(!playing_.otherSources.empty());
    button_->raise();
    connect(button_, &QPushButton::clicked, this, [this] { isVisible() ? hide() : Open(); });
}

SourceSwitch::~SourceSwitch() = default;

void SourceSwitch::Open() {
    show();
    raise();
}

// Dropping the old lines before the worker starts makes ChooseLine refuse every index until the
// new answer arrives, so an old line can't be paired with the new chosen_.
void SourceSwitch::ChooseSource(std::size_t other) {
    if (other >= playing_.otherSources.size()) return;
    chosen_ = other;
    lines_.clear();
    lines_list_->clear();
    note_->setText(QStringLiteral("正在读取 ") + ToQString(playing_.otherSources[other].source) +
                   QStringLiteral(" 的线路…"));
    const OtherSource& source = playing_.otherSources[other];
    // Only the chosen source is asked.
    worker_.Start({source.source, source.detailAddress, {}, search::RowOrigin::ApiSource},
                  widgets::DeliverTo<search::DetailSink>(door_.Open(), *this));
}

bool SourceSwitch::PlayNextSource() {
    const auto next = NextSource(playing_.otherSources, chosen_);
    if (!next) return false;
    playWhenRead_ = true;
    Open();
    // Setting the current row only marks it: itemClicked comes from the mouse, hence the direct
    // call to ChooseSource.
    sources_->setCurrentRow(static_cast<int>(*next));
    ChooseSource(*next);
    return true;
}

// Rows are appended here, relying on ChooseSource having emptied the list.
void SourceSwitch::DetailLoaded(const Text&, const search::DetailResult& result) {
    lines_ = result.lines;
    if (result.problem)
        note_->setText(ToQString(search::DetailProblemText(*result.problem)));
    else if (lines_.empty())
        note_->setText(QStringLiteral("这个来源没有可播放的线路。"));
    else
        note_->setText(QStringLiteral("选择线路，接着播放："));
    // The line holding the same episode comes first to hand: it is selected.
    const NowPlaying now = now_ ? now_() : NowPlaying{};
    const auto pick = PickSameEpisode(lines_, now.episodeLabel, playing_.currentPlatform);
    for (const search::PlayLine& line : lines_) lines_list_->addItem(ToQString(line.name));
    if (pick) lines_list_->setCurrentRow(static_cast<int>(pick->line));
    emit linesShown();
    // The flag is cleared before acting, so a later click on a source only lists its lines.
    // Without a matching episode PlayNextSource sets it again and moves on, until NextSource finds
    // nothing more.
    if (!std::exchange(playWhenRead_, false)) return;
    if (pick)
        ChooseLine(pick->line);
    else
        PlayNextSource();
}

void SourceSwitch::ChooseLine(std::size_t line) {
    if (!chosen_ || line >= lines_.size()) return;
    const NowPlaying now = now_ ? now_() : NowPlaying{};
    const std::vector<search::PlayLine> only = {lines_[line]};
    const auto pick = PickSameEpisode(only, now.episodeLabel);
    if (!pick) return;
    const Text address = lines_[line].items[pick->episode].address;
    const std::size_t playingEpisodes = playing_.line ? playing_.line->line.items.size() : 0;
    emit switchTo(SwitchedHandOver(playing_, *chosen_, lines_[line]), address,
                  PositionOnOtherSource(playingEpisodes, now.position));
}

}  // namespace player::gui
