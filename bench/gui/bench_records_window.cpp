// The 记录 window over 10,000 watch entries, offscreen: from the click that makes it to
// both lists shown and painted, in milliseconds. The read runs on the record keeper's
// thread; the window thread only fills the model and paints the visible rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "bench/records_file.h"
#include "history/gui/records_window.h"
#include "support/recording_services.h"

namespace {

void BM_OpenRecordsWindow(benchmark::State& state) {
    benchrecords::FilledDatabase file("bench-window", static_cast<int>(state.range(0)));
    history::RecordKeeper keeper(file.File(), {});
    testsupport::RecordingServices services("http://127.0.0.1:9/");
    keeper.Drain();  // opened before the clock runs
    for (auto _ : state) {
        auto* window = new history::gui::RecordsWindow(keeper, services, {});
        QEventLoop loop;
        QObject::connect(window, &history::gui::RecordsWindow::listsShown, &loop,
                         &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        if (window->Watches().rowCount() != state.range(0)) state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(window->grab());
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenRecordsWindow)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
