/*
 * Holds the models behind bar buttons, tab bar entries and a screen's navigation bar, and makes
 * the button and images that show them. Setters store the new value first and then call the
 * registered observers, so an observer reads the new state. A bar button item builds its button on
 * the first request and restyles it through the same observer list; a tap on that button comes
 * back to the item and runs its action. Title looks are resolved by filling gaps from less
 * specific sources. System items are settled at creation: a title, a drawn image, or nothing for
 * spaces.
 */
#include "platform/ui/BarItem.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Path.h"

namespace platform::ui {

// Fills only what is still unset, so the receiver has priority and the order of successive merges
// decides the result. With a font here and a font and colour in the other, the font stays and the
// colour is taken over.
void TitleTextAttributes::merge(const TitleTextAttributes& other) {
    if (!font) font = other.font;
    if (!color) color = other.color;
    // Colour and offset travel as a pair: an offset set here without a colour gives way to the
    // other's, and one set with a colour is kept.
    if (!shadowColor) {
        shadowColor = other.shadowColor;
        shadowOffset = other.shadowOffset;
    }
}

// --- BarItem

void BarItem::setTitle(const std::string& title) {
    title_ = title;
    changed();
}

void BarItem::setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    changed();
}

void BarItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    changed();
}

void BarItem::setImageInsets(const EdgeInsets& insets) {
    imageInsets_ = insets;
    changed();
}

void BarItem::setTitleTextAttributes(const TitleTextAttributes& attributes, unsigned state) {
    // Replaces the whole entry for the state; a font set by an earlier call is lost if the new
    // attributes leave it out.
    titleAttributes_[state] = attributes;
    changed();
}

std::optional<TitleTextAttributes> BarItem::titleTextAttributes(unsigned state) const {
    auto it = titleAttributes_.find(state);
    if (it == titleAttributes_.end()) return std::nullopt;
    return it->second;
}

uint64_t BarItem::addChangeObserver(std::function<void()> observer) {
    // Counting up before use makes the first token 1, so 0 can mark "not registered". Tokens are
    // not reused after a removal.
    observers_.emplace_back(++nextToken_, std::move(observer));
    return nextToken_;
}

void BarItem::removeChangeObserver(uint64_t token) {
    // An unknown or already removed token matches nothing and leaves the list as it was.
    observers_.erase(
        std::remove_if(observers_.begin(), observers_.end(), [&](const auto& o) { return o.first == token; }),
        observers_.end());
}

void BarItem::changed() {
    // Keeps the item alive if an observer drops the last outside reference to it. For an item not
    // owned by a shared_ptr this is null and does nothing.
    auto keep = weak_from_this().lock();
    // Observers may add or remove observers while they run, which would invalidate iteration over
    // the member itself. One added meanwhile first hears the next change; one removed meanwhile is
    // still called in this round.
    auto copy = observers_;
    for (auto& [token, fn] : copy) {
        if (fn) fn();
    }
}

