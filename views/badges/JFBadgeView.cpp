/*
 * Turns a text into a badge: a change of text picks the picture, works out the size, resizes the
 * view and last centres the label in the new size.
 */
#include "views/badges/JFBadgeView.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using platform::ui::Color;
using platform::ui::Image;
using platform::ui::Size;

namespace quv {

JFBadgeView::JFBadgeView(const platform::ui::Rect& frame) : ImageView(frame) {
    setImage(Image::named("tab_icon_bubble")->stretchable(8, 7));
    setClipsToBounds(false);
    setBackgroundColor(Color::red());
    label_ = View::make<platform::ui::Label>();
    label_->setTextColor(Color::white());
    label_->setBackgroundColor(Color::clear());
    label_->setFont(font);
    addSubview(label_);
}

void JFBadgeView::setBadgeString(const std::optional<std::string>& text) {
    if (text == badgeString_) return;
    badgeString_ = text;
    label_->setText(text.value_or(""));
    Size badge;
    if (text && !text->empty()) {
        auto bubble = Image::named("tab_icon_bubble");
        setImage(bubble->stretchable(8, 7));
        label_->sizeToFit();
        const Size inner = label_->frame().size;
        badge.height = bubble->size().height > inner.height + 2 ? bubble->size().height : inner.height + 2;
        // The floor of 17 keeps a short text from making a narrow pill: a label 8 wide gives 13,
        // so 17 is used, while one 20 wide gives 25.
        badge.width = std::max(inner.width + 5, 17.0);
    } else {
        setImage(Image::named("gen_notification")->stretchable(4, 4));
        label_->setFrame(bounds());
        badge = {8, 8};
    }
    setBadgeSize(badge);
    const Size inner = label_->frame().size;
    // Half of each delta is taken off, so the default deltaY of 2 lifts the label 1 point above
    // the middle.
    label_->setFrame({badge.width / 2 - inner.width / 2 - deltaX / 2, badge.height / 2 - inner.height / 2 - deltaY / 2,
                      inner.width, inner.height});
}

void JFBadgeView::setBadgeSize(Size size) {
    const platform::ui::Rect own = frame();
    // The origin stays, so the badge grows to the right and down.
    setFrame({own.origin, size});
    setClipsToBounds(true);
    layer().setCornerRadius(std::min(size.width, size.height) / 2);
}

}  // namespace quv
