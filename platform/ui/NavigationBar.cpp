/*
 * Draws and lays out the bar from a list of navigation items. Setters and item observers do little
 * work themselves: they mark the content dirty or restyle the background, then ask for layout. The
 * next layoutSubviews() runs rebuild() if needed, which swaps in the views of the top item and the
 * back button, and then places left side, right side and title in that order, since the title gets
 * what the sides leave. The free function at the end computes positions for a plain row of bar
 * button items.
 */
#include "platform/ui/NavigationBar.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform::ui {

namespace {

// Bar items keep 16 points from the screen's edges, as the phone system of version 7 does.
constexpr double kMargin = 16;
constexpr double kSpacing = 8;

// Built once and shared by the bars. The 3 point stroke with round caps reaches from about 0.5 to
// 20.5 vertically, so it stays inside the 13 by 21 canvas.
std::shared_ptr<Image> chevronImage() {
    static std::shared_ptr<Image> image = [] {
        auto drawn = Image::drawn({13, 21}, 2, [](cairo_t* cr) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_move_to(cr, 11, 2);
            cairo_line_to(cr, 2.5, 10.5);
            cairo_line_to(cr, 11, 19);
            cairo_stroke(cr);
        });
        return drawn->withRenderingMode(RenderingMode::AlwaysTemplate);
    }();
    return image;
}

// Null is deliberately not empty: a null shadow image stands for the default hairline, while an
// image of zero size takes the line away.
bool isEmptyImage(const std::shared_ptr<Image>& image) {
    if (!image) return false;
    Size s = image->size();
    return s.width <= 0 || s.height <= 0;
}

}  // namespace

NavigationBarAppearance& NavigationBar::appearance() {
    static SharedSlot<NavigationBarAppearance> slot;
    return *slot.get();
}

NavigationBar::NavigationBar() : NavigationBar(Rect{0, 0, 320, kHeight}) {}

NavigationBar::NavigationBar(const Rect& frame) : View(frame) {
    init();
}

// The items can outlive the bar, so their observers are taken off here; items that have already
// gone are skipped by the weak lock.
NavigationBar::~NavigationBar() {
    for (auto& [weak, token] : itemTokens_) {
        if (auto item = weak.lock()) item->removeChangeObserver(token);
    }
    for (auto& [weak, token] : barItemTokens_) {
        if (auto item = weak.lock()) item->removeChangeObserver(token);
    }
}

void NavigationBar::init() {
    background_ = View::make<View>();
    backgroundImageView_ = View::make<ImageView>();
    backgroundImageView_->setContentMode(ContentMode::ScaleToFill);
    shadowView_ = View::make<ImageView>();
    shadowView_->setContentMode(ContentMode::ScaleToFill);
    titleLabel_ = View::make<Label>();
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setLineBreakMode(LineBreakMode::TruncateTail);
    addSubview(background_);
    background_->addSubview(backgroundImageView_);
    addSubview(shadowView_);
    addSubview(titleLabel_);

    // The shared look is copied once, at construction. The optionals and the "Set" flags tell a
    // value that was left alone from one set on purpose, so an explicit null image still counts.
    const auto& look = appearance();
    if (look.barTintColor) barTint_ = look.barTintColor;
    // The qualified call skips this class's override; dirty_ starts out true, so nothing needs
    // marking here.
    if (look.tintColor) View::setTintColor(look.tintColor);
    if (look.titleTextAttributes) titleAttributes_ = *look.titleTextAttributes;
    if (look.backgroundImageSet) backgroundImage_ = look.backgroundImage;
    if (look.shadowImageSet) {
        shadowImage_ = look.shadowImage;
        shadowImageSet_ = true;
    }
    if (look.translucent) translucent_ = *look.translucent;
    updateBackground();
}

void NavigationBar::setBarTintColor(std::optional<Color> color) {
    barTint_ = std::move(color);
    updateBackground();
}

void NavigationBar::setTintColor(std::optional<Color> color) {
    View::setTintColor(std::move(color));
    dirty_ = true;
    setNeedsLayout();
}

void NavigationBar::setBarStyle(BarStyle style) {
    barStyle_ = style;
    updateBackground();
    dirty_ = true;
    setNeedsLayout();
}

