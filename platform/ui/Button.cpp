/*
 * Draws and lays out a push button whose title, colours and images are stored in one map per
 * property, keyed by control state. Setters write a map and call refresh(), which looks up what
 * the current state shows and pushes it into the label and image view. State and tint changes go
 * through the same refresh(), so the subviews follow the maps. Layout then places image and title
 * as one group inside the content insets, while the background image is painted directly in
 * drawRect() beneath both subviews.
 */
#include "platform/ui/Button.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform::ui {

Button::Button(ButtonType type) : Button(Rect{}, type) {}

// The label and image view are created without a parent; refresh() adds each one the first time it
// has something to show. It runs last because it reads both of them.
Button::Button(const Rect& frame, ButtonType type)
    : Control(frame), type_(type), titleLabel_(std::make_shared<Label>()), imageView_(std::make_shared<ImageView>()) {
    titleLabel_->setFont(Font::system(15));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setLineBreakMode(LineBreakMode::TruncateMiddle);
    imageView_->setContentMode(ContentMode::Center);
    refresh();
}

Button::~Button() = default;

// An entry for the exact combination of state bits wins. Only selected plus highlighted has a step
// in between: selected plus disabled without its own entry goes straight to normal, even when
// selected has one. The result is empty when normal has no entry either.
template <class T>
std::optional<T> Button::lookup(const std::map<unsigned, T>& values, unsigned state) {
    auto it = values.find(state);
    if (it != values.end()) return it->second;
    // Highlighted while selected falls back to selected, then to normal.
    if ((state & StateSelected) && (state & StateHighlighted)) {
        it = values.find(StateSelected);
        if (it != values.end()) return it->second;
    }
    it = values.find(StateNormal);
    if (it != values.end()) return it->second;
    return std::nullopt;
}

// Passing no title removes the entry, so the state falls back to another one. An empty string is
// different: it is stored, and the state then shows no title.
void Button::setTitle(std::optional<std::string> title, unsigned state) {
    if (title) {
        titles_[state] = *title;
    } else {
        titles_.erase(state);
    }
    refresh();
}

// Attributed titles are looked up before plain ones, fallback included, so one set for normal also
// hides a plain title set for highlighted.
void Button::setAttributedTitle(std::optional<AttributedString> title, unsigned state) {
    if (title) {
        attributedTitles_[state] = *title;
    } else {
        attributedTitles_.erase(state);
    }
    refresh();
}

// Besides choosing the colour, an entry for the exact state turns off the dimming that refresh()
// gives a highlighted System button.
void Button::setTitleColor(std::optional<Color> color, unsigned state) {
    if (color) {
        titleColors_[state] = *color;
    } else {
        titleColors_.erase(state);
    }
    refresh();
}

// A null image erases the entry, so the maps hold no null pointers and a count() on them means a
// real image was set.
void Button::setImage(std::shared_ptr<Image> image, unsigned state) {
    if (image) {
        images_[state] = std::move(image);
    } else {
        images_.erase(state);
    }
    refresh();
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, unsigned state) {
    if (image) {
        backgroundImages_[state] = std::move(image);
    } else {
        backgroundImages_.erase(state);
    }
    refresh();
}

std::optional<std::string> Button::titleForState(unsigned state) const {
    return lookup(titles_, state);
}

// Falls back to a default by type when no colour was set, so the result holds a value for every
// state and currentTitleColor() can dereference it without a check.
std::optional<Color> Button::titleColorForState(unsigned state) const {
    if (auto c = lookup(titleColors_, state)) return c;
    if (type_ == ButtonType::System) {
        if (state & StateDisabled) return Color::withWhite(0.56, 0.5);
        return tintColor();
    }
    return Color::white();
}

std::shared_ptr<Image> Button::imageForState(unsigned state) const {
    return lookup(images_, state).value_or(nullptr);
}

std::shared_ptr<Image> Button::backgroundImageForState(unsigned state) const {
    return lookup(backgroundImages_, state).value_or(nullptr);
}

std::string Button::currentTitle() const {
    if (auto a = lookup(attributedTitles_, state())) return a->string();
    return titleForState(state()).value_or("");
}

Color Button::currentTitleColor() const {
    return *titleColorForState(state());
}
std::shared_ptr<Image> Button::currentImage() const {
    return imageForState(state());
}
std::shared_ptr<Image> Button::currentBackgroundImage() const {
    return backgroundImageForState(state());
}

