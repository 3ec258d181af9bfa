#pragma once
// The result details of the search section: a row selection starts a DetailWorker, whose
// reports reach the DetailPanel on the UI thread; the cover box, the copy hint and the
// twelve SourceButtons show the panel's state. A SourceButton hands the episodes over to
// the player.
#include <functional>
#include <memory>
#include <vector>

#include <QObject>

#include "app/platform.h"
#include "player/hand_over.h"
#include "search/detail_panel.h"
#include "search/detail_worker.h"

class QLabel;
class QMovie;
class QPushButton;
class QTreeWidget;

namespace widgets {
class PictureBox;
}

namespace search::gui {

class QueuedDetailSink;
class SearchPage;

class DetailSection final : public QObject, private DetailSink {
    Q_OBJECT
public:
    // Opens the player on a filled hand-over (the opener destroys an open one first).
    using PlayerOpener = std::function<void(const player::HandOver&)>;

    // Adds the SourceButtons to the page and takes over its cover box and copy hint.
    DetailSection(SearchPage& page, DetailSettings settings, app::Platform& platform,
                  PlayerOpener openPlayer);
    // Cancels the workers and waits for their threads.
    ~DetailSection() override;

    const DetailPanel& Panel() const { return panel_; }

    void OnRowSelected();
    void CopyCoverAddress();
    void OpenPlayer(PlaySource source);
    // Enter, 搜全网 or 宅男福利: the advert comes back, the hint empties.
    void SearchStarted();

signals:
    // The newest selection's load is over and its buttons are shown.
    void detailShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildSourceButtons();
    void ShowPanel();
    void ShowCoverBox();

    // DetailSink, on the UI thread.
    void ShowLoadingPicture(std::uint64_t generation) override;
    void ShowCover(std::uint64_t generation, const Bytes& picture) override;
    void DetailLoaded(std::uint64_t generation, const Text& page, const DetailResult& result) override;

    SearchPage& page_;
    const DetailSettings settings_;
    app::Platform& platform_;
    const PlayerOpener openPlayer_;
    DetailPanel panel_;

    QTreeWidget* resultList_ = nullptr;
    widgets::PictureBox* cover_ = nullptr;
    QLabel* copyHint_ = nullptr;
    QMovie* loading_ = nullptr;
    std::vector<QPushButton*> buttons_;  // in PlaySource order

    std::unique_ptr<QueuedDetailSink> sink_;
    std::unique_ptr<DetailWorker> current_;
    // Superseded workers, cancelled; joined at the next selection or at the end.
    std::vector<std::unique_ptr<DetailWorker>> cancelled_;
};

}  // namespace search::gui
