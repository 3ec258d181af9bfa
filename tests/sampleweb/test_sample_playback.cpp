// The sample web's play pages in a real browser engine (offscreen): the clip they hold
// really plays, the page says so in its title, and the server hears the report. Direct
// media addresses play when opened as the page itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "sampleweb/sample_web.h"
#include "widgets/web_engine_start.h"

namespace {

constexpr int kPlayTimeoutMs = 30000;

void EnsureApplication() {
    if (QApplication::instance()) return;
    widgets::PrepareWebEngine();
    static int argc = 1;
    static char name[] = "lizhou-playback-test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives as long as the process
}

// Runs a script in the page and waits for its result.
// An answer that comes after the wait gave up lands in the shared state, not on a dead stack.
QVariant Evaluate(QWebEnginePage* page, const QString& script) {
    struct Answer {
        QVariant value;
        bool done = false;
    };
    const auto answer = std::make_shared<Answer>();
    page->runJavaScript(script, [answer](const QVariant& value) {
        answer->value = value;
        answer->done = true;
    });
    if (!QTest::qWaitFor([&] { return answer->done; }, 5000)) return {};
    return answer->value;
}

double CurrentTime(QWebEnginePage* page) {
    return Evaluate(page, QStringLiteral("(function () { var v = document.querySelector('video');"
                                         " return v ? v.currentTime : -1; })()"))
        .toDouble();
}

class SamplePlaybackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override {
        view = std::make_unique<QWebEngineView>();
        view->resize(640, 400);
        view->show();
    }

    bool Reported(const std::string& report) const {
        const std::vector<std::string> reports = web.PlayedReports();
        return std::find(reports.begin(), reports.end(), report) != reports.end();
    }

    sampleweb::SampleWeb web;
    std::unique_ptr<QWebEngineView> view;
};

// A parse page for each interface, the endpoint for other sources and a cloud share page:
// the title turns to "playing" once the clip's time moves, the address the page got is
// on it, and "/played" is requested with the page's report.
TEST_F(SamplePlaybackTest, PlayPagesPlayTheClipAndReportIt) {
    struct Case {
        std::string path;
        std::string shownAddress;
        std::string report;
    };
    const std::vector<Case> cases = {
        {"/jx1/?url=https://v.qq.com/x/cover/lz1e01.html", "https://v.qq.com/x/cover/lz1e01.html",
         "jx=1"},
        {"/jx3/?url=https://www.iqiyi.com/v_lz4e02.html", "https://www.iqiyi.com/v_lz4e02.html",
         "jx=3"},
        {"/jx5/?url=https://www.mgtv.com/b/300002/1.html", "https://www.mgtv.com/b/300002/1.html",
         "jx=5"},
        {"/jx/?url=av.q5yun.example/play/vid=Q5lz1e01", "av.q5yun.example/play/vid=Q5lz1e01",
         "jx=other"},
        {"/share/lz2e01", "lz2e01", "share=lz2e01"},  // the MP4 (H.264) clip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        view->load(QUrl(QString::fromStdString(web.Root() + c.path)));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return view->title().startsWith(QStringLiteral("playing ")); }, kPlayTimeoutMs))
            << "title: " << view->title().toStdString();
        EXPECT_GT(view->title().mid(8).toDouble(), 0.0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Reported(c.report); }, 5000));
        EXPECT_EQ(
            Evaluate(view->page(), QStringLiteral("document.getElementById('address').textContent"))
                .toString()
                .toStdString(),
            c.shownAddress);
    }
}

// mp4 episodes are opened directly: a ".mp4" address is a clip the engine plays as a
// page of its own. Such a page plays with sound, so it starts by itself only where the
// view lets media play without a user gesture.
TEST_F(SamplePlaybackTest, Mp4AddressesPlayAsThePage) {
    view->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    for (const std::string path : {"/media/lz3e01.mp4", "/media/clip.webm"}) {
        SCOPED_TRACE(path);
        view->load(QUrl(QString::fromStdString(web.Root() + path)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return CurrentTime(view->page()) > 0; }, kPlayTimeoutMs));
    }
}

}  // namespace
