#pragma once
// Qt's own texts (file dialogs, standard buttons such as "OK", context menus of edit boxes)
// in Chinese, whatever the system's locale: the whole interface is Chinese, and an English
// button in the middle of it reads as a fault.
#include <QString>

class QCoreApplication;

namespace widgets {

// Installs qtbase_zh_CN from Qt's translations folder on the application (before the first
// window). Returns the file it loaded, or an empty text when none could be loaded (the
// package is missing): then Qt's texts stay English and nothing else changes.
QString InstallChineseTranslations(QCoreApplication& application);

}  // namespace widgets