// Insets affect only placement, so a layout pass is enough and the state lookups need not run
// again.
void Button::setContentEdgeInsets(const EdgeInsets& insets) {
    contentInsets_ = insets;
    setNeedsLayout();
}
void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
    titleInsets_ = insets;
    setNeedsLayout();
}
void Button::setImageEdgeInsets(const EdgeInsets& insets) {
    imageInsets_ = insets;
    setNeedsLayout();
}

void Button::stateDidChange() {
    refresh();
    Control::stateDidChange();
}

// The base call must come first: refresh() reads tintColor() for System buttons without a title
// colour of their own.
void Button::setTintColor(std::optional<Color> color) {
    View::setTintColor(std::move(color));
    refresh();
}

// Brings the label and image view in line with the maps for the current state. Every setter that
// changes content must end here, or the button keeps showing the old values until the next state
// change.
void Button::refresh() {
    unsigned s = state();
    if (auto a = lookup(attributedTitles_, s)) {
        titleLabel_->setAttributedText(*a);
    } else {
        titleLabel_->setText(titleForState(s).value_or(""));
    }
    Color color = currentTitleColor();
    // The test is for an entry under the exact state, not the fallback, so a colour set only for
    // normal is still dimmed while pressed: alpha 1 becomes 0.2.
    if (type_ == ButtonType::System && (s & StateHighlighted) && !titleColors_.count(s))
        color = color.withAlpha(color.a * 0.2);
    titleLabel_->setTextColor(color);
    auto image = currentImage();
    imageView_->setImage(image);
    double imageAlpha = 1;
    if (type_ == ButtonType::System && (s & StateHighlighted) && !images_.count(s)) imageAlpha = 0.2;
    // Replaces the highlight value instead of multiplying it, so a button both disabled and
    // highlighted gets 0.5, not 0.1. The entry checked is the one for plain disabled, whatever
    // other bits are set.
    if ((s & StateDisabled) && adjustsImageWhenDisabled && !images_.count(StateDisabled)) imageAlpha = 0.5;
    imageView_->setAlpha(imageAlpha);
    bool hasTitle = !titleLabel_->text().empty();
    // Subviews are added once and afterwards only hidden or shown. Index 0 keeps the image beneath
    // the title whichever of them came first.
    if (hasTitle && !titleLabel_->superview()) addSubview(titleLabel_);
    if (image && !imageView_->superview()) insertSubview(imageView_, 0);
    titleLabel_->setHidden(!hasTitle);
    imageView_->setHidden(!image);
    setNeedsLayout();
    setNeedsDisplay();
}

// An empty title counts as no size at all, so an image alone is centred without room kept for a
// line of text.
Size Button::titleSize() const {
    if (titleLabel_->text().empty()) return {};
    return titleLabel_->sizeThatFits({0, 0});
}

Size Button::imageSize() const {
    auto image = currentImage();
    return image ? image->size() : Size{};
}

Rect Button::contentRectForBounds(const Rect& b) const {
    return b.inset(contentInsets_);
}

namespace {
// Places a box of `size` in `area` by the alignments.
Rect align(Size size, const Rect& area, ContentHorizontalAlignment h, ContentVerticalAlignment v) {
    // Only Fill changes the size; the other cases move the box. For a box 40 wide in an area from
    // x 10 to 110, Center gives 60 - 20 = 40 and Right gives 110 - 40 = 70. A box larger than the
    // area spills over both edges evenly when centred.
    Rect r{area.origin, size};
    switch (h) {
        case ContentHorizontalAlignment::Center:
            r.origin.x = area.midX() - size.width / 2;
            break;
        case ContentHorizontalAlignment::Left:
            r.origin.x = area.minX();
            break;
        case ContentHorizontalAlignment::Right:
            r.origin.x = area.maxX() - size.width;
            break;
        case ContentHorizontalAlignment::Fill:
            r.origin.x = area.minX();
            r.size.width = area.width();
            break;
    }
    switch (v) {
        case ContentVerticalAlignment::Center:
            r.origin.y = area.midY() - size.height / 2;
            break;
        case ContentVerticalAlignment::Top:
            r.origin.y = area.minY();
            break;
        case ContentVerticalAlignment::Bottom:
            r.origin.y = area.maxY() - size.height;
            break;
        case ContentVerticalAlignment::Fill:
            r.origin.y = area.minY();
            r.size.height = area.height();
            break;
    }
    return r;
}
}  // namespace