// --- BarButtonItem

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(const std::string& title, BarButtonItemStyle style,
                                                        Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->setTitle(title);
    item->style_ = style;
    item->action = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(std::shared_ptr<Image> image, BarButtonItemStyle style,
                                                        Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->setImage(std::move(image));
    item->style_ = style;
    item->action = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withSystemItem(BarButtonSystemItem system, Action action) {
    auto item = std::make_shared<BarButtonItem>();
    // Must be set before the branches below, because isSpace() reads it.
    item->systemItem_ = system;
    item->action = std::move(action);
    if (auto title = bar::systemItemTitle(system)) {
        item->setTitle(*title);
        // Done alone gets its own style, which styleButton turns into a bold title; the other
        // titled items stay Plain.
        if (system == BarButtonSystemItem::Done) item->style_ = BarButtonItemStyle::Done;
    } else if (!item->isSpace()) {
        item->setImage(bar::systemItemImage(system));
    }
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
    auto item = std::make_shared<BarButtonItem>();
    item->customView_ = std::move(view);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::flexibleSpace() {
    return withSystemItem(BarButtonSystemItem::FlexibleSpace);
}

std::shared_ptr<BarButtonItem> BarButtonItem::fixedSpace(double width) {
    auto item = withSystemItem(BarButtonSystemItem::FixedSpace);
    item->width_ = width;
    return item;
}

bool BarButtonItem::isSpace() const {
    // An item without a system kind holds an empty optional, which equals neither value, so the
    // answer is false.
    return systemItem_ == BarButtonSystemItem::FlexibleSpace || systemItem_ == BarButtonSystemItem::FixedSpace;
}

void BarButtonItem::setStyle(BarButtonItemStyle style) {
    style_ = style;
    changed();
}

void BarButtonItem::setWidth(double width) {
    width_ = width;
    changed();
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view) {
    // barView() looks at the custom view first. A button made earlier stays stored and is returned
    // again once the custom view is set to null.
    customView_ = std::move(view);
    changed();
}

void BarButtonItem::setTintColor(std::optional<Color> color) {
    tintColor_ = std::move(color);
    changed();
}

void BarButtonItem::perform() {
    // The action may remove the item from its bar and so release it; this reference holds it until
    // the action returns. The item has to be owned by a shared_ptr, otherwise shared_from_this()
    // throws.
    auto keep = std::static_pointer_cast<BarButtonItem>(shared_from_this());
    if (action && isEnabled()) action(*this);
}

namespace {

// Copies the item's whole state onto the button, both when the button is made and after each
// change, so setters need not say what changed.
void styleButton(Button& b, const BarButtonItem& item) {
    b.setTitle(item.title().empty() ? std::nullopt : std::optional<std::string>(item.title()));
    std::shared_ptr<Image> image = item.image();
    // An image with an explicit rendering mode keeps it; only Automatic is turned into a template,
    // on a local handle, leaving the item's own image pointer alone.
    if (image && image->renderingMode() == RenderingMode::Automatic)
        image = image->withRenderingMode(RenderingMode::AlwaysTemplate);
    b.setImage(image);
    b.setImageEdgeInsets(item.imageInsets());
    TitleTextAttributes attrs = item.titleTextAttributes(StateNormal).value_or(TitleTextAttributes{});
    // A font from the attributes wins over the style's default: bold 17 for Done, regular 17
    // otherwise.
    Font font = attrs.font.value_or(item.style() == BarButtonItemStyle::Done ? Font::boldSystem(17) : Font::system(17));
    b.titleLabel()->setFont(font);
    b.setTitleColor(attrs.color);
    if (auto disabled = item.titleTextAttributes(StateDisabled); disabled && disabled->color) {
        b.setTitleColor(disabled->color, StateDisabled);
    }
    b.setTintColor(item.tintColor());
    b.setEnabled(item.isEnabled());
    // Measured only after title, image, insets and font are in place, since the fit depends on
    // them.
    Size fit = b.sizeThatFits({0, 0});
    // A positive item width wins over the measured one. Otherwise an image gets at least 30: a fit
    // of 22 with an image gives 30, a fit of 41.2 without one is rounded up to 42 below.
    double width = item.width() > 0 ? item.width() : std::max(fit.width, image ? 30.0 : 0.0);
    // Only the size is renewed; the origin stays where the bar's layout put it.
    Rect f = b.frame();
    b.setFrame({f.origin, {std::ceil(width), 30}});
}

}  // namespace

// Null is a normal answer here, given for spaces, so callers must check for it.
std::shared_ptr<View> BarButtonItem::barView() {
    if (customView_) return customView_;
    if (isSpace()) return nullptr;
    if (!button_) {
        auto b = std::make_shared<Button>(ButtonType::System);
        // The item owns the button and the button owns this handler, so a strong reference would
        // form a cycle and neither would be freed. The observer below is stored in the item itself
        // and needs weak references for the same reason.
        std::weak_ptr<BarButtonItem> weak = std::static_pointer_cast<BarButtonItem>(shared_from_this());
        b->addAction(TouchUpInside, [weak](Control&) {
            if (auto item = weak.lock()) item->perform();
        });
        std::weak_ptr<Button> weakButton = b;
        // Observers run in the order they registered, so a bar that asks for the view before
        // registering itself finds the button already restyled and resized when it is called.
        buttonToken_ = addChangeObserver([weak, weakButton] {
            auto item = weak.lock();
            auto button = weakButton.lock();
            if (item && button) styleButton(*button, *item);
        });
        button_ = b;
        // The observer reacts to later changes only; the first styling has to be done by hand.
        styleButton(*b, *this);
    }
    return button_;
}

// --- TabBarItem

std::shared_ptr<TabBarItem> TabBarItem::make(const std::string& title, std::shared_ptr<Image> image,
                                             std::shared_ptr<Image> selectedImage) {
    auto item = std::make_shared<TabBarItem>();
    item->setTitle(title);
    item->setImage(std::move(image));
    item->selectedImage_ = std::move(selectedImage);
    return item;
}

void TabBarItem::setSelectedImage(std::shared_ptr<Image> image) {
    selectedImage_ = std::move(image);
    changed();
}

void TabBarItem::setBadgeValue(std::optional<std::string> value) {
    badgeValue_ = std::move(value);
    changed();
}

void TabBarItem::setBadgeColor(std::optional<Color> color) {
    badgeColor_ = std::move(color);
    changed();
}

void TabBarItem::setTitlePositionAdjustment(Point offset) {
    titleAdjustment_ = offset;
    changed();
}

TabBarItemAppearance& TabBarItem::appearance() {
    // Callers get a reference into the slot's instance, so it should be fetched anew for each use
    // and not kept across a reset.
    static SharedSlot<TabBarItemAppearance> slot;
    // The slot keeps the instance alive until the next reset.
    return *slot.get();
}

// Merges from most to least specific: own look for the state, shared look for the state, own
// normal look, shared normal look. If the item sets red for selected and blue for normal, and the
// shared selected look has a font, a selected title is red in that font. A shared selected colour
// also beats the item's own normal colour.
TitleTextAttributes TabBarItem::effectiveTitleAttributes(unsigned state) const {
    TitleTextAttributes result = titleTextAttributes(state).value_or(TitleTextAttributes{});
    const auto& shared = appearance().titleTextAttributes;
    if (auto it = shared.find(state); it != shared.end()) result.merge(it->second);
    // For the normal state these two sources have already been used above.
    if (state != StateNormal) {
        if (auto own = titleTextAttributes(StateNormal)) result.merge(*own);
        if (auto it = shared.find(StateNormal); it != shared.end()) result.merge(it->second);
    }
    return result;
}

// --- NavigationItem

void NavigationItem::setTitle(const std::string& title) {
    title_ = title;
    changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
    titleView_ = std::move(view);
    changed();
}

// The animation flag is ignored; the list is swapped at once. The navigation item does not listen
// to the button items in it, so a change inside one of them reaches only that item's own
// observers.
void NavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    left_ = std::move(items);
    changed();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
    std::vector<std::shared_ptr<BarButtonItem>> items;
    // A null item becomes an empty list instead of a list holding null, so code walking the items
    // meets no null from here.
    if (item) items.push_back(std::move(item));
    setLeftBarButtonItems(std::move(items), animated);
}

void NavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    right_ = std::move(items);
    changed();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
    std::vector<std::shared_ptr<BarButtonItem>> items;
    if (item) items.push_back(std::move(item));
    setRightBarButtonItems(std::move(items), animated);
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    back_ = std::move(item);
    changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool) {
    hidesBackButton_ = hides;
    changed();
}

void NavigationItem::setLeftItemsSupplementBackButton(bool on) {
    supplementBack_ = on;
    changed();
}

uint64_t NavigationItem::addChangeObserver(std::function<void()> observer) {
    observers_.emplace_back(++nextToken_, std::move(observer));
    return nextToken_;
}

void NavigationItem::removeChangeObserver(uint64_t token) {
    observers_.erase(
        std::remove_if(observers_.begin(), observers_.end(), [&](const auto& o) { return o.first == token; }),
        observers_.end());
}

void NavigationItem::changed() {
    // As with bar items, the copy lets observers register or unregister during the round.
    auto copy = observers_;
    for (auto& [token, fn] : copy) {
        if (fn) fn();
    }
}

// --- drawn system images

namespace bar {

std::optional<std::string> systemItemTitle(BarButtonSystemItem item) {
    switch (item) {
        case BarButtonSystemItem::Done:
            return "完成";
        case BarButtonSystemItem::Cancel:
            return "取消";
        case BarButtonSystemItem::Edit:
            return "编辑";
        case BarButtonSystemItem::Save:
            return "保存";
        case BarButtonSystemItem::Undo:
            return "撤销";
        case BarButtonSystemItem::Redo:
            return "重做";
        default:
            // No title: withSystemItem then picks an image, or nothing for a space.
            return std::nullopt;
    }
}

std::shared_ptr<Image> systemItemImage(BarButtonSystemItem item) {
    const Size size{22, 22};
    // The kind is captured by value, so the drawing does not depend on this call's parameter still
    // existing.
    auto image = Image::drawn(size, 2, [item](cairo_t* cr) {
        // The colour hardly matters, as the result is returned as a template and takes its colour
        // from the tint; the shape is what counts.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        switch (item) {
            case BarButtonSystemItem::Add:
                cairo_move_to(cr, 11, 2), cairo_line_to(cr, 11, 20);
                cairo_move_to(cr, 2, 11), cairo_line_to(cr, 20, 11);
                cairo_stroke(cr);
                break;
            case BarButtonSystemItem::Search:
                // The circle's edge at 45 degrees lies near 13.24 (9 + 6 × 0.707), so the handle
                // starting at 13.5 touches it within the line width. The move starts a new
                // subpath, which avoids a line from the circle to the handle.
                cairo_arc(cr, 9, 9, 6, 0, 2 * M_PI);
                cairo_move_to(cr, 13.5, 13.5), cairo_line_to(cr, 20, 20);
                cairo_stroke(cr);
                break;
            case BarButtonSystemItem::Stop:
                cairo_move_to(cr, 4, 4), cairo_line_to(cr, 18, 18);
                cairo_move_to(cr, 18, 4), cairo_line_to(cr, 4, 18);
                cairo_stroke(cr);
                break;
            case BarButtonSystemItem::Refresh:
                // Starts at the top, (11, 5), and runs clockwise, stopping 0.6 radians (about 34
                // degrees) short of a full turn. The gap makes room for the arrowhead.
                cairo_arc(cr, 11, 12, 7, -M_PI / 2, 1.5 * M_PI - 0.6);
                cairo_stroke(cr);
                cairo_move_to(cr, 9, 1), cairo_line_to(cr, 13, 5), cairo_line_to(cr, 9, 9);
                cairo_stroke(cr);
                break;
            case BarButtonSystemItem::Play:
                cairo_move_to(cr, 5, 3), cairo_line_to(cr, 19, 11), cairo_line_to(cr, 5, 19), cairo_close_path(cr);
                cairo_fill(cr);
                break;
            case BarButtonSystemItem::Pause:
                cairo_rectangle(cr, 5, 3, 4, 16), cairo_rectangle(cr, 13, 3, 4, 16);
                cairo_fill(cr);
                break;
            case BarButtonSystemItem::Trash:
                cairo_rectangle(cr, 5, 6, 12, 14);
                cairo_move_to(cr, 3, 5), cairo_line_to(cr, 19, 5);
                cairo_move_to(cr, 9, 2), cairo_line_to(cr, 13, 2);
                cairo_stroke(cr);
                break;
            case BarButtonSystemItem::Action:
                // The box is left open at the top between x = 8 and x = 14, where the arrow's
                // shaft passes at x = 11.
                cairo_move_to(cr, 8, 8), cairo_line_to(cr, 4, 8), cairo_line_to(cr, 4, 20), cairo_line_to(cr, 18, 20),
                    cairo_line_to(cr, 18, 8), cairo_line_to(cr, 14, 8);
                cairo_move_to(cr, 11, 14), cairo_line_to(cr, 11, 1);
                cairo_move_to(cr, 7, 5), cairo_line_to(cr, 11, 1), cairo_line_to(cr, 15, 5);
                cairo_stroke(cr);
                break;
            case BarButtonSystemItem::Compose:
                cairo_rectangle(cr, 2, 5, 14, 15);
                cairo_move_to(cr, 9, 13), cairo_line_to(cr, 20, 2);
                cairo_stroke(cr);
                break;
            case BarButtonSystemItem::Camera:
                cairo_rectangle(cr, 2, 6, 18, 13);
                // Stroking here also clears the path. Without it cairo_arc would add a line from
                // the rectangle's corner to the start of the lens.
                cairo_stroke(cr);
                cairo_arc(cr, 11, 12.5, 3.5, 0, 2 * M_PI);
                cairo_stroke(cr);
                break;
            case BarButtonSystemItem::Rewind:
            case BarButtonSystemItem::FastForward: {
                bool back = item == BarButtonSystemItem::Rewind;
                for (double x0 : {2.0, 11.0}) {
                    // Each triangle is 9 wide. Forward has bases at 2 and 11 and tips at 11 and
                    // 20; rewind swaps base and tip, giving tips at 2 and 11.
                    double tip = back ? x0 : x0 + 9, base = back ? x0 + 9 : x0;
                    cairo_move_to(cr, base, 4), cairo_line_to(cr, tip, 11), cairo_line_to(cr, base, 18);
                    cairo_close_path(cr);
                }
                cairo_fill(cr);
                break;
            }
            // Titled items and spaces would land here too, but withSystemItem does not ask for
            // their images.
            default:
                // Reply, organize, bookmarks: a simple framed box.
                cairo_rectangle(cr, 3, 4, 16, 14);
                cairo_stroke(cr);
                break;
        }
    });
    return image->withRenderingMode(RenderingMode::AlwaysTemplate);
}

}  // namespace bar

}  // namespace platform::ui
