// Qt's own texts in Chinese under an English (or no) locale: the standard buttons of a
// message box, the file dialog's captions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <cstdlib>

#include "widgets/chinese_translations.h"

namespace {

TEST(ChineseTranslations, QtsOwnButtonsAndDialogsSpeakChineseWhateverTheLocale) {
    setenv("LANG", "C", 1);
    setenv("LC_ALL", "C", 1);
    int argc = 1;
    char name[] = "test_chinese_translations";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    const QString file = widgets::InstallChineseTranslations(application);
    ASSERT_FALSE(file.isEmpty()) << "qtbase_zh_CN.qm (qt6-translations-l10n)";
    EXPECT_TRUE(file.endsWith(QStringLiteral("qtbase_zh_CN.qm"))) << file.toStdString();

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    bool chinese = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text().contains(QStringLiteral("文件"))) chinese = true;
    EXPECT_TRUE(chinese) << "the file dialog's labels";
}

}  // namespace
