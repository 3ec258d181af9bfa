// A shared source list as an import reads it (INI lines or JSON), planned against a list
// that already holds sources; and a settings file's source lines read, rewritten and read
// again by the line-keeping writer: the second reading must give the same list.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/ini_text.h"
#include "sources/source_import.h"
#include "sources/source_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    sources::SourceList list;
    list.Add("a", "http://a.test/api.php/provide/vod/");
    const auto plan = sources::PlanImport(list, sources::ReadImport(bytes));
    sources::ApplyImport(list, plan);
    list.ExportText();

    base::IniText ini(bytes);
    const auto read = sources::SourceList::FromIni(ini);
    read.WriteInto(ini);
    const auto again = sources::SourceList::FromIni(base::IniText(ini.Content()));
    if (again.All().size() != read.All().size()) std::abort();
    for (std::size_t i = 0; i < read.All().size(); ++i)
        if (again.All()[i].on != read.All()[i].on) std::abort();
    return 0;
}
