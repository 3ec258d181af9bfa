// The native player's streams, measured against mpv itself in the same run: from the
// "click" to the first frame for each of the sample web's test streams and through its
// slow CDN, and the CPU share and peak memory while playing 1080p H.264 in MPEG-TS.
//
// Players under test (PlayerUnderTest):
// - MpvProgram, the reference: the mpv program given the episode's address, as a user would
//   start it;
// - PlayerWindowProgram, the program's own player (on a display: under xvfb-run):
//   lizhou-bench-player opens the player window on a collection-API line and chooses the
//   episode as a click does; its first frame is timed from that choice to the picture
//   shown (the stream's preparation, libmpv's start and its picture surface all count);
//   its surface is the program's choice unless LIZHOU_VIDEO_OUTPUT says otherwise;
// - PreparedMpv, without a display: player::PrepareStream (fetch, master playlist,
//   adverts, the cleaned playlist in a temporary folder), then the same mpv on its target
//   with its options. Its first frame counts the preparation.
// Each counter pair is printed with its ratio (program ÷ mpv) and whether the ratio is
// within the bound the player is held to (`within` 1 or 0).
//
// mpv draws as LIZHOU_BENCH_MPV says. Its default on a display: a window of the player
// window's picture size (601x340) with OpenGL ("--vo=gpu --gpu-context=x11egl
// --geometry=601x340"; software OpenGL under Xvfb); without one "--vo=null".
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/mpv_first_frame.h"
#include "player/stream_prepare.h"
#include "sampleweb/sample_web.h"
#include "sampleweb/test_streams.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"
#include "web/encoding.h"

