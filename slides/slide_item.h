#pragma once
// One carousel entry, one row of the slide list: 序号, 片名, 图片地址, 链接地址 (hidden).
#include <vector>

#include "extract/text.h"

namespace slides {

struct SlideItem {
    int number = 0;  // the match number, from 1
    Text title;
    Text pictureAddress;
    Text link;

    bool operator==(const SlideItem&) const = default;
};

using SlideItems = std::vector<SlideItem>;

}  // namespace slides
