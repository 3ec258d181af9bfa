#include "widgets/list_note.h"

#include <QAbstractItemView>
#include <QLabel>

namespace widgets {

QLabel* ShowListNote(QAbstractItemView& list, const QString& text) {
    QWidget* viewport = list.viewport();
    auto* note =
        viewport->findChild<QLabel*>(QStringLiteral("标签_列表提示"), Qt::FindDirectChildrenOnly);
    if (!note) {
        note = new QLabel(viewport);
        note->setObjectName(QStringLiteral("标签_列表提示"));
        note->setTextFormat(Qt::PlainText);
        note->setAlignment(Qt::AlignCenter);
        note->setWordWrap(true);
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
        note->setStyleSheet(QStringLiteral("color: rgb(150,60,40); background: transparent;"));
    }
    note->setText(text);
    note->setGeometry(8, viewport->height() / 2 - 30, viewport->width() - 16, 60);
    note->setVisible(!text.isEmpty());
    return note;
}

}  // namespace widgets
