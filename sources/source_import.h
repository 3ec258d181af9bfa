#pragma once
// Importing a shared list of collection-API sources: read the bytes (INI lines or JSON),
// plan against the list in use (what is added, skipped, refused), and only then apply, so
// nothing of a bad import is half-applied.
//
// Read: "NAME=ADDRESS" lines, with or without an [apisites] heading (lines under another
// heading are not sources; ";off NAME=ADDRESS" comes in switched off); or JSON: an array of
// objects with a name ("name", else "key") and an address ("api", else "url"), or an object
// whose values are such objects (the member's name standing in for a missing name), or an
// object with such an array as a member ("sites": [...]).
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

struct ImportRead {
    std::vector<ImportEntry> entries;
    std::vector<ImportProblem> problems;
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

struct ImportSkip {
    ImportEntry entry;
    Text existing;  // the source that already has its address
};

struct ImportPlan {
    std::vector<ImportEntry> added;   // names already made free (a number added)
    std::vector<ImportSkip> skipped;  // address already there
    std::vector<ImportProblem> refused;
};

ImportPlan PlanImport(const SourceList& list, const ImportRead& read);
// Adds the plan's sources at the end of the list.
void ApplyImport(SourceList& list, const ImportPlan& plan);

}  // namespace sources
