#pragma once
// The release this build is. The remote configuration's BBH is compared with the tag.
namespace app {
extern const char kOwnVersionTag[];  // "v1.6"
extern const char kTitleText[];      // "栗舟 v1.6.1" (GBK)
}  // namespace app
