// 资源站 and the way to it: the search section's hint when no source is on, the settings
// window's button, and the source window on the sample web's eighteen sources plus a dead
// one: check (as it answers, and stopped), switch off the failed, switch all on, edits,
// import with its preview, export, and a save that fails. Pictures of the hint and of the
// window during and after a check go to source-window/.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <iostream>

#include "base/ini_text.h"
#include "search/gui/result_details.h"
#include "search/gui/search_page.h"
#include "sources/gui/source_window.h"
#include "sources/source_store.h"
#include "support/gui/side_windows_fixture.h"
#include "support/loopback_server.h"

namespace {

using guitest::Idle;
using guitest::WaitUntil;
namespace fs = std::filesystem;

// A relative path, so the pictures land under the directory the test is run from.
const QString kShots = QStringLiteral("source-window");

// Creates the folder when needed; mkpath also succeeds when it is already there. The suffix of the
// name selects the picture format. A picture that can't be saved fails the test but doesn't end
// it, so the checks after it still run.
void Shot(QWidget* widget, const QString& name) {
    QDir().mkpath(kShots);
    EXPECT_TRUE(widget->grab().save(kShots + QStringLiteral("/") + name)) << name.toStdString();
}

// Finds the window through the application's top-level widgets, since the tests open it by
// clicking and get no pointer back. A closed window may still exist for a while, so only a visible
// one counts. Returns null when none is open, which callers must check before use.
sources::gui::SourceWindow* OpenSourceWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<sources::gui::SourceWindow*>(widget);
            window && window->isVisible())
            return window;
    return nullptr;
}

// The main window with a settings file that names no source at all.
class NoSourceTest : public guitest::SideWindowsTest {
protected:
    // Starts the main window on settings from which both kinds of source are removed, the numbered
    // site roots and the collection-API list. The file is written in the same step, so the
    // window's settings and its file agree that there is nothing to search.
    void SetUp() override {
        const fs::path empty = folder.filePath(QStringLiteral("empty.ini")).toStdString();
        StartWindow("normal", [&empty](base::Settings& s) {
            for (auto& root : s.siteRoots) root.clear();
            s.apiSites.clear();
            // The unnamed stream is closed at the end of this statement, so the text is on disk
            // before the settings point to the file.
            std::ofstream(empty, std::ios::binary) << "; nothing yet\n";
            s.file = empty;
        });
        // A fatal failure in SetUp makes googletest skip the test body, so the tests below may
        // take the window as running.
        ASSERT_TRUE(running);
    }
};

// Goes the whole way of a new user: a search that must not start, the hint's click, an address
// typed in, and then the same button starting a real search. The later steps depend on what the
// earlier ones left in the window and in the file.
TEST_F(NoSourceTest, TheSearchSectionShowsTheWayToTheSourceWindowAndSearchesNothing) {
    auto* hint = Find<QPushButton>(QStringLiteral("资源站提示"));
    auto* button = Find<QPushButton>(QStringLiteral("超级按钮_搜全网"));
    auto* list = Find<QTreeWidget>(QStringLiteral("超级列表框1"));
    ASSERT_TRUE(hint && button && list);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("还没有可用的资源站：点这里添加"));
    EXPECT_TRUE(list->geometry().contains(hint->geometry())) << "where the results would be";
    Shot(window.get(), QStringLiteral("screenshot-no-source-hint.png"));

    // The status before any click is the measure for both searches: it must be unchanged after the
    // one without sources and different after the one that ran.
    const Text welcome = window->SearchPage()->Model().Status();
    Find<QLineEdit>(QStringLiteral("编辑框_搜索框"))->setText(QStringLiteral("星河"));
    QTest::mouseClick(button, Qt::LeftButton);
    // There is no event to wait for when nothing should happen, so the test gives a wrongly
    // started search some time to show itself.
    Idle(400);
    EXPECT_EQ(button->text(), QStringLiteral("搜全网")) << "no search started";
    EXPECT_EQ(window->SearchPage()->Model().Status(), welcome) << "no site asked, no final message";
    EXPECT_TRUE(hint->isVisible());

    QTest::mouseClick(hint, Qt::LeftButton);
    auto* sourceWindow = OpenSourceWindow();
    ASSERT_NE(sourceWindow, nullptr);
    auto* table = sourceWindow->findChild<QTableWidget*>(QStringLiteral("资源站列表"));
    ASSERT_EQ(table->rowCount(), 16) << "the sixteen sites, all off";

    // An address typed into site 1 switches it on, the file gets it and the search asks it.
    table->item(0, 2)->setText(QString::fromStdString(web.SiteRoot(1)));
    // No save or confirm step lies between typing and these checks: the edit itself sets the tick
    // in column 0, writes the file and hides the hint.
    EXPECT_EQ(table->item(0, 0)->checkState(), Qt::Checked);
    // A site is stored under its number, so the first row's address must appear as "1=" followed
    // by the root.
    EXPECT_NE(base::ReadFileBytes(settings.file).find("1=" + web.SiteRoot(1)), std::string::npos);
    EXPECT_FALSE(hint->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    // Read straight after the click without waiting, so the button has to change within the
    // click's own handling. The change back is waited for, as it comes when the sites have
    // answered.
    EXPECT_EQ(button->text(), QStringLiteral("停止搜索"));
    EXPECT_TRUE(WaitUntil([&] { return button->text() == QStringLiteral("搜全网"); }, 10000));
    EXPECT_NE(window->SearchPage()->Model().Status(), welcome)
        << "the search ran to its final message";
    sourceWindow->close();
}

