#pragma once
// The feedback board's captcha picture: the code's digits drawn into a small PNG.
#include <string>

namespace sampleweb {

inline constexpr int kCaptchaWidth = 67;
inline constexpr int kCaptchaHeight = 28;

// A kCaptchaWidth x kCaptchaHeight RGB PNG showing the digits (up to four), with a few
// noise dots placed by seed.
std::string CaptchaPng(const std::string& digits, unsigned seed);

}  // namespace sampleweb
