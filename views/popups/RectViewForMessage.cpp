/*
 * Lays out equal columns of icon and caption once, at construction, and draws the lines between
 * them on demand. A finished touch is turned into a column index from its x position and passed to
 * the delegate. Constructors without items only set the column count, so touches are still
 * reported but no subviews are made.
 */
#include "views/popups/RectViewForMessage.h"

#include <algorithm>
#include <cmath>

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Event.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

RectViewForMessage::RectViewForMessage(const Rect& frame) : RectViewForMessage(frame, 0) {}

RectViewForMessage::RectViewForMessage(const Rect& frame, long sumOfLine) : View(frame), columns_(sumOfLine + 1) {}

RectViewForMessage::RectViewForMessage(const Rect& frame, std::vector<Item> items, bool showSpera,
                                       const std::string& bgName)
    : View(frame),
      columns_(static_cast<long>(items.size())),
      items_(std::move(items)),
      separators_(showSpera),
      bgName_(bgName) {
    createLabel();
}

void RectViewForMessage::createLabel() {
    setBackgroundColor(Color::white());
    auto background = View::make<platform::ui::ImageView>(bounds());
    background->setTag(kBackgroundTag);
    background->setImage(BaseHelperTheme::imageFromBundle(std::string("Base"), bgName_));
    addSubview(background);
    // The background is already in place at this point; the return avoids dividing by zero when
    // there are no items.
    if (columns_ <= 0) return;
    const float column = static_cast<float>(frame().width()) / static_cast<float>(columns_);
    const float unit = static_cast<float>(frame().height()) / 6.0f;
    const double c = column, u = unit;
    // Heights go in sixths: one above the icon, up to three for it, two for the caption. In a 300
    // x 90 frame with three items, c is 100 and u is 15, so the first icon is 45 square at (27.5,
    // 15) and its caption runs from 60 to 90. A column narrower than 3 * u shrinks the icon, and
    // the caption moves up with it.
    const double side = std::min(c, 3 * u);
    for (size_t i = 0; i < items_.size(); ++i) {
        const double left = static_cast<double>(i) * c;
        auto icon = View::make<platform::ui::ImageView>(Rect{left + (c - side) / 2, u, side, side});
        icon->setImage(items_[i].second);
        icon->setTag(kIconTagBase + static_cast<int64_t>(i));
        addSubview(icon);
        auto caption = View::make<platform::ui::Label>(Rect{left, icon->frame().maxY(), c - 1, 2 * u});
        caption->setTextAlignment(platform::ui::TextAlignment::Center);
        caption->setFont(platform::ui::Font::system(13));
        caption->setText(items_[i].first);
        addSubview(caption);
    }
}

std::optional<long> RectViewForMessage::columnAt(double x) const {
    const double width = frame().width();
    if (columns_ <= 0 || !(width > 0)) return std::nullopt;
    // The cast drops the fraction: with three columns over 300, x = 250 gives 2.5 and so column 2.
    return static_cast<long>(x / (width / static_cast<double>(columns_)));
}

void RectViewForMessage::drawRect(cairo_t* cr, const Rect&) {
    if (!separators_ || columns_ < 2) return;
    const float column = static_cast<float>(frame().width() / static_cast<double>(columns_));
    // Starts at 1, as lines go only between columns: three columns give two lines.
    for (long i = 1; i < columns_; ++i) {
        const double x = static_cast<double>(column) * static_cast<double>(i);
        platform::ui::draw::strokeLine(cr, {x, 0}, {x, frame().height()}, Color::gray(), 0.5);
    }
}

void RectViewForMessage::touchesBegan(const platform::ui::TouchSet&, const platform::ui::Event&) {}

void RectViewForMessage::touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event&) {
    if (touches.empty()) return;
    auto column = columnAt(touches.front()->locationInView(this).x);
    if (!column) return;
    if (auto d = delegate.lock()) d->press(*this, *column);
}

}  // namespace quv
