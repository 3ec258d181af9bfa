#include "widgets/web_engine_start.h"

#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>

namespace widgets {

bool PrepareWebEngine() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Only the variable's presence is tested, so even an empty value counts as a choice.
    if (geteuid() != 0 || std::getenv("QTWEBENGINE_DISABLE_SANDBOX")) return false;
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    return true;
}

}  // namespace widgets