namespace {

using Clock = std::chrono::steady_clock;

// Bounds of the native player against mpv: first frame within 1.3× mpv's plus 0.2 s, the
// slow CDN within 1.2×, CPU within 1.15×, memory within 1.25×.
constexpr double kFirstFrameFactor = 1.3, kFirstFrameSlack = 0.2;
constexpr double kSlowCdnFactor = 1.2;
constexpr double kCpuFactor = 1.15, kMemoryFactor = 1.25;
constexpr double kPlayingSeconds = 8;

std::string Environment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// mpv's drawing options: LIZHOU_BENCH_MPV, split at blanks.
bool OnADisplay() { return std::getenv("DISPLAY") != nullptr; }

// The player window's picture area (超文本浏览框_播放页), for mpv's window.
constexpr char kPictureGeometry[] = "--geometry=601x340";

std::vector<std::string> DrawingOptions() {
    const std::string window = std::string("--vo=gpu --gpu-context=x11egl ") + kPictureGeometry;
    std::istringstream words(
        Environment("LIZHOU_BENCH_MPV", OnADisplay() ? window.c_str() : "--vo=null"));
    std::vector<std::string> options;
    for (std::string word; words >> word;) options.push_back(word);
    return options;
}

std::vector<std::string> MpvCommand(const std::vector<std::string>& extra) {
    std::vector<std::string> command{"mpv", "--no-config", "--really-quiet", "--ao=null"};
    const std::vector<std::string> drawing = DrawingOptions();
    command.insert(command.end(), drawing.begin(), drawing.end());
    command.insert(command.end(), extra.begin(), extra.end());
    return command;
}

// One measurement of one player on one stream.
struct Measure {
    bool ok = false;
    double seconds = 0;         // to the first frame, or playing
    double prepareSeconds = 0;  // of it, the preparation
    double cpuShare = 0;        // CPU seconds per wall second while playing
    double peakMb = 0;
};

class PlayerUnderTest {
public:
    virtual ~PlayerUnderTest() = default;
    // From the click (this call) to the first frame shown.
    virtual Measure FirstFrame(const std::string& address) = 0;
    // Plays the first `seconds` of the stream.
    virtual Measure Playing(const std::string& address, double seconds) = 0;
};

Measure FromFrame(const bench::FirstFrame& frame) { return {frame.shown, frame.seconds, 0, 0, 0}; }

Measure FromRun(const bench::ChildRun& run) {
    return {run.exitCode == 0, run.wallSeconds, 0,
            run.wallSeconds > 0 ? run.cpuSeconds / run.wallSeconds : 0,
            run.peakResidentKb / 1024.0};
}

class MpvProgram final : public PlayerUnderTest {
public:
    Measure FirstFrame(const std::string& address) override {
        return FromFrame(bench::MpvFirstFrame(MpvCommand({address})));
    }
    Measure Playing(const std::string& address, double seconds) override {
        return FromRun(bench::RunChild(MpvCommand({"--end=" + std::to_string(seconds), address})));
    }
};

class PreparedMpv final : public PlayerUnderTest {
public:
    Measure FirstFrame(const std::string& address) override {
        return Run(address, {}, [](const std::vector<std::string>& command) {
            return FromFrame(bench::MpvFirstFrame(command));
        });
    }
    Measure Playing(const std::string& address, double seconds) override {
        return Run(address, {"--end=" + std::to_string(seconds)},
                   [](const std::vector<std::string>& command) {
                       return FromRun(bench::RunChild(command));
                   });
    }

private:
    // The preparation, then mpv on what it gives; the preparation's time counts.
    template <typename Play>
    Measure Run(const std::string& address, std::vector<std::string> extra, Play play) {
        const auto start = Clock::now();
        const player::PreparedStream stream =
            player::PrepareStream({web::Utf8ToText(address), true, 15, {}}, folder_.Path(), {});
        const double prepare = std::chrono::duration<double>(Clock::now() - start).count();
        if (!stream.Ok()) return {};
        for (const auto& [key, value] : stream.mpvOptions)
            extra.push_back("--" + key + "=" + value);
        extra.push_back(stream.target);
        Measure measure = play(MpvCommand(extra));
        measure.seconds += prepare;
        measure.prepareSeconds = prepare;
        return measure;
    }
    testsupport::ScratchFolder folder_{"bench-streams"};
};

#ifdef LIZHOU_BENCH_PLAYER
// The player window in a process of its own, as the program shows it: its CPU time and
// peak resident size are the program's (no web engine is started for these episodes).
class PlayerWindowProgram final : public PlayerUnderTest {
public:
    Measure FirstFrame(const std::string& address) override {
        const bench::ChildRun run = bench::RunChild({LIZHOU_BENCH_PLAYER, address}, true);
        const double ms = FirstFrameMs(run.output);
        return {run.exitCode == 0 && ms > 0, ms / 1000, 0, 0, 0};
    }
    Measure Playing(const std::string& address, double seconds) override {
        return FromRun(
            bench::RunChild({LIZHOU_BENCH_PLAYER, address, "--seconds", std::to_string(seconds)}));
    }

private:
    static double FirstFrameMs(const std::string& output) {
        constexpr char kKey[] = "first_frame_ms ";
        const auto at = output.find(kKey);
        return at == std::string::npos ? 0 : std::atof(output.c_str() + at + sizeof kKey - 1);
    }
};
#endif

// What the candidate is, for the benchmark's label.
std::string CandidateName() {
#ifdef LIZHOU_BENCH_PLAYER
    if (OnADisplay()) return "player window " + Environment("LIZHOU_VIDEO_OUTPUT", "(its choice)");
#endif
    return "preparation + mpv";
}

std::unique_ptr<PlayerUnderTest> Candidate() {
#ifdef LIZHOU_BENCH_PLAYER
    if (OnADisplay()) return std::make_unique<PlayerWindowProgram>();
#endif
    return std::make_unique<PreparedMpv>();
}

sampleweb::SampleWeb& Web() {
    static sampleweb::SampleWeb web;
    return web;
}

// The stream of argument n: the ten kinds, then the first through the slow CDN.
std::string StreamAddress(std::size_t n) {
    const auto& kinds = sampleweb::TestStreamKinds();
    if (n < kinds.size()) return Web().Root() + "/streams/" + kinds[n].path;
    return Web().Root() + "/slow/streams/" + kinds.front().path;
}

void SetCounters(benchmark::State& state, const Measure& mpv, const Measure& program, int runs,
                 double factor, double slack) {
    const double mpvMs = mpv.seconds / runs * 1000, programMs = program.seconds / runs * 1000;
    state.counters["mpv_ms"] = mpvMs;
    state.counters["program_ms"] = programMs;
    if (program.prepareSeconds > 0)  // known apart only without the player window
        state.counters["prepare_ms"] = program.prepareSeconds / runs * 1000;
    state.counters["ratio"] = mpvMs > 0 ? programMs / mpvMs : 0;
    state.counters["within"] = programMs <= factor * mpvMs + slack * 1000 ? 1 : 0;
}

void BM_FirstFrame(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::string address = StreamAddress(n);
    const bool slow = n >= sampleweb::TestStreamKinds().size();
    state.SetLabel(std::string(slow ? "slow CDN" : sampleweb::TestStreamKinds()[n].path) + ", " +
                   CandidateName());
    MpvProgram reference;
    const auto candidate = Candidate();
    Measure mpv, program;
    int runs = 0;
    for (auto _ : state) {
        const Measure a = reference.FirstFrame(address);
        const Measure b = candidate->FirstFrame(address);
        if (!a.ok || !b.ok) state.SkipWithError("a player did not show the first frame");
        mpv.seconds += a.seconds;
        program.seconds += b.seconds;
        program.prepareSeconds += b.prepareSeconds;
        state.SetIterationTime(b.seconds);
        ++runs;
    }
    SetCounters(state, mpv, program, runs, slow ? kSlowCdnFactor : kFirstFrameFactor,
                slow ? 0 : kFirstFrameSlack);
}
BENCHMARK(BM_FirstFrame)
    ->DenseRange(0, 10)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// 1080p H.264 in MPEG-TS, 12 s in 2 s segments at 4 Mbit/s, made once with ffmpeg and
// served from a loopback server.
class CostStream final {
public:
    CostStream() {
        bench::RunChild({"ffmpeg",
                         "-hide_banner",
                         "-loglevel",
                         "error",
                         "-nostdin",
                         "-y",
                         "-f",
                         "lavfi",
                         "-i",
                         "testsrc2=size=1920x1080:rate=25:duration=12",
                         "-c:v",
                         "libx264",
                         "-preset",
                         "ultrafast",
                         "-pix_fmt",
                         "yuv420p",
                         "-b:v",
                         "4M",
                         "-g",
                         "25",
                         "-keyint_min",
                         "25",
                         "-sc_threshold",
                         "0",
                         "-f",
                         "hls",
                         "-hls_playlist_type",
                         "vod",
                         "-hls_time",
                         "2",
                         "-hls_segment_filename",
                         (folder_ / "seg%d.ts").string(),
                         (folder_ / "index.m3u8").string()});
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            server_.Route("/cost/" + entry.path().filename().string(),
                          testsupport::Reply::Http("200 OK", {}, bytes.str()));
        }
    }
    std::string Address() const { return server_.Url("/cost/index.m3u8"); }

private:
    testsupport::ScratchFolder scratch_{"bench-cost"};
    const std::filesystem::path folder_ = scratch_.Path();
    testsupport::LoopbackServer server_;
};

