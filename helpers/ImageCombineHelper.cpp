#include "helpers/ImageCombineHelper.h"

#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Image.h"

namespace quv {

std::shared_ptr<ImageCombineHelper> ImageCombineHelper::shareInstance() {
    static platform::SharedSlot<ImageCombineHelper> slot;
    return slot.get();
}

ImageCombineHelper::ImagePtr ImageCombineHelper::drawImageWithImageArray(const std::vector<ImagePtr>& images) {
    if (images.empty()) return nullptr;
    if (images.size() == 1) return images.front();
    return platform::ui::Image::drawn({200, 200}, 1, [&](cairo_t* cr) {
        for (size_t i = 0; i < images.size(); ++i) {
            if (!images[i]) continue;
            double x = (i % 2) * 100.0, y = static_cast<double>(i / 2) * 100.0;
            if (y >= 200) break;  // outside the canvas
            images[i]->draw(cr, {x, y, 100, 100});
        }
    });
}

}  // namespace quv
