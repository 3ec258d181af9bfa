// The source window's part for shared lists: 刷新 (the subscriptions read again) and the
// choice among the configurations of an index. Kept apart from the table's handlers.
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "sources/gui/source_window.h"

namespace sources::gui {

// 刷新 beside 导出, and the index of configurations in the preview's place.
void SourceWindow::BuildSubscriptionControls() {
    configChoice_ = new ConfigChoice(this);
    configChoice_->setGeometry(10, 10, 960, 360);
    configChoice_->hide();
    connect(configChoice_, &ConfigChoice::chosen, this,
            [this](const QString& name, const QString& address) {
                table_->show();
                Import(address, name);
            });
    refresher_ = new SubscriptionRefresher(store_, this);
    connect(refresher_, &SubscriptionRefresher::sourcesChanged, this, [this] {
        Fill();
        emit sourcesChanged();
    });
    connect(refresher_, &SubscriptionRefresher::finished, this,
            [this](const QString& summary, const QString& details, bool trouble) {
                ShowMessage(summary, trouble);
                message_->setToolTip(details);
            });
    auto* refresh = new QPushButton(QStringLiteral("刷新"), this);
    refresh->setObjectName(QStringLiteral("刷新"));
    refresh->setToolTip(QStringLiteral("重新读取从 http(s) 地址导入过的订阅"));
    refresh->setGeometry(668, 418, 60, 28);
    connect(refresh, &QPushButton::clicked, this, &SourceWindow::RefreshSubscriptions);
}

void SourceWindow::RefreshSubscriptions() {
    if (refresher_->Start())
        ShowMessage(QStringLiteral("正在刷新订阅…"));
    else
        ShowMessage(
            QStringLiteral("还没有订阅：从 http(s) 地址导入的列表会被记住，之后可以在这里刷新。"),
            true);
}

}  // namespace sources::gui