namespace {

// Where a button's image and title go in its content rectangle.
struct ButtonPlacement {
    Rect image;
    Rect title;
};

// The image and the title sit side by side as one group aligned in the
// content rectangle; each one's insets move it within the group.
ButtonPlacement buttonPlacement(const Rect& content, Size image, Size title, const EdgeInsets& titleInsets,
                                const EdgeInsets& imageInsets, ContentHorizontalAlignment horizontal,
                                ContentVerticalAlignment vertical) {
    double available = std::max(0.0, content.width() - titleInsets.left - titleInsets.right);
    // The image keeps its full width and the title gives way. With content 100 wide, title insets
    // of 5 on each side and an image of 30, the title gets at most 90 - 30 = 60; the outer limit
    // stops it going below zero.
    title.width = std::min(title.width, std::max(0.0, available - image.width));
    Size group{image.width + title.width, std::max(image.height, title.height)};
    Rect g = align(group, content, horizontal, vertical);
    const bool centred = horizontal == ContentHorizontalAlignment::Center;
    const bool middle = vertical == ContentVerticalAlignment::Center;

    Rect i{g.x(), 0, image.width, image.height};
    // The group decides only the horizontal place. Vertically each box is aligned by its own
    // height, so a small image and a tall title share a centre line.
    i.origin.y = align(image, content, horizontal, vertical).y();
    // A centred box moves by half the difference of its insets, as if centred in the inset area:
    // left 10 and right 0 shift it by 5. With the other alignments it moves by the full 10.
    i.origin.x += centred ? (imageInsets.left - imageInsets.right) / 2 : imageInsets.left - imageInsets.right;
    i.origin.y += middle ? (imageInsets.top - imageInsets.bottom) / 2 : imageInsets.top - imageInsets.bottom;

    Rect t{g.x() + image.width, 0, title.width, title.height};
    t.origin.y = align(title, content, horizontal, vertical).y();
    // Under Fill the title takes all the width right of the image, replacing the limit worked out
    // above.
    if (horizontal == ContentHorizontalAlignment::Fill) t.size.width = content.width() - image.width;
    t.origin.x += centred ? (titleInsets.left - titleInsets.right) / 2 : titleInsets.left - titleInsets.right;
    t.origin.y += middle ? (titleInsets.top - titleInsets.bottom) / 2 : titleInsets.top - titleInsets.bottom;
    return {i, t};
}

}  // namespace

// Needs the whole placement, since the image's position in a centred group depends on the title's
// width.
Rect Button::imageRectForContentRect(const Rect& content) const {
    return buttonPlacement(content, imageSize(), titleSize(), titleInsets_, imageInsets_, contentHorizontalAlignment(),
                           contentVerticalAlignment())
        .image;
}

Rect Button::titleRectForContentRect(const Rect& content) const {
    return buttonPlacement(content, imageSize(), titleSize(), titleInsets_, imageInsets_, contentHorizontalAlignment(),
                           contentVerticalAlignment())
        .title;
}

// The title is measured once for both places.
void Button::layoutSubviews() {
    Rect content = contentRectForBounds(bounds());
    const ButtonPlacement placed = buttonPlacement(content, imageSize(), titleSize(), titleInsets_, imageInsets_,
                                                   contentHorizontalAlignment(), contentVerticalAlignment());
    imageView_->setFrame(placed.image);
    titleLabel_->setFrame(placed.title);
}

// The proposed size is ignored, and title and image insets add nothing since they only shift the
// boxes. An image of 20 by 20 beside a title of 50.3 by 18 without content insets gives 71 by 20,
// or 71 by 30 for a System button.
Size Button::sizeThatFits(Size) const {
    Size image = imageSize(), title = titleSize();
    double w = image.width + title.width + contentInsets_.left + contentInsets_.right;
    double h = std::max(image.height, title.height) + contentInsets_.top + contentInsets_.bottom;
    if (type_ == ButtonType::System) h = std::max(h, 30.0);
    return {std::ceil(w), std::ceil(h)};
}

void Button::drawRect(cairo_t* cr, const Rect&) {
    auto background = currentBackgroundImage();
    if (!background) return;
    double alpha = 1;
    // A background set for disabled is drawn at full strength, as it already shows that state.
    if (!isEnabled() && adjustsImageWhenDisabled && !backgroundImages_.count(StateDisabled)) alpha = 0.5;
    background->draw(cr, bounds(), alpha);
    if (isHighlighted() && adjustsImageWhenHighlighted && !backgroundImages_.count(StateHighlighted) &&
        type_ == ButtonType::Custom) {
        // Darken the shape of the background while pressed.
        background->draw(cr, bounds(), 0.3, Color::black());
    }
}

}  // namespace platform::ui
