/*
 * Runs the two list fetches of a button click in sequence from the click handler itself, which
 * waits between them while events go on being processed. Each fetch works on copies of the
 * settings and query on its own worker thread and touches a list only through functions posted by
 * its door, because Qt widgets belong to the GUI thread. Row handlers copy cells into context_,
 * then load the preview directly in the handler. Since events run during the waits, ClickButton
 * can be entered again before an earlier call has returned.
 */
#include "rankings/gui/rankings_section.h"

#include <iostream>

#include <QPushButton>
#include <QTreeWidget>

#include "app/button_column.h"
#include "app/fetch_trace.h"
#include "widgets/picture_box.h"
#include "widgets/qt_text.h"
#include "web/encoding.h"
#include "widgets/event_wait.h"
#include "widgets/report_list.h"

namespace rankings::gui {
namespace {

using widgets::ToQString;
using widgets::ToText;

constexpr int kTvListDelayMs = 300;
// After 热映 the handler waits longer: the Maoyan page is large.
constexpr int kNowShowingExtraWaitMs = 2000;

// These numbers index the cells built in StartList and the headers in MakeList; all three must
// keep one order.
enum Column { kNumber, kTitle, kRating, kLink, kPicture };

QTreeWidget* MakeList(const QString& name, const QString& titleHeader, int x, QWidget* parent) {
    auto* list = widgets::MakeReportList(name,
                                         {{QStringLiteral("序号"), 40},
                                          {titleHeader, 150},
                                          {QStringLiteral("评分"), 50},
                                          {QStringLiteral("链接"), 0},
                                          {QStringLiteral("图片"), 0}},
                                         parent);
    list->setGeometry(x, 20, 240, 398);
    // Qt emits customContextMenuRequested only under this policy, and RowRightClicked depends on
    // that signal.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    return list;
}

// Active and inactive places differ in width, which is how ClickButton later recognises the active
// button.
void PlaceButton(QPushButton* button, bool active) {
    const auto place = app::PlaceOf(active);
    button->setGeometry(place.x, button->y(), place.width, 30);
}

}  // namespace

RankingsSection::RankingsSection(const app::Settings& settings, app::Platform& platform,
                                 app::MenuContext& context, SectionHooks hooks, QWidget* parent)
    : QWidget(parent),
      settings_(settings),
      platform_(platform),
      context_(context),
      hooks_(std::move(hooks)),
      filmDoor_(this),
      tvDoor_(this) {
    setGeometry(0, 0, 940, 418);
    BuildControls();
}

// The lists are child widgets, deleted by the QWidget base destructor, which runs after the
// workers and doors are destroyed.
RankingsSection::~RankingsSection() = default;

void RankingsSection::BuildControls() {
    const auto table = RankingButtons();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const RankingButton& entry = table[i];
        auto* button = new QPushButton(ToQString(entry.caption), this);
        button->setObjectName(ToQString(entry.control));
        button->setGeometry(app::kInactiveButton.x, entry.y, app::kInactiveButton.width, 30);
        // Captures the table element by reference; ClickButton subtracts addresses, so a copied
        // entry would give a wrong index.
        connect(button, &QPushButton::clicked, this, [this, &entry] { ClickButton(entry); });
        buttons_[i] = button;
    }
    films_ = MakeList(QStringLiteral("超级列表框_豆瓣电影"), QStringLiteral("电影名称"), 109, this);
    tv_ = MakeList(QStringLiteral("超级列表框_豆瓣电视剧"), QStringLiteral("电视剧名称"), 366, this);
    for (QTreeWidget* list : {films_, tv_}) {
        connect(list, &QTreeWidget::currentItemChanged, this, [this, list] { RowSelected(list); });
        connect(list, &QTreeWidget::customContextMenuRequested, this,
                [this, list](const QPoint& position) { RowRightClicked(list, position); });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this, list] { RowDoubleClicked(list); });
    }
    preview_ = new widgets::PictureBox(this);
    preview_->setObjectName(QStringLiteral("图片框_预览图"));
    preview_->setGeometry(623, 20, 248, 398);
    connect(preview_, &widgets::PictureBox::pressed, this, &RankingsSection::PreviewClicked);
}

void RankingsSection::EnterSection() { ClickButton(RankingButtons().front()); }

