#include "search/gui/search_page.h"

#include <algorithm>

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "widgets/picture_box.h"
#include "widgets/qt_text.h"
#include "search/gui/queued_worker_sink.h"

namespace search::gui {
namespace {

using widgets::ToQString;
using widgets::ToText;

const QString kIdleCaption = QStringLiteral("搜全网");
const QString kStopCaption = QStringLiteral("停止搜索");
const QString kWelcome = QStringLiteral("欢迎使用栗舟！");
const QString kCopyHint = QStringLiteral("单击复制图片地址");

struct Column {
    QString header;
    int width;  // 0: hidden
};

// 超级列表框1, in column order: 序号 名称 来源 地址 类别 更新时间.
const Column kColumns[] = {
    {QStringLiteral("序号"), 40},  {QStringLiteral("名称"), 260},
    {QStringLiteral("来源"), 0},   {QStringLiteral("地址"), 0},
    {QStringLiteral("类别"), 80},  {QStringLiteral("更新时间"), 150},
};

}  // namespace

SearchPage::SearchPage(app::SiteRoots roots, QWidget* parent)
    : QWidget(parent), roots_(std::move(roots)), word_(std::make_shared<SharedText>()) {
    BuildControls();
}

SearchPage::~SearchPage() {
    ++searchGeneration_;
    if (search_) search_->Stop();
    for (auto& listing : listings_) listing->Stop();
    for (auto& worker : stopped_) worker->Stop();
    // The destructors join; every transfer in flight was aborted by Stop().
    search_.reset();
    listings_.clear();
    stopped_.clear();
}

void SearchPage::BuildControls() {
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("外形框3"));
    frame->setGeometry(239, 14, 357, 33);
    frame->setStyleSheet(QStringLiteral("background: white; border: 1px solid rgb(60,160,100);"));

    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("编辑框_搜索框"));
    searchBox_->setGeometry(240, 16, 355, 30);
    searchBox_->setFrame(false);
    searchBox_->setStyleSheet(QStringLiteral("background: white; padding-left: 6px; font-size: 15px;"));
    connect(searchBox_, &QLineEdit::textChanged, this,
            [this](const QString& text) { word_->Set(ToText(text)); });
    connect(searchBox_, &QLineEdit::returnPressed, this, &SearchPage::OnEnter);

    searchButton_ = new QPushButton(kIdleCaption, this);
    searchButton_->setObjectName(QStringLiteral("超级按钮_搜全网"));
    searchButton_->setGeometry(596, 14, 120, 32);
    searchButton_->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgb(60,160,100); color: white; border: none; font-size: 15px; }"
        "QPushButton:hover { background: rgb(75,180,115); }"
        "QPushButton:pressed { background: rgb(45,135,85); }"));
    connect(searchButton_, &QPushButton::clicked, this, &SearchPage::StartOrStop);

    resultList_ = new QTreeWidget(this);
    resultList_->setObjectName(QStringLiteral("超级列表框1"));
    resultList_->setGeometry(80, 60, 548, 397);
    resultList_->setRootIsDecorated(false);
    resultList_->setUniformRowHeights(true);
    resultList_->setAllColumnsShowFocus(true);
    resultList_->setColumnCount(static_cast<int>(std::size(kColumns)));
    QStringList headers;
    for (const Column& column : kColumns) headers << column.header;
    resultList_->setHeaderLabels(headers);
    resultList_->header()->setStretchLastSection(false);
    resultList_->header()->setMinimumSectionSize(0);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
        resultList_->setColumnWidth(i, kColumns[i].width);
        resultList_->setColumnHidden(i, kColumns[i].width == 0);
    }

    status_ = new QLabel(kWelcome, this);
    status_->setObjectName(QStringLiteral("透明标签_状态"));
    status_->setGeometry(227, 175, 400, 14);
    status_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Lies over the rows: a veil of white keeps the text readable there.
    status_->setStyleSheet(QStringLiteral(
        "background: rgba(255,255,255,220); color: rgb(200,70,40); font-size: 12px;"));

    cover_ = new widgets::PictureBox(this);
    cover_->setObjectName(QStringLiteral("图片框_简介图"));
    cover_->setGeometry(636, 60, 216, 240);

    // Lies over the whole cover box; invisible until a row is selected.
    copyHint_ = new QLabel(kCopyHint, this);
    copyHint_->setObjectName(QStringLiteral("透明标签_复制提示"));
    copyHint_->setGeometry(636, 60, 216, 240);
    copyHint_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    copyHint_->setStyleSheet(QStringLiteral("background: transparent; color: white;"));
    copyHint_->hide();
}

bool SearchPage::Searching() const {
    return searchButton_->text() != kIdleCaption;
}

void SearchPage::SetAdvertPicture(Bytes picture) {
    advertPicture_ = std::move(picture);
}

void SearchPage::ShowAdvertPicture() {
    cover_->SetPictureBytes(advertPicture_);
}

void SearchPage::OnEnter() {
    emit searchStarted();
    StartOrStop();
}

std::shared_ptr<WorkerSink> SearchPage::MakeSink(std::function<bool()> accepts) {
    return std::make_shared<QueuedWorkerSink>(this, static_cast<WorkerSink*>(this),
                                              std::move(accepts), word_);
}

void SearchPage::StartOrStop() {
    ReapFinishedWorkers();
    if (Searching()) {
        StopSearch();
        return;
    }
    emit searchStarted();
    searchButton_->setText(kStopCaption);
    const int generation = ++searchGeneration_;
    if (search_) stopped_.push_back(std::move(search_));
    search_ = std::make_unique<SearchWorker>(
        MakeSink([this, generation] { return searchGeneration_ == generation; }), roots_);
    search_->Start();
}

void SearchPage::StopSearch() {
    searchButton_->setText(kIdleCaption);
    status_->setText(kWelcome);
    // From here on nothing of this worker reaches the window; it is not waited for.
    ++searchGeneration_;
    if (search_) {
        search_->Stop();
        stopped_.push_back(std::move(search_));
    }
}

void SearchPage::ListOrStop() {
    ReapFinishedWorkers();
    resultList_->clear();
    if (Searching()) {
        StopSearch();
        return;
    }
    emit searchStarted();
    // A listing cannot be stopped by the user: each one reports until its end.
    listings_.push_back(std::make_unique<CategoryListing>(MakeSink([] { return true; }), roots_));
    listings_.back()->Start();
}

void SearchPage::ReapFinishedWorkers() {
    auto finished = [](const auto& worker) { return worker->Finished(); };
    std::erase_if(stopped_, finished);
    std::erase_if(listings_, finished);
}

void SearchPage::SetSearchCaption(const Text& caption) {
    searchButton_->setText(ToQString(caption));
}

void SearchPage::ClearRows() {
    resultList_->clear();
}

void SearchPage::SetStatus(const Text& status) {
    status_->setText(ToQString(status));
}

void SearchPage::AppendRow(const ResultRow& row) {
    const int position = resultList_->topLevelItemCount() + 1;
    auto* item = new QTreeWidgetItem(QStringList{
        QString::number(position), ToQString(row.title), ToQString(row.site),
        ToQString(row.address), ToQString(row.category), ToQString(row.updated)});
    resultList_->addTopLevelItem(item);
}

Text SearchPage::CurrentWord() {
    return ToText(searchBox_->text());
}

void SearchPage::ShowFinalMessage() {
    status_->setText(QString());
    status_->setText(ToQString(FinalMessage(resultList_->topLevelItemCount(), CurrentWord())));
}

}  // namespace search::gui
