#pragma once
// The release this build is. The remote configuration's BBH is compared with the tag.
#include "extract/gbk_literal.h"

namespace app {
extern const char kOwnVersionTag[];  // "v1.6"
inline constexpr auto& kTitleText = "栗舟 v1.6.1"_gbk;
}  // namespace app
