/*
 * Decodes picture bytes into the label's pixmap, which is also the only record of whether a
 * picture is shown, and turns a left press into a signal when something is connected to it.
 */
#include "widgets/picture_box.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPixmap>

namespace widgets {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setScaledContents(true);
}

void PictureBox::SetPictureBytes(const Bytes& bytes) {
    QPixmap picture;
    if (!bytes.empty())
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                             static_cast<uint>(bytes.size()));
    // Empty and undecodable bytes both end with a null pixmap here, so the previous picture goes
    // too.
    if (picture.isNull())
        clear();
    else
        setPixmap(picture);
}

bool PictureBox::HasPicture() const { return !pixmap().isNull(); }

void PictureBox::mousePressEvent(QMouseEvent* event) {
    // Unwired boxes let the press through, so the window can still be dragged by them.
    if (event->button() == Qt::LeftButton &&
        isSignalConnected(QMetaMethod::fromSignal(&PictureBox::pressed))) {
        emit pressed();
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

}  // namespace widgets
