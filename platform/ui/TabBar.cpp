/*
 * Shows a row of tabs over a background and a shadow line. Setters store a value and then either
 * call rebuild at once or go through refreshLook, which marks the bar dirty so that the next
 * layout rebuilds. rebuild matches one ItemView to each item by position, fills it in and watches
 * the item for changes, which mark the bar dirty again. Taps are reported through onItemTapped by
 * index and don't move the selection themselves.
 */
#include "platform/ui/TabBar.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform::ui {

namespace {
const Color kUnselectedGray = Color::withWhite(0.57);
}

// One tab: image over title, badge at the image's top right.
class TabBar::ItemView : public Control {
public:
    ItemView() {
        image = View::make<ImageView>();
        image->setContentMode(ContentMode::Center);
        title = View::make<Label>();
        title->setTextAlignment(TextAlignment::Center);
        badge = View::make<Label>();
        badge->setTextAlignment(TextAlignment::Center);
        badge->setFont(Font::system(13));
        badge->setTextColor(Color::white());
        badge->layer().setCornerRadius(9);
        badge->setClipsToBounds(true);
        addSubview(image);
        addSubview(title);
        addSubview(badge);
        // The children let touches through, so a tap on the picture, title or badge lands on the
        // control.
        image->setUserInteractionEnabled(false);
        title->setUserInteractionEnabled(false);
        badge->setUserInteractionEnabled(false);
    }

    // Copies all that the tab shows out of the item, so it must run again after a change to the
    // item, the selection or a tint.
    void show(const TabBarItem& item, bool selected, Color selectedTint, Color unselectedTint) {
        std::shared_ptr<Image> img = selected && item.selectedImage() ? item.selectedImage() : item.image();
        Color tint = selected ? selectedTint : unselectedTint;
        // Images that leave the mode open become templates and take the tint; one marked
        // AlwaysOriginal keeps its own colours.
        if (img && img->renderingMode() == RenderingMode::Automatic)
            img = img->withRenderingMode(RenderingMode::AlwaysTemplate);
        image->setImage(img);
        image->setTintColor(tint);
        TitleTextAttributes attrs = item.effectiveTitleAttributes(selected ? StateSelected : StateNormal);
        title->setFont(attrs.font.value_or(Font::system(10)));
        title->setTextColor(attrs.color.value_or(tint));
        title->setText(item.title());
        const auto& value = item.badgeValue();
        // No value hides the badge, while a value that is an empty string shows it as a plain dot
        // (see layoutSubviews).
        badge->setHidden(!value.has_value());
        badge->setText(value.value_or(""));
        badge->setBackgroundColor(item.badgeColor().value_or(Color::withRGB255(255, 59, 48)));
        adjustment = item.titlePositionAdjustment();
        insets = item.imageInsets();
        setNeedsLayout();
    }

    void layoutSubviews() override {
        Rect b = bounds();
        Rect imageBox{0, 4, b.width(), 30};
        imageBox = imageBox.inset(insets);
        image->setFrame(imageBox);
        double titleHeight = std::ceil(title->font().lineHeight());
        // Placed from the bottom up: in a tab 49 high with a line height of 12, the title starts
        // at y = 35. The item's adjustment moves the title only.
        title->setFrame({adjustment.x, b.height() - titleHeight - 2 + adjustment.y, b.width(), titleHeight});
        Size imageSize = image->image() ? image->image()->size() : Size{0, 0};
        // The right edge of the centred picture, to which the badge is tied. A tab 80 wide with a
        // picture of 30 gives 40 + 15 = 55, so a dot starts at 51 and a text badge at 46.
        double right = b.width() / 2 + imageSize.width / 2;
        if (badge->text().empty()) {
            badge->setFrame({right - 4, 3, 10, 10});
            badge->layer().setCornerRadius(5);
        } else {
            // Never narrower than its height of 18, so short text gives a circle: text 7 wide
            // stays at 18, text 20 wide gives 30.
            double w = std::max(18.0, std::ceil(singleLineSize(badge->text(), badge->font()).width) + 10);
            badge->setFrame({right - 9, 1, w, 18});
            badge->layer().setCornerRadius(9);
        }
    }

