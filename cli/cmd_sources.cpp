// lizhou-cli sources [import FILE|URL | refresh | export | off NAME | on NAME]: the source
// list of the settings file, read and changed through the same core as the source window.
#include <chrono>
#include <iostream>

#include "cli/commands.h"
#include "sources/source_import.h"
#include "sources/source_store.h"
#include "sources/subscription_store.h"
#include "web/encoding.h"

namespace cli {
namespace {

std::string U(const Text& gbk) { return web::TextToUtf8(gbk); }

int Usage() {
    std::cerr << "usage: lizhou-cli [--settings FILE] sources [import FILE|URL | refresh | export "
                 "| off NAME | on NAME]\n";
    return 2;
}

// A change's outcome on stderr; the exit code.
int Report(const sources::ChangeOutcome& outcome) {
    // A refused change is told by its refusal alone; the save error is looked at only for a change
    // that was made. Either one gives exit code 1.
    if (!outcome.Made()) {
        std::cerr << U(outcome.refusal) << '\n';
        return 1;
    }
    if (!outcome.Saved()) {
        std::cerr << "not saved: " << outcome.saveError << '\n';
        return 1;
    }
    return 0;
}

// Rows keep the order of the list, and sources switched off are shown too, marked in the third
// column.
int List(const sources::SourceList& list) {
    for (const auto& source : list.All())
        std::cout << U(source.name) << '\t' << U(source.address) << '\t'
                  << (source.on ? "on" : "off") << '\n';
    return 0;
}

// Runs in steps: load the bytes, plan against the present list, print the plan, then store it. Up
// to ImportIntoStore the store is only read.
int Import(sources::SourceStore& store, const std::string& from) {
    const auto loaded = sources::LoadImportBytes(from);
    if (!loaded.error.empty()) {
        std::cerr << loaded.error << '\n';
        return 1;
    }
    const auto plan = sources::PlanImport(store.List(), sources::ReadImport(loaded.bytes));
    // Nothing is imported in this case, hence exit code 1, so a script does not take the printed
    // choices for a finished import.
    if (!plan.configs.empty()) {
        // An index of configurations: the user picks one and imports its address.
        for (const auto& config : plan.configs)
            std::cout << "config\t" << U(config.name) << '\t' << U(config.address) << '\n';
        return 1;
    }
    // These lines show the plan and come before the save. If saving then fails, they have already
    // been printed, and only stderr and the exit code tell of it.
    for (const auto& entry : plan.added)
        std::cout << "added\t" << U(entry.name) << '\t' << U(entry.address)
                  << (entry.on ? "" : "\toff") << '\n';
    for (const auto& skip : plan.skipped)
        std::cout << "skipped\t" << U(skip.entry.name) << '\t' << U(skip.entry.address)
                  << "\talready there as " << U(skip.existing) << '\n';
    for (const auto& problem : plan.refused)
        std::cout << "refused\t" << U(problem.where) << '\t' << U(problem.why) << '\n';
    if (const auto ignored = sources::IgnoredSummary(plan.ignored); !ignored.empty())
        std::cout << "ignored\t" << U(ignored) << "\tnot sources\n";
    // With nothing to add, ImportIntoStore is not called at all.
    if (!plan.added.empty()) {
        const int saved = Report(sources::ImportIntoStore(store, plan, from));
        if (saved != 0) return saved;
    }
    // One refused entry is enough for exit code 1, even when the others were added and saved.
    return plan.refused.empty() ? 0 : 1;
}

// Reads every subscription again: one line per change, KIND<TAB>NAME<TAB>ADDRESS<TAB>SUBSCRIPTION.
int Refresh(sources::SourceStore& store) {
    // A reference into the store, not a copy: it is used up by ReadSubscriptions before
    // RefreshStore gets to change the store, and must not be read after that.
    const auto& subscriptions = store.Subscriptions().All();
    if (subscriptions.empty()) {
        std::cerr << "no subscription: import a list from an http(s) address first\n";
        return 1;
    }
    // Whole seconds since the system clock's epoch, passed to RefreshStore as a plain count.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch());
    const auto refresh =
        sources::RefreshStore(store, sources::ReadSubscriptions(subscriptions), now.count());
    for (const auto& line : refresh.outcome.lines)
        std::cout << sources::RefreshKindName(line.kind) << '\t' << U(line.source) << '\t'
                  << U(line.address) << '\t' << U(line.subscription) << '\n';
    for (const auto& failure : refresh.outcome.failures)
        std::cerr << "refresh failed\t" << U(failure.subscription) << '\t' << U(failure.why)
                  << '\n';
    // A change that was refused or not saved decides the exit code first. Failed subscriptions
    // give 1 even when the changes from the others were saved.
    if (const int saved = Report(refresh.change); saved != 0) return saved;
    return refresh.outcome.failures.empty() ? 0 : 1;
}

// The lookup and the switch happen inside one Change call on the same list, so the index still
// fits when SetOn uses it. An unknown name comes back as a refusal, which Report prints.
int Switch(sources::SourceStore& store, const std::string& name, bool on) {
    return Report(store.Change([&](sources::SourceList& list) -> sources::EditRefusal {
        const auto index = list.IndexOf(web::Utf8ToText(name));
        if (!index) return "no source named " + web::Utf8ToText(name);
        return list.SetOn(*index, on);
    }));
}

}  // namespace

// A known word with the wrong number of arguments matches no branch: "import" alone stops at the
// size check, and "refresh x" passes it but reaches the final usage.
int Sources(const Context& context, const Args& args) {
    sources::SourceStore store(context.settingsFile);
    if (args.empty()) return List(store.List());
    if (args[0] == "refresh" && args.size() == 1) return Refresh(store);
    if (args[0] == "export" && args.size() == 1) {
        std::cout << store.List().ExportText();
        return 0;
    }
    if (args.size() != 2) return Usage();
    if (args[0] == "import") return Import(store, args[1]);
    if (args[0] == "off" || args[0] == "on") return Switch(store, args[1], args[0] == "on");
    return Usage();
}

}  // namespace cli
