#pragma once
// Shared source lists as the tests publish them: TVBox configurations made here (UTF-8),
// small ones of given sites and one as large as the largest shared.
#include <string>
#include <vector>

namespace testsupport {

struct SharedSite {
    std::string name;
    std::string api;
    int type = 1;  // 1 JSON, 0 XML, 3 spider
};

// A configuration with a comment, the sites in order, and one live-TV entry.
std::string TvboxConfiguration(const std::vector<SharedSite>& sites);

// `sites` sources (three in four JSON, the rest XML) written with comments and the fields
// clients add: 1,244 of them make about 650 KB.
std::string LargeTvboxConfiguration(std::size_t sites);

}  // namespace testsupport
