#pragma once
// A short note in the middle of an empty list, where its rows would be: "没有取到电影列表
// （连不上）". Plain text; it lets presses through to the list and goes with the next rows.
#include <QString>

class QAbstractItemView;
class QLabel;

namespace widgets {

// Shows the note over the list's viewport (the label 标签_列表提示 of the viewport, made on
// first use); an empty text hides it.
QLabel* ShowListNote(QAbstractItemView& list, const QString& text);

}  // namespace widgets
