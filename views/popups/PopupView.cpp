/*
 * Builds, places, animates and closes a modal popup in the window picked at construction.
 * Presentation creates the views, lays them out at a start offset without animation, then records
 * the final offset and lays the box out again inside an animation, which moves it while it fades
 * in. Dismissal works the same way with an outgoing offset and then removes the popup. The offset
 * setters only record a position, so a change shows only after a layout pass.
 */
#include "views/popups/PopupView.h"

#include <algorithm>

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

using platform::Duration;
using platform::ui::AttributedString;
using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

std::shared_ptr<TzPopupTheme> TzPopupTheme::defaultTheme() {
    return std::make_shared<TzPopupTheme>();
}

PopupView::PopupView(std::optional<std::string> title, std::vector<Content> contents,
                     std::vector<AttributedString> buttonTitles)
    : title_(std::move(title)), contents_(std::move(contents)), buttonTitles_(std::move(buttonTitles)) {
    if (buttonTitles_.empty()) {
        platform::ui::TextAttributes look;
        look.color = Color::white();
        look.backgroundColor = BaseHelperTheme::currentThemeColor();
        buttonTitles_ = {AttributedString("确定", look), AttributedString("确定", look)};
    }
    // The last normal-level window in the list wins, hence the walk in reverse. Only a weak
    // reference is kept: without a match, or once the window is gone, presentation returns without
    // doing anything.
    const auto windows = platform::ui::Window::windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if ((*it)->windowLevel() == platform::ui::Window::LevelNormal) {
            window_ = *it;
            break;
        }
    }
}

PopupView::~PopupView() = default;

// Lets callers run without a theme. The result refers into the theme object when there is one, so
// don't hold it across a change of theme.
const TzPopupTheme& PopupView::style() const {
    static const TzPopupTheme fallback;
    return theme ? *theme : fallback;
}

std::shared_ptr<platform::ui::Label> PopupView::multilineLabelWithAttributedString(
    const std::optional<AttributedString>& attributed, const std::string& text) const {
    auto label = View::make<platform::ui::Label>();
    label->setNumberOfLines(0);
    if (attributed) {
        label->setAttributedText(*attributed);
    } else {
        label->setText(text);
        label->setFont(platform::ui::Font::system(14));
        label->setTextColor(BaseHelperTheme::currentThemeColor());
        label->setTextAlignment(platform::ui::TextAlignment::Center);
    }
    return label;
}

std::shared_ptr<platform::ui::Button> PopupView::buttonWithAttributedTitle(const AttributedString& title) const {
    auto button = View::make<platform::ui::Button>(platform::ui::ButtonType::Custom);
    button->setAttributedTitle(title);
    button->layer().setCornerRadius(style().buttonCornerRadius);
    return button;
}

void PopupView::setUpPopup() {
    const TzPopupTheme& look = style();
    setBackgroundColor(Color::black().withAlpha(0.5));

    box_ = View::make<View>();
    // Starts invisible; the animation in presentPopupControllerAnimated raises it to 1. Only the
    // box fades, the dimmed background is there at once.
    box_->setAlpha(0);
    box_->setBackgroundColor(look.backgroundColor);
    box_->layer().setCornerRadius(look.cornerRadius);
    addSubview(box_);

    separator_ = View::make<View>();
    separator_->setBackgroundColor(Color::withRGB255(240, 241, 242));
    box_->addSubview(separator_);

    scroll_ = View::make<platform::ui::ScrollView>();
    scroll_->setClipsToBounds(true);
    scroll_->setBackgroundColor(Color::clear());
    scroll_->layer().setCornerRadius(look.cornerRadius);
    box_->addSubview(scroll_);

    content_ = View::make<View>();
    content_->setClipsToBounds(true);
    content_->setBackgroundColor(Color::clear());
    content_->layer().setCornerRadius(look.cornerRadius);
    scroll_->addSubview(content_);

    titleLabel_.reset();
    if (title_) {
        titleLabel_ = multilineLabelWithAttributedString(std::nullopt, *title_);
        titleLabel_->setTextColor(BaseHelperTheme::currentThemeColor());
        titleLabel_->setBackgroundColor(Color::clear());
        box_->addSubview(titleLabel_);
    }
    separator_->setHidden(!title_);

    lines_.clear();
    for (const Content& entry : contents_) {
        const auto* attributed = std::get_if<AttributedString>(&entry);
        // Plain strings get no label, so lines_ can be shorter than contents_ and the indexes need
        // not match: a string followed by two attributed texts gives two lines.
        if (!attributed) continue;
        auto line = multilineLabelWithAttributedString(*attributed, {});
        line->setTextAlignment(platform::ui::TextAlignment::Left);
        content_->addSubview(line);
        lines_.push_back(line);
    }

    buttons_.clear();
    for (size_t i = 0; i < buttonTitles_.size(); ++i) {
        auto button = buttonWithAttributedTitle(buttonTitles_[i]);
        // The tag is the title's position and decides what actionButtonPressed does, so the order
        // of the titles matters: the first cancels, the second confirms, later ones do nothing.
        button->setTag(static_cast<int64_t>(i));
        button->setBackgroundColor(look.buttonBackgroundColor);
        button->addAction(platform::ui::TouchUpInside, weakly(&PopupView::actionButtonPressed));
        box_->addSubview(button);
        buttons_.push_back(button);
    }
}

