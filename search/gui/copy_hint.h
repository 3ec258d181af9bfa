#pragma once
// The copy hint 透明标签_复制提示: a transparent label over the whole cover box whose text
// ("单击复制图片地址", "图片地址已复制") sits at the box's foot.
class QLabel;
class QWidget;

namespace search::gui {

QLabel* MakeCopyHint(QWidget* page);

}  // namespace search::gui
