#pragma once
// A picture clipped to a circle, or to a circle with a concave bite out of
// one side, so that small avatars can overlap in a group avatar.
//
// Direction -1: the whole circle. Directions 0 to 7: the bite on the right
// (0, 1), bottom (2, 3), left (4, 5) or top (6, 7); the odd ones turn the
// view 40 degrees further. Any other direction shows nothing.
#include <cstdint>
#include <memory>

#include "platform/ui/Path.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Image;
}

namespace quv {

class ArcRoundView : public platform::ui::View {
public:
    explicit ArcRoundView(const platform::ui::Rect& frame = {});

    int64_t direction() const { return direction_; }
    void setDirection(int64_t direction);
    std::shared_ptr<platform::ui::Image> image() const { return image_; }
    void setImage(std::shared_ptr<platform::ui::Image> image);

    // The clip for a direction in a view of `size` (empty: nothing shows).
    static platform::ui::Path clipPath(int64_t direction, platform::ui::Size size);
    // The turn of the odd directions, in radians (40 degrees).
    static constexpr double kTurn = 0.6981317007977318;

    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;

private:
    void applyTurn();
    int64_t direction_ = 0;
    std::shared_ptr<platform::ui::Image> image_;
};

}  // namespace quv
