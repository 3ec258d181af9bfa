// lizhou-cli search [--json] WORD: the search worker with a printing sink.
#include <iostream>
#include <memory>

#include "base/settings.h"
#include "cli/commands.h"
#include "cli/row_printer.h"
#include "search/search_worker.h"
#include "web/encoding.h"

namespace cli {

// The exit code tells only whether a search ran: sites that fail or find nothing show up in the
// printed output, not here.
int Search(const Context& context, const Args& args) {
    bool json = false;
    Args words;
    for (const auto& arg : args) {
        if (arg == "--json")
            json = true;
        else
            words.push_back(arg);
    }
    // A phrase with spaces has to be quoted to arrive as one word; --json may stand before or
    // after it.
    if (words.size() != 1) {
        std::cerr << "usage: lizhou-cli [--settings FILE] search [--json] WORD\n";
        return 2;
    }
    const auto settings = base::Settings::Load(context.settingsFile);
    auto printer = std::make_shared<RowPrinter>(std::cout, std::cerr, json);
    auto sources = search::LoadSourceSettings(settings);
    // This test reads the sources before they are moved into the worker, after which the local
    // variable must not be used.
    if (!search::AnySourceOn(settings.siteRoots, sources)) {
        std::cerr << "no source is on\n";
        return 1;
    }
    search::SearchWorker worker(settings.siteRoots, std::move(sources));
    worker.Start(search::ReportDirectly(printer), std::make_shared<search::SearchWord>(web::Utf8ToText(words[0])));
    // Waits for the search to end, so the final message is out before the command returns.
    worker.Join();
    return 0;
}

}  // namespace cli
