#pragma once
// The lizhou.ini that points the program at the sample web.
#include <span>
#include <string>
#include <string_view>

namespace sampleweb {

// [markers] keys and the words the sample detail pages put into their episode links.
struct PlatformDomain {
    const char* key;
    const char* domain;
};

// The INI text (UTF-8) for a server at root with the given configuration document;
// withApiSites adds the two collection-API sources (the broken one written without its
// final "/", as users write addresses); withXmlApi adds the XML one after them, withStreams
// the test streams source.
std::string SettingsText(const std::string& root, std::string_view configName,
                         bool withApiSites = false, bool withXmlApi = false,
                         bool withStreams = false);

// Root of site n below the server's root.
std::string SiteRoot(const std::string& root, int site);

}  // namespace sampleweb
