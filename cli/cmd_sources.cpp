// lizhou-cli sources [import FILE|URL | export | off NAME | on NAME]: the source list of the
// settings file, read and changed through the same core as the source window.
#include <iostream>

#include "cli/commands.h"
#include "sources/source_import.h"
#include "sources/source_store.h"
#include "web/encoding.h"

namespace cli {
namespace {

// The core's texts are GBK and the terminal gets UTF-8, so names, addresses and refusals pass
// through here before they are printed.
std::string U(const Text& gbk) { return web::TextToUtf8(gbk); }

int Usage() {
    std::cerr << "usage: lizhou-cli [--settings FILE] sources [import FILE|URL | export | off NAME | on NAME]\n";
    return 2;
}

// A change's outcome on stderr; the exit code.
int Report(const sources::ChangeOutcome& outcome) {
    // A refusal is tested first because a change that was not made has no save to speak of. Both
    // failures give 1, and the stderr text tells them apart.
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

int List(const sources::SourceList& list) {
    for (const auto& source : list.All())
        std::cout << U(source.name) << '\t' << U(source.address) << '\t' << (source.on ? "on" : "off") << '\n';
    return 0;
}

int Import(sources::SourceStore& store, const std::string& from) {
    const auto loaded = sources::LoadImportBytes(from);
    if (!loaded.error.empty()) {
        std::cerr << loaded.error << '\n';
        return 1;
    }
    // The plan is made against the present list and changes nothing by itself. The lines below are
    // printed from it before the store is touched, so whether the additions were kept is told by
    // stderr and the exit code.
    const auto plan = sources::PlanImport(store.List(), sources::ReadImport(loaded.bytes));
    for (const auto& entry : plan.added)
        std::cout << "added\t" << U(entry.name) << '\t' << U(entry.address) << (entry.on ? "" : "\toff") << '\n';
    for (const auto& skip : plan.skipped)
        std::cout << "skipped\t" << U(skip.entry.name) << '\t' << U(skip.entry.address) << "\talready there as "
                  << U(skip.existing) << '\n';
    for (const auto& problem : plan.refused)
        std::cout << "refused\t" << U(problem.where) << '\t' << U(problem.why) << '\n';
    // With nothing to add the store is left alone, so importing the same list twice makes no
    // second change.
    if (!plan.added.empty()) {
        const int saved = Report(store.Change([&plan](sources::SourceList& list) {
            sources::ApplyImport(list, plan);
            return sources::EditRefusal{};
        }));
        if (saved != 0) return saved;
    }
    // Refused entries give 1 even when the others were saved: three added and one refused leaves
    // three new sources and exit code 1. Skipped entries do not count as a failure.
    return plan.refused.empty() ? 0 : 1;
}

int Switch(sources::SourceStore& store, const std::string& name, bool on) {
    return Report(store.Change([&](sources::SourceList& list) -> sources::EditRefusal {
        // The name is looked up inside the change, so the index belongs to the very list that is
        // being edited.
        const auto index = list.IndexOf(web::Utf8ToText(name));
        if (!index) return "no source named " + web::Utf8ToText(name);
        return list.SetOn(*index, on);
    }));
}

}  // namespace

int Sources(const Context& context, const Args& args) {
    sources::SourceStore store(context.settingsFile);
    if (args.empty()) return List(store.List());
    if (args[0] == "export" && args.size() == 1) {
        std::cout << store.List().ExportText();
        return 0;
    }
    // A lone export is already handled, and what remains takes exactly one operand. "export x"
    // passes this test but matches no word below, and so ends in the usage text.
    if (args.size() != 2) return Usage();
    if (args[0] == "import") return Import(store, args[1]);
    if (args[0] == "off" || args[0] == "on") return Switch(store, args[1], args[0] == "on");
    return Usage();
}

}  // namespace cli
