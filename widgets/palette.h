#pragma once
// The program's colours, and filling a widget's background with one.
#include <QColor>
#include <QString>
#include <QWidget>

namespace widgets {

// The brand green: title strips, the OK frames of the side windows, the hint colours.
inline const QColor kBrandGreen(46, 139, 87);
// The same for style sheets.
inline const QString kBrandGreenCss = QStringLiteral("rgb(46,139,87)");

// Paints the widget's background in the colour (its palette's Window role, auto-filled).
void Fill(QWidget* widget, const QColor& colour);

}  // namespace widgets
