// Shared lists in the source window: an index of configurations shown by name and the one
// chosen imported and remembered as a subscription; 刷新 reading the subscriptions again on
// a worker (what changed shown, an unreadable one changing nothing); a large configuration
// read without holding the window; and the main window's daily reading at start.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <fstream>

#include "base/ini_text.h"
#include "sources/gui/source_window.h"
#include "sources/source_store.h"
#include "support/gui/main_window_fixture.h"
#include "support/loopback_server.h"
#include "support/shared_lists.h"

namespace {

using guitest::Idle;
using guitest::WaitUntil;
using testsupport::Reply;
using testsupport::TvboxConfiguration;
namespace fs = std::filesystem;

Reply Json(const std::string& body) {
    return Reply::Http("200 OK", {"Content-Type: application/json"}, body);
}

// No route is set up under this base: the sources built from it are only listed, saved and
// compared as text, so no server has to stand behind it.
const std::string kApi = "http://127.0.0.1:9/";

// Each test calls Open once its server and settings text are ready, then drives the window by the
// object names of its widgets. The server is a local of the test, so its port is known before the
// settings that quote it are written.
class SubscriptionWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { guitest::EnsureApplication(); }
    void SetUp() override { ini_ = fs::path(folder_.path().toStdString()) / "lizhou.ini"; }
    void Open(const std::string& settings) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the store and the settings are read from it.
        std::ofstream(ini_, std::ios::binary) << settings;
        store_ = std::make_unique<sources::SourceStore>(ini_);
        window_ = std::make_unique<sources::gui::SourceWindow>(*store_, base::Settings::Load(ini_));
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        table_ = Find<QTableWidget>("资源站列表");
        message_ = Find<QLabel>("资源站消息");
    }
    // The window goes while the store it was given and the folder with the ini file still exist.
    void TearDown() override { window_.reset(); }

    template <typename T>
    T* Find(const char* name) {
        // The object names are Chinese, so they must be decoded as UTF-8. A missing widget is
        // recorded as a failure under its name and null is returned.
        auto* widget = window_->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Sends a real press and release, so the click takes the same path as a user's. What the
    // button does on the window's own thread is finished on return; a worker's result has to be
    // waited for.
    void Click(const char* name) { QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton); }
    // The row of the source so named, -1 when there is none.
    int RowOf(const QString& name) {
        for (int row = 0; row < table_->rowCount(); ++row)
            if (table_->item(row, 1)->text() == name) return row;
        return -1;
    }
    // The name must be in the table, because RowOf gives -1 otherwise and there is no item to ask.
    // Column 0 carries the check box, column 1 the name.
    bool On(const QString& name) {
        return table_->item(RowOf(name), 0)->checkState() == Qt::Checked;
    }

    QTemporaryDir folder_;
    fs::path ini_;
    std::unique_ptr<sources::SourceStore> store_;
    std::unique_ptr<sources::gui::SourceWindow> window_;
    QTableWidget* table_ = nullptr;
    QLabel* message_ = nullptr;
};

TEST_F(SubscriptionWindowTest,
       AnIndexShowsItsConfigurationsByNameAndTheChosenOneIsImportedAndRemembered) {
    testsupport::LoopbackServer server;
    // The JSON is put together at run time because the addresses inside it contain the server's
    // own port. Only the second configuration gets a route, since the first is never chosen.
    server.Route("/index.json",
                 Json(R"({"urls": [{"name": "一号仓", "url": ")" + server.Url("/one.json") +
                      R"("}, {"name": "二号仓", "url": ")" + server.Url("/two.json") + R"("}]})"));
    // The third value is the type: A and B can be imported, S with type 3 cannot, which gives the
    // 2 added and 1 unreadable expected below.
    server.Route("/two.json",
                 Json(TvboxConfiguration({{"A", kApi + "a/api.php/provide/vod/"},
                                          {"B", kApi + "b/api.php/provide/vod/at/xml/", 0},
                                          {"S", "csp_S", 3}})));
    // The comment line stands in for a user's own text, which must still open the file after the
    // import has saved it.
    Open("; mine\n");
    Find<QLineEdit>("导入地址")->setText(QString::fromStdString(server.Url("/index.json")));
    Click("导入");
    auto* configs = Find<QListWidget>("配置列表");
    ASSERT_TRUE(WaitUntil([&] { return configs->isVisible(); }, 10000));
    ASSERT_EQ(configs->count(), 2);
    EXPECT_TRUE(configs->item(0)->text().startsWith(QStringLiteral("一号仓")));
    EXPECT_FALSE(table_->isVisible());
    // The 16 rows are there without any source in the settings, so later counts are 16 plus what
    // was added.
    EXPECT_EQ(table_->rowCount(), 16) << "an index adds nothing";

    configs->setCurrentRow(1);
    Click("导入所选配置");
    auto* preview = Find<QPlainTextEdit>("导入预览");
    ASSERT_TRUE(WaitUntil([&] { return preview->isVisible(); }, 10000));
    const QString text = preview->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("将添加 2 个，跳过 0 个，无法读取 1 处。")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("type 3"))) << "the spider source's reason";
    EXPECT_TRUE(text.contains(QStringLiteral("lives 1")))
        << "the parts that are no sources, summed up";
    Click("确认导入");
    // 16 rows plus A and B; S adds none.
    ASSERT_EQ(table_->rowCount(), 18);
    EXPECT_NE(RowOf(QStringLiteral("B")), -1);
    const std::string file = base::ReadFileBytes(ini_);
    EXPECT_TRUE(file.starts_with("; mine\n"));
    // The subscription is saved under the name the index gave, with the address of the chosen
    // configuration and not that of the index.
    EXPECT_NE(file.find("[subscriptions]\n二号仓=" + server.Url("/two.json") + "\n"),
              std::string::npos)
        << file;
}