TEST_F(NoSourceTest, TheSettingsWindowOpensTheSourceWindow) {
    QWidget* settingsWindow = Choose(1, QStringLiteral("SettingsWindow"));
    ASSERT_NE(settingsWindow, nullptr);
    auto* sourcesButton = settingsWindow->findChild<QPushButton*>(QStringLiteral("资源站"));
    ASSERT_NE(sourcesButton, nullptr);
    EXPECT_EQ(sourcesButton->geometry(), QRect(27, 226, 78, 28));
    // QPointer turns null when the window is deleted. The wait below can therefore accept both a
    // hidden and a deleted settings window without touching freed memory.
    QPointer<QWidget> settingsLeft = settingsWindow;
    QTest::mouseClick(sourcesButton, Qt::LeftButton);
    auto* sourceWindow = OpenSourceWindow();
    ASSERT_NE(sourceWindow, nullptr);
    // It opens in the settings window's place, centred on the main window, which is usable.
    EXPECT_TRUE(WaitUntil(
        [&] { return (!settingsLeft || !settingsLeft->isVisible()) && window->isEnabled(); }, 2000))
        << "the settings window is not left under the source window, the main window usable";
    // The centres may differ by four pixels in all, horizontal and vertical distance added, which
    // leaves room for rounding and window frames.
    EXPECT_LE((sourceWindow->frameGeometry().center() - window->frameGeometry().center())
                  .manhattanLength(),
              4);
    sourceWindow->close();
}

