// A source button opens the player on its platform's episodes and minimises the main
// window; another button replaces the open player; the player's "×" brings the main window
// back. Real windows offscreen against the sample web.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>

#include "player/gui/player_window.h"
#include "search/gui/result_details.h"
#include "support/gui/main_window_fixture.h"
#include "widgets/qt_text.h"

namespace guitest {
namespace {

constexpr int kDetailTimeoutMs = 10000;

class OpenPlayerTest : public MainWindowTest {
protected:
    // The player's web view needs these before the application exists.
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override {
        StartWindow();
        ASSERT_TRUE(SearchAll(QStringLiteral("星河")));
    }

    // Selects the row of this site and waits for its buttons.
    QTreeWidgetItem* SelectSite(const char* site) {
        auto* list = Find<QTreeWidget>(QStringLiteral("超级列表框1"));
        const auto rows = list->findItems(QString::fromUtf8(site), Qt::MatchExactly, 2);
        EXPECT_EQ(rows.size(), 1) << site;
        if (rows.isEmpty()) return nullptr;
        if (list->currentItem() == rows.front()) return rows.front();  // loaded already
        QSignalSpy shown(window->Details(), &search::gui::ResultDetails::detailShown);
        list->setCurrentItem(rows.front());
        EXPECT_TRUE(shown.wait(kDetailTimeoutMs));
        return rows.front();
    }

    static std::vector<player::gui::PlayerWindow*> Players() {
        std::vector<player::gui::PlayerWindow*> players;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* player = qobject_cast<player::gui::PlayerWindow*>(widget))
                players.push_back(player);
        return players;
    }

    static player::gui::PlayerWindow* OnlyPlayer() {
        const auto players = Players();
        EXPECT_EQ(players.size(), 1u);
        return players.size() == 1 ? players.front() : nullptr;
    }

    void TearDown() override {
        MainWindowTest::TearDown();
        for (auto* player : Players()) delete player;
    }
};

TEST_F(OpenPlayerTest, SourceButtonHandsOverItsEpisodesOpensThePlayerAndMinimisesTheMainWindow) {
    struct Case {
        const char* site;
        const char* button;
        const char* platform;  // CurrentPlatform
        int rows;              // episodes the sample page lists for it
    };
    // 极速云 carries item 1 (a series, three episodes per list); 速度牛 item 2 (a film, two).
    const Case cases[] = {
        {"极速云", "超级按钮_m3u8", "m3u8", 3},
        {"极速云", "超级按钮_优酷", "优酷", 3},
        {"速度牛", "超级按钮_酷云", "云播", 2},
        {"速度牛", "超级按钮_搜狐", "搜狐", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.button);
        QTreeWidgetItem* row = SelectSite(c.site);
        ASSERT_NE(row, nullptr);
        window->showNormal();
        auto* button = Find<QPushButton>(QString::fromUtf8(c.button));
        ASSERT_TRUE(button->isEnabled());

        QTest::mouseClick(button, Qt::LeftButton);
        Idle(50);  // the replaced player goes with the next event round
        player::gui::PlayerWindow* player = OnlyPlayer();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->isVisible());
        EXPECT_TRUE(window->isMinimized());

        const player::HandOver& hand = player->Model().Hand();
        EXPECT_EQ(Q(hand.currentPlatform), QString::fromUtf8(c.platform));
        EXPECT_EQ(Q(hand.currentTitle), row->text(1));
        EXPECT_EQ(hand.episodeTexts, window->Details()->Model().Episodes());
        EXPECT_EQ(player->windowTitle(), row->text(1) + QStringLiteral("『来自") +
                                             QString::fromUtf8(c.platform) + QStringLiteral("』"));
        auto* episodes = player->findChild<QTreeWidget*>(QStringLiteral("超级列表框_集数"));
        ASSERT_NE(episodes, nullptr);
        EXPECT_EQ(episodes->topLevelItemCount(), c.rows);
    }
}

TEST_F(OpenPlayerTest, CloseBringsTheMainWindowBack) {
    ASSERT_NE(SelectSite("极速云"), nullptr);
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("超级按钮_优酷")), Qt::LeftButton);
    player::gui::PlayerWindow* player = OnlyPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(window->isMinimized());

    auto* close = player->findChild<QPushButton*>(QStringLiteral("超级按钮1"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("×"));
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([] { return Players().empty(); }, 5000));
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());

    // The buttons open a new player afterwards.
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("超级按钮_m3u8")), Qt::LeftButton);
    player = OnlyPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Q(player->Model().Hand().currentPlatform), QStringLiteral("m3u8"));
}

}  // namespace
}  // namespace guitest
