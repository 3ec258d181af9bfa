// lizhou-cli search [--json | --titles] WORD: the search worker with a printing sink.
#include <iostream>
#include <memory>

#include "base/settings.h"
#include "cli/commands.h"
#include "cli/row_printer.h"
#include "cli/title_printer.h"
#include "history/database.h"
#include "history/source_health_store.h"
#include "search/search_worker.h"
#include "web/encoding.h"

namespace cli {

namespace {

// The sources' records of lizhou.db beside the settings, read-only; none when there is no
// such file (or one of another version).
search::HealthBook SourceHealth(const Context& context) {
    const history::ReadOnlyDatabase opened =
        history::OpenForReading(history::DatabaseFile(context.settingsFile));
    // Without an open database the book is empty, so a missing file does not stop the search.
    return opened.db ? history::ReadHealth(*opened.db) : search::HealthBook{};
}

}  // namespace

int Search(const Context& context, const Args& args) {
    bool json = false, titles = false;
    Args words;
    for (const auto& arg : args) {
        // Options may stand before or after the word. Everything else counts as a word, so a
        // phrase with spaces has to be quoted to stay one argument.
        if (arg == "--json")
            json = true;
        else if (arg == "--titles")
            titles = true;
        else
            words.push_back(arg);
    }
    // The two output forms exclude each other, as only one printer is made below.
    if (words.size() != 1 || (json && titles)) {
        std::cerr << "usage: lizhou-cli [--settings FILE] search [--json | --titles] WORD\n";
        return 2;
    }
    const auto settings = base::Settings::Load(context.settingsFile);
    search::HealthBook health = SourceHealth(context);
    std::shared_ptr<search::WorkerSink> printer;
    if (titles)
        printer = std::make_shared<TitlePrinter>(std::cout, std::cerr, health);
    else
        printer = std::make_shared<RowPrinter>(std::cout, std::cerr, json);
    auto sources = search::LoadSourceSettings(settings);
    // Adjusts the loaded sources in place from the health records, so it has to run before they
    // are moved into the worker.
    search::ApplyQuickTimeouts(sources, health);
    // Also needs sources before the move. With nothing to ask, the command ends with exit code 1
    // and no worker is started.
    if (!search::AnySourceOn(settings.siteRoots, sources)) {
        std::cerr << "no source is on\n";
        return 1;
    }
    search::SearchWorker worker;
    worker.Start({settings.siteRoots, std::move(sources), web::Utf8ToText(words[0])},
                 search::ReportDirectly(printer));
    // Waits for the worker to finish, so the command does not return while rows may still be on
    // their way to the printer.
    worker.Join();
    return 0;
}

}  // namespace cli
