#include "player/gui/failure_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

namespace player::gui {
namespace {

QPushButton* Button(const QString& caption, const QString& name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

FailurePanel::FailurePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("播放失败"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "#播放失败 { background: rgb(16,18,22); }"
        "QLabel { color: rgb(255,210,120); font-size: 16px; }"
        "QPushButton { color: white; background: rgb(60,66,78); border: 1px solid rgb(110,118,130);"
        " padding: 4px 14px; font-size: 13px; }"
        "QPushButton:hover { background: rgb(80,88,104); }"));
    text_ = new QLabel;
    text_->setObjectName(QStringLiteral("标签_播放失败"));
    text_->setTextFormat(Qt::PlainText);  // the reason may carry an engine's text
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    retry_ = Button(QStringLiteral("重试"), QStringLiteral("按钮_重试"));
    nextLine_ = Button(QStringLiteral("换下一条线路"), QStringLiteral("按钮_换下一条线路"));
    nextEpisode_ = Button(QStringLiteral("下一集"), QStringLiteral("按钮_下一集"));
    connect(retry_, &QPushButton::clicked, this, &FailurePanel::retryAsked);
    connect(nextLine_, &QPushButton::clicked, this, &FailurePanel::nextLineAsked);
    connect(nextEpisode_, &QPushButton::clicked, this, &FailurePanel::nextEpisodeAsked);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {retry_, nextLine_, nextEpisode_}) buttons->addWidget(button);
    buttons->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    column->addWidget(text_);
    column->addSpacing(12);
    column->addLayout(buttons);
    column->addStretch();
    parent->installEventFilter(this);
    hide();
}

void FailurePanel::Tell(const QString& text, bool nextLine, bool nextEpisode) {
    text_->setText(text);
    text_->setAccessibleName(text);
    nextLine_->setEnabled(nextLine);
    nextEpisode_->setVisible(nextEpisode);
    setGeometry(parentWidget()->rect());
    show();
    raise();
    std::fprintf(stderr, "player: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

void FailurePanel::Clear() {
    hide();
    text_->clear();
    text_->setAccessibleName(QString());
}

QString FailurePanel::Text() const {
    return isVisible() || !text_->text().isEmpty() ? text_->text() : QString();
}

bool FailurePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

}  // namespace player::gui
