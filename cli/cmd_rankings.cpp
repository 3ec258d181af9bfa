// lizhou-cli rankings BUTTON: the film and TV lists a ranking button fills, as the section
// fetches them (the film list first, the TV list 300 ms later).
#include <iostream>
#include <thread>

#include "base/fetch_trace.h"
#include "base/settings.h"
#include "cli/commands.h"
#include "extract/gbk_literal.h"
#include "rankings/list_fetch.h"
#include "web/encoding.h"

namespace cli {
namespace {

// The pause between the two fetches, counted from the end of the film list's printing.
constexpr auto kTvListDelay = std::chrono::milliseconds(300);

void PrintList(const char* list, const rankings::ListFetch& fetch) {
    // The trace goes to stderr, so stdout holds nothing but rows.
    if (const auto trace = base::FetchTrace(fetch.address, fetch.outcome); !trace.empty())
        std::cerr << web::TextToUtf8(trace) << '\n';
    for (const auto& row : fetch.rows) {
        std::cout << list;
        // The addresses of the cells are listed to avoid copying them. Each output line has six
        // columns: the list name, then these five in this order.
        for (const Text* cell : {&row.number, &row.title, &row.rating, &row.link, &row.picture})
            std::cout << '\t' << web::TextToUtf8(*cell);
        std::cout << '\n';
    }
}

}  // namespace

int Rankings(const Context& context, const Args& args) {
    // A wrong number of arguments gives null just as an unknown button does, so one check below
    // covers both.
    const rankings::RankingButton* button =
        args.size() == 1 ? rankings::FindRankingButton(web::Utf8ToText(args[0])) : nullptr;
    if (!button) {
        std::cerr
            << "usage: lizhou-cli [--settings FILE] rankings 热映|评价|时间|欧美|韩国|日本\n"_gbk;
        return 2;
    }
    const auto settings = base::Settings::Load(context.settingsFile);
    rankings::RankingQuery query;
    // Must come before the fetches: both lists are asked with this one query, and only the film
    // list also takes the button's filmSource.
    rankings::Apply(*button, query);
    PrintList("film", rankings::FetchFilmList(settings, query, button->filmSource));
    std::this_thread::sleep_for(kTvListDelay);
    PrintList("tv", rankings::FetchTvList(settings, query));
    return 0;
}

}  // namespace cli
