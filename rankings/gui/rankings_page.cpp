/*
 * Turns clicks on a column of buttons into two background list fetches and keeps a picture in step
 * with the chosen row. A click stores the button's values in query_ and gives each fetch its own
 * copies of the settings and query, so a later click cannot alter a fetch already started. Results
 * come back to the ListRows sinks, which write the lists and their notes. Selecting or
 * right-clicking a row stores its cells in context_ before the preview or the menu hook runs.
 */
#include "rankings/gui/rankings_page.h"

#include <QPushButton>
#include <QTreeWidget>

#include "widgets/button_column.h"
#include "widgets/list_note.h"
#include "widgets/picture_box.h"
#include "widgets/qt_text.h"
#include "widgets/report_list.h"

namespace rankings::gui {
namespace {

using widgets::ToQString;
using widgets::ToText;

constexpr int kTvListDelayMs = 300;

// The order must match both the headers in MakeList and the cells in ShowRows, since the row
// handlers read cells by these numbers.
enum Column { kNumber, kTitle, kRating, kLink, kPicture };

// The link and picture columns get width 0: each row carries its own addresses in cells the
// handlers read back.
QTreeWidget* MakeList(const QString& name, const QString& titleHeader, int x, QWidget* parent) {
    auto* list = widgets::MakeReportList(name,
                                         {{QStringLiteral("序号"), 40},
                                          {titleHeader, 150},
                                          {QStringLiteral("评分"), 50},
                                          {QStringLiteral("链接"), 0},
                                          {QStringLiteral("图片"), 0}},
                                         parent);
    list->setGeometry(x, 20, 240, 398);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    return list;
}

// The width doubles as the record of which button is active: ClickButton reads it back through
// IsActiveWidth.
void PlaceButton(QPushButton* button, bool active) {
    const auto place = widgets::PlaceOf(active);
    button->setGeometry(place.x, button->y(), place.width, 30);
}

}  // namespace

RankingsPage::RankingsPage(const base::Settings& settings, base::SystemServices& services,
                           base::MenuContext& context, RankingsHooks hooks, QWidget* parent)
    : QWidget(parent),
      settings_(settings),
      services_(services),
      context_(context),
      hooks_(std::move(hooks)),
      previewRead_(this, services) {
    setGeometry(0, 0, 940, 418);
    BuildControls();
}

RankingsPage::~RankingsPage() = default;

void RankingsPage::BuildControls() {
    const auto table = RankingButtons();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const RankingButton& entry = table[i];
        auto* button = new QPushButton(ToQString(entry.caption), this);
        button->setObjectName(ToQString(entry.control));
        button->setGeometry(widgets::kInactiveButton.x, entry.y, widgets::kInactiveButton.width,
                            30);
        // The reference is to the table's element, not to a copy, so the table must outlive the
        // page; ClickButton also needs that address to find the index.
        connect(button, &QPushButton::clicked, this, [this, &entry] { ClickButton(entry); });
        buttons_[i] = button;
    }
    films_ = MakeList(QStringLiteral("超级列表框_豆瓣电影"), QStringLiteral("电影名称"), 109, this);
    tv_ =
        MakeList(QStringLiteral("超级列表框_豆瓣电视剧"), QStringLiteral("电视剧名称"), 366, this);
    // The sinks use list and note without a null check, so both must be set before the first
    // Start.
    filmRows_.list = films_;
    tvRows_.list = tv_;
    filmRows_.note = new widgets::ListNote(*films_);
    tvRows_.note = new widgets::ListNote(*tv_);
    filmRows_.name = QStringLiteral("电影列表");
    tvRows_.name = QStringLiteral("电视剧列表");
    for (QTreeWidget* list : {films_, tv_}) {
        connect(list, &QTreeWidget::currentItemChanged, this, [this, list] { RowSelected(list); });
        connect(list, &QTreeWidget::customContextMenuRequested, this,
                [this, list](const QPoint& position) { RowRightClicked(list, position); });
        connect(list, &QTreeWidget::itemDoubleClicked, this,
                [this, list] { RowDoubleClicked(list); });
    }
    preview_ = new widgets::PictureBox(this);
    preview_->setObjectName(QStringLiteral("图片框_预览图"));
    preview_->setGeometry(623, 20, 248, 398);
    connect(preview_, &widgets::PictureBox::pressed, this, &RankingsPage::PreviewClicked);
}

