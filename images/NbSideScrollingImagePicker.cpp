/*
 * Lays out one image view per array element in a row and opens the tapped one in the shared
 * viewer. The constructor fixes the picture size from the frame's height. setupWithImageURLArray
 * rebuilds the views and then calls setup, so that the content size matches the new count.
 * imageArray_ and imageViewArray_ are filled together, index for index, and tapAction finds the
 * tapped view by pointer in the second.
 */
#include "images/NbSideScrollingImagePicker.h"

#include <algorithm>

#include "helpers/BaseHelperImages.h"
#include "helpers/UIImageViewCategory.h"
#include "images/ImageViewerOpener.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace quv {

namespace ui = platform::ui;

NbSideScrollingImagePicker::NbSideScrollingImagePicker(const ui::Rect& frame)
    : ui::ScrollView(frame), imageViewWidth_(kWidthShare * frame.height()), imageHeight_(frame.height()) {
    setup();
}

void NbSideScrollingImagePicker::setupWithImageURLArray(const std::vector<Element>& array) {
    // Clearing the array alone would leave the old views on the strip.
    for (const auto& old : imageViewArray_) old->removeFromSuperview();
    imageViewArray_.clear();
    imageArray_ = array;
    const double w = imageViewWidth_, h = imageHeight_;
    for (size_t i = 0; i < imageArray_.size(); ++i) {
        // Each slot is w + kGap wide after one leading gap: at height 100, w is 60 and the views
        // start at x = 5, 70 and 135.
        auto view = View::make<ui::ImageView>(ui::Rect{kGap + static_cast<double>(i) * (w + kGap), 0, w, h});
        addSubview(view);
        const Element& element = imageArray_[i];
        if (const auto* picture = std::get_if<std::shared_ptr<ui::Image>>(&element)) {
            view->setImage(*picture);
        } else if (const auto* address = std::get_if<std::string>(&element)) {
            UIImageViewCategory::setImageWithURLStr(view, *address);
        } else {
            view->setImage(BaseHelperImages::createImageWithColor(ui::Color::lightGray(), false));
        }
        view->setUserInteractionEnabled(true);
        view->addGestureRecognizer(
            std::make_shared<ui::TapGestureRecognizer>(weakly(&NbSideScrollingImagePicker::tapAction)));
        imageViewArray_.push_back(view);
    }
    setup();
}

void NbSideScrollingImagePicker::setup() {
    const double n = static_cast<double>(imageArray_.size());
    // One gap follows each picture and one precedes the first: three 60-point pictures give 180 +
    // 15 + 5 = 200. An empty array leaves a width of 5.
    setContentSize({imageViewWidth_ * n + kGap * n + kGap, imageHeight_});
    pagingEnabled = true;
}

void NbSideScrollingImagePicker::tapAction(ui::GestureRecognizer& tap) {
    auto it = std::find_if(imageViewArray_.begin(), imageViewArray_.end(),
                           [&](const auto& v) { return v.get() == tap.view(); });
    if (it == imageViewArray_.end()) return;
    const auto tapped = *it;
    ImageViewerOpener::ImageViews views;
    // With fewer than two elements the tapped view goes to the viewer without the hidden check
    // applied to longer lists.
    if (imageArray_.size() < 2) {
        views.push_back(tapped);
    } else {
        for (const auto& v : imageViewArray_)
            if (!v->isHidden()) views.push_back(v);
    }
    ImageViewerOpener::shared()->showWithImageViews(views, tapped);
}

}  // namespace quv
