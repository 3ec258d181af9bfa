// lizhou-cli list [--json]: the category listing with a printing sink.
#include <iostream>
#include <memory>

#include "base/settings.h"
#include "cli/commands.h"
#include "cli/row_printer.h"
#include "search/category_listing.h"

namespace cli {

int List(const Context& context, const Args& args) {
    bool json = false;
    for (const auto& arg : args) {
        if (arg != "--json") {
            std::cerr << "usage: lizhou-cli [--settings FILE] list [--json]\n";
            return 2;
        }
        json = true;
    }
    const auto settings = base::Settings::Load(context.settingsFile);
    // No search box here: the final message takes its no-word form.
    auto printer = std::make_shared<RowPrinter>(std::cout, std::cerr, json);
    search::CategoryListing listing;
    listing.Start({settings.siteRoots, settings.siteTimeoutSeconds, {}},
                  search::ReportDirectly(printer));
    listing.Join();
    return 0;
}

}  // namespace cli
