// 栗舟: the program entry. Creates the main window and runs the message loop.
#include <QApplication>
#include <cstdio>

#include "app/gui/main_window.h"
#include "base/settings.h"
#include "history/database.h"
#include "widgets/chinese_translations.h"
#include "widgets/qt_system_services.h"
#include "widgets/web_engine_start.h"

// Prepares the web engine, builds the application, settings, services and main window in that
// order, and runs the event loop until the program is ended.
int main(int argc, char* argv[]) {
    if (widgets::PrepareWebEngine())
        std::fprintf(stderr, "lizhou: running as root, web engine sandbox switched off\n");
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);  // closing MainWindow ends the program itself
    if (widgets::InstallChineseTranslations(application).isEmpty())
        std::fprintf(stderr,
                     "lizhou: Qt's Chinese translations (qtbase_zh_CN) not found; its dialogs stay "
                     "English\n");

    const base::Settings settings = base::Settings::LoadInUse();
    // Declared before the window, which keeps a reference to it and so has to be destroyed first.
    widgets::QtSystemServices services(settings.probeAddress);
    // The window takes its own copy of settings, while the database path is derived from the
    // settings file.
    app::gui::MainWindow window(settings, services, nullptr, history::DatabaseFile(settings.file));
    window.show();
    return application.exec();
}
