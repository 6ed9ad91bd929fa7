/*
 * Shows bar button items by placing the view each one supplies. Changing the items or the tint
 * only marks the bar dirty; the next layout pass swaps views and observers, then positions the
 * row.
 */
#include "platform/ui/Toolbar.h"

#include <cmath>

#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"

namespace platform::ui {

Toolbar::Toolbar() : Toolbar(Rect{0, 0, 320, kHeight}) {}

Toolbar::Toolbar(const Rect& frame) : View(frame) {
    background_ = View::make<ImageView>();
    hairline_ = View::make<View>();
    hairline_->setBackgroundColor(Color::withWhite(0, 0.3));
    addSubview(background_);
    addSubview(hairline_);
    setBackgroundColor(Color::withWhite(0.97, 0.94));
}

Toolbar::~Toolbar() {
    // Items are shared and may outlive the bar, so its observers are taken off them.
    unobserve();
}

void Toolbar::unobserve() {
    for (auto& [weak, token] : tokens_) {
        if (auto item = weak.lock()) item->removeChangeObserver(token);
    }
    tokens_.clear();
}

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    items_ = std::move(items);
    dirty_ = true;
    setNeedsLayout();
}

void Toolbar::setBarTintColor(std::optional<Color> color) {
    barTint_ = std::move(color);
    Color c = barTint_.value_or(Color::withWhite(0.97));
    // Translucent caps alpha at 0.94: an opaque colour drops to 0.94 and one at 0.5 stays.
    // Otherwise alpha is forced to 1.
    setBackgroundColor(translucent_ ? c.withAlpha(std::min(c.a, 0.94)) : c.withAlpha(1));
}

void Toolbar::setTranslucent(bool translucent) {
    translucent_ = translucent;
    setBarTintColor(barTint_);
}

void Toolbar::setBackgroundImage(std::shared_ptr<Image> image) {
    background_->setImage(std::move(image));
}

void Toolbar::setTintColor(std::optional<Color> color) {
    View::setTintColor(std::move(color));
    dirty_ = true;
    setNeedsLayout();
}

void Toolbar::rebuild() {
    dirty_ = false;
    unobserve();
    for (auto& v : itemViews_) {
        // A view that has since moved to another parent is left there.
        if (v->superview() == this) v->removeFromSuperview();
    }
    itemViews_.clear();
    // The item keeps this callback, so a strong reference would let bar and item keep each other
    // alive.
    std::weak_ptr<View> weakSelf = sharedView();
    for (const auto& item : items_) {
        tokens_.emplace_back(item, item->addChangeObserver([weakSelf] {
            if (auto self = weakSelf.lock()) self->setNeedsLayout();
        }));
        if (auto v = item->barView()) {
            addSubview(v);
            itemViews_.push_back(v);
        }
    }
}

void Toolbar::layoutSubviews() {
    if (dirty_) rebuild();
    Rect b = bounds();
    background_->setFrame(b);
    // Sits just above the bar's top edge, outside its bounds.
    hairline_->setFrame({0, -0.5, b.width(), 0.5});
    auto xs = bar::layoutRow(items_, b.width(), 8, 8);
    for (size_t i = 0; i < items_.size(); ++i) {
        // Spaces have no view but keep their place in the row, so xs and items_ share indexes.
        auto v = items_[i]->isSpace() ? nullptr : items_[i]->barView();
        if (!v) continue;
        Rect f = v->frame();
        // Views keep their size and are centred: one 30 high in a bar of 44 gets y 7.
        v->setFrame({std::round(xs[i]), std::round((b.height() - f.height()) / 2), f.width(), f.height()});
    }
}

}  // namespace platform::ui
