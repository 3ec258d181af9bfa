/*
 * Renders the count as decimal digits, with a minus below zero.
 */
#include "player/advert_countdown.h"

#include <string>

namespace player {

Text AdvertCountdown::LabelText() const { return std::to_string(seconds_); }

}  // namespace player
