#pragma once
// Importing a shared list of collection-API sources: read the bytes, plan against the list
// in use (what is added, skipped, refused), and only then apply, so nothing of a bad import
// is half-applied.
//
// Read (sources/import_json.cpp, sources/import_text.cpp): JSON as people write it
// (comments, trailing commas) in the shapes shared lists come in (TVBox configurations and
// their index of configurations, MoonTV/LunaTV config.json, zyfun and ZY Player lists, plain
// arrays and objects of sources), the same as Base64 or Base58 text, and plain text
// ("NAME=ADDRESS" lines with or without an [apisites] heading, "NAME,ADDRESS", bare
// addresses, and collection-API addresses picked out of any other text). Every address is
// made into the form a source keeps (sources/import_address.h).
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "extract/text.h"
#include "sources/source_list.h"

namespace sources {

struct ImportEntry {
    Text name;     // GBK
    Text address;  // GBK
    bool on = true;
};

// A line or entry that cannot be read: where ("第3行", "第2项") and why.
struct ImportProblem {
    Text where;  // GBK
    Text why;    // GBK
};

// A configuration named by an index of configurations (TVBox "urls"): not a source; the
// user picks one to import.
struct ImportConfig {
    Text name;     // GBK
    Text address;  // GBK
};

// Parts of a configuration that are no sources ("parses", "lives", ...), summed up.
struct ImportIgnored {
    std::string part;  // the key as the file writes it
    std::size_t count = 0;
};

struct ImportRead {
    std::vector<ImportEntry> entries;
    std::vector<ImportProblem> problems;
    std::vector<ImportConfig> configs;
    std::vector<ImportIgnored> ignored;
};

// What an import reads: a file, or an http(s) address (a GET answered with 2xx).
struct ImportBytes {
    std::string bytes;
    std::string error;  // why nothing was read; "" when it was
    Text why = {};      // the same for a person, in Chinese (GBK)
};
inline constexpr int kImportTimeoutSeconds = 30;
ImportBytes LoadImportBytes(const std::string& fileOrAddress, std::stop_token stop = {});

// The bytes of a file or an answer (UTF-8, a byte-order mark allowed).
ImportRead ReadImport(std::string_view bytes);
// Loaded and read, as a worker does it for the window.
struct ImportLoaded {
    std::string error;  // why nothing was read; "" when it was
    ImportRead read;
    Text why = {};  // the same for a person, in Chinese (GBK)
};
ImportLoaded LoadAndReadImport(const std::string& fileOrAddress, std::stop_token stop = {});

struct ImportSkip {
    ImportEntry entry;
    Text existing;  // the source that already has its address
};

struct ImportPlan {
    std::vector<ImportEntry> added;   // names already made free (a number added)
    std::vector<ImportSkip> skipped;  // address already there
    std::vector<ImportProblem> refused;
    std::vector<ImportConfig> configs;  // an index's configurations; nothing is added then
    std::vector<ImportIgnored> ignored;
};

// "parses 5、lives 2" (GBK); "" when nothing was passed over.
Text IgnoredSummary(const std::vector<ImportIgnored>& ignored);

ImportPlan PlanImport(const SourceList& list, const ImportRead& read);
// Adds the plan's sources at the end of the list.
void ApplyImport(SourceList& list, const ImportPlan& plan);

}  // namespace sources
