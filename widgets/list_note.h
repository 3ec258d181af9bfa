#pragma once
// A short note in the middle of an empty list, where its rows would be: "没有取到电影列表
// （连不上）". Plain text; it lets presses through to the list and goes with the next rows.
#include <QLabel>

class QAbstractItemView;

namespace widgets {

// The label 标签_列表提示 on the list's viewport; its owner keeps it and shows it.
class ListNote final : public QLabel {
public:
    explicit ListNote(QAbstractItemView& list);
    // Shows the text over the middle of the list; an empty text hides the note.
    void Show(const QString& text);
};

}  // namespace widgets