// A collection-API source added in the window applies at once, in the same run: its hits
// are listed, one of them opens its details, and [search] ApiPages stays what it was.
TEST_F(NoSourceTest, ASourceAddedInTheWindowIsSearchedAndItsHitsOpenAtOnce) {
    // A private server rather than the sample web, because the test must know exactly which pages
    // were asked for.
    testsupport::LoopbackServer api;
    const std::string path = "/vod/api.php/provide/vod/";
    // The search word in UTF-8, percent-encoded. Routes are given with their query, so the program
    // has to ask with the same parameters for the answer to come.
    const std::string query = "?ac=videolist&wd=%E6%98%9F%E6%B2%B3";  // 星河
    const auto json = [](const std::string& body) {
        return testsupport::Reply::Http("200 OK", {"Content-Type: application/json"}, body);
    };
    // The first page announces three pages. With ApiPages=1 the search must stop here all the
    // same.
    api.Route(
        path + query,
        json(
            R"({"code":1,"pagecount":3,"list":[{"vod_id":7,"vod_name":"星河新片","type_name":"剧"}]})"));
    // A hit that must not be listed: if the page limit were lost, the result list would have two
    // rows instead of one.
    api.Route(path + query + "&pg=2",
              json(R"({"code":1,"pagecount":3,"list":[{"vod_id":8,"vod_name":"星河续集"}]})"));
    api.Route(path + query + "&pg=3", json(R"({"code":1,"pagecount":3,"list":[]})"));
    api.Route(
        path + "?ac=videolist&ids=7",
        json(
            R"({"code":1,"list":[{"vod_id":7,"vod_name":"星河新片","vod_pic":"","vod_play_from":"新线",)"
            R"("vod_play_url":"第1集$http://127.0.0.1:1/a.m3u8"}]})"));
    // SetUp has already started a window on an empty file; it is taken down before another is
    // started with other settings.
    window.reset();
    const fs::path empty = folder.filePath(QStringLiteral("empty.ini")).toStdString();
    // The limit stands both in the file and in the settings handed to the window. Adding a source
    // must keep it in either place, or the request check below finds a "&pg=".
    std::ofstream(empty, std::ios::binary) << "[search]\nApiPages=1\n";
    StartWindow("normal", [&empty](base::Settings& s) {
        for (auto& root : s.siteRoots) root.clear();
        s.apiSites.clear();
        s.apiPages = 1;
        s.file = empty;
    });
    ASSERT_TRUE(running);

    QTest::mouseClick(Find<QPushButton>(QStringLiteral("资源站提示")), Qt::LeftButton);
    auto* sourceWindow = OpenSourceWindow();
    ASSERT_NE(sourceWindow, nullptr);
    QTest::mouseClick(sourceWindow->findChild<QPushButton*>(QStringLiteral("添加")),
                      Qt::LeftButton);
    auto* table = sourceWindow->findChild<QTableWidget*>(QStringLiteral("资源站列表"));
    // Sixteen sites and the added source make 17 rows, so the new one is row 16.
    ASSERT_EQ(table->rowCount(), 17);
    table->item(16, 2)->setText(QString::fromStdString(api.Url(path)));
    // The tick comes from the address just entered; the test never sets it. Without it the search
    // would have no source to ask.
    ASSERT_EQ(table->item(16, 0)->checkState(), Qt::Checked);
    sourceWindow->close();

    ASSERT_TRUE(SearchAll(QStringLiteral("星河")));
    auto* list = Find<QTreeWidget>(QStringLiteral("超级列表框1"));
    ASSERT_EQ(list->topLevelItemCount(), 1) << "ApiPages=1 after the edit: the first page only";
    // Looks at what the server was really asked, since an unwanted second page could be fetched
    // without changing the list.
    for (const auto& request : api.Requests())
        EXPECT_EQ(request.target.find("&pg="), std::string::npos) << request.target;

    // The spy has to exist before the row is selected. Its wait() answers only to a signal that
    // arrives while it runs, so the detail must come later than the selection itself.
    QSignalSpy shown(window->Details(), &search::gui::ResultDetails::detailShown);
    list->setCurrentItem(list->topLevelItem(0));
    ASSERT_TRUE(shown.wait(10000)) << "the detail of the new source's hit is read";
    auto* line = Find<QPushButton>(QStringLiteral("线路按钮_1"));
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), QStringLiteral("新线"));
}

