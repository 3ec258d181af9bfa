#include "slides/gui/slides_page.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

#include "widgets/button_column.h"
#include "widgets/list_note.h"
#include "widgets/picture_box.h"
#include "widgets/qt_text.h"
#include "widgets/report_list.h"

namespace slides::gui {
namespace {

using widgets::ToQString;
using widgets::ToText;

enum Column { kNumber, kTitle, kPicture, kLink };

}  // namespace

SlidesPage::SlidesPage(const base::Settings& settings, base::SystemServices& services,
                       base::MenuContext& context,
                       std::function<void(const QPoint&)> popUpContextMenu, QWidget* parent)
    : QWidget(parent),
      settings_(settings),
      services_(services),
      context_(context),
      popUpContextMenu_(std::move(popUpContextMenu)),
      previewRead_(this, services) {
    setGeometry(0, 0, 940, 418);
    BuildControls();
}

SlidesPage::~SlidesPage() = default;

void SlidesPage::BuildControls() {
    for (const PlatformButton& entry : PlatformButtons()) {
        auto* button = new QPushButton(ToQString(entry.caption), this);
        button->setObjectName(ToQString(entry.control));
        button->setGeometry(widgets::kInactiveButton.x, entry.y, widgets::kInactiveButton.width,
                            30);
        connect(button, &QPushButton::clicked, this,
                [this, which = entry.platform] { SelectPlatform(which); });
        buttons_[static_cast<std::size_t>(entry.platform)] = button;
    }
    channels_ = new QComboBox(this);
    channels_->setObjectName(QStringLiteral("组合框1"));
    channels_->setGeometry(47, 358, 62, 20);
    channels_->setEditable(false);
    for (const Text& channel : Channels()) channels_->addItem(ToQString(channel));
    channels_->setCurrentIndex(0);
    connect(channels_, &QComboBox::activated, this, &SlidesPage::ChannelPicked);

    preview_ = new widgets::PictureBox(this);
    preview_->setObjectName(QStringLiteral("图片框_幻灯片"));
    preview_->setGeometry(109, 20, 760, 193);
    connect(preview_, &widgets::PictureBox::pressed, this, &SlidesPage::PictureClicked);

    list_ = widgets::MakeReportList(QStringLiteral("超级列表框_幻灯片获取"),
                                    {{QStringLiteral("序号"), 50},
                                     {QStringLiteral("片名"), 330},
                                     {QStringLiteral("图片地址"), 350},
                                     {QStringLiteral("链接地址"), 0}},
                                    this);
    list_->setGeometry(109, 213, 759, 205);
    note_ = new widgets::ListNote(*list_);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QTreeWidget::currentItemChanged, this, &SlidesPage::RowSelected);
    connect(list_, &QTreeWidget::customContextMenuRequested, this, &SlidesPage::RowRightClicked);
}

void SlidesPage::EnterSection() { SelectPlatform(SlidePlatform::Tencent); }

std::optional<SlidePlatform> SlidesPage::ActivePlatform() const {
    for (const PlatformButton& entry : PlatformButtons())
        if (widgets::IsActiveWidth(buttons_[static_cast<std::size_t>(entry.platform)]->width()))
            return entry.platform;
    return std::nullopt;
}

void SlidesPage::SelectPlatform(SlidePlatform platform) {
    if (ActivePlatform() == platform) return;
    for (const PlatformButton& entry : PlatformButtons()) {
        QPushButton* button = buttons_[static_cast<std::size_t>(entry.platform)];
        const auto place = widgets::PlaceOf(entry.platform == platform);
        button->setGeometry(place.x, button->y(), place.width, 30);
    }
    StartFetch(platform);
}

void SlidesPage::ChannelPicked() {
    if (const auto active = ActivePlatform()) StartFetch(*active);
}

void SlidesPage::StartFetch(SlidePlatform platform) {
    const int channel = channels_->currentIndex();
    // A fetch that held the controls and is now superseded never reaches its end.
    SetOthersEnabled(true);
    // Locked here rather than on the worker, so no click slips in before the lock.
    if (LocksOtherControls(platform, channel)) SetOthersEnabled(false);
    fetch_->Start({settings_, platform, channel}, fetch_.ReportsTo<SlidesSink>(*this));
}

void SlidesPage::ClearRows() {
    list_->clear();
    note_->Show({});
}

void SlidesPage::NothingFetched(const Text& why) {
    note_->Show(QStringLiteral("没有取到幻灯片（") + ToQString(why) + QStringLiteral("）"));
}

void SlidesPage::AddRows(const SlideItems& items) {
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(items.size()));
    for (const SlideItem& item : items)
        rows.append(
            new QTreeWidgetItem(QStringList{QString::number(item.number), ToQString(item.title),
                                            ToQString(item.pictureAddress), ToQString(item.link)}));
    list_->addTopLevelItems(rows);
}

void SlidesPage::FetchEnded(SlidePlatform platform) {
    if (ReleasesControlsAtEnd(platform)) SetOthersEnabled(true);
}

void SlidesPage::SetOthersEnabled(bool enabled) {
    for (const PlatformButton& entry : PlatformButtons())
        if (entry.platform != SlidePlatform::Youku)
            buttons_[static_cast<std::size_t>(entry.platform)]->setEnabled(enabled);
    channels_->setEnabled(enabled);
}

void SlidesPage::RowSelected() {
    const QTreeWidgetItem* row = list_->currentItem();
    if (!row) return;
    context_.pictureAddress = ToText(row->text(kPicture));
    ShowPreview(context_.pictureAddress);
}

void SlidesPage::RowRightClicked(const QPoint& position) {
    const QTreeWidgetItem* row = list_->currentItem();
    if (!row) return;
    context_.pictureAddress = ToText(row->text(kPicture));
    context_.link = ToText(row->text(kLink));
    context_.title = ToText(row->text(kTitle));
    ShowPreview(context_.pictureAddress);
    popUpContextMenu_(list_->viewport()->mapToGlobal(position));
}

void SlidesPage::PictureClicked() {
    if (list_->currentItem()) services_.SetClipboard(context_.pictureAddress);
}

void SlidesPage::ShowPreview(const Text& address) {
    widgets::StartPictureRead(previewRead_, address,
                              [this](const Bytes& picture) { preview_->SetPictureBytes(picture); });
}

}  // namespace slides::gui