TEST_F(SubscriptionWindowTest, RefreshShowsWhatChangedAndAnUnreadableSubscriptionChangesNothing) {
    testsupport::LoopbackServer server;
    const auto now = TvboxConfiguration(
        {{"A", kApi + "a/api.php/provide/vod/"}, {"C", kApi + "c/api.php/provide/vod/"}});
    // The replies are served in the order they were added: the first refresh gets the new list,
    // the second the error.
    for (const auto& reply : {Json(now), Reply::Http("500 Internal Server Error", {}, "down")})
        server.Route("/tv.json", reply);
    // Each [subscribed] line keeps the address the subscription last gave. A matches it and is
    // still listed, B matches but has left the list, and H was saved with h2 where the record says
    // h, which marks it as edited by hand.
    Open("[apisites]\nA=" + kApi + "a/api.php/provide/vod/\nB=" + kApi +
         "b/api.php/provide/vod/\nH=" + kApi +
         "h2/api.php/provide/vod/\n[subscriptions]\n订阅=" + server.Url("/tv.json") +
         "\n[subscribed]\nA=订阅|on|" + kApi + "a/api.php/provide/vod/\nB=订阅|on|" + kApi +
         "b/api.php/provide/vod/\nH=订阅|on|" + kApi + "h/api.php/provide/vod/\n");
    // 16 rows plus A, B and H.
    ASSERT_EQ(table_->rowCount(), 19);

    QElapsedTimer clock;
    clock.start();
    Click("刷新");
    EXPECT_LT(clock.elapsed(), 200) << "the reading is the worker's";
    ASSERT_TRUE(
        WaitUntil([&] { return message_->text().startsWith(QStringLiteral("订阅已刷新")); }, 10000))
        << message_->text().toStdString();
    // C is the one added, B the one switched off. H has left the list too, but the hand edit keeps
    // it on.
    EXPECT_EQ(message_->text(),
              QStringLiteral("订阅已刷新：新增 1 个，停用 1 个，保留手动修改的 1 个。"));
    EXPECT_TRUE(message_->toolTip().contains(QStringLiteral("新增\tC\t")));
    ASSERT_EQ(table_->rowCount(), 20);
    EXPECT_TRUE(On(QStringLiteral("C")));
    EXPECT_FALSE(On(QStringLiteral("B"))) << "left the list: off, not deleted";
    EXPECT_TRUE(On(QStringLiteral("H"))) << "its address was changed by hand";
    // Kept as the yardstick for the second refresh, which must leave the file the same byte for
    // byte.
    const std::string after = base::ReadFileBytes(ini_);
    EXPECT_NE(after.find(";off B="), std::string::npos);

    // The message from the first refresh lacks the words waited for next, so it cannot end the
    // wait early.
    Click("刷新");
    ASSERT_TRUE(
        WaitUntil([&] { return message_->text().contains(QStringLiteral("未改动")); }, 10000))
        << message_->text().toStdString();
    EXPECT_TRUE(message_->text().contains(QStringLiteral("订阅“订阅”未改动：读取失败")))
        << message_->text().toStdString();
    EXPECT_EQ(table_->rowCount(), 20);
    EXPECT_EQ(base::ReadFileBytes(ini_), after) << "nothing changed";
}

TEST_F(SubscriptionWindowTest, WithoutASubscriptionRefreshSaysHowToGetOne) {
    Open("");
    // With nothing to read no worker is needed, so the message is checked straight after the
    // click.
    Click("刷新");
    EXPECT_TRUE(message_->text().startsWith(QStringLiteral("还没有订阅")))
        << message_->text().toStdString();
}

