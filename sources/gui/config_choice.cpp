/*
 * Lists the configurations of an index and signals the one picked. Show keeps a copy of the
 * entries and adds one row for each in the same order, so ChooseCurrent can use the row number as
 * the index into configs_. The button and a double click both end in ChooseCurrent.
 */
#include "sources/gui/config_choice.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "widgets/qt_text.h"

namespace sources::gui {

ConfigChoice::ConfigChoice(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("配置选择"));
    auto* label = new QLabel(
        QStringLiteral("这是一个配置的索引，不是资源站列表。请选择要导入的配置："), this);
    label->setObjectName(QStringLiteral("配置选择说明"));
    label->setGeometry(0, 0, 960, 24);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("配置列表"));
    list_->setAccessibleName(QStringLiteral("配置列表"));
    list_->setGeometry(0, 26, 960, 300);
    choose_ = new QPushButton(QStringLiteral("导入所选配置"), this);
    choose_->setObjectName(QStringLiteral("导入所选配置"));
    choose_->setGeometry(840, 332, 120, 28);
    connect(choose_, &QPushButton::clicked, this, &ConfigChoice::ChooseCurrent);
    connect(list_, &QListWidget::itemDoubleClicked, this, &ConfigChoice::ChooseCurrent);
    connect(list_, &QListWidget::currentRowChanged, this,
            [this](int row) { choose_->setEnabled(row >= 0); });
}

void ConfigChoice::Show(const std::vector<ImportConfig>& configs) {
    configs_ = configs;
    list_->clear();
    for (const auto& config : configs_) {
        // The name as the index gives it, the address beside it for the one who must choose.
        auto* item = new QListWidgetItem(widgets::ToQString(config.name) + QStringLiteral("    ") +
                                         widgets::ToQString(config.address));
        item->setToolTip(widgets::ToQString(config.address));
        list_->addItem(item);
    }
    // The first row is preselected so the button works at once; an empty list gets row -1 and a
    // disabled button.
    list_->setCurrentRow(configs_.empty() ? -1 : 0);
    choose_->setEnabled(!configs_.empty());
    show();
    raise();
}

void ConfigChoice::ChooseCurrent() {
    const int row = list_->currentRow();
    // Row -1 means that nothing is selected.
    if (row < 0 || row >= static_cast<int>(configs_.size())) return;
    const auto& config = configs_[static_cast<std::size_t>(row)];
    hide();
    // Both strings are built before the signal goes out, so a slot may call Show and replace
    // configs_.
    emit chosen(widgets::ToQString(config.name), widgets::ToQString(config.address));
}

}  // namespace sources::gui
