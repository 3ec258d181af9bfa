#include "widgets/window_parts.h"

#include <QMouseEvent>

#include "widgets/palette.h"

namespace widgets {
namespace {

constexpr int kStripHeight = 30;

}  // namespace

// Reports on the press, not on the release as a button's clicked does. The accepted press goes no
// further; other buttons take the label's usual path.
void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit clicked();
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void SetUpSideWindow(QWidget* window, const QString& objectName, const QRect& geometry,
                     const QString& title) {
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(objectName);
    window->setWindowTitle(title);
    window->setGeometry(geometry);
    window->setFixedSize(geometry.size());
    Fill(window, Qt::white);
    auto* strip =
        AddPanel(window, QString(), QRect(0, 0, geometry.width(), kStripHeight), kBrandGreen);
    strip->lower();
    auto* label = AddLabel(window, QStringLiteral("标签"), title, QRect(8, 5, 180, 20));
    label->setStyleSheet(QStringLiteral("color: white; font-size: 14px; font-weight: bold;"));
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);  // answers and notices from outside are never markup
    label->setGeometry(place);
    return label;
}

ClickLabel* AddClickLabel(QWidget* parent, const QString& name, const QString& text,
                          const QRect& place) {
    auto* label = new ClickLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QPushButton* AddButton(QWidget* parent, const QString& name, const QString& caption,
                       const QRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QWidget* AddPanel(QWidget* parent, const QString& name, const QRect& place, const QColor& colour) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setGeometry(place);
    // The panel is filled in its own right, so a larger panel behind a smaller control shows as a
    // coloured border around it.
    Fill(panel, colour);
    return panel;
}

QPushButton* AddCloseButton(QWidget* parent, const QString& name, const QRect& place) {
    auto* button = AddButton(parent, name, QStringLiteral("×"), place);
    // The cross is white on a transparent ground, so it needs a dark or coloured strip behind it
    // to be seen until the pointer is over it.
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; color: white; border: none; font-size: 18px; }"
        "QPushButton:hover { background: rgb(220,70,70); }"));
    return button;
}

QPushButton* StripButton(const QString& name, const QString& caption, QWidget* parent,
                         int fontPixels) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    const QString font =
        fontPixels > 0 ? QStringLiteral(" font-size: %1px;").arg(fontPixels) : QString();
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: white; border: none;") %
        font %
        QStringLiteral(" } QPushButton:hover { background: rgba(255,255,255,40); }"
                       " QPushButton:pressed { background: rgba(0,0,0,40); }"));
    return button;
}

}  // namespace widgets