void RankingsPage::EnterSection() { ClickButton(RankingButtons().front()); }

void RankingsPage::ClickButton(const RankingButton& entry) {
    // Entry must be an element of the table itself: its distance from the first element is the
    // index, so the third entry gives 2.
    const auto index = static_cast<std::size_t>(&entry - RankingButtons().data());
    QPushButton* clicked = buttons_[index];
    // The active button does nothing when clicked again, so reopening the section on it keeps the
    // rows and starts no fetch.
    if (widgets::IsActiveWidth(clicked->width())) return;
    for (QPushButton* button : buttons_) PlaceButton(button, button == clicked);
    Apply(entry, query_);
    filmList_->Start(
        {0, [settings = settings_, query = query_, source = entry.filmSource](
                std::stop_token stop) { return FetchFilmList(settings, query, source, stop); }},
        filmList_.ReportsTo<ListSink>(filmRows_));
    // The query is copied now, not after the pause, so the TV list belongs to the same click as
    // the film list.
    tvList_->Start(
        {kTvListDelayMs, [settings = settings_, query = query_](
                             std::stop_token stop) { return FetchTvList(settings, query, stop); }},
        tvList_.ReportsTo<ListSink>(tvRows_));
}

void RankingsPage::ListRows::ClearRows() {
    list->clear();
    note->Show({});
}

void RankingsPage::ListRows::NothingFetched(const Text& why) {
    // With the name "电影列表" and the reason "HTTP 404" the note reads "没有取到电影列表（HTTP 404）".
    note->Show(QStringLiteral("没有取到") + name + QStringLiteral("（") + ToQString(why) +
               QStringLiteral("）"));
}

void RankingsPage::ListRows::ShowRows(const RankingRows& rows) {
    // Rows are appended, not replaced, so ClearRows has to run first. The list takes ownership of
    // the items.
    QList<QTreeWidgetItem*> items;
    for (const RankingRow& row : rows)
        items.append(new QTreeWidgetItem(QStringList{ToQString(row.number), ToQString(row.title),
                                                     ToQString(row.rating), ToQString(row.link),
                                                     ToQString(row.picture)}));
    list->addTopLevelItems(items);
}

void RankingsPage::RowSelected(QTreeWidget* list) {
    const auto picture = widgets::CurrentCell(list, kPicture);
    if (!picture) return;
    context_.pictureAddress = ToText(*picture);
    ShowPreview(context_.pictureAddress);
}

void RankingsPage::RowRightClicked(QTreeWidget* list, const QPoint& position) {
    // The current row counts, not the one under position; position is only mapped from the
    // viewport to the screen for the menu.
    const QTreeWidgetItem* row = list->currentItem();
    if (!row) return;
    context_.pictureAddress = ToText(row->text(kPicture));
    context_.link = ToText(row->text(kLink));
    context_.title = ToText(row->text(kTitle));
    ShowPreview(context_.pictureAddress);
    hooks_.popUpContextMenu(list->viewport()->mapToGlobal(position));
}

void RankingsPage::RowDoubleClicked(QTreeWidget* list) {
    if (const auto title = widgets::CurrentCell(list, kTitle)) hooks_.searchTitle(ToText(*title));
}

void RankingsPage::PreviewClicked() {
    // Only the TV list's row is consulted, as the section always did.
    if (tv_->currentItem()) services_.SetClipboard(context_.pictureAddress);
}

void RankingsPage::ShowPreview(const Text& address) {
    widgets::StartPictureRead(previewRead_, address,
                              [this](const Bytes& picture) { preview_->SetPictureBytes(picture); });
}

}  // namespace rankings::gui
