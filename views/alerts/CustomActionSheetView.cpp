/*
 * Builds a bottom sheet of tappable two-line rows plus a cancel row, and moves it on and off the
 * key window together with a full-screen overlay. The constructor creates the views; show() then
 * attaches overlay and sheet and slides the sheet in. Taps on the overlay, the cancel button and
 * the options go through dismiss(), whose animation ends in removeBoth(). The overlay is a sibling
 * of the sheet, not a child, so the two have to be added and removed as a pair.
 */
#include "views/alerts/CustomActionSheetView.h"

#include "helpers/BaseHelperTheme.h"
#include "helpers/UIViewCategory.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

using platform::ui::AffineTransform;
using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;

namespace quv {

CustomActionSheetView::CustomActionSheetView(const std::vector<SheetInfoModel>& buttons) {
    const Rect screen = platform::ui::Screen::main().bounds;
    const double n = static_cast<double>(buttons.size());
    // The height is the choices plus one cancel row, with 20 points for spacing: three choices
    // give 4 * 50 + 20 = 220. The y of 0 does not last, since the slide methods set the real
    // position.
    sheetFrame_ = {10, 0, screen.width() - 20, (n + 1) * kRowHeight + 20};
    setFrame(sheetFrame_);
    setBackgroundColor(Color::clear());
    overlay_ = View::make<platform::ui::Control>(screen);
    overlay_->setBackgroundColor(Color::withWhite(0.423, 0.7));
    // Captures plain this because the sheet owns the overlay; a shared pointer here would make the
    // two keep each other alive.
    overlay_->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { dismiss(); });
    createButtonView(buttons);
}

void CustomActionSheetView::createButtonView(const std::vector<SheetInfoModel>& buttons) {
    const double W = sheetFrame_.width();
    const size_t n = buttons.size();
    topView_ = View::make<View>(Rect{0, 0, W, static_cast<double>(n) * kRowHeight});
    topView_->setBackgroundColor(Color::white());
    topView_->layer().setCornerRadius(5);
    topView_->setClipsToBounds(true);
    addSubview(topView_);
    for (size_t r = 0; r < n; ++r) {
        // Rows after the first start half a point lower and are half a point shorter, which leaves
        // room for the separator: row 1 covers 50.5 to 100 and the line above it 50 to 50.5.
        const double y = static_cast<double>(r) * kRowHeight, s = r == 0 ? 0 : 0.5;
        auto row = View::make<View>(Rect{0, y + s, W, kRowHeight - s});
        row->setBackgroundColor(Color::clear());
        auto title = View::make<platform::ui::Label>(Rect{5, y, W - 10, 30});
        title->setBackgroundColor(Color::clear());
        title->setFont(Font::boldSystem(18));
        title->setTextColor(BaseHelperTheme::currentThemeColor());
        title->setTextAlignment(platform::ui::TextAlignment::Center);
        title->setText(buttons[r].title);
        auto detail = View::make<platform::ui::Label>(Rect{5, y + 28, W - 10, 22});
        detail->setBackgroundColor(Color::clear());
        detail->setTextAlignment(platform::ui::TextAlignment::Center);
        detail->setTextColor(Color::gray());
        detail->setFont(Font::system(14));
        detail->setText(buttons[r].detailTitle);
        auto option = View::make<platform::ui::Button>(Rect{5, y, W - 10, kRowHeight});
        option->setBackgroundColor(Color::clear());
        // The tag carries the row index that didSelectOptionButton hands to the delegate.
        option->setTag(static_cast<int64_t>(r));
        option->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control& c) { didSelectOptionButton(c); });
        auto spinner = View::make<platform::ui::ActivityIndicatorView>(platform::ui::ActivityIndicatorStyle::Gray);
        spinner->setFrame({0, 0, 30, 30});
        spinner->setCenter(option->bounds().center());
        option->addSubview(spinner);
        // The order matters twice. The option button comes after the row and labels so that it
        // lies on top of them, and controls_ gets five entries per row, so row r starts at 5 * r.
        // The spinner is recorded but not added, because it already sits in the button and adding
        // it here would move it out.
        for (const std::shared_ptr<View>& v : {row, std::shared_ptr<View>(title), std::shared_ptr<View>(detail),
                                               std::shared_ptr<View>(option), std::shared_ptr<View>(spinner)}) {
            if (v != spinner) topView_->addSubview(v);
            controls_.push_back(v);
        }
        if (r + 1 < n) {
            auto separator = View::make<View>(Rect{0, y + kRowHeight, W, 0.5});
            separator->setBackgroundColor(Color::lightGray());
            topView_->addSubview(separator);
        }
    }
    cancelView_ = View::make<View>(Rect{0, UIViewCategory::getEndYwith(*topView_, 10), W, kRowHeight});
    cancelView_->setBackgroundColor(Color::white());
    cancelView_->layer().setCornerRadius(5);
    addSubview(cancelView_);
    auto cancel = View::make<platform::ui::Button>(Rect{5, 5, W - 10, 40});
    cancel->setBackgroundColor(Color::clear());
    cancel->setTitle("取消");
    cancel->setTitleColor(BaseHelperTheme::currentThemeColor());
    cancel->titleLabel()->setFont(Font::boldSystem(18));
    cancel->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { dismiss(); });
    cancelView_->addSubview(cancel);
}

