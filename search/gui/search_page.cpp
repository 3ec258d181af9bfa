/*
 * Builds the search tab and keeps it in step with a model that decides what each press of a button
 * does. A press asks the model for a step, and the page then starts or stops the search or listing
 * job accordingly. The jobs answer through a Reports sink, which updates the model first and then
 * redraws the page from it with Show. Rows take a second path, AddRows, where plain site hits get
 * their own list item and other hits are grouped by title. Editing the search box passes the new
 * word to the jobs at once.
 */
#include "search/gui/search_page.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <algorithm>

#include "search/gui/result_item.h"
#include "search/gui/status_label.h"
#include "widgets/palette.h"
#include "widgets/qt_text.h"

namespace search::gui {
namespace {

using widgets::ToQString;
using widgets::ToText;

struct Column {
    QString header;
    int width;  // 0: hidden
};

// 超级列表框1, in column order: 序号 名称 来源 地址 类别 更新时间. The hidden two are shown
// as the form has them; the program reads the row from its item.
const Column kColumns[] = {
    {QStringLiteral("序号"), 40}, {QStringLiteral("名称"), 260}, {QStringLiteral("来源"), 0},
    {QStringLiteral("地址"), 0},  {QStringLiteral("类别"), 80},  {QStringLiteral("更新时间"), 150},
};

}  // namespace

// The window's side of one kind of job: each report goes to the model, and the window
// shows the outcome. Runs on the window's thread only.
class SearchPage::Reports final : public WorkerSink {
public:
    // The job kind goes to the model with each finished site and with the final message, so one
    // sink class serves both searches and listings.
    Reports(SearchPage& page, SearchJob job) : page_(page), job_(job) {}

    void SetSearching(bool searching) override {
        page_.model_.SearchingReported(searching);
        page_.Show();
    }
    // Drops the groups here; the tree itself is emptied by Show, once the model counts no rows.
    void ClearRows() override {
        page_.model_.RowsCleared();
        page_.grouped_->Clear();
        page_.Show();
    }
    void SetStatus(const Text& status) override {
        page_.model_.StatusReported(status);
        page_.Show();
    }
    // AddRows moves out of the rows it gets, so the const row is copied first and passed on as a
    // span of one.
    void AppendRow(const ResultRow& row) override {
        ResultRow kept = row;
        page_.AddRows({&kept, 1});
    }
    void AppendRows(std::vector<ResultRow> rows) override { page_.AddRows(rows); }
    // An API source's time also goes to the groups, and its record leaves as a signal; a record of
    // another origin goes to the model alone.
    void SiteDone(const SiteRecord& record) override {
        if (record.origin == RowOrigin::ApiSource) {
            page_.grouped_->SourceAnswered(record.site, record.ms);
            emit page_.apiSourceAnswered(record);
        }
        page_.model_.SiteDone(record, job_);
        page_.Show();
    }
    void ShowFinalMessage(const Text& word) override {
        page_.model_.Finished(job_, word);
        page_.Show();
    }

private:
    SearchPage& page_;
    const SearchJob job_;
};

// The order of the calls matters: the hint takes its place from the list's geometry, and Show
// touches the button, list, status label and hint, so it runs when all of them exist.
SearchPage::SearchPage(base::SiteRoots roots, SourceSettings more, QWidget* parent)
    : QWidget(parent),
      roots_(std::move(roots)),
      more_(std::move(more)),
      searchReports_(std::make_unique<Reports>(*this, SearchJob::Search)),
      listingReports_(std::make_unique<Reports>(*this, SearchJob::Listing)) {
    model_.SetAnySourceOn(AnySourceOn(roots_, more_));
    BuildSearchBox();
    BuildResultList();
    BuildSourceHint();
    Show();
}

SearchPage::~SearchPage() {
    // Both stopped at once, so their transfers end together; each job's end then
    // collects its threads.
    search_.Stop();
    listing_->Stop();
}

void SearchPage::BuildSearchBox() {
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("外形框3"));
    // The frame ends at 239 + 357 = 596, where the button begins. The edit box on top covers x 240
    // to 595, which leaves the frame's one-pixel border visible at both sides.
    frame->setGeometry(239, 14, 357, 33);
    frame->setStyleSheet(QStringLiteral("background: white; border: 1px solid rgb(60,160,100);"));

    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("编辑框_搜索框"));
    searchBox_->setGeometry(240, 16, 355, 30);
    searchBox_->setFrame(false);
    searchBox_->setStyleSheet(
        QStringLiteral("background: white; padding-left: 6px; font-size: 15px;"));
    connect(searchBox_, &QLineEdit::textChanged, this, &SearchPage::OnWordEdited);
    connect(searchBox_, &QLineEdit::returnPressed, this, &SearchPage::OnEnter);

    searchButton_ = new QPushButton(this);
    searchButton_->setObjectName(QStringLiteral("超级按钮_搜全网"));
    searchButton_->setGeometry(596, 14, 120, 32);
    searchButton_->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgb(60,160,100); color: white; border: none; font-size: 15px; }"
        "QPushButton:hover { background: rgb(75,180,115); }"
        "QPushButton:pressed { background: rgb(45,135,85); }"));
    connect(searchButton_, &QPushButton::clicked, this, &SearchPage::StartOrStop);
}

