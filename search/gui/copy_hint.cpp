#include "search/gui/copy_hint.h"

#include "search/gui/outlined_label.h"

namespace search::gui {

QLabel* MakeCopyHint(QWidget* page) {
    // White text at the foot of the box, outlined dark: readable on the loading picture,
    // on an empty box and on a light cover alike.
    auto* hint =
        new OutlinedLabel(QStringLiteral("单击复制图片地址"), Qt::white, QColor(40, 40, 40), page);
    hint->setObjectName(QStringLiteral("透明标签_复制提示"));
    hint->setGeometry(636, 60, 216, 240);
    hint->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    return hint;
}

}  // namespace search::gui
