#pragma once
// The advert countdown over the play page: set to 5 when an episode starts, one down per
// timer tick, the advert hidden when it reads 0. It goes on below zero unseen.
#include "extract/text.h"

namespace player {

class AdvertCountdown final {
public:
    // The label text is the count: "5" in the form.
    void Restart() { seconds_ = 5; }
    // One timer tick; true when the advert is to be hidden now.
    bool Tick() {
        --seconds_;
        return seconds_ == 0;
    }
    int Seconds() const { return seconds_; }
    Text LabelText() const;

private:
    int seconds_ = 5;
};

}  // namespace player
