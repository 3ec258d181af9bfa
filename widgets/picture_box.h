#pragma once
// A picture box: shows picture bytes (JPEG, PNG, GIF) stretched to its size; empty bytes
// or bytes that are no picture leave it empty. Reports a left mouse press.
#include <QLabel>

#include "extract/text.h"

namespace widgets {

class PictureBox final : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    void SetPictureBytes(const Bytes& bytes);
    bool HasPicture() const;

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace widgets
