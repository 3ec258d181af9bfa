/*
 * Draws a label's text as a glyph path, first stroked in the outline colour and then filled in the
 * text colour. The constructor sets up a plain-text, see-through label, and paintEvent replaces
 * QLabel's own painting entirely, so only a single line of text appears, without wrapping,
 * pictures or markup.
 */
#include "search/gui/outlined_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace search::gui {

namespace {
constexpr qreal kOutlineWidth = 3.0;  // 1.5 px each side of the glyphs' edges
}

OutlinedLabel::OutlinedLabel(const QString& text, QColor textColour, QColor outlineColour,
                             QWidget* parent)
    : QLabel(text, parent), textColour_(textColour), outlineColour_(outlineColour) {
    setTextFormat(Qt::PlainText);  // site texts are never markup
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void OutlinedLabel::paintEvent(QPaintEvent*) {
    if (text().isEmpty()) return;
    const QFontMetrics metrics(font());
    const QRect area = contentsRect();
    const int width = metrics.horizontalAdvance(text());
    int x = area.left();
    if (alignment() & Qt::AlignHCenter) x = area.left() + (area.width() - width) / 2;
    if (alignment() & Qt::AlignRight) x = area.right() - width;
    // Centres the line vertically by default. With height 20, ascent 12 and descent 4 the baseline
    // is at 14, so the text spans 2 to 18.
    int baseline = area.top() + (area.height() + metrics.ascent() - metrics.descent()) / 2;
    if (alignment() & Qt::AlignBottom) baseline = area.bottom() - metrics.descent();
    if (alignment() & Qt::AlignTop) baseline = area.top() + metrics.ascent();

    QPainterPath path;
    path.addText(x, baseline, font(), text());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(
        path, QPen(outlineColour_, kOutlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Filling after the stroke covers its inner half; the other way round the outline would eat
    // into the glyphs.
    painter.fillPath(path, textColour_);
}

}  // namespace search::gui
