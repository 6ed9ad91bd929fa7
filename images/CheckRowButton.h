#pragma once
// The check rows of the picking screens ("原图", "同步发表到班级相册"): a tick
// image on the left (inset 10) and a left-aligned black title in the system
// font of 14 points, the same in the normal and the selected state.
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class Button;
class Image;
}  // namespace platform::ui

namespace quv {

std::shared_ptr<platform::ui::Button> checkRowButton(const platform::ui::Rect& frame, const std::string& title,
                                                     double titleInset, const platform::ui::Color& background,
                                                     std::shared_ptr<platform::ui::Image> off,
                                                     std::shared_ptr<platform::ui::Image> on);

}  // namespace quv