void BM_Playing1080p(benchmark::State& state) {
    static CostStream stream;
    state.SetLabel(CandidateName());
    MpvProgram reference;
    const auto candidate = Candidate();
    Measure mpv, program;
    int runs = 0;
    for (auto _ : state) {
        const Measure a = reference.Playing(stream.Address(), kPlayingSeconds);
        const Measure b = candidate->Playing(stream.Address(), kPlayingSeconds);
        if (!a.ok || !b.ok) state.SkipWithError("a player did not play the stream");
        mpv.cpuShare += a.cpuShare;
        program.cpuShare += b.cpuShare;
        mpv.peakMb = std::max(mpv.peakMb, a.peakMb);
        program.peakMb = std::max(program.peakMb, b.peakMb);
        state.SetIterationTime(b.seconds);
        ++runs;
    }
    state.counters["mpv_cpu"] = mpv.cpuShare / runs;
    state.counters["program_cpu"] = program.cpuShare / runs;
    state.counters["cpu_ratio"] = mpv.cpuShare > 0 ? program.cpuShare / mpv.cpuShare : 0;
    state.counters["mpv_rss_mb"] = mpv.peakMb;
    state.counters["program_rss_mb"] = program.peakMb;
    state.counters["rss_ratio"] = mpv.peakMb > 0 ? program.peakMb / mpv.peakMb : 0;
    state.counters["within"] = program.cpuShare <= kCpuFactor * mpv.cpuShare &&
                                       program.peakMb <= kMemoryFactor * mpv.peakMb
                                   ? 1
                                   : 0;
}
BENCHMARK(BM_Playing1080p)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
