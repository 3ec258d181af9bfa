#include "search/gui/status_label.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>

#include "search/gui/outlined_label.h"
#include "widgets/qt_text.h"

namespace search::gui {
namespace {

using widgets::ToQString;

// The label lets every press through to the rows below it, so it gets no hover of its
// own: the widget below shows the label's tooltip when the pointer is over the label.
class LabelTip final : public QObject {
public:
    LabelTip(QLabel* label, QWidget* below) : QObject(label), label_(label), below_(below) {
        below->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != below_ || event->type() != QEvent::ToolTip) return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const QPoint inLabel = label_->mapFromGlobal(help->globalPos());
        if (!label_->isVisible() || label_->toolTip().isEmpty() ||
            !label_->rect().contains(inLabel))
            return false;
        QToolTip::showText(help->globalPos(), label_->toolTip(), label_);
        return true;
    }

private:
    QLabel* const label_;
    QWidget* const below_;
};

}  // namespace

namespace {
const QRect kStatusPlace(227, 175, 400, 14);
constexpr int kRowGap = 4;
}  // namespace

QLabel* MakeStatusLabel(QWidget* page, QWidget* below) {
    // Lies over the rows: a white outline keeps the text readable on any row, selected or
    // not, while the rest of the row stays in view.
    auto* status = new OutlinedLabel(QString(), QColor(200, 70, 40), Qt::white, page);
    status->setObjectName(QStringLiteral("透明标签_状态"));
    status->setGeometry(kStatusPlace);
    status->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = status->font();
    font.setPixelSize(12);
    status->setFont(font);
    new LabelTip(status, below);
    new LabelTip(status, page);  // for the place under the list, when the rows fill it
    return status;
}

void PlaceStatusLabel(QLabel& label, const QTreeWidget& list) {
    QWidget* page = label.parentWidget();
    const QWidget* viewport = list.viewport();
    const int count = list.topLevelItemCount();
    int rowsBottom = -1;  // page coordinates of the last row's bottom edge
    if (count > 0) {
        const QRect last = list.visualItemRect(list.topLevelItem(count - 1));
        rowsBottom = viewport->mapTo(page, last.bottomLeft()).y();
    }
    const int viewportTop = viewport->mapTo(page, QPoint(0, 0)).y();
    const int viewportBottom = viewportTop + viewport->height();
    QRect place = kStatusPlace;
    if (rowsBottom >= place.top() - kRowGap) {
        const int below = std::max(rowsBottom, viewportTop) + kRowGap;
        // Under the list when the rows reach its end (or are scrolled away below it).
        place.moveTop(below + place.height() <= viewportBottom ? below
                                                               : list.geometry().bottom() + 2);
    }
    if (label.geometry() != place) label.setGeometry(place);
}

void ShowStatus(QLabel& label, const Text& status, const std::optional<SiteRecord>& record) {
    label.setText(ToQString(status));
    label.setToolTip(record ? ToQString(DescribeRecord(*record)) : QString());
}

}  // namespace search::gui
