#pragma once
// PlayerWindow: lists one play platform's episodes and plays the chosen one in the play
// page behind a five-second advert. Frameless, 750 x 435 at 50, 50, with a full-screen
// layout. The answers to its events come from PlayerSession; this file only shows them.
#include <array>
#include <memory>
#include <optional>

#include <QPoint>
#include <QWidget>

#include "base/system_services.h"
#include "player/player_layout.h"
#include "player/player_session.h"
#include "widgets/picture_read.h"

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QTreeWidget;
class QWebEngineView;

namespace widgets {
class PictureBox;
class WindowDrag;
}

namespace history {
class RecordKeeper;
class WatchRecorder;
}

namespace history::gui {
class PositionWatch;
}

namespace player::gui {

class SourceSwitch;

class PlayerWindow final : public QWidget {
    Q_OBJECT
public:
    // configDocument: the remote configuration document's text (JX1 .. JX5, BFYGG).
    PlayerWindow(HandOver handOver, Text configDocument, Text otherParseEndpoint,
                 base::SystemServices& services, QWidget* parent = nullptr);
    ~PlayerWindow() override;

    const PlayerSession& Session() const { return session_; }

    // Records each episode it plays, and the position reached on the program's own pages,
    // in the watch history.
    void KeepHistory(history::RecordKeeper& keeper);
    // Plays the row of episodeAddress, from startAt seconds when its page can be moved
    // there; false when the list has no such row.
    bool Resume(const Text& episodeAddress, std::optional<double> startAt);

    // 换源: the title's other sources and their lines (see source_switch.h).
    SourceSwitch* Switcher() const { return sourceSwitch_; }

signals:
    // "×" was clicked and the list is cleared: the opener ends the window.
    void closeClicked();
    // The episode playing told a position past its start: it plays (once per episode),
    // for the source health.
    void episodePlayed();

private:
    void BuildTitleStrip();
    void BuildPlayArea();
    void BuildEpisodeList();
    void BuildButtonRow();
    void BuildMask();
    void ListEpisodes();

    void OnRowChanged();
    void OnRowRightClicked(const QPoint& position);
    void ChooseInterface(int n);
    void ShowInterfaceButtons();
    void Play(const Playback& playback);
    // The history learns of the episode now playing.
    void Started(const Playback& playback);
    void ShowAdvert(const Text& advertAddress);
    void AdvertPictureRead(const Bytes& picture);
    void Tick();
    void SwitchLayout();
    PlayerLayout WithLineMask(PlayerLayout layout) const;
    void ApplyLayout(const PlayerLayout& layout);

    PlayerSession session_;
    base::SystemServices& services_;

    QLabel* title_ = nullptr;
    QPushButton* hiddenSwitch_ = nullptr;  // 兼容最新版win10
    QPushButton* minimise_ = nullptr;
    QPushButton* close_ = nullptr;
    QFrame* panel_ = nullptr;              // 外形框1
    QFrame* playFrame_ = nullptr;          // 分组框1
    QWebEngineView* playPage_ = nullptr;
    widgets::PictureBox* advert_ = nullptr;
    QLabel* countdown_ = nullptr;
    QPushButton* fullScreen_ = nullptr;    // 超级按钮_最大化
    QTreeWidget* episodes_ = nullptr;
    QMenu* rowMenu_ = nullptr;
    std::array<QPushButton*, kInterfaceCount> interfaceButtons_{};
    QPushButton* copy_ = nullptr;
    std::array<QWidget*, kInterfaceCount + 1> buttonFrames_{};
    QFrame* mask_ = nullptr;
    std::array<QLabel*, 4> adLinks_{};
    QTimer* clock_ = nullptr;

    FullScreenSwitch switch_;
    std::unique_ptr<history::WatchRecorder> recorder_;
    history::gui::PositionWatch* positionWatch_ = nullptr;
    std::optional<double> startAt_;  // where the next episode started by Resume begins
    SourceSwitch* sourceSwitch_ = nullptr;
    std::optional<double> lastPosition_;  // the playing page's last told position
    bool playedTold_ = false;             // episodePlayed sent for the episode playing
    // The advert picture is read off the window thread; the countdown waits for it.
    bool advertReading_ = false;
    widgets::PictureJob advertRead_{this, services_};
};

}  // namespace player::gui
