/*
 * Shows a titled panel of share buttons over a dimmed key window and reports the chosen title to a
 * delegate. The overlay and buttons are built on the first showing and reused later, and each
 * button's tag links it to its item in buttonList_. Showing fades and scales the panel in; a
 * choice fades it out and then takes both views off the window.
 */
#include "settings/setup/SharePopBackView.h"

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "settings/setup/SharePopBackViewDelegate.h"
#include "views/buttons/IconCaptionButton.h"

namespace quv {

namespace ui = platform::ui;
using ui::AffineTransform;
using ui::Color;
using ui::Rect;

namespace {

// In milliseconds, shared by the fades in and out.
constexpr platform::Duration kShareFade{250};

}  // namespace

SharePopBackView::SharePopBackView(const Rect& frame, std::vector<ButtonItem> buttonList)
    : ui::View(frame), buttonList_(std::move(buttonList)) {
    layer().setBorderWidth(1);
    layer().setBorderColor(Color::lightGray());
    layer().setCornerRadius(10);
    setClipsToBounds(true);
    setBackgroundColor(Color::white());
}

void SharePopBackView::createButtonItem() {
    // A second showing must not add another title and set of buttons on top of the first.
    if (built_) return;
    built_ = true;
    overlay_ = ui::View::make<ui::Control>(ui::Screen::main().bounds);
    overlay_->setBackgroundColor(Color::black().withAlpha(0.7));
    overlay_->addAction(ui::TouchUpInside, weakly(&SharePopBackView::dismissPopView));
    auto title = ui::View::make<ui::Label>(Rect(10, 5, bounds().width() - 20, 30));
    title->setText(kTitle);
    title->setTextColor(Color::withRGBA(0.154, 0.782, 0.602));
    title->setFont(ui::Font::boldSystem(18));
    title->setBackgroundColor(Color::clear());
    addSubview(title);
    for (size_t i = 0; i < buttonList_.size(); ++i) {
        // Four buttons to a row, 70 points apart across and 85 down. Item 5 falls in column 1 of
        // row 1, so its frame starts at x = 100, y = 130.
        const double c = static_cast<double>(i % 4), r = static_cast<double>(i / 4);
        const auto& item = buttonList_[i];
        auto button = IconCaptionButton::shareTarget(
            Rect(70 * c + 30, 85 * r + 45, 45, 45),
            BaseHelperTheme::imageFromBundle(std::string("Settings"), item.buttonNormal),
            BaseHelperTheme::imageFromBundle(std::string("Settings"), item.buttonPress), item.buttonTitle, 14);
        // clickButtonAction reads this tag as an index into buttonList_, so the list must keep its
        // order once the buttons exist.
        button->setTag(static_cast<int64_t>(i));
        button->addAction(ui::TouchUpInside, whileShown([this](ui::Control& sender) {
                              if (auto* tapped = dynamic_cast<ui::Button*>(&sender)) clickButtonAction(*tapped);
                          }));
        addSubview(button);
        buttons_.push_back(button);
    }
}

void SharePopBackView::showSharePopBackView() {
    // Must come first, because it creates the overlay_ used below and in fadeIn. The overlay is
    // then added before the panel, so the panel lies on top and its buttons get the touches.
    createButtonItem();
    auto window = ui::Application::shared()->keyWindow();
    if (!window) return;
    window->addSubview(overlay_);
    window->addSubview(std::static_pointer_cast<SharePopBackView>(sharedView()));
    fadeIn();
}

void SharePopBackView::fadeIn() {
    // The starting state is set outside the animation, which also undoes the half size and zero
    // alpha left by an earlier fadeOut.
    setTransform(AffineTransform::makeScale(0.5, 0.5));
    setAlpha(0);
    overlay_->setAlpha(0);
    ui::View::animate(kShareFade, [this, overlay = overlay_] {
        overlay->setAlpha(0.3);
        setAlpha(1);
        setTransform(AffineTransform::identity());
    });
}

void SharePopBackView::fadeOut() {
    // The callbacks hold the panel and overlay by shared pointer, so both survive until the
    // animation ends even if the owner lets go of the panel. They leave the window only on
    // completion, or the fade would not be seen.
    auto keep = std::static_pointer_cast<SharePopBackView>(sharedView());
    auto overlay = overlay_;
    ui::View::animate(
        kShareFade,
        [keep, overlay] {
            if (overlay) overlay->setAlpha(0);
            keep->setTransform(AffineTransform::makeScale(0.5, 0.5));
            keep->setAlpha(0);
        },
        [keep, overlay](bool) {
            if (overlay) overlay->removeFromSuperview();
            keep->removeFromSuperview();
        });
}

void SharePopBackView::clickButtonAction(ui::Button& button) {
    button.setSelected(true);
    fadeOut();
    const auto index = static_cast<size_t>(button.tag());
    // The panel closes even when there is no delegate or the tag matches no item; only the report
    // is skipped.
    if (index >= buttonList_.size() || !sharePopBackViewDelegate) return;
    sharePopBackViewDelegate->didSelectedButtonWithTitle(buttonList_[index].buttonTitle);
}

}  // namespace quv
