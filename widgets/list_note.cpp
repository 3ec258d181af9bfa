/*
 * Lays a wrapped, centred label over a list's viewport, placing it only when Show is called.
 */
#include "widgets/list_note.h"

#include <QAbstractItemView>

namespace widgets {

ListNote::ListNote(QAbstractItemView& list) : QLabel(list.viewport()) {
    setObjectName(QStringLiteral("标签_列表提示"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("color: rgb(150,60,40); background: transparent;"));
    hide();
}

void ListNote::Show(const QString& text) {
    setText(text);
    const QWidget* viewport = parentWidget();
    // Measured from the viewport's present size: 300 by 200 gives x 8, y 70, width 284.
    setGeometry(8, viewport->height() / 2 - 30, viewport->width() - 16, 60);
    setVisible(!text.isEmpty());
}

}  // namespace widgets
