// The queued sink between a worker thread and the window: calls arrive on the UI thread in
// the order they were made, and nothing arrives once the worker is no longer current.
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include "gui/main_window_fixture.h"
#include "search/gui/queued_worker_sink.h"

namespace guitest {
namespace {

using search::ResultRow;
using search::gui::QueuedWorkerSink;
using search::gui::SharedText;

// The window's side, reduced to a log of what reached it and on which thread.
class LogSink final : public search::WorkerSink {
public:
    void SetSearchCaption(const Text& c) override { Log("caption " + c); }
    void ClearRows() override { Log("clear"); }
    void SetStatus(const Text& s) override { Log("status " + s); }
    void AppendRow(const ResultRow& r) override { Log("row " + r.title + " " + r.site); }
    Text CurrentWord() override { return "ui"; }
    void ShowFinalMessage() override { Log("final"); }

    std::vector<std::string> log;
    bool allOnUiThread = true;

private:
    void Log(std::string entry) {
        allOnUiThread &= QThread::currentThread() == QCoreApplication::instance()->thread();
        log.push_back(std::move(entry));
    }
};

class QueuedWorkerSinkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    // Makes the calls of one search from a thread of its own and waits for it.
    std::vector<std::string> ReportFromThread(search::WorkerSink& sink, int rows) {
        std::vector<std::string> sent;
        std::thread worker([&] {
            sink.SetSearchCaption("stop");
            sink.ClearRows();
            sink.SetStatus("");
            for (int i = 1; i <= rows; ++i) {
                sink.SetStatus("site" + std::to_string(i));
                sink.AppendRow({"t" + std::to_string(i), "s" + std::to_string(i), "a", "c", "u"});
            }
            sink.ShowFinalMessage();
            sink.SetSearchCaption("idle");
        });
        worker.join();
        sent = {"caption stop", "clear", "status "};
        for (int i = 1; i <= rows; ++i) {
            sent.push_back("status site" + std::to_string(i));
            sent.push_back("row t" + std::to_string(i) + " s" + std::to_string(i));
        }
        sent.push_back("final");
        sent.push_back("caption idle");
        return sent;
    }

    QObject context;
    LogSink ui;
    std::shared_ptr<SharedText> word = std::make_shared<SharedText>();
};

TEST_F(QueuedWorkerSinkTest, CallsArriveOnTheUiThreadInOrder) {
    QueuedWorkerSink sink(&context, &ui, [] { return true; }, word);
    const auto sent = ReportFromThread(sink, 200);
    EXPECT_TRUE(ui.log.empty());  // nothing is applied on the worker's thread
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.log, sent);
    EXPECT_TRUE(ui.allOnUiThread);
}

TEST_F(QueuedWorkerSinkTest, CallsOfAWorkerNoLongerCurrentAreDropped) {
    int current = 1;
    QueuedWorkerSink first(&context, &ui, [&current] { return current == 1; }, word);
    QueuedWorkerSink second(&context, &ui, [&current] { return current == 2; }, word);
    ReportFromThread(first, 5);
    current = 2;  // stopped before its posts were delivered
    const auto sent = ReportFromThread(second, 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.log, sent);
}

TEST_F(QueuedWorkerSinkTest, WorkerReadsTheWordAsTheBoxHoldsItNow) {
    QueuedWorkerSink sink(&context, &ui, [] { return true; }, word);
    struct Case {
        Text set;
    };
    for (const Case& c : std::vector<Case>{{"abc"}, {""}, {Gbk("星河")}}) {
        word->Set(c.set);
        Text seen = "unset";
        std::thread worker([&] { seen = sink.CurrentWord(); });
        worker.join();
        EXPECT_EQ(seen, c.set);
    }
}

}  // namespace
}  // namespace guitest
