// What lies over other controls in the search section stays readable and hides nothing:
// the copy hint over any cover, the status label over the result rows, and the
// LoadingPicture drawn in its own shape.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "search/gui/search_page.h"
#include "support/gui/main_window_fixture.h"
#include "widgets/picture_box.h"

namespace guitest {
namespace {

constexpr int kSearchTimeoutMs = 30000;

class SearchReadabilityTest : public MainWindowTest {
protected:
    void SetUp() override { StartWindow(); }

    QWidget* Page() const { return window->SearchPage(); }
    QTreeWidget* List() const { return Find<QTreeWidget>(QStringLiteral("超级列表框1")); }
    QLabel* Status() const { return Find<QLabel>(QStringLiteral("透明标签_状态")); }
    QLabel* CopyHint() const { return Find<QLabel>(QStringLiteral("透明标签_复制提示")); }
    widgets::PictureBox* Cover() const {
        return Find<widgets::PictureBox>(QStringLiteral("图片框_简介图"));
    }

    // The page as the user sees it in rect (page coordinates).
    QImage Shot(const QRect& rect) const {
        return Page()->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Searches 星河 and selects the first row, whose detail page answers late: the cover
    // box shows the LoadingPicture and the hint lies over it.
    void SelectASlowRow() {
        for (int site = 1; site <= 16; ++site)
            web.SetDetailDelay(site, std::chrono::milliseconds(5000));
        Find<QLineEdit>(QStringLiteral("编辑框_搜索框"))->setText(QStringLiteral("星河"));
        QTest::mouseClick(Find<QPushButton>(QStringLiteral("超级按钮_搜全网")), Qt::LeftButton);
        ASSERT_TRUE(
            WaitUntil([this] { return List()->topLevelItemCount() > 0; }, kSearchTimeoutMs));
        QTreeWidgetItem* row = List()->topLevelItem(0);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          List()->visualItemRect(row).center());
        ASSERT_TRUE(WaitUntil(
            [this] { return Cover()->movie() && Cover()->movie()->state() == QMovie::Running; },
            5000));
        ASSERT_TRUE(CopyHint()->isVisible());
    }
};

int CountPixels(const QImage& image, const std::function<bool(QRgb)>& which) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += which(image.pixel(x, y)) ? 1 : 0;
    return n;
}

bool Dark(QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; }
bool White(QRgb c) { return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245; }

TEST_F(SearchReadabilityTest, TheCopyHintCanBeReadOnAnyCover) {
    SelectASlowRow();
    EXPECT_EQ(CopyHint()->text(), QStringLiteral("单击复制图片地址"));
    EXPECT_EQ(CopyHint()->geometry(), QRect(636, 60, 216, 240));
    // The text's band at the foot of the box.
    const QRect band(636, 60 + 240 - 24, 216, 24);
    struct Case {
        const char* what;
        std::function<void()> cover;
    };
    const Case cases[] = {
        {"the LoadingPicture", [] {}},
        {"a white cover",
         [this] {
             QPixmap white(216, 240);
             white.fill(Qt::white);
             Cover()->setPixmap(white);
         }},
        {"an empty box", [this] { Cover()->clear(); }},
    };
    for (const Case& c : cases) {
        c.cover();
        const QImage shot = Shot(band);
        // White glyphs, each with a dark edge that sets it off from a light picture.
        EXPECT_GT(CountPixels(shot, White), 20) << c.what;
        EXPECT_GT(CountPixels(shot, Dark), 40) << c.what;
    }
}

TEST_F(SearchReadabilityTest, TheStatusLabelHidesNoRow) {
    List()->clear();
    for (int i = 1; i <= 12; ++i)
        List()->addTopLevelItem(new QTreeWidgetItem(
            QStringList{QString::number(i), QStringLiteral("星河长歌"), QString(), QString(),
                        QStringLiteral("国产剧"), QStringLiteral("2026-12-0%1").arg(i % 10)}));
    QTreeWidgetItem* sixth = List()->topLevelItem(5);
    List()->setCurrentItem(sixth);  // selected: a coloured band across the row
    const QRect label = Status()->geometry();
    const QRect rowOnPage(
        List()->viewport()->mapTo(Page(), List()->visualItemRect(sixth).topLeft()),
        List()->visualItemRect(sixth).size());
    ASSERT_TRUE(label.intersects(rowOnPage)) << "the label lies over row 6";

    Status()->hide();
    const QImage rowsAlone = Shot(label);
    Status()->show();
    struct Case {
        QString text;
        int clearFrom;  // from this x (label coordinates) on, the rows must show unchanged
    };
    const Case cases[] = {
        {QString(), 0},
        {QStringLiteral("正在加载资源中..."), 140},
    };
    for (const Case& c : cases) {
        Status()->setText(c.text);
        const QImage shot = Shot(label);
        ASSERT_EQ(shot.size(), rowsAlone.size());
        int changed = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = c.clearFrom; x < shot.width(); ++x)
                changed += shot.pixel(x, y) != rowsAlone.pixel(x, y);
        EXPECT_EQ(changed, 0) << c.text.toStdString();
    }
    // The text itself shows in its colour.
    const QImage withText = Shot(label);
    EXPECT_GT(
        CountPixels(withText,
                    [](QRgb c) { return qRed(c) > 150 && qGreen(c) < 120 && qBlue(c) < 100; }),
        10);
}

TEST_F(SearchReadabilityTest, TheLoadingPictureKeepsItsShape) {
    SelectASlowRow();
    CopyHint()->hide();  // only the picture in the shot
    const QSize own = Cover()->movie()->currentImage().size();
    ASSERT_FALSE(own.isEmpty());
    // The page is white; the picture's own background is not: its drawn extent is the
    // box of the pixels that are not white.
    const QImage shot = Shot(Cover()->geometry());
    QRect drawn;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (!White(shot.pixel(x, y))) drawn |= QRect(x, y, 1, 1);
    ASSERT_FALSE(drawn.isEmpty());
    const double ownRatio = double(own.width()) / own.height();
    const double drawnRatio = double(drawn.width()) / drawn.height();
    EXPECT_NEAR(drawnRatio, ownRatio, 0.05 * ownRatio) << drawn.width() << " x " << drawn.height();
    EXPECT_EQ(drawn.width(), Cover()->width()) << "as large as the box allows";
    EXPECT_NEAR(drawn.center().y(), Cover()->height() / 2, 2) << "centred";
}

}  // namespace
}  // namespace guitest
