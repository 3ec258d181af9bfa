// lizhou-bare-window: the yardstick for the program's idle memory. A plain window of the
// main window's size, linked against the same Qt modules, showing the texts the main
// window shows at rest in the same kind of control and font, and nothing else: no web
// view is made, as the main window makes none until a song, the about window or the
// player asks for one.
#include <QApplication>
#include <QAudioDevice>
#include <QLabel>
#include <QPushButton>
#include <QWebEngineView>
#include <QWidget>

#include "lizhou_version.h"

namespace {

struct Caption {
    const char* text;
    int left, top, width, height;
    const char* style;  // the main window's font for it: a bold face is a font of its own
};

// Where the main window shows these texts at rest.
const Caption kLabels[] = {
    {LIZHOU_TITLE_TEXT, 8, 6, 180, 24, "font-size: 15px; font-weight: bold;"},
    {"影视搜索", 0, 40, 315, 35, "font-size: 16px;"},
    {"影视排行", 317, 40, 315, 35, "font-size: 16px;"},
    {"影视幻灯片", 634, 40, 315, 35, "font-size: 16px;"},
    {"序号  名称  类别  更新时间", 84, 135, 548, 24, ""},
    {"欢迎使用栗舟！", 231, 250, 400, 14, "font-size: 12px;"},
};

const char* const kButtonStyle = "QPushButton { border: none; }";
const Caption kButtons[] = {
    {"宅男福利", 156, 0, 50, 35, kButtonStyle},
    {"● ● ●", 900, 0, 50, 35, kButtonStyle},
    {"搜全网", 600, 89, 120, 32, "QPushButton { border: none; font-size: 15px; }"},
    {"腾讯", 642, 386, 64, 26, kButtonStyle},
    {"优酷", 715, 386, 64, 26, kButtonStyle},
    {"爱奇艺", 789, 386, 64, 26, kButtonStyle},
    {"搜狐", 642, 425, 64, 26, kButtonStyle},
    {"芒果", 715, 425, 64, 26, kButtonStyle},
    {"乐视", 789, 425, 64, 26, kButtonStyle},
    {"华数", 642, 462, 64, 26, kButtonStyle},
    {"PPTV", 715, 462, 64, 26, kButtonStyle},
    {"云播", 789, 462, 64, 26, kButtonStyle},
    {"m3u8", 642, 501, 64, 26, kButtonStyle},
    {"mp4", 715, 501, 64, 26, kButtonStyle},
    {"其他", 789, 501, 64, 26, kButtonStyle},
    {"免责声明：本软件提供的最新电影和电视剧资源均系收集于各大资源网站,软件只提供搜索查询服务,"
     "并不提供影片资源存储,也不参与录制、上传。",
     7, 553, 936, 26, "QPushButton { border: none; font-size: 12px; }"},
};

template <typename Control>
void Show(const Caption& caption, QWidget& window) {
    auto* control = new Control(QString::fromUtf8(caption.text), &window);
    control->setGeometry(caption.left, caption.top, caption.width, caption.height);
    control->setStyleSheet(QString::fromUtf8(caption.style));
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // as the program sets it
    QApplication application(argc, argv);
    // Keeps the linked modules loaded; neither line makes anything.
    volatile auto webEngine = &QWebEngineView::staticMetaObject;
    volatile auto multimedia = &QAudioDevice::staticMetaObject;
    (void)webEngine;
    (void)multimedia;

    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("栗舟"));
    window.setGeometry(50, 50, 950, 593);
    window.setFixedSize(950, 593);
    for (const Caption& caption : kLabels) Show<QLabel>(caption, window);
    for (const Caption& caption : kButtons) Show<QPushButton>(caption, window);
    window.show();
    return application.exec();
}