    std::shared_ptr<ImageView> image;
    std::shared_ptr<Label> title;
    std::shared_ptr<Label> badge;
    Point adjustment;
    EdgeInsets insets;
};

// The constructor copies these values, so a later change reaches only the bars made after it.
TabBarAppearance& TabBar::appearance() {
    static SharedSlot<TabBarAppearance> slot;
    return *slot.get();
}

TabBar::TabBar() : TabBar(Rect{0, 0, 320, kHeight}) {}

TabBar::TabBar(const Rect& frame) : View(frame) {
    background_ = View::make<View>();
    backgroundImageView_ = View::make<ImageView>();
    shadowView_ = View::make<ImageView>();
    // These three must stay the first subviews, in this order: rebuild inserts the tabs from
    // position 3 on.
    addSubview(background_);
    addSubview(backgroundImageView_);
    addSubview(shadowView_);
    const auto& look = appearance();
    barTint_ = look.barTintColor;
    // The base setter is called directly, as refreshLook runs once at the end when all the values
    // are in place.
    if (look.tintColor) View::setTintColor(look.tintColor);
    unselectedTint_ = look.unselectedItemTintColor;
    ownBackground_ = look.backgroundColor;
    backgroundImage_ = look.backgroundImage;
    if (look.shadowImageSet) {
        shadowImage_ = look.shadowImage;
        shadowImageSet_ = true;
    }
    if (look.translucent) translucent_ = *look.translucent;
    refreshLook();
}

TabBar::~TabBar() {
    // Items may be shared and outlive the bar, so its observers are taken off them.
    unobserve();
}

// Items are held weakly here; one that is already gone is skipped.
void TabBar::unobserve() {
    for (auto& [weak, token] : tokens_) {
        if (auto item = weak.lock()) item->removeChangeObserver(token);
    }
    tokens_.clear();
}

void TabBar::refreshLook() {
    Color bar = barTint_.value_or(Color::withWhite(0.97));
    // Translucent caps the alpha at 0.94 but keeps a lower one, so 0.5 stays 0.5; otherwise the
    // bar is made fully opaque.
    background_->setBackgroundColor(translucent_ ? bar.withAlpha(std::min(bar.a, 0.94)) : bar.withAlpha(1));
    // Calls the base class by name: TabBar::setBackgroundColor calls refreshLook, so using it here
    // would recurse without end.
    View::setBackgroundColor(ownBackground_);
    backgroundImageView_->setImage(backgroundImage_);
    // A shadow image without area is the way to ask for no line at all; a null image gives the
    // default thin dark line.
    bool noShadow =
        shadowImageSet_ && shadowImage_ && (shadowImage_->size().width <= 0 || shadowImage_->size().height <= 0);
    if (shadowImageSet_ && shadowImage_ && !noShadow) {
        shadowView_->setImage(shadowImage_);
        shadowView_->setBackgroundColor(std::nullopt);
    } else {
        shadowView_->setImage(nullptr);
        shadowView_->setBackgroundColor(Color::withWhite(0, 0.3));
    }
    shadowView_->setHidden(noShadow);
    // The tabs take their tints from the bar, so they have to be filled in again too.
    dirty_ = true;
    setNeedsLayout();
}

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items, bool) {
    items_ = std::move(items);
    // The selection survives a new list only if the same item object is in it.
    if (selected_ && std::find(items_.begin(), items_.end(), selected_) == items_.end()) selected_.reset();
    rebuild();
    setNeedsLayout();
}

// An item that isn't in the bar, or null, leaves every tab unselected. onItemTapped isn't called.
void TabBar::setSelectedItem(std::shared_ptr<TabBarItem> item) {
    selected_ = std::move(item);
    rebuild();
    setNeedsLayout();
}

void TabBar::setBarTintColor(std::optional<Color> color) {
    barTint_ = std::move(color);
    refreshLook();
}

