// lizhou-cli details SITE URL: a detail page loaded as a row selection loads it; an API
// row's detail that could not be read is told on stderr (exit 1).
#include <iostream>
#include <mutex>

#include "base/settings.h"
#include "cli/commands.h"
#include "search/api_sources.h"
#include "search/detail_settings.h"
#include "search/detail_worker.h"
#include "search/play_lines.h"
#include "web/encoding.h"

namespace cli {

namespace {

// Keeps the worker's final report; the pictures themselves are of no interest here.
class KeepResult final : public search::DetailSink {
public:
    void ShowLoadingPicture() override {}
    void ShowCover(const Bytes&) override {}
    void DetailLoaded(const Text&, const search::DetailResult& result) override {
        std::lock_guard lock(mutex_);
        result_ = result;
    }
    search::DetailResult Result() const {
        std::lock_guard lock(mutex_);
        return result_;
    }

private:
    mutable std::mutex mutex_;
    search::DetailResult result_;
};

}  // namespace

int Details(const Context& context, const Args& args) {
    if (args.size() != 2) {
        std::cerr << "usage: lizhou-cli [--settings FILE] details SITE URL\n";
        return 2;
    }
    const auto settings = base::Settings::Load(context.settingsFile);
    const Text site = web::Utf8ToText(args[0]);
    // The one place a row's kind comes from its name: the command line gives only the name.
    const auto origin = search::ApiSourceNamed(search::ReadApiSources(settings).sources, site)
                            ? search::RowOrigin::ApiSource
                            : search::RowOrigin::Site;
    KeepResult sink;
    {
        search::DetailWorker worker;
        worker.Start({site, web::Utf8ToText(args[1]), search::DetailSettingsFrom(settings), origin},
                     [&sink](const jobs::Report<search::DetailSink>& report) { report(sink); });
        worker.Join();
    }
    const search::DetailResult result = sink.Result();
    if (result.problem) {
        std::cerr << search::DetailProblemLine(*result.problem) << '\n';
        return 1;
    }
    std::cout << "cover\t" << web::TextToUtf8(result.coverAddress.value_or("")) << '\n';
    std::cout << "copy\t" << web::TextToUtf8(result.copyText.value_or("")) << '\n';
    for (const auto& source : search::PlaySources()) {
        const Text& text = search::EpisodesOf(result.episodes, source.source);
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != Text::npos; start = end + 2)
            std::cout << web::TextToUtf8(source.name) << '\t'
                      << web::TextToUtf8(text.substr(start, end - start)) << '\n';
    }
    // An API row's lines, whole and in order: one line per episode under the line's name.
    for (const auto& line : result.lines)
        for (const auto& item : line.items)
            std::cout << web::TextToUtf8(line.name) << '\t'
                      << web::TextToUtf8(search::LineItemText(item)) << '\n';
    return 0;
}

}  // namespace cli