void RankingsSection::ClickButton(const RankingButton& entry) {
    const auto index = static_cast<std::size_t>(&entry - RankingButtons().data());
    QPushButton* clicked = buttons_[index];
    // A second click on the active button ends here, before query_ or the workers are touched.
    if (app::IsActiveWidth(clicked->width())) return;
    for (QPushButton* button : buttons_) PlaceButton(button, button == clicked);
    Apply(entry, query_);
    StartFilmList(entry.filmSource);
    // Another click may be handled inside this wait. If B is clicked during A's 300 ms, B's
    // handler runs first and sets query_; when A resumes, its StartTvList also uses B's values. A
    // false result ends the handler without starting the TV list.
    if (!widgets::WaitProcessingEvents(this, kTvListDelayMs)) return;
    StartTvList();
    if (entry.filmSource == FilmSource::Maoyan)
        widgets::WaitProcessingEvents(this, kNowShowingExtraWaitMs);
}

void RankingsSection::StartFilmList(FilmSource source) {
    StartList(films_, filmWorker_, filmDoor_,
              [settings = settings_, query = query_, source](std::stop_token stop) {
                  return FetchFilmList(settings, query, source, stop);
              });
}

void RankingsSection::StartTvList() {
    // The TV list reads the values as they are when it starts.
    StartList(tv_, tvWorker_, tvDoor_, [settings = settings_, query = query_](std::stop_token stop) {
        return FetchTvList(settings, query, stop);
    });
}

// Called on the GUI thread; fetch runs on the worker, so it must own whatever it reads. The door
// is opened anew for each start, and the resulting post travels with the job.
void RankingsSection::StartList(QTreeWidget* list, jobs::Worker& worker, widgets::ReportDoor& door,
                                std::function<ListFetch(std::stop_token)> fetch) {
    auto post = door.Open();
    worker.Start([post, list, fetch = std::move(fetch)](std::stop_token stop) {
        // Posted before the fetch, so the old rows go at once and the list stays empty if the
        // fetch is stopped.
        post([list] { list->clear(); });
        const ListFetch result = fetch(stop);
        // A stopped fetch leaves neither a trace nor rows.
        if (stop.stop_requested()) return;
        if (const auto trace = app::FetchTrace(result.address, result.outcome); !trace.empty())
            std::cerr << web::TextToUtf8(trace) << std::endl;
        // Each row is posted separately and captured by value, because result is gone once the job
        // returns, possibly before the post runs.
        for (const RankingRow& row : result.rows) {
            post([list, row] {
                list->addTopLevelItem(new QTreeWidgetItem(
                    QStringList{ToQString(row.number), ToQString(row.title), ToQString(row.rating),
                                ToQString(row.link), ToQString(row.picture)}));
            });
        }
    });
}

void RankingsSection::RowSelected(QTreeWidget* list) {
    const auto picture = widgets::CurrentCell(list, kPicture);
    if (!picture) return;
    context_.pictureAddress = ToText(*picture);
    ShowPreview(context_.pictureAddress);
}

void RankingsSection::RowRightClicked(QTreeWidget* list, const QPoint& position) {
    const QTreeWidgetItem* row = list->currentItem();
    if (!row) return;
    // All three values are stored before the hook is called, as the hook itself receives only a
    // screen position.
    context_.pictureAddress = ToText(row->text(kPicture));
    context_.link = ToText(row->text(kLink));
    context_.title = ToText(row->text(kTitle));
    ShowPreview(context_.pictureAddress);
    hooks_.popUpContextMenu(list->viewport()->mapToGlobal(position));
}

void RankingsSection::RowDoubleClicked(QTreeWidget* list) {
    if (const auto title = widgets::CurrentCell(list, kTitle)) hooks_.searchTitle(ToText(*title));
}

void RankingsSection::PreviewClicked() {
    // Only the TV list's row is consulted, as the section always did.
    if (tv_->currentItem()) platform_.SetClipboard(context_.pictureAddress);
}

void RankingsSection::ShowPreview(const Text& address) {
    // The read happens within this call, so a row handler goes on only when the bytes are there;
    // on a right click the menu hook comes after it.
    preview_->SetPictureBytes(platform_.ReadUrlBytes(address, {}));
}

}  // namespace rankings::gui
