// A shared source list as an import reads it (every reader: lenient JSON in its shapes,
// Base64/Base58 texts, lines and free text), planned against a list that already holds
// sources, and applied as a subscription's new reading; a settings file's source and
// subscription lines read, rewritten and read again by the line-keeping writer: the second
// reading must give the same list and the same subscriptions.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/ini_text.h"
#include "fuzz/fuzz_input.h"
#include "sources/import_address.h"
#include "sources/source_import.h"
#include "sources/source_list.h"
#include "sources/subscriptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    sources::SourceList list;
    list.Add("a", "http://a.test/api.php/provide/vod/");
    const auto read = sources::ReadImport(bytes);
    const auto plan = sources::PlanImport(list, read);
    sources::ApplyImport(list, plan);
    list.ExportText();
    sources::IgnoredSummary(plan.ignored);
    for (const auto& entry : read.entries) FUZZ_CHECK(sources::IsWebAddress(entry.address));

    // The same reading as a subscription's, twice: the second changes nothing.
    sources::SubscriptionBook book;
    const auto name = book.Remember("http://list.test/tv.json", "list");
    book.RecordAdded(name, plan);
    const std::vector<sources::SubscriptionReading> readings{{book.All()[0], {}, read}};
    sources::ApplyRefresh(list, book, readings);
    const auto again = sources::ApplyRefresh(list, book, readings);
    for (const auto& line : again.lines) FUZZ_CHECK(line.kind == sources::RefreshLine::Kind::Kept);
    sources::NormalizeImportAddress(bytes);

    base::IniText ini(bytes);
    const auto fromFile = sources::SourceList::FromIni(ini);
    const auto subscriptions = sources::SubscriptionBook::FromIni(ini);
    fromFile.WriteInto(ini);
    subscriptions.WriteInto(ini);
    const base::IniText written(ini.Content());
    const auto listAgain = sources::SourceList::FromIni(written);
    FUZZ_CHECK(listAgain.All().size() == fromFile.All().size());
    for (std::size_t i = 0; i < fromFile.All().size(); ++i)
        FUZZ_CHECK(listAgain.All()[i].on == fromFile.All()[i].on);
    const auto bookAgain = sources::SubscriptionBook::FromIni(written);
    FUZZ_CHECK(bookAgain.All().size() == subscriptions.All().size());
    FUZZ_CHECK(bookAgain.Given().size() <= subscriptions.Given().size());
    return 0;
}
