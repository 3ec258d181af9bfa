#pragma once
// The detail rules' settings as the program's settings file gives them.
#include "base/settings.h"
#include "search/detail_page.h"

namespace search {

// The [markers] words and the root of 速度牛 from [sites].
DetailSettings DetailSettingsFrom(const base::Settings& settings);

}  // namespace search
