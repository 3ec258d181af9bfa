/*
 * Lays out the settings window and connects its buttons: the music buttons call straight into
 * BackgroundMusic, while the update, source and records buttons open another window and then close
 * this one. BackgroundMusic answers through the MusicSettingsView implemented here, which enables
 * or disables music buttons and renames the copy button. The window is attached to the music from
 * the end of its constructor to its destructor.
 */
#include "side_windows/gui/settings_window.h"

#include "widgets/palette.h"
#include "widgets/qt_text.h"
#include "widgets/window_parts.h"

namespace side_windows::gui {
namespace {

enum class Host { Window, Panel };  // whose coordinates the place is in

// Both strings are UTF-8: name becomes the object name, caption the visible text.
struct ButtonPlace {
    const char* name;
    const char* caption;
    Host host;
    QRect place;
};

// Ties a button's key to the BackgroundMusic method that a click calls, so the constructor can
// connect the whole row in one loop.
struct MusicButtonPlace {
    MusicButton button;
    void (BackgroundMusic::*press)();
    ButtonPlace where;
};

// The four buttons form one row although their hosts differ. The panel starts at (1, 30) in the
// window, so the place (116, 65) in the panel is (117, 95) in the window, level with the two
// buttons placed there directly.
const MusicButtonPlace kMusicButtons[] = {
    {MusicButton::Off,
     &BackgroundMusic::MusicOff,
     {"关闭音乐", "关闭音乐", Host::Window, {27, 95, 78, 28}}},
    {MusicButton::On,
     &BackgroundMusic::MusicOn,
     {"开启音乐", "开启音乐", Host::Panel, {116, 65, 78, 28}}},
    {MusicButton::Change,
     &BackgroundMusic::ChangeMusic,
     {"更换音乐", "更换音乐", Host::Panel, {206, 65, 78, 28}}},
    {MusicButton::Copy,
     &BackgroundMusic::CopyMusic,
     {"复制音乐", "复制音乐", Host::Window, {297, 95, 78, 28}}},
};

}  // namespace

// Keeps a reference to music, which must outlive the window. openUpdateWindow must be callable,
// since its click handler does not test it; openRecords may be empty.
SettingsWindow::SettingsWindow(BackgroundMusic& music, std::function<void()> openUpdateWindow,
                               std::function<void()> openRecords)
    : music_(music) {
    widgets::SetUpSideWindow(this, QStringLiteral("SettingsWindow"), QRect(50, 50, 400, 400),
                             QStringLiteral("设置"));
    auto* cross = widgets::AddCloseButton(this, QStringLiteral("关闭"), QRect(370, 0, 30, 30));
    auto* panel =
        widgets::AddPanel(this, QStringLiteral("图片框1"), QRect(1, 30, 398, 300), Qt::white);
    // Puts the panel at the bottom of the stack, so the labels and buttons that belong to the
    // window but lie over the panel's area stay visible.
    panel->lower();
    widgets::AddLabel(this, QStringLiteral("标签1"), QStringLiteral("音效设置"),
                      QRect(27, 45, 120, 20))
        ->setStyleSheet(QStringLiteral("font-weight: bold;"));
    widgets::AddLabel(this, QStringLiteral("标签2"), QStringLiteral("系统设置"),
                      QRect(27, 155, 120, 20))
        ->setStyleSheet(QStringLiteral("font-weight: bold;"));

    auto add = [&](const ButtonPlace& where) {
        return widgets::AddButton(where.host == Host::Panel ? panel : this,
                                  QString::fromUtf8(where.name), QString::fromUtf8(where.caption),
                                  where.place);
    };
    for (const auto& entry : kMusicButtons) {
        auto* button = add(entry.where);
        // SetEnabled and SetCopyCaption find their button here with at(), which throws for a key
        // that was never entered.
        musicButtons_[entry.button] = button;
        connect(button, &QPushButton::clicked, this,
                [this, press = entry.press] { (music_.*press)(); });
    }
    add({"修复工具", "启动修复工具", Host::Window, {27, 186, 118, 28}});  // no action
    auto* update = add({"更新", "检测更新", Host::Window, {157, 186, 78, 28}});
    add({"图标创建", "创建桌面图标", Host::Window, {247, 186, 118, 28}});  // no action
    auto* sources = add({"资源站", "资源站", Host::Window, {27, 226, 78, 28}});
    // The source window opens in its place, as 记录 and 检测更新 do: left open, the settings
    // window would sit under it with the main window disabled.
    connect(sources, &QPushButton::clicked, this, [this] {
        emit sourcesRequested();
        close();
    });
    // Below 启动修复工具, in the free row of the system settings.
    auto* records = add({"记录", "记录", Host::Window, {117, 226, 78, 28}});
    // An empty function counts as false. The disabled button takes no clicks, so the handler below
    // never calls an empty function, which would throw.
    records->setEnabled(static_cast<bool>(openRecords));
    // openRecords is copied into the handler because the constructor's parameter is gone by the
    // time of a click.
    connect(records, &QPushButton::clicked, this, [this, openRecords] {
        openRecords();
        close();
    });
    auto* restoreFrame = widgets::AddPanel(this, QStringLiteral("图片框2"), QRect(8, 332, 100, 30),
                                           QColor(200, 200, 200));
    auto* restore = widgets::AddButton(restoreFrame, QStringLiteral("恢复默认"),
                                       QStringLiteral("恢复默认设置"), QRect(1, 1, 98, 28));
    auto* okFrame = widgets::AddPanel(this, QStringLiteral("图片框3"), QRect(328, 332, 60, 30),
                                      widgets::kBrandGreen);
    auto* ok = widgets::AddButton(okFrame, QStringLiteral("确定"), QStringLiteral("确认"),
                                  QRect(1, 1, 58, 28));

    connect(update, &QPushButton::clicked, this, [this, openUpdateWindow] {
        openUpdateWindow();
        close();
    });
    connect(restore, &QPushButton::clicked, this, [this] { music_.RestoreDefaults(); });
    connect(cross, &QPushButton::clicked, this, &QWidget::close);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    // Comes last: once attached, the music can call SetEnabled and SetCopyCaption, which need the
    // filled button map.
    music_.Attach(this);
}

// The music outlives this window, so it must drop its pointer before the buttons and the map go.
SettingsWindow::~SettingsWindow() { music_.Attach(nullptr); }

// A window can be shown more than once, but the music is told only the first time. The flag is set
// before the call, so a show event arriving during SettingsShown does not repeat it.
void SettingsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    music_.SettingsShown();
}

void SettingsWindow::SetEnabled(MusicButton button, bool enabled) {
    musicButtons_.at(button)->setEnabled(enabled);
}

void SettingsWindow::SetCopyCaption(const Text& caption) {
    musicButtons_.at(MusicButton::Copy)->setText(widgets::ToQString(caption));
}

}  // namespace side_windows::gui