// Needs delegate to be set, which can only happen after construction, so the owner calls this once
// the delegate is in place; without one it does nothing.
void CustomActionSheetView::personalizedDetailTextColor() {
    if (auto d = delegate.lock()) d->actionSheetViewWithDetailControls(controls_);
}

void CustomActionSheetView::show() {
    auto key = platform::ui::Window::keyWindow();
    if (!key) return;
    key->addSubview(overlay_);
    key->addSubview(sharedView());
    slideUpToShow();
}

void CustomActionSheetView::dismiss() {
    slideDownToRemove();
}

void CustomActionSheetView::didSelectOptionButton(platform::ui::Control& button) {
    // Holds the sheet until the delegate call returns, even if the delegate drops its own
    // reference. The dismissal is started before the delegate hears of the choice.
    auto keep = sharedView();
    dismiss();
    if (auto d = delegate.lock()) d->actionSheetView(*this, button.tag());
}

void CustomActionSheetView::removeBoth() {
    overlay_->removeFromSuperview();
    removeFromSuperview();
}

void CustomActionSheetView::slideUpToShow() {
    const double H = platform::ui::Screen::main().bounds.height();
    // The starting state is set outside the animation so that the slide begins just below the
    // screen edge: with a screen height of 568 and a 220-point sheet, y goes from 568 to 348.
    View::performWithoutAnimation([&] {
        overlay_->setAlpha(0);
        UIViewCategory::setFrameY(*this, H);
    });
    View::animate(kSlideDuration, [&] {
        overlay_->setAlpha(0.6);
        UIViewCategory::setFrameY(*this, H - sheetFrame_.height());
    });
}

void CustomActionSheetView::slideDownToRemove() {
    const double H = platform::ui::Screen::main().bounds.height();
    // The completion owns this reference, so the sheet lives until removeBoth() has run even if
    // its owner lets go during the slide.
    auto self = std::static_pointer_cast<CustomActionSheetView>(sharedView());
    View::animate(
        kSlideDuration,
        [&] {
            overlay_->setAlpha(0);
            UIViewCategory::setFrameY(*this, H);
        },
        [self](bool) { self->removeBoth(); });
}

void CustomActionSheetView::fadeIn() {
    View::performWithoutAnimation([&] {
        setTransform(AffineTransform::makeScale(0.5, 0.5));
        setAlpha(0);
        overlay_->setAlpha(0);
    });
    View::animate(kSlideDuration, [&] {
        overlay_->setAlpha(0.6);
        setAlpha(1);
        setTransform(AffineTransform::identity());
    });
}

// Leaves the sheet at half scale with alpha 0. Of the methods here only fadeIn() resets both,
// while slideUpToShow() changes just the position and the overlay.
void CustomActionSheetView::fadeOut() {
    auto self = std::static_pointer_cast<CustomActionSheetView>(sharedView());
    View::animate(
        kSlideDuration,
        [&] {
            overlay_->setAlpha(0);
            setTransform(AffineTransform::makeScale(0.5, 0.5));
            setAlpha(0);
        },
        [self](bool) { self->removeBoth(); });
}

}  // namespace quv