// The box: as wide as the popup less the margins, as high as its title,
// lines and button band need (at most the popup less the margins), centred
// with the offsets.
void PopupView::layoutBox() {
    if (!box_) return;
    const TzPopupTheme& look = style();
    const auto& insets = look.popupContentInsets;
    const Rect area = bounds();
    const double width = std::max(0.0, area.width() - 2 * kBoxMargin);

    double top = 0;
    if (titleLabel_) {
        const double titleHeight = titleLabel_->sizeThatFits({width, platform::ui::kUnlimited}).height;
        titleLabel_->setFrame({0, insets.top, width, titleHeight});
        separator_->setFrame({0, titleLabel_->frame().maxY() + 10, width, 1});
        // With insets of 10 and a title 20 high, the title spans 10 to 30, the separator lies at
        // 40 and the scroll area starts at 50.
        top = titleLabel_->frame().maxY() + insets.top + 10;
    }

    const double lineWidth = std::max(0.0, width - insets.left - insets.right);
    double y = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) y += look.contentVerticalPadding;
        const double height = lines_[i]->sizeThatFits({lineWidth, platform::ui::kUnlimited}).height;
        lines_[i]->setFrame({insets.left, y, lineWidth, height});
        y += height;
    }
    const double contentHeight = lines_.empty() ? 0 : y + insets.bottom;

    // A popup 400 high caps the box at 340. With a top of 50 and content of 300 the sum would be
    // 455, so the scroll area gets the remaining 185 while the content keeps its 300 and scrolls.
    const double height = std::min(top + contentHeight + kButtonBand, std::max(0.0, area.height() - 2 * kBoxMargin));
    box_->setBounds({0, 0, width, height});
    box_->setCenter({area.midX() + offset_.x, area.midY() + offset_.y});
    scroll_->setFrame({0, top, width, std::max(0.0, height - kButtonBand - top)});
    content_->setFrame({0, 0, width, contentHeight});
    scroll_->setContentSize({width, contentHeight});

    const size_t n = buttons_.size();
    // Also keeps n - 1 from wrapping round and the division below from dividing by zero.
    if (n == 0) return;
    const double gap = 10;
    // Two buttons in a box 315 wide: 315 less insets of 20 and one gap of 10 leaves 285, so each
    // is 142.5 wide.
    const double buttonWidth =
        std::max(0.0, (width - insets.left - insets.right - gap * static_cast<double>(n - 1)) / static_cast<double>(n));
    const double buttonY = height - kButtonBand + (kButtonBand - look.buttonHeight) / 2;
    for (size_t i = 0; i < n; ++i) {
        buttons_[i]->setFrame(
            {insets.left + static_cast<double>(i) * (buttonWidth + gap), buttonY, buttonWidth, look.buttonHeight});
    }
}

void PopupView::layoutSubviews() {
    layoutBox();
}

// Only records the offset; the box moves at the next layoutBox. For any other popupStyle the
// offset stays as it was, so presenting and dismissing change the box by alpha alone.
void PopupView::setOffsets(double x, double y) {
    if (style().popupStyle != 0) return;
    offset_ = {x, y};
}

// The offsets by presentation style; H is the height of the window's bounds
// for the sideways styles too.
void PopupView::setOriginConstraints() {
    auto window = applicationKeyWindow();
    const double h = window ? window->bounds().height() : bounds().height();
    // Negative y lies above the centre, negative x to its left. In a window 667 high, style 2
    // starts the box 667 below the centre; being at most 607 high, it is then wholly under the
    // bottom edge.
    switch (style().presentationStyle) {
        case 1:
            setOffsets(0, -h);
            break;
        case 2:
            setOffsets(0, h);
            break;
        case 3:
            setOffsets(-h, 0);
            break;
        case 4:
            setOffsets(h, 0);
            break;
        default:
            setOffsets(0, 0);
            break;
    }
}

