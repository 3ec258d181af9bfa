// The program's own player window for lizhou-bench-streams, one run a process, on the
// display it is given (xvfb-run): the window opened on a collection-API line of one episode
// at ADDRESS, then the episode chosen as a click on its row chooses it. Prints
// "first_frame_ms N", from that choice to the first picture on the screen; with
// --seconds S it plays on until the position reaches S, then exits. Exit code 0 when it
// played, 1 when the player told a failure, 2 when nothing came in time.
//
//     lizhou-bench-player ADDRESS [--seconds S]
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstring>
#include <string>

#include "player/gui/native_player.h"
#include "player/gui/player_host.h"
#include "player/gui/player_window.h"
#include "support/recording_services.h"
#include "web/encoding.h"
#include "widgets/web_engine_start.h"

namespace {

constexpr int kGiveUpMs = 60000;
constexpr int kSettleMs = 300;  // the window mapped and painted before the click

player::HandOver OneEpisodeLine(const std::string& address) {
    const search::PlayLine line{"bench", {{web::Utf8ToText("第01集"), address}}};
    player::HandOver handOver;
    handOver.currentPlatform = line.name;
    handOver.currentTitle = web::Utf8ToText("基准");
    handOver.line = player::LineHandOver(line, {}, {line}, 0);
    return handOver;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: lizhou-bench-player ADDRESS [--seconds S]\n");
        return 2;
    }
    const std::string address = argv[1];
    const double playSeconds =
        argc >= 4 && std::strcmp(argv[2], "--seconds") == 0 ? std::atof(argv[3]) : 0;
    widgets::PrepareWebEngine();
    QApplication application(argc, argv);
    testsupport::RecordingServices services("http://127.0.0.1:9/");
    player::gui::PlayerHost host(services, {}, [] {});
    player::gui::PlayerWindow* window = host.Open(OneEpisodeLine(address), {});
    auto* episodes = window->findChild<QTreeWidget*>(QStringLiteral("超级列表框_集数"));

    QElapsedTimer clock;
    QTimer::singleShot(kSettleMs, window, [&] {
        clock.start();
        episodes->setCurrentItem(episodes->topLevelItem(0));  // the click on the row
        player::gui::NativePlayer* player = window->Native();
        if (!player) return application.exit(1);
        QObject::connect(player, &player::gui::NativePlayer::pictureShown, [&] {
            std::printf("first_frame_ms %.1f\n", clock.nsecsElapsed() / 1e6);
            std::fflush(stdout);
            if (playSeconds <= 0) application.exit(0);
        });
        QObject::connect(player, &player::gui::NativePlayer::positionChanged, [&](double at) {
            if (playSeconds > 0 && at >= playSeconds) application.exit(0);
        });
        QObject::connect(player, &player::gui::NativePlayer::ended, [&] { application.exit(0); });
        QObject::connect(player, &player::gui::NativePlayer::failed,
                         [&](const player::PlayFailure&) { application.exit(1); });
    });
    QTimer::singleShot(kGiveUpMs, &application, [&] { application.exit(2); });
    return application.exec();
}