void TabBar::setTintColor(std::optional<Color> color) {
    View::setTintColor(std::move(color));
    refreshLook();
}

void TabBar::setUnselectedItemTintColor(std::optional<Color> color) {
    unselectedTint_ = std::move(color);
    refreshLook();
}

void TabBar::setBackgroundColor(std::optional<Color> color) {
    ownBackground_ = std::move(color);
    refreshLook();
}

void TabBar::setBackgroundImage(std::shared_ptr<Image> image) {
    backgroundImage_ = std::move(image);
    refreshLook();
}

void TabBar::setShadowImage(std::shared_ptr<Image> image) {
    shadowImage_ = std::move(image);
    shadowImageSet_ = true;
    refreshLook();
}

void TabBar::setTranslucent(bool translucent) {
    translucent_ = translucent;
    refreshLook();
}

std::shared_ptr<View> TabBar::viewForItem(size_t index) const {
    return index < itemViews_.size() ? itemViews_[index] : nullptr;
}

std::shared_ptr<View> TabBar::badgeViewForItem(size_t index) const {
    if (index >= itemViews_.size() || itemViews_[index]->badge->isHidden()) return nullptr;
    return itemViews_[index]->badge;
}

// Needs every entry of items_ to be non-null. Views are kept whenever the count is unchanged, even
// for different items, because a view is tied to a position and show() replaces its whole content.
void TabBar::rebuild() {
    dirty_ = false;
    // Old observers go first, or each rebuild would add another one to the items that stay.
    unobserve();
    // Keep the item views when the items are the same; refresh their look.
    if (itemViews_.size() != items_.size()) {
        for (auto& v : itemViews_) v->removeFromSuperview();
        itemViews_.clear();
        std::weak_ptr<TabBar> weakSelf = std::static_pointer_cast<TabBar>(sharedView());
        for (size_t i = 0; i < items_.size(); ++i) {
            auto v = View::make<ItemView>();
            // The bar owns the view and the view owns this action, so a strong pointer to the bar
            // would keep both alive for good.
            v->addAction(TouchUpInside, [weakSelf, i](Control&) {
                auto bar = weakSelf.lock();
                if (bar && bar->onItemTapped) bar->onItemTapped(i);
            });
            // Items go under any view others added to the bar.
            insertSubview(v, 3 + i);
            itemViews_.push_back(v);
        }
    }
    std::weak_ptr<TabBar> weakSelf = std::static_pointer_cast<TabBar>(sharedView());
    for (size_t i = 0; i < items_.size(); ++i) {
        // Only marks the bar dirty. Several changes before a layout then cost one rebuild, and the
        // item's observers aren't replaced while it is still calling them.
        tokens_.emplace_back(items_[i], items_[i]->addChangeObserver([weakSelf] {
            if (auto bar = weakSelf.lock()) {
                bar->dirty_ = true;
                bar->setNeedsLayout();
            }
        }));
        Color unselected = unselectedTint_.value_or(kUnselectedGray);
        itemViews_[i]->show(*items_[i], items_[i] == selected_, tintColor(), unselected);
    }
}

void TabBar::layoutSubviews() {
    // Comes first, as the rebuild may change the number of tabs that are placed below.
    if (dirty_) rebuild();
    Rect b = bounds();
    background_->setFrame(b);
    backgroundImageView_->setFrame(b);
    double shadowHeight = shadowImage_ && shadowImageSet_ ? shadowImage_->size().height : 0.5;
    // Sits just above the bar's top edge, outside its bounds, with the image's own height or half
    // a point for the default line.
    shadowView_->setFrame({0, -shadowHeight, b.width(), shadowHeight});
    if (itemViews_.empty()) return;
    double w = b.width() / static_cast<double>(itemViews_.size());
    for (size_t i = 0; i < itemViews_.size(); ++i) {
        // Positions are rounded from the exact width, so the error doesn't add up: three tabs in
        // 320 points start at 0, 107 and 213.
        itemViews_[i]->setFrame({std::round(w * static_cast<double>(i)), 0, std::round(w), b.height()});
    }
}

}  // namespace platform::ui