void SearchPage::BuildResultList() {
    resultList_ = new QTreeWidget(this);
    resultList_->setObjectName(QStringLiteral("超级列表框1"));
    resultList_->setGeometry(80, 60, 548, 397);
    resultList_->setRootIsDecorated(false);
    // Lets Qt measure one row and use its height for all, so an item with a different height would
    // be laid out wrongly.
    resultList_->setUniformRowHeights(true);
    resultList_->setAllColumnsShowFocus(true);
    resultList_->setColumnCount(static_cast<int>(std::size(kColumns)));
    QStringList headers;
    for (const Column& column : kColumns) headers << column.header;
    resultList_->setHeaderLabels(headers);
    // Keeps the last column at its table width: the visible columns add up to 40 + 260 + 80 + 150
    // = 530 of the list's 548 pixels.
    resultList_->header()->setStretchLastSection(false);
    resultList_->header()->setMinimumSectionSize(0);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
        resultList_->setColumnWidth(i, kColumns[i].width);
        resultList_->setColumnHidden(i, kColumns[i].width == 0);
    }
    connect(resultList_, &QTreeWidget::currentItemChanged, this, &SearchPage::currentRowChanged);
    grouped_ = std::make_unique<GroupedRows>(*resultList_);
    rowMenu_ = new QMenu(this);
    rowMenu_->setObjectName(QStringLiteral("菜单_结果"));
    connect(rowMenu_->addAction(QStringLiteral("收藏")), &QAction::triggered, this,
            &SearchPage::favouriteRequested);
    resultList_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(resultList_, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& position) {
                // Favouriting works on the current row, so a click on the blank area opens no menu
                // even while a row is current. The position is in viewport coordinates, hence the
                // mapping through the viewport.
                if (resultList_->itemAt(position) && CurrentRow())
                    rowMenu_->popup(resultList_->viewport()->mapToGlobal(position));
            });

    status_ = MakeStatusLabel(this, resultList_->viewport());
    // The label's place depends on where the last row is drawn, which changes with each scroll
    // step.
    connect(resultList_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { PlaceStatusLabel(*status_, *resultList_); });
}

void SearchPage::BuildSourceHint() {
    sourceHint_ = new QPushButton(QString::fromUtf8("还没有可用的资源站：点这里添加"), this);
    sourceHint_->setObjectName(QStringLiteral("资源站提示"));
    // Centred in the list with 24 pixels free on each side: x 104, width 500. Its top at 210 lies
    // below the status label's usual place, which ends at 189.
    sourceHint_->setGeometry(resultList_->x() + 24, resultList_->y() + 150,
                             resultList_->width() - 48, 40);
    sourceHint_->setCursor(Qt::PointingHandCursor);
    sourceHint_->setStyleSheet(
        QStringLiteral("QPushButton { background: rgb(240,248,243); color: ") %
        widgets::kBrandGreenCss % QStringLiteral("; border: 1px dashed ") %
        widgets::kBrandGreenCss %
        QStringLiteral("; font-size: 16px; } QPushButton:hover { background: rgb(225,242,231); }"));
    connect(sourceHint_, &QPushButton::clicked, this, &SearchPage::sourcesWanted);
}

void SearchPage::SetSources(base::SiteRoots roots, SourceSettings more) {
    // A running search goes on with its own request until it ends; the next one asks these.
    roots_ = std::move(roots);
    more_ = std::move(more);
    // Reads the members because the arguments have been moved from by now. The model's answer
    // decides in Show whether the hint is visible.
    model_.SetAnySourceOn(AnySourceOn(roots_, more_));
    Show();
}

// Tries the title's row first and takes its best source, then falls back to a plain result row.
// The caller gets a copy, which stays valid when the list is cleared.
std::optional<ResultRow> SearchPage::CurrentRow() const {
    if (const std::vector<SourceChoice> choices = CurrentChoices(); !choices.empty())
        return choices.front().hit;
    const ResultRow* row = ResultItem::RowOf(resultList_->currentItem());
    if (!row) return std::nullopt;
    return *row;
}