// The source window alone, on a copy of the sample web's settings with a dead API source.
class SourceWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // As the side windows' tests: the main window's browsers may come first or later.
        guitest::EnsureApplication();
    }
    void SetUp() override {
        // Every test gets its own folder and file, so an edit saved by one test can't reach the
        // next.
        ini_ = fs::path(folder_.path().toStdString()) / "lizhou.ini";
        web_.WriteSettings(ini_, "normal", sampleweb::SampleWeb::ApiSites::Listed);
        // Appended as a second [apisites] section, so reading the file has to join both. The
        // comment line before it is looked for again after a save. With the sixteen sites and two
        // listed API sources this makes 19 rows.
        std::ofstream(ini_, std::ios::binary | std::ios::app)
            << "; a source that went "
               "away\n[apisites]\n死站=http://127.0.0.1:1/api.php/provide/vod/\n";
        // The file must be complete by now, because the store and the window's settings are both
        // read from it.
        store_ = std::make_unique<sources::SourceStore>(ini_);
        window_ = std::make_unique<sources::gui::SourceWindow>(*store_, base::Settings::Load(ini_));
        window_->show();
        // The clicks and the visibility checks need a window that is really on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        table_ = Find<QTableWidget>("资源站列表");
        message_ = Find<QLabel>("资源站消息");
    }
    // The window was built on the store, so it goes first, while the store, the file and the
    // folder are still there.
    void TearDown() override { window_.reset(); }

    // Reports a missing widget by name but still returns the null pointer. The names are UTF-8 in
    // the source, hence fromUtf8.
    template <typename T>
    T* Find(const char* name) {
        auto* widget = window_->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Click(const char* name) { QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton); }
    // Looks a source up by the name in column 1. Rows shift when sources are moved or deleted, so
    // a number kept from before such a step may mean another source.
    int RowOf(const char* name) {
        for (int row = 0; row < table_->rowCount(); ++row)
            if (table_->item(row, 1)->text() == QString::fromUtf8(name)) return row;
        ADD_FAILURE() << name;
        // Row 0 is returned after the failure is recorded, so that callers can still index the
        // table.
        return 0;
    }
    // The columns used here are 0 for the tick, 1 name, 2 address, 3 verdict, 4 the HTTP status or
    // a word in its place, and 7 the reason.
    QString Cell(int row, int column) { return table_->item(row, column)->text(); }

    sampleweb::SampleWeb web_;
    QTemporaryDir folder_;
    fs::path ini_;
    std::unique_ptr<sources::SourceStore> store_;
    // Declared after the store it uses, so that it would also be destroyed before it if TearDown
    // did not run.
    std::unique_ptr<sources::gui::SourceWindow> window_;
    QTableWidget* table_ = nullptr;
    QLabel* message_ = nullptr;
};