TEST_F(SubscriptionWindowTest, ALargeConfigurationIsReadWithoutHoldingTheWindow) {
    const fs::path large = fs::path(folder_.path().toStdString()) / "large.json";
    std::ofstream(large, std::ios::binary) << testsupport::LargeTvboxConfiguration(1244);
    Open("");
    // The window's thread stays free: a timer ticking every 10 ms never waits long.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    // The timer lives on the window's thread and ticks only while that thread handles events. If
    // the thread were busy for 300 ms, the next tick would record a gap of at least 300 and break
    // the limit of 250.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    // Started before the ticker, because the first tick already calls restart and needs a valid
    // starting point.
    sinceTick.start();
    ticker.start(10);
    QElapsedTimer clock;
    clock.start();
    window_->Import(QString::fromStdString(large.string()));
    EXPECT_LT(clock.elapsed(), 50) << "Import only starts the worker";
    auto* preview = Find<QPlainTextEdit>("导入预览");
    ASSERT_TRUE(WaitUntil([&] { return preview->isVisible(); }, 10000));
    EXPECT_TRUE(preview->toPlainText().startsWith(QStringLiteral("将添加 1244 个")));
    std::cout << "large import in the window: preview after " << clock.elapsed()
              << " ms, longest wait of the window " << longestGap << " ms\n";
    // Checked before the confirmation, so the time taken to add and save 1244 rows is printed but
    // not held to this limit.
    EXPECT_LT(longestGap, 250) << "the window kept answering while the list was read";
    clock.restart();
    Click("确认导入");
    std::cout << "confirmed: added, saved and shown in " << clock.elapsed() << " ms\n";
    EXPECT_EQ(table_->rowCount(), 16 + 1244);
}

// The main window reads the subscriptions at start when the last reading is a day old.
class DailyRefreshTest : public guitest::MainWindowTest {
protected:
    void StartWith(const std::string& lines) {
        const fs::path file = folder.filePath(QStringLiteral("subscribed.ini")).toStdString();
        // The callback empties the site roots and API sources and points the settings at the
        // prepared file, so a source can come only from the subscription. That is what makes the
        // hint button a usable sign in both tests.
        StartWindow("normal", [&](base::Settings& s) {
            // No source but what the subscription gives.
            for (auto& root : s.siteRoots) root.clear();
            s.apiSites.clear();
            std::ofstream(file, std::ios::binary) << lines;
            s.file = file;
        });
        file_ = file;
    }
    testsupport::LoopbackServer server;
    fs::path file_;
};

TEST_F(DailyRefreshTest, AtStartADueSubscriptionIsReadOnAWorker) {
    server.Route("/tv.json", Json(TvboxConfiguration({{"A", kApi + "a/api.php/provide/vod/"}})));
    const auto day =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::hours(24)).count();
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // The stamp is in seconds since the epoch. With a day of 86400 seconds it lies 86405 back,
    // just past due.
    StartWith("[subscriptions]\nlist=" + server.Url("/tv.json") + "\n[subscribed]\n;refreshed " +
              std::to_string(now - day - 5) + "\n");
    ASSERT_TRUE(running);
    auto* hint = Find<QPushButton>(QStringLiteral("资源站提示"));
    ASSERT_NE(hint, nullptr);
    // The worker's result is awaited in the file, where the source appears with its subscription's
    // name and its on state.
    ASSERT_TRUE(WaitUntil(
        [&] { return base::ReadFileBytes(file_).find("A=list|on|") != std::string::npos; }, 10000))
        << base::ReadFileBytes(file_);
    EXPECT_EQ(server.Requests().size(), 1u);
    // The window may catch up a moment after the file is saved, so the hint gets its own short
    // wait.
    EXPECT_TRUE(WaitUntil([&] { return !hint->isVisible(); }, 2000))
        << "the search has the new source at once";
    EXPECT_NE(base::ReadFileBytes(file_).find("[apisites]\nA=" + kApi + "a/api.php/provide/vod/"),
              std::string::npos);
}

TEST_F(DailyRefreshTest, ASubscriptionReadWithinTheDayIsNotReadAgain) {
    server.Route("/tv.json", Json(TvboxConfiguration({{"A", kApi + "a/api.php/provide/vod/"}})));
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    StartWith("[subscriptions]\nlist=" + server.Url("/tv.json") + "\n[subscribed]\n;refreshed " +
              std::to_string(now - 60) + "\n");
    ASSERT_TRUE(running);
    // A reading that does not happen gives no signal to wait for, so the event loop runs for a
    // while to let a mistaken one reach the server.
    Idle(800);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(Find<QPushButton>(QStringLiteral("资源站提示"))->isVisible()) << "still no source";
}

}  // namespace
