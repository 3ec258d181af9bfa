/*
 * Runs a real main window inside the test process and works it with simulated mouse clicks and
 * text. StartWindow comes first in a test, since it fills the settings, services and window that
 * SearchAll and the lookups rely on. Waiting is done by running the event loop on the test's own
 * thread, so the window goes on working while a test waits for it.
 */
#include "support/gui/main_window_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "web/encoding.h"
#include "widgets/qt_text.h"
#include "widgets/web_engine_start.h"

namespace guitest {

namespace {

// The application ends with the test program, before the process exits: the web engine's
// threads stop with it. Left to exit(), they went on running while the process's static
// and thread-local objects were destroyed under them.
class EndApplication final : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        // No event loop runs any more, so objects handed to deleteLater() would stay pending; they
        // are destroyed here while the application still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete QCoreApplication::instance();
    }
};

}  // namespace

void EnsureApplication() {
    if (QApplication::instance()) return;
    // Has to come before the application is constructed.
    widgets::PrepareWebEngine();  // the main window and the player make web views
    // QApplication keeps references to argc and argv, so both must live as long as it does.
    static int argc = 1;
    static char name[] = "lizhou-gui-test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndApplication);
}

Text Gbk(const char* utf8) { return web::Utf8ToText(utf8); }

QString Q(const Text& text) { return widgets::ToQString(text); }

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    return QTest::qWaitFor(done, timeoutMs);
}

void Idle(int ms) { QTest::qWait(ms); }

void RightClick(QAbstractItemView* list, const QPoint& position) {
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, position);
    // QTest's click sends only press and release, so the menu request is sent separately, with the
    // global position a menu opens at.
    QContextMenuEvent event(QContextMenuEvent::Mouse, position,
                            list->viewport()->mapToGlobal(position));
    QCoreApplication::sendEvent(list->viewport(), &event);
}

void MainWindowTest::StartWindow(const std::string& configName,
                                 const std::function<void(base::Settings&)>& adjust) {
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path ini = folder.filePath(QStringLiteral("lizhou.ini")).toStdString();
    web.WriteSettings(ini, configName);
    settings = base::Settings::Load(ini);
    // Runs before the window is built, so the window starts with the changed settings.
    if (adjust) adjust(settings);
    services = std::make_unique<testsupport::RecordingServices>(
        settings.probeAddress, [] { QCoreApplication::processEvents(); });
    window = std::make_unique<app::gui::MainWindow>(settings, *services, nullptr, databaseFile);
    QSignalSpy finished(window.get(), &app::gui::MainWindow::startupFinished);
    window->show();
    ASSERT_TRUE(finished.wait(30000)) << "start-up did not finish";
    running = finished.front().front().toBool();
}

void MainWindowTest::TearDown() {
    // The window was given a reference to the services, so it goes first.
    window.reset();  // stops and joins the workers
    services.reset();
}

bool MainWindowTest::SearchAll(const QString& word) {
    auto* search = Find<QPushButton>(QStringLiteral("超级按钮_搜全网"));
    auto* status = Find<QLabel>(QStringLiteral("透明标签_状态"));
    Find<QLineEdit>(QStringLiteral("编辑框_搜索框"))->setText(word);
    QTest::mouseClick(search, Qt::LeftButton);
    return WaitUntil(
        [&] {
            return search->text() == QStringLiteral("搜全网") &&
                   status->text().startsWith(QStringLiteral("资源已全部加载完毕"));
        },
        30000);
}

}  // namespace guitest
