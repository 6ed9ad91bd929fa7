#include "notifications/ToolTipToxView.h"

#include <algorithm>

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace {
constexpr platform::Duration kTipFadeIn{350};
constexpr platform::Duration kTipFadeOut{250};
constexpr double kTipStartScale = 1.2;
}  // namespace

ToolTipToxView::ToolTipToxView(const Rect& frame, std::vector<std::string> toolTipToxInfoArray)
    : View(frame), infoArray_(std::move(toolTipToxInfoArray)) {
    initUI();
}

double ToolTipToxView::heightForCount(size_t count, double screenHeight) {
    const size_t rows = count / 3 + (count % 3 == 0 ? 0 : 1);
    return std::min(static_cast<double>(rows) * kRowHeight + 50, screenHeight / 2);
}

void ToolTipToxView::initUI() {
    const Rect box = bounds();
    setUserInteractionEnabled(true);
    setBackgroundColor(Color::white());
    layer().setBorderColor(Color::lightGray());
    layer().setBorderWidth(1);
    layer().setCornerRadius(6);
    setClipsToBounds(true);

    overlayView_ = View::make<platform::ui::Control>(platform::ui::Screen::main().bounds);
    overlayView_->setBackgroundColor(Color::withWhite(0.423, 0.7));

    closeButton_ = View::make<platform::ui::Button>(Rect{box.width() - 35, 5, 25, 25});
    closeButton_->setBackgroundColor(Color::clear());
    closeButton_->setImage(BaseHelperTheme::imageFromBundle(std::string("Notice"), kCloseImageName));
    addSubview(closeButton_);

    selectScrollView_ = View::make<platform::ui::ScrollView>(Rect{0, 30, box.width(), box.height()});
    selectScrollView_->setBackgroundColor(Color::clear());
    selectScrollView_->setContentSize(box.size);
    addSubview(selectScrollView_);
    selectScrollView_->addSubview(insertSelectButtonByArray());
}

std::shared_ptr<View> ToolTipToxView::insertSelectButtonByArray() {
    auto container = View::make<View>(Rect{0, 0, bounds().width() - 20, 0});
    container->setBackgroundColor(Color::white());
    for (size_t i = 0; i < infoArray_.size(); ++i) {
        auto label = View::make<platform::ui::Label>(
            Rect{static_cast<double>(i % 3) * 100 + 10, static_cast<double>(i / 3) * kRowHeight + 10, 90, 30});
        label->setFont(platform::ui::Font::system(13));
        label->setTextAlignment(platform::ui::TextAlignment::Center);
        label->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
        label->layer().setCornerRadius(3);
        label->setClipsToBounds(true);
        label->layer().setBorderWidth(1);
        label->layer().setBorderColor(Color::withWhite(0.706));
        label->setText(infoArray_[i]);
        container->addSubview(label);
    }
    Rect frame = container->frame();
    frame.size.height = static_cast<double>(infoArray_.size()) / 3.0 * 48 + 20;
    container->setFrame(frame);
    selectScrollView_->setContentSize(frame.size);
    return container;
}

void ToolTipToxView::show() {
    auto window = platform::ui::Window::keyWindow();
    if (!window) return;
    auto close = weakly(&ToolTipToxView::dismiss);
    if (overlayView_->actionCount(platform::ui::TouchUpInside) == 0) {
        overlayView_->addAction(platform::ui::TouchUpInside, close);
        closeButton_->addAction(platform::ui::TouchUpInside, close);
    }
    window->addSubview(overlayView_);
    window->addSubview(sharedView());
    setCenter(window->bounds().center());
    fadeIn();
}

void ToolTipToxView::dismiss() {
    fadeOut();
}

void ToolTipToxView::fadeIn() {
    setTransform(platform::ui::AffineTransform::makeScale(kTipStartScale, kTipStartScale));
    setAlpha(0);
    overlayView_->setAlpha(1);
    View::animate(kTipFadeIn, [this] {
        setAlpha(1);
        setTransform(platform::ui::AffineTransform::identity());
    });
}

void ToolTipToxView::fadeOut() {
    auto keep = std::static_pointer_cast<ToolTipToxView>(shared_from_this());
    View::animate(
        kTipFadeOut,
        [this] {
            setTransform(platform::ui::AffineTransform::makeScale(kTipStartScale, kTipStartScale));
            setAlpha(0);
        },
        [keep](bool) {
            keep->overlayView_->removeFromSuperview();
            keep->removeFromSuperview();
        });
}

}  // namespace quv
