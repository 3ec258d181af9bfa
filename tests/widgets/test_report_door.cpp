// The report door: reports arrive on the window's thread in order; a newer job, a close or
// the door's end drops what an older job still posts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <string>
#include <thread>
#include <vector>

#include "widgets/report_door.h"

namespace {

struct ReportDoorTest : ::testing::Test {
    int argc = 1;
    char arg0[8] = "test";
    char* argv[1] = {arg0};
    QCoreApplication app{argc, argv};
    QObject window;
};

TEST_F(ReportDoorTest, ReportsFromAWorkerArriveInOrderOnTheWindowThread) {
    widgets::ReportDoor door(&window);
    const auto post = door.Open();
    std::vector<int> seen;
    bool onWindowThread = true;
    std::thread worker([&] {
        for (int i = 0; i < 1000; ++i)
            post([&, i] {
                onWindowThread = onWindowThread && QThread::currentThread() == window.thread();
                seen.push_back(i);
            });
    });
    worker.join();
    EXPECT_TRUE(seen.empty());  // nothing runs on the worker's thread
    QTRY_COMPARE(seen.size(), std::size_t(1000));
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(seen[i], i);
    EXPECT_TRUE(onWindowThread);
}

TEST_F(ReportDoorTest, ANewerJobOrACloseDropsWhatIsStillQueued) {
    widgets::ReportDoor door(&window);
    std::vector<int> seen;
    const auto first = door.Open();
    first([&] { seen.push_back(1); });  // queued, not yet delivered
    const auto second = door.Open();
    EXPECT_FALSE(first.Current());
    EXPECT_TRUE(second.Current());
    first([&] { seen.push_back(2); });
    second([&] { seen.push_back(3); });
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, std::vector<int>{3});

    second([&] { seen.push_back(4); });
    door.Close();
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, std::vector<int>{3});
}

TEST_F(ReportDoorTest, NothingArrivesAfterTheDoorOrTheWindowIsGone) {
    std::vector<int> seen;
    widgets::ReportPoster orphan;
    {
        widgets::ReportDoor door(&window);
        orphan = door.Open();
        orphan([&] { seen.push_back(1); });
    }
    orphan([&] { seen.push_back(2); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(seen.empty());

    auto* shortLived = new QObject;
    widgets::ReportPoster poster;
    {
        widgets::ReportDoor door(shortLived);
        poster = door.Open();
        poster([&] { seen.push_back(3); });
        delete shortLived;  // queued calls die with their object
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(seen.empty());
}

// A worker whose reports are calls on a sink: DeliverTo runs them on that sink, on the
// window's thread, in order, through the same door.
struct Tally {
    std::vector<std::string> calls;
    bool onWindowThread = true;
    void Note(std::string call) {
        onWindowThread =
            onWindowThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        calls.push_back(std::move(call));
    }
};

TEST_F(ReportDoorTest, DeliverToRunsEachReportOnTheSinkThroughTheDoor) {
    widgets::ReportDoor door(&window);
    Tally tally;
    const auto deliver = widgets::DeliverTo<Tally>(door.Open(), tally);
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            deliver([i](Tally& t) { t.Note("report " + std::to_string(i)); });
    });
    worker.join();
    EXPECT_TRUE(tally.calls.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(tally.calls.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(tally.calls[i], "report " + std::to_string(i));
    EXPECT_TRUE(tally.onWindowThread);

    deliver([](Tally& t) { t.Note("after the next job began"); });
    const auto next = widgets::DeliverTo<Tally>(door.Open(), tally);
    next([](Tally& t) { t.Note("next"); });
    QCoreApplication::processEvents();
    EXPECT_EQ(tally.calls.back(), "next");
    EXPECT_EQ(tally.calls.size(), 101u);
}

}  // namespace
