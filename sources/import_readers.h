#pragma once
// The readers behind ReadImport, one per kind of text, and the one way they add an entry.
#include <nlohmann/json.hpp>
#include <string_view>

#include "sources/source_import.h"

namespace sources {

Text ImportLineWhere(std::size_t number);
Text ImportEntryWhere(std::string_view index);

// Adds the entry (name and address UTF-8 as written; the address made into the form a
// source keeps), or the reason it is none.
void AddImportEntry(ImportRead& read, const Text& where, std::string_view name,
                    std::string_view address, bool on);

// A JSON document in any of the shapes shared lists come in.
void ReadJsonImport(const nlohmann::ordered_json& json, ImportRead& read);
// Lines and free text.
void ReadTextImport(std::string_view text, ImportRead& read);

}  // namespace sources
