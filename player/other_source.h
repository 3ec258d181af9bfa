#pragma once
// Another source of the title playing: what 换源 needs to ask it for its lines.
#include "extract/text.h"

namespace player {

struct OtherSource {
    Text source;         // the collection-API source's name (来源)
    Text detailAddress;  // its 地址 for the title
    Text title;          // its own name for the title
};

}  // namespace player
