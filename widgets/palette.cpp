/*
 * Recolours one role of a widget's palette and leaves its other roles as they were.
 */
#include "widgets/palette.h"

#include <QPalette>

namespace widgets {

void Fill(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace widgets
