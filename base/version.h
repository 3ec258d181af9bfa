#pragma once
// The release this build is (CMakeLists.txt's project VERSION). The remote configuration's
// BBH is compared with the tag, which names the release without its patch number.
#include "extract/gbk_literal.h"
#include "lizhou_version.h"

namespace base {
inline constexpr char kOwnVersionTag[] = LIZHOU_VERSION_TAG;  // "v1.6"
inline constexpr auto& kTitleText = LIZHOU_TITLE_TEXT ""_gbk;
}  // namespace base