void NavigationBar::setTitleTextAttributes(const TitleTextAttributes& attributes) {
    titleAttributes_ = attributes;
    dirty_ = true;
    setNeedsLayout();
}

void NavigationBar::setBackgroundImage(std::shared_ptr<Image> image) {
    backgroundImage_ = std::move(image);
    updateBackground();
}

void NavigationBar::setShadowImage(std::shared_ptr<Image> image) {
    shadowImage_ = std::move(image);
    shadowImageSet_ = true;
    updateBackground();
}

void NavigationBar::setTranslucent(bool translucent) {
    translucent_ = translucent;
    updateBackground();
}

void NavigationBar::setBackgroundExtension(double points) {
    extension_ = std::max(0.0, points);
    setNeedsLayout();
}

// A translucent bar without a tint gets alpha 0.94. With a tint the alpha is capped at 0.96, so a
// solid tint becomes 0.96 and one of 0.5 stays 0.5. An opaque bar is forced to 1 whatever the
// tint's alpha.
Color NavigationBar::effectiveBarColor() const {
    Color base = barTint_.value_or(barStyle_ == BarStyle::Black ? Color::withWhite(0.11) : Color::withWhite(0.97));
    if (translucent_ && !barTint_) return base.withAlpha(0.94);
    return base.withAlpha(translucent_ ? std::min(base.a, 0.96) : 1.0);
}

void NavigationBar::updateBackground() {
    background_->setBackgroundColor(effectiveBarColor());
    backgroundImageView_->setImage(backgroundImage_);
    backgroundImageView_->setHidden(!backgroundImage_);
    // Three outcomes: a real image is shown without a colour behind it, an empty image hides the
    // view, and null or unset falls through to the thin dark line.
    if (shadowImageSet_ && shadowImage_) {
        shadowView_->setImage(isEmptyImage(shadowImage_) ? nullptr : shadowImage_);
        shadowView_->setBackgroundColor(std::nullopt);
        shadowView_->setHidden(isEmptyImage(shadowImage_));
    } else {
        shadowView_->setImage(nullptr);
        shadowView_->setBackgroundColor(Color::withWhite(0, 0.3));
        shadowView_->setHidden(false);
    }
    setNeedsLayout();
}

// The second argument is ignored; the new items simply appear at the next layout.
void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool) {
    items_ = std::move(items);
    itemsChanged();
}

std::shared_ptr<NavigationItem> NavigationBar::backItem() const {
    return items_.size() >= 2 ? items_[items_.size() - 2] : nullptr;
}

// The button is kept for reuse after it leaves the bar, so its existence alone says nothing.
bool NavigationBar::isBackButtonShown() const {
    return backButton_ && backButton_->superview() == this && !backButton_->isHidden();
}

void NavigationBar::itemsChanged() {
    dirty_ = true;
    setNeedsLayout();
}

