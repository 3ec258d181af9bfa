#pragma once
// FailurePanel: what the play area says when an episode cannot be played, over the
// picture or the page: "播放失败：" and why (标签_播放失败), with 重试 and 换下一条线路
// (and 下一集 where there is one). The same text goes to stderr as one line
// "player: 播放失败：…", so a run can be followed from outside.
#include <QWidget>

class QLabel;
class QPushButton;

namespace player::gui {

class FailurePanel final : public QWidget {
    Q_OBJECT
public:
    explicit FailurePanel(QWidget* parent);

    // Shows the text over the whole parent; the buttons for what can be done.
    void Tell(const QString& text, bool nextLine, bool nextEpisode);
    void Clear();
    QString Text() const;

signals:
    void retryAsked();
    void nextLineAsked();
    void nextEpisodeAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* text_ = nullptr;
    QPushButton* retry_ = nullptr;
    QPushButton* nextLine_ = nullptr;
    QPushButton* nextEpisode_ = nullptr;
};

}  // namespace player::gui