std::vector<SourceChoice> SearchPage::CurrentChoices() const {
    return grouped_->ChoicesOf(resultList_->currentItem());
}

// Enter emits searchStarted even when it stops a search. When it starts one, StartOrStop emits the
// signal again, so its receivers must cope with a repeat.
void SearchPage::OnEnter() {
    emit searchStarted();
    StartOrStop();
}

void SearchPage::OnWordEdited(const QString& text) {
    // The running jobs read the word again before each site and for their final message.
    const Text word = ToText(text);
    search_->SetWord(word);
    listing_->SetWord(word);
}

// The model has already changed state when it returns the step. Listeners hear searchStarted
// before the job starts, so they reset their display ahead of its first report. For any other step
// the page is just redrawn.
void SearchPage::StartOrStop() {
    const SearchStep step = model_.StartOrStop();
    if (step == SearchStep::StartSearch) {
        emit searchStarted();
        StartSearch();
    } else if (step == SearchStep::StopSearch) {
        StopSearch();
    }
    Show();
}

// The title goes into the box first, because StartSearch reads the word from there. While a search
// runs, the first StartOrStop ends it and the second starts the new one; otherwise the second call
// alone does the work.
void SearchPage::SearchFor(const Text& title) {
    searchBox_->setText(ToQString(title));
    if (model_.State() == SearchState::Searching) StartOrStop();
    StartOrStop();
}

// Any step other than a stop starts a listing, and searchStarted is emitted in that case alone.
void SearchPage::ListOrStop() {
    const SearchStep step = model_.ListOrStop();
    if (step == SearchStep::StopSearch) {
        StopSearch();
    } else {
        emit searchStarted();
        StartListing();
    }
    Show();
}

void SearchPage::StartSearch() {
    // The earlier search is superseded: its reports are shut out, its transfer aborted.
    search_->Start({roots_, more_, ToText(searchBox_->text())},
                   search_.ReportsTo<WorkerSink>(*searchReports_));
}

void SearchPage::StopSearch() {
    // From here on nothing of this search reaches the window; it is not waited for.
    search_.Stop();
}

// Takes just the time limit from the additional settings. Reports go through the shared poster, so
// starting a listing does not shut out those of an earlier one still running, unlike a new search.
void SearchPage::StartListing() {
    listing_->Start({roots_, more_.timeoutSeconds, ToText(searchBox_->text())},
                    widgets::DeliverTo<WorkerSink>(listingPost_, *listingReports_));
}

void SearchPage::ShowDetailProblem(const Text& text) {
    model_.DetailProblemShown(text);
    Show();
}

void SearchPage::ClearDetailProblem() {
    model_.DetailProblemCleared();
    Show();
}

// Redraws everything from the model, so it can be called after any change, repeatedly too.
void SearchPage::Show() {
    searchButton_->setText(ToQString(model_.Caption()));
    ShowStatus(*status_, model_.Status(), model_.StatusRecord());
    // The groups are dropped before clear() deletes the tree's items. The label is placed
    // afterwards because its position depends on the remaining rows.
    if (model_.RowCount() == 0 && resultList_->topLevelItemCount() > 0) {
        grouped_->Clear();
        resultList_->clear();
    }
    PlaceStatusLabel(*status_, *resultList_);
    sourceHint_->setVisible(model_.ShowsNoSourceHint());
}

// The rows are left moved-from. Show is not called here, so a batch costs one refresh of the
// groups and one placing of the label.
void SearchPage::AddRows(std::span<ResultRow> rows) {
    const GroupItem* current = GroupItem::Of(resultList_->currentItem());
    bool currentGrew = false;
    for (ResultRow& row : rows) {
        if (row.origin == RowOrigin::Site) {
            resultList_->addTopLevelItem(new ResultItem(model_.RowAppended(), std::move(row)));
            continue;
        }
        // RowAppended is passed as a callback because calling it counts a row in the model, and a
        // hit that joins an existing title adds none.
        const Placement placement =
            grouped_->Add(std::move(row), [this] { return model_.RowAppended(); });
        // Counts just hits that joined the current title's existing row. Three such hits in one
        // batch still give one signal.
        currentGrew =
            currentGrew || (!placement.added && current && current->Group() == placement.group);
    }
    grouped_->ShowChanged();
    PlaceStatusLabel(*status_, *resultList_);
    // Emitted last, so that a receiver asking for the current choices finds the groups already
    // updated.
    if (currentGrew) emit currentGroupGrew();
}

}  // namespace search::gui