void NavigationBar::rebuild() {
    // Cleared first, so that a change reported while the rebuild runs marks the bar dirty again
    // and is not lost.
    dirty_ = false;
    for (auto& [weak, token] : itemTokens_) {
        if (auto item = weak.lock()) item->removeChangeObserver(token);
    }
    itemTokens_.clear();
    for (auto& [weak, token] : barItemTokens_) {
        if (auto item = weak.lock()) item->removeChangeObserver(token);
    }
    barItemTokens_.clear();
    for (auto& v : leftViews_) {
        // An item's view may have been adopted by another parent since the last rebuild; removing
        // it without this check would pull it out of its new place.
        if (v->superview() == this) v->removeFromSuperview();
    }
    for (auto& v : rightViews_) {
        if (v->superview() == this) v->removeFromSuperview();
    }
    if (titleView_ && titleView_->superview() == this) titleView_->removeFromSuperview();
    if (backButton_ && backButton_->superview() == this) backButton_->removeFromSuperview();
    leftViews_.clear();
    rightViews_.clear();
    leftItems_.clear();
    rightItems_.clear();
    titleView_.reset();

    // sharedView() needs an owning shared pointer, which a constructor does not have yet. That is
    // why this work waits for layout and is not done in init().
    std::weak_ptr<NavigationBar> weakSelf = std::static_pointer_cast<NavigationBar>(sharedView());
    auto relayout = [weakSelf] {
        if (auto bar = weakSelf.lock()) bar->itemsChanged();
    };
    auto top = topItem();
    auto back = backItem();
    // Only these two items are watched, because the bar draws nothing from the ones further down.
    // Several changes before the next layout cost one rebuild.
    for (const auto& item : {top, back}) {
        if (item) itemTokens_.emplace_back(item, item->addChangeObserver(relayout));
    }

    TitleTextAttributes attrs = titleAttributes_;
    Font font = attrs.font.value_or(Font::boldSystem(17));
    Color color = attrs.color.value_or(barStyle_ == BarStyle::Black ? Color::white() : Color::black());
    titleLabel_->setFont(font);
    titleLabel_->setTextColor(color);
    titleLabel_->setText(top ? top->title() : "");
    titleLabel_->setHidden(!top || top->titleView() != nullptr);

    if (!top) return;
    if (top->titleView()) {
        titleView_ = top->titleView();
        addSubview(titleView_);
    }

    // Left items replace the back button unless the top item says they supplement it. With two
    // items on the stack and one plain left item on top, no back button appears.
    bool showBack =
        back && !top->hidesBackButton() && (top->leftBarButtonItems().empty() || top->leftItemsSupplementBackButton());
    if (showBack) {
        if (!backButton_) {
            backButton_ = std::make_shared<Button>(ButtonType::System);
            backButton_->setImage(chevronImage());
            backButton_->setTitleEdgeInsets({0, 6, 0, -6});
            backButton_->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
            backButton_->addAction(TouchUpInside, [weakSelf](Control&) {
                auto bar = weakSelf.lock();
                if (bar && bar->onBack) bar->onBack();
            });
        }
        // The back item's own bar button title wins over its screen title. An empty text, or one
        // wider than 110 points in the button's font, is replaced by the generic word.
        std::string title = back->backBarButtonItem() ? back->backBarButtonItem()->title() : back->title();
        if (title.empty() || singleLineSize(title, Font::system(17)).width > 110) title = "返回";
        backButton_->setTitle(title);
        backButton_->titleLabel()->setFont(Font::system(17));
        Size fit = backButton_->sizeThatFits({0, 0});
        // The extra 6 points match the title's inset of 6 beside the chevron, so a fitted width of
        // 60.2 gives a button 67 wide.
        backButton_->setFrame({0, 0, std::ceil(fit.width) + 6, 44});
        addSubview(backButton_);
        leftViews_.push_back(backButton_);
    }
    for (const auto& item : top->leftBarButtonItems()) {
        if (!item) continue;
        // Items without a view, such as spaces, enter this list but not leftViews_.
        // layoutSubviews() walks both lists together to find the spaces in front of each view.
        leftItems_.push_back(item);
        barItemTokens_.emplace_back(item, item->addChangeObserver(relayout));
        if (auto v = item->barView()) {
            addSubview(v);
            leftViews_.push_back(v);
        }
    }
    for (const auto& item : top->rightBarButtonItems()) {
        if (!item) continue;
        rightItems_.push_back(item);
        barItemTokens_.emplace_back(item, item->addChangeObserver(relayout));
        if (auto v = item->barView()) {
            addSubview(v);
            rightViews_.push_back(v);
        }
    }
}

