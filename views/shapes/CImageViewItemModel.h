#pragma once
// A plain description of an image item: its name, its picture name, where
// it goes and what a tap on it does.
#include <functional>
#include <string>

#include "platform/ui/Geometry.h"

namespace quv {

struct CImageViewItemModel {
    std::string name;
    std::string imgName;
    platform::ui::Rect rect;
    std::function<void()> action;
};

}  // namespace quv