void PopupView::setPresentedConstraints() {
    setOffsets(0, 0);
}

void PopupView::setDismissedConstraints() {
    auto window = applicationKeyWindow();
    const double h = window ? window->bounds().height() : bounds().height();
    // The signs are the reverse of those in setOriginConstraints, so a box that came in from the
    // bottom (style 2) leaves through the top.
    switch (style().presentationStyle) {
        case 1:
            setOffsets(0, h);
            break;
        case 2:
            setOffsets(0, -h);
            break;
        case 3:
            setOffsets(h, 0);
            break;
        case 4:
            setOffsets(-h, 0);
            break;
        default:
            setOffsets(0, 0);
            break;
    }
}

void PopupView::presentPopupControllerAnimated(bool) {
    auto window = applicationKeyWindow();
    if (!window) return;
    if (!theme) theme = TzPopupTheme::defaultTheme();
    // The start state must be laid out outside the animation: the box needs its frame at the
    // origin offset for the animation below to have somewhere to move from.
    View::performWithoutAnimation([&] {
        setFrame(window->bounds());
        setAutoresizingMask(platform::ui::FlexibleWidth | platform::ui::FlexibleHeight);
        window->addSubview(sharedView());
        setUpPopup();
        setOriginConstraints();
        layoutBox();
    });
    setPresentedConstraints();
    if (auto d = delegate.lock()) d->popupControllerWillPresent(*this);
    platform::ui::AnimationOptions easeIn;
    easeIn.curve = platform::ui::AnimationCurve::EaseIn;
    View::animate(
        Duration(1000), Duration(0), easeIn,
        [this] {
            layoutBox();
            if (box_) box_->setAlpha(1);
        },
        whileShown([this](bool) {
            if (auto d = delegate.lock()) d->popupControllerDidPresent(*this);
        }));
}

void PopupView::dismissPopupControllerAnimated(bool animated) {
    dismissPopupControllerAnimated(animated, std::nullopt);
}

void PopupView::dismissPopupControllerAnimated(bool animated, const std::optional<std::string>& buttonTitle) {
    // Must precede the changes below, whose layoutBox reads the new offset. By default the box
    // goes back to where it came from.
    if (style().dismissesOppositeDirection) {
        setDismissedConstraints();
    } else {
        setOriginConstraints();
    }
    if (auto d = delegate.lock()) d->popupControllerWillDismissWithButtonTitle(*this, buttonTitle);
    // The completion holds a strong reference, so the popup outlives its removal from the window
    // until the delegate has been told.
    auto keep = std::static_pointer_cast<PopupView>(sharedView());
    auto finish = [keep, buttonTitle](bool) {
        if (!keep) return;
        keep->removeFromSuperview();
        // From here maskView() and contentView() return null, also inside the delegate call that
        // follows, and layoutBox does nothing until the next presentation.
        keep->box_.reset();
        keep->content_.reset();
        if (auto d = keep->delegate.lock()) d->popupControllerDidDismissWithButtonTitle(*keep, buttonTitle);
    };
    auto changes = [this] {
        if (box_) box_->setAlpha(0);
        layoutBox();
    };
    if (!animated) {
        View::performWithoutAnimation(changes);
        finish(true);
        return;
    }
    platform::ui::AnimationOptions easeOut;
    easeOut.curve = platform::ui::AnimationCurve::EaseOut;
    View::animate(Duration(500), Duration(0), easeOut, changes, finish);
}

void PopupView::actionButtonPressed(platform::ui::Control& sender) {
    auto* button = dynamic_cast<platform::ui::Button*>(&sender);
    if (!button) return;
    const std::string title = button->currentTitle();
    if (button->tag() == 0) {
        if (!cancelBlock) return;
        cancelBlock();
        dismissPopupControllerAnimated(true, title);
    } else if (button->tag() == 1) {
        if (!confirmBlock) return;
        if (confirmBlock()) dismissPopupControllerAnimated(true, title);
    }
}

void PopupView::touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event&) {
    // Only the first touch counts, and its view must be the popup itself, so a touch that belongs
    // to the box or its contents does not close it here.
    if (touches.empty() || touches.front()->view().get() != this) return;
    if (style().shouldDismissOnBackgroundTouch) dismissPopupControllerAnimated(true);
}

}  // namespace quv
