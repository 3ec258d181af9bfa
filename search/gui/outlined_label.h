#pragma once
// A transparent label whose text has an outline, so it stays readable on any picture or
// row below it without covering them: the text is drawn in its colour over a stroke of
// the outline colour. Alignment and font are the label's own.
#include <QColor>
#include <QLabel>

namespace search::gui {

class OutlinedLabel final : public QLabel {
public:
    OutlinedLabel(const QString& text, QColor textColour, QColor outlineColour, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QColor textColour_;
    const QColor outlineColour_;
};

}  // namespace search::gui
