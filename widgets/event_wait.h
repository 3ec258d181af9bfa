#pragma once
// A wait inside a GUI handler that keeps the window alive: events are processed until the
// time is up. False when `owner` was destroyed meanwhile (the handler must return at once).
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace widgets {

inline bool WaitProcessingEvents(QObject* owner, int milliseconds) {
    QPointer<QObject> guard(owner);
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return !guard.isNull();
}

}  // namespace widgets
