#pragma once
// The pieces the side windows are built of: a frameless window with its green title
// strip, labels, buttons and frames placed as the forms have them, and a label that
// answers a left click.
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace widgets {

// A label that reports a left mouse press (the "×" labels, the about window's links).
class ClickLabel final : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Makes window a frameless top-level window of the size at the place, destroyed when
// closed, with a title strip across its top holding the title label `标签` (8, 5).
void SetUpSideWindow(QWidget* window, const QString& objectName, const QRect& geometry,
                     const QString& title);

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place);
ClickLabel* AddClickLabel(QWidget* parent, const QString& name, const QString& text,
                          const QRect& place);
QPushButton* AddButton(QWidget* parent, const QString& name, const QString& caption,
                       const QRect& place);
// A panel or frame: a plain widget that holds controls at positions relative to it.
QWidget* AddPanel(QWidget* parent, const QString& name, const QRect& place, const QColor& colour);
// The "×" of a title strip as a flat button.
QPushButton* AddCloseButton(QWidget* parent, const QString& name, const QRect& place);
// A flat white-captioned button for a green title strip (the main window's and the
// player's); fontPixels 0 keeps the style's font size.
QPushButton* StripButton(const QString& name, const QString& caption, QWidget* parent,
                         int fontPixels = 0);

}  // namespace widgets
