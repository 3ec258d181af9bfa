#pragma once
// Collection-API addresses as shared lists write them, made into the address a source keeps:
// blanks trimmed; a CORS proxy that wraps the real address ("https://proxy/?url=https://
// site/api.php/provide/vod", "https://proxy/https://site/...") unwrapped, since a desktop
// program needs none; the interface's own parameters in the query ("?ac=list", "&at=xml")
// dropped, so each request carries exactly one query; the path ("/at/json/", "/at/xml/")
// kept as written. All texts UTF-8.
#include <string>
#include <string_view>

namespace sources {

std::string NormalizeImportAddress(std::string_view written);

// What two addresses of one source share: scheme and host in lower case, no final "/".
std::string AddressKey(std::string_view address);

// The host of an http(s) address ("api.example.com"); "" when it has none.
std::string HostOf(std::string_view address);

// Whether the address looks like a collection interface ("/provide/vod", "/api.php/",
// "/inc/...php", "/api/...php", "/at/xml", "/at/json"), for picking such addresses out of
// free text.
bool LooksLikeCollectionApi(std::string_view address);

}  // namespace sources
