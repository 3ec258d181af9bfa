#pragma once
// The pictures of the sample web, built into the program from sampleweb/assets/.
#include <string_view>

namespace sampleweb {

// Bytes of the asset file of that name (e.g. "advert.jpg"); empty when there is none.
std::string_view Asset(std::string_view fileName);

}  // namespace sampleweb