// Runs one full check and then uses its verdicts: 停用失效 switches off by what the check found, so it
// can't be tried before the check has ended.
TEST_F(SourceWindowTest, ChecksEverySourceAsItAnswersAndSwitchesTheFailedOnesOff) {
    ASSERT_EQ(table_->rowCount(), 19);
    QElapsedTimer clock;
    clock.start();
    Click("检测全部");
    EXPECT_TRUE(window_->Checking());
    // Column 3 is empty before the check and reads 检测中… during it, so any other text means that
    // row 8 has its verdict.
    EXPECT_TRUE(WaitUntil(
        [&] { return !Cell(8, 3).isEmpty() && Cell(8, 3) != QStringLiteral("检测中…"); }, 15000));
    // Taken at the moment row 8 is done. A window that filled in all verdicts together at the end
    // would fail here.
    EXPECT_EQ(Cell(15, 3), QStringLiteral("检测中…")) << "rows fill in as the sources answer";
    // The number done depends on timing, so only its form and the total of 19 are checked.
    EXPECT_TRUE(message_->text().contains(QRegularExpression(QStringLiteral("已检测 \\d+/19$"))))
        << message_->text().toStdString();
    Shot(window_.get(), QStringLiteral("screenshot-sources-checking.png"));
    ASSERT_TRUE(WaitUntil([&] { return !window_->Checking(); }, 30000));
    // Milliseconds into seconds, 2500 becoming 2.5. The time is printed for the reader of the log
    // and is not tested.
    const auto seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    std::cout << "check of " << table_->rowCount() << " sources in the window: " << seconds
              << " s\n";
    table_->scrollToBottom();  // the API sources, the failed ones among them
    Shot(window_.get(), QStringLiteral("screenshot-sources-checked.png"));
    EXPECT_TRUE(message_->text().startsWith(QStringLiteral("检测完毕：19 个资源站")))
        << message_->text().toStdString();

    // The first sixteen rows are the numbered sites. All of them answer, so the status is 200
    // whatever the verdict beside it says.
    for (int row = 0; row < 16; ++row) {
        EXPECT_FALSE(Cell(row, 3).isEmpty()) << row;
        EXPECT_EQ(Cell(row, 4), QStringLiteral("200")) << row;
    }
    EXPECT_EQ(Cell(RowOf("栗子采集"), 3), QStringLiteral("可用"));
    // Two different failures: this source answers with something that can't be read, while the
    // next one never accepts a connection.
    EXPECT_EQ(Cell(RowOf("断流采集"), 3), QStringLiteral("读不懂"));
    EXPECT_EQ(Cell(RowOf("死站"), 3), QStringLiteral("连不上"));
    EXPECT_EQ(Cell(RowOf("死站"), 4), QStringLiteral("连不上"))
        << "in words, not the failure's name";
    EXPECT_TRUE(Cell(RowOf("死站"), 7).contains(QStringLiteral("连接被拒绝")))
        << Cell(RowOf("死站"), 7).toStdString();
    EXPECT_FALSE(Cell(RowOf("断流采集"), 7).isEmpty()) << "why the answer is unreadable";
    EXPECT_EQ(table_->item(RowOf("断流采集"), 3)->toolTip(), Cell(RowOf("断流采集"), 7));
    // Only a difference from a working row is asked for, so the colours can be changed without
    // touching the test.
    EXPECT_NE(table_->item(RowOf("死站"), 3)->background(), table_->item(0, 3)->background())
        << "coloured by verdict";

    Click("停用失效");
    EXPECT_EQ(table_->item(RowOf("死站"), 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(table_->item(RowOf("断流采集"), 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(table_->item(RowOf("栗子采集"), 0)->checkState(), Qt::Checked);
    EXPECT_EQ(table_->rowCount(), 19) << "nothing deleted";
    // A source switched off stays in the file as a line starting with ";off ", which an ini reader
    // takes for a comment. Name and address are kept, so 启用全部 can bring it back; the user's own
    // comment line must survive the same save.
    const std::string file = base::ReadFileBytes(ini_);
    EXPECT_NE(file.find(";off 死站=http://127.0.0.1:1/api.php/provide/vod/"), std::string::npos)
        << file;
    EXPECT_NE(file.find("; a source that went away"), std::string::npos);

    Click("启用全部");
    EXPECT_EQ(table_->item(RowOf("死站"), 0)->checkState(), Qt::Checked);
    EXPECT_EQ(base::ReadFileBytes(ini_).find(";off "), std::string::npos);
}

TEST_F(SourceWindowTest, StopEndsTheCheckAtOnce) {
    Click("检测全部");
    // Waits for one verdict, so that the stop falls into a running check and not before its first
    // answer.
    ASSERT_TRUE(WaitUntil(
        [&] { return !Cell(1, 3).isEmpty() && Cell(1, 3) != QStringLiteral("检测中…"); }, 15000));
    QElapsedTimer clock;
    clock.start();
    Click("停止");
    // No waiting between the click and this line: the window must count as stopped at once, even
    // if requests are still on their way.
    EXPECT_FALSE(window_->Checking());
    EXPECT_LT(clock.elapsed(), 300);
    // Whatever the last row shows now must still be there after the pause. A late answer that
    // still reached the table would change it.
    const QString later = Cell(15, 3);
    Idle(1500);
    EXPECT_EQ(Cell(15, 3), later) << "no report of the stopped check arrives";
    EXPECT_TRUE(Find<QPushButton>("检测全部")->isEnabled());
    EXPECT_TRUE(message_->text().startsWith(QStringLiteral("检测已停止")));
}

TEST_F(SourceWindowTest, EditsAreSavedAtOnceAndARefusedOneIsShown) {
    const int dead = RowOf("死站");
    // Setting the cell's text stands for the user's edit; the new name must be in the file by the
    // next line.
    table_->item(dead, 1)->setText(QStringLiteral("旧站"));
    EXPECT_NE(base::ReadFileBytes(ini_).find("旧站="), std::string::npos);
    // This name belongs to another source. The cell returns to 旧站, the last name accepted, and not
    // to the one the file began with.
    table_->item(dead, 1)->setText(QStringLiteral("栗子采集"));
    EXPECT_EQ(Cell(dead, 1), QStringLiteral("旧站")) << "a name in use is refused and put back";
    EXPECT_FALSE(message_->text().isEmpty());
    // 上移 and 删除 work on the current row, so it is set first. The selection has to follow the moved
    // row: 删除 is clicked without selecting again and must still hit 旧站.
    table_->setCurrentCell(dead, 1);
    Click("上移");
    EXPECT_EQ(Cell(dead - 1, 1), QStringLiteral("旧站"));
    Click("删除");
    EXPECT_EQ(table_->rowCount(), 18);
    EXPECT_EQ(base::ReadFileBytes(ini_).find("旧站"), std::string::npos);
    Click("添加");
    EXPECT_EQ(table_->rowCount(), 19);
    // After one deletion and one addition there are 19 rows again, with the new one at the end as
    // row 18.
    EXPECT_EQ(Cell(18, 1), QStringLiteral("新资源站"));
    EXPECT_EQ(table_->item(18, 0)->checkState(), Qt::Unchecked) << "no address yet";
}

TEST_F(SourceWindowTest, AFailedSaveIsShownAndTheChangeStays) {
    // Replaces the whole mode, which takes the write permission from everyone. The test needs a
    // user bound by the mode bits, which root is not.
    fs::permissions(ini_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = base::ReadFileBytes(ini_);
    table_->item(0, 0)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(message_->text().startsWith(QStringLiteral("未能保存")))
        << message_->text().toStdString();
    EXPECT_EQ(table_->item(0, 0)->checkState(), Qt::Unchecked) << "the change stays in the window";
    // Byte for byte the same: a failed save must not leave a shortened or half-written file.
    EXPECT_EQ(base::ReadFileBytes(ini_), before);
    // Adds the owner's write permission and keeps the read bits; without the add option the call
    // would replace them.
    fs::permissions(ini_, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(SourceWindowTest, ImportShowsWhatItWillDoAndExportWritesTheApiSources) {
    testsupport::LoopbackServer server;
    // Three entries, one for each count in the preview: a new source, one whose address the dead
    // source already has although its name differs, and one without an address.
    server.Route(
        "/list.json",
        testsupport::Reply::Http(
            "200 OK", {"Content-Type: application/json"},
            R"([{"name":"新站","api":"http://127.0.0.1:3/api.php/provide/vod/"},)"
            R"({"name":"x","api":"http://127.0.0.1:1/api.php/provide/vod/"},{"name":"bad"}])"));
    Find<QLineEdit>("导入地址")->setText(QString::fromStdString(server.Url("/list.json")));
    Click("导入");
    auto* preview = Find<QPlainTextEdit>("导入预览");
    ASSERT_TRUE(WaitUntil([&] { return preview->isVisible(); }, 10000));
    EXPECT_TRUE(preview->toPlainText().startsWith(
        QStringLiteral("将添加 1 个，跳过 1 个，无法读取 1 处。")))
        << preview->toPlainText().toStdString();
    // The preview only tells what would happen; the table changes with 确认导入, and then by the one
    // new source, from 19 to 20.
    EXPECT_EQ(table_->rowCount(), 19) << "nothing added before the confirmation";
    Click("确认导入");
    EXPECT_FALSE(preview->isVisible());
    ASSERT_EQ(table_->rowCount(), 20);
    EXPECT_EQ(Cell(19, 1), QStringLiteral("新站"));

    const QString exported = folder_.filePath(QStringLiteral("export.ini"));
    window_->Export(exported);
    const std::string text = base::ReadFileBytes(exported.toStdString());
    EXPECT_TRUE(text.starts_with("[apisites]\n")) << text;
    EXPECT_NE(text.find("新站=http://127.0.0.1:3/api.php/provide/vod/\n"), std::string::npos);
}

// A refusal's own message and an unreadable answer's reason are in the source's row; a
// refused connection and a silent server read apart. Picture: the window with the refusal.
TEST_F(SourceWindowTest, ARefusalsMessageAndWhyAnAnswerIsUnreadableAreInTheRow) {
    testsupport::LoopbackServer refusing;
    // The route has to equal the request of the check to the letter, its search word included. The
    // answer is valid JSON with status 200, so only code and msg tell that the source refuses.
    refusing.Route("/api.php/provide/vod/?ac=videolist&wd=%E7%9A%84",
                   testsupport::Reply::Http("200 OK", {"Content-Type: application/json"},
                                            R"({"code":0,"msg":"本站已停止采集，请换用新地址"})"));
    // Leaves the three API sources on. With the one added below, four are checked, which is the
    // number in the final message.
    for (int row = 0; row < 16; ++row)
        table_->item(row, 0)->setCheckState(Qt::Unchecked);  // the API sources only
    Click("添加");
    const int added = table_->rowCount() - 1;
    // The name goes in before the address, as the address is what switches the row on and makes it
    // ready for the check.
    table_->item(added, 1)->setText(QStringLiteral("停采站"));
    table_->item(added, 2)->setText(QString::fromStdString(refusing.Url("/api.php/provide/vod/")));
    ASSERT_EQ(table_->item(added, 0)->checkState(), Qt::Checked);
    Click("检测全部");
    ASSERT_TRUE(WaitUntil([&] { return !window_->Checking(); }, 15000));
    EXPECT_TRUE(message_->text().startsWith(QStringLiteral("检测完毕：4 个资源站")))
        << message_->text().toStdString();
    EXPECT_EQ(Cell(added, 3), QStringLiteral("拒绝"));
    // The short verdict stays in column 3, while the reason joins it with the server's own msg.
    // The tooltip repeats the reason for a column too narrow to show it.
    EXPECT_EQ(Cell(added, 7), QStringLiteral("拒绝：本站已停止采集，请换用新地址"));
    EXPECT_EQ(table_->item(added, 3)->toolTip(), Cell(added, 7));
    EXPECT_TRUE(Cell(RowOf("断流采集"), 7).startsWith(QStringLiteral("返回的")))
        << "what came instead of the JSON";
    EXPECT_EQ(table_->item(added, 2)->toolTip(), Cell(added, 2)) << "the whole address";
    table_->scrollToBottom();
    // Selects the refused source after scrolling, so that the picture shows the row the test is
    // about.
    table_->setCurrentCell(added, 1);
    Shot(window_.get(), QStringLiteral("screenshot-sources-refusal.png"));
}

// The table's small faults: 删除 can be undone, a refused address keeps what was typed,
// Enter in the path box imports, 确认导入 covers no other button, the whole address shows.
TEST_F(SourceWindowTest, DeleteCanBeUndoneARefusedAddressStaysAndEnterImports) {
    // The row number can be used again after the undo, because the source must come back in its
    // old place and not at the end.
    const int dead = RowOf("死站");
    table_->setCurrentCell(dead, 1);
    Click("删除");
    EXPECT_EQ(table_->rowCount(), 18);
    auto* undo = Find<QPushButton>("撤销删除");
    ASSERT_TRUE(undo->isVisible());
    Click("撤销删除");
    EXPECT_EQ(table_->rowCount(), 19);
    EXPECT_EQ(Cell(dead, 1), QStringLiteral("死站"));
    // Reads the file anew through the parser, which proves more than the table does: sites and API
    // sources together are 19 again.
    EXPECT_EQ(sources::SourceList::FromIni(base::IniText(base::ReadFileBytes(ini_))).All().size(),
              19u)
        << "the file holds it again";
    EXPECT_NE(base::ReadFileBytes(ini_).find("死站=http://127.0.0.1:1/api.php/provide/vod/"),
              std::string::npos);
    // The offer holds for one deletion and disappears once it is used.
    EXPECT_FALSE(undo->isVisible());

    // A refused address is treated differently from a refused name: the cell keeps the typed text,
    // while the file keeps the last good address.
    table_->item(dead, 2)->setText(QStringLiteral("ftp://127.0.0.1/没有这种"));
    EXPECT_EQ(Cell(dead, 2), QStringLiteral("ftp://127.0.0.1/没有这种"))
        << "what was typed stays, to be mended";
    EXPECT_FALSE(message_->text().isEmpty());
    EXPECT_EQ(base::ReadFileBytes(ini_).find("ftp://"), std::string::npos)
        << "nothing refused is saved";

    auto* box = Find<QLineEdit>("导入地址");
    box->setText(folder_.filePath(QStringLiteral("missing.ini")));
    // Return in the box has to do the same as a click on 导入, which is not clicked in this test.
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(
        WaitUntil([&] { return message_->text().startsWith(QStringLiteral("未能读取")); }, 10000));
    EXPECT_TRUE(message_->text().startsWith(QStringLiteral("未能读取：没有这个文件")))
        << message_->text().toStdString();

    // A port on which nothing listens, so the import meets a refused connection and has to say so
    // in other words than for a missing file.
    const int refused = testsupport::ClosedPort();
    box->setText(QStringLiteral("http://127.0.0.1:%1/list.json").arg(refused));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(
        WaitUntil([&] { return message_->text().startsWith(QStringLiteral("未能读取")); }, 10000));
    EXPECT_TRUE(message_->text().startsWith(QStringLiteral("未能读取：连不上")))
        << message_->text().toStdString();

    const std::string list = folder_.filePath(QStringLiteral("list.ini")).toStdString();
    // The stream is closed with this statement, so the import finds the complete list.
    std::ofstream(list, std::ios::binary)
        << "[apisites]\n新站=http://127.0.0.1:3/api.php/provide/vod/\n";
    box->setText(QString::fromStdString(list));
    QTest::keyClick(box, Qt::Key_Return);
    auto* confirm = Find<QPushButton>("确认导入");
    ASSERT_TRUE(WaitUntil([&] { return confirm->isVisible(); }, 10000))
        << "the list is read on a worker";
    // Checks the buttons visible while the preview is open, as that is when 确认导入 appears among
    // them. Hidden ones may share its place.
    for (QPushButton* button : window_->findChildren<QPushButton*>())
        if (button != confirm && button->isVisible()) {
            EXPECT_FALSE(button->geometry().intersects(confirm->geometry()))
                << button->text().toStdString();
        }
    // Leaves the preview without importing, so the pending list is not carried into TearDown.
    Click("取消导入");
}

// With no address given, the sixteen sites are folded: the user's own sources are in view.
TEST_F(NoSourceTest, TheSixteenSitesWithoutAnAddressAreFoldedUntilAskedFor) {
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("资源站提示")), Qt::LeftButton);
    auto* sourceWindow = OpenSourceWindow();
    ASSERT_NE(sourceWindow, nullptr);
    auto* table = sourceWindow->findChild<QTableWidget*>(QStringLiteral("资源站列表"));
    QTest::mouseClick(sourceWindow->findChild<QPushButton*>(QStringLiteral("添加")),
                      Qt::LeftButton);
    // rowCount also counts hidden rows, so folding doesn't lower it: sixteen sites and the added
    // source.
    ASSERT_EQ(table->rowCount(), 17);
    for (int row = 0; row < 16; ++row) EXPECT_TRUE(table->isRowHidden(row)) << row;
    EXPECT_FALSE(table->isRowHidden(16)) << "the API source in view";
    auto* fold = sourceWindow->findChild<QPushButton*>(QStringLiteral("显示未填地址的网站"));
    ASSERT_NE(fold, nullptr);
    QTest::mouseClick(fold, Qt::LeftButton);
    for (int row = 0; row < 16; ++row) EXPECT_FALSE(table->isRowHidden(row)) << row;
    // Entered while the rows are unfolded, so that the next click has one site with an address and
    // fifteen without.
    table->item(0, 2)->setText(QString::fromStdString(web.SiteRoot(1)));
    // The second click folds again, and row 0 must now be left out of it while row 1 is hidden as
    // before.
    QTest::mouseClick(fold, Qt::LeftButton);
    EXPECT_FALSE(table->isRowHidden(0)) << "a site with an address is never folded";
    EXPECT_TRUE(table->isRowHidden(1));
    sourceWindow->close();
}

}  // namespace
