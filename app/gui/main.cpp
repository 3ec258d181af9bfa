// 栗舟: the program entry. Creates the main window and runs the message loop.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "app/gui/main_window.h"
#include "app/gui/qt_platform.h"
#include "app/settings.h"
#include "history/database.h"

int main(int argc, char* argv[]) {
    if (geteuid() == 0 && !std::getenv("QTWEBENGINE_DISABLE_SANDBOX")) {
        // Chromium refuses to run as root with its sandbox on.
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
        std::fprintf(stderr, "lizhou: running as root, web engine sandbox switched off\n");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // the web views need it
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);  // closing MainWindow ends the program itself

    const app::Settings settings = app::Settings::LoadInUse();
    app::gui::QtPlatform platform(settings.probeAddress);
    app::gui::MainWindow window(settings, platform, nullptr, history::DatabaseFile(settings.file));
    window.show();
    return application.exec();
}