void NavigationBar::layoutSubviews() {
    if (dirty_) rebuild();
    Rect b = bounds();
    double w = b.width(), h = b.height();
    background_->setFrame({0, -extension_, w, h + extension_});
    Rect full = background_->bounds();
    // With an extension of 20 the background is 64 tall. A 44 point image is drawn over the bar
    // alone, starting at 20 in the background's coordinates; a 64 point one fills it all. The half
    // point absorbs rounding.
    if (backgroundImage_ && backgroundImage_->size().height + 0.5 < full.height()) {
        backgroundImageView_->setFrame({0, extension_, w, h});
    } else {
        backgroundImageView_->setFrame(full);
    }
    double shadowHeight =
        shadowImageSet_ && shadowImage_ && !isEmptyImage(shadowImage_) ? shadowImage_->size().height : 0.5;
    shadowView_->setFrame({0, h, w, shadowHeight});

    auto place = [h](View& v, double x) {
        Rect f = v.frame();
        v.setFrame({x, std::round((h - f.height()) / 2), f.width(), f.height()});
    };
    // Left side: the back button sits at the edge, items follow.
    double x = kMargin;
    auto top = topItem();
    size_t itemIndex = 0;
    for (const auto& v : leftViews_) {
        if (v == backButton_) {
            place(*v, 0);
            x = v->frame().maxX() + kSpacing;
            // The back button has no entry in leftItems_, so itemIndex must not advance for it.
            continue;
        }
        // Fixed spaces among the left items add their width.
        while (itemIndex < leftItems_.size() && leftItems_[itemIndex]->isSpace()) {
            x += leftItems_[itemIndex]->width();
            ++itemIndex;
        }
        place(*v, x);
        x = v->frame().maxX() + kSpacing;
        ++itemIndex;
    }
    // Takes back the spacing added after the last view. After a back button 67 wide, an item of 30
    // spans 75 to 105, and this edge is 105.
    double leftEdge = leftViews_.empty() ? 0 : x - kSpacing;

    // Goes from the right edge inwards, so the first right item ends up outermost. An item 40 wide
    // on a 320 point bar starts at 264.
    double right = w - kMargin;
    itemIndex = 0;
    for (const auto& v : rightViews_) {
        while (itemIndex < rightItems_.size() && rightItems_[itemIndex]->isSpace()) {
            right -= rightItems_[itemIndex]->width();
            ++itemIndex;
        }
        right -= v->frame().width();
        place(*v, right);
        right -= kSpacing;
        ++itemIndex;
    }
    double rightEdge = rightViews_.empty() ? w : right + kSpacing;

    // The title stays centred on the bar while it fits between the sides.
    double free = std::max(0.0, rightEdge - leftEdge - 2 * kSpacing);
    auto centre = [&](View& v, Size size) {
        double width = std::min(size.width, free);
        double cx = w / 2;
        double left = cx - width / 2;
        if (left < leftEdge + kSpacing) left = leftEdge + kSpacing;
        if (left + width > rightEdge - kSpacing) left = rightEdge - kSpacing - width;
        v.setFrame({std::round(left), std::round((h - size.height) / 2), width, size.height});
    };
    if (titleView_) {
        centre(*titleView_, titleView_->frame().size);
    } else if (top) {
        Size s = titleLabel_->sizeThatFits({0, 0});
        centre(*titleLabel_, {std::ceil(s.width), std::ceil(s.height)});
    }
}

namespace bar {

// The first pass measures, the second places. The entries must not be null. Views 40 and 60 wide
// with an inset of 16 and a spacing of 8 start at 16 and 64.
std::vector<double> layoutRow(const std::vector<std::shared_ptr<BarButtonItem>>& items, double width, double inset,
                              double spacing) {
    std::vector<double> widths;
    double used = 0;
    int flexible = 0;
    int views = 0;
    for (const auto& item : items) {
        double w = 0;
        if (item->isFlexibleSpace()) {
            ++flexible;
        } else if (item->isSpace()) {
            w = item->width();
        } else if (auto v = item->barView()) {
            w = v->frame().width();
            ++views;
        }
        widths.push_back(w);
        used += w;
    }
    // Spacing goes between neighbouring views that are not separated by a space.
    double gaps = 0;
    for (size_t i = 1; i < items.size(); ++i) {
        if (!items[i]->isSpace() && !items[i - 1]->isSpace()) gaps += spacing;
    }
    double left = width - 2 * inset - used - gaps;
    // If 188 points are left, two flexible spaces get 94 each. An overfull row gives them zero and
    // runs past the right edge instead of overlapping.
    double flex = flexible > 0 ? std::max(0.0, left / flexible) : 0;
    std::vector<double> xs;
    double x = inset;
    for (size_t i = 0; i < items.size(); ++i) {
        // This test must match the one that summed the gaps, or the row would not end at the right
        // inset.
        if (i > 0 && !items[i]->isSpace() && !items[i - 1]->isSpace()) x += spacing;
        xs.push_back(x);
        x += items[i]->isFlexibleSpace() ? flex : widths[i];
    }
    (void)views;
    return xs;
}

}  // namespace bar

}  // namespace platform::ui
