#include "shell/PromptViews.h"

#include "data/RoadTypes.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace {

Rect promptFrame(const View& container, Rect frame) {
    if (frame.width() <= 0 || frame.height() <= 0)
        return Rect(0, 0, container.frame().width(), container.frame().height());
    return frame;
}

std::shared_ptr<View> newPromptView(View& container, const Rect& frame) {
    auto prompt = View::make<View>(frame);
    prompt->setBackgroundColor(Color::clear());
    prompt->setTag(TzUIViewHelper::kPromptViewTag);
    container.addSubview(prompt);
    return prompt;
}

}  // namespace

TzUIViewHelper::ViewPtr TzUIViewHelper::showPromptViewInView(View& view, const std::string& text,
                                                             const LabelBlock& block) {
    return showPromptViewInView(view, Rect(), text, block);
}

TzUIViewHelper::ViewPtr TzUIViewHelper::showPromptViewInView(View& view, double viewHeight, const std::string& text,
                                                             const LabelBlock& block) {
    return showPromptViewInView(view, Rect(0, 0, view.frame().width(), viewHeight), text, block);
}

TzUIViewHelper::ViewPtr TzUIViewHelper::showPromptViewInView(View& view, Rect frame, const std::string& text,
                                                             const LabelBlock& block) {
    if (auto found = view.viewWithTag(kPromptViewTag)) return found;
    frame = promptFrame(view, frame);
    auto prompt = newPromptView(view, frame);
    if (!text.empty()) {
        auto label = addCentredTextLabel(*prompt, text, frame.width() - 40, 18);
        if (block) block(*label);
    }
    return prompt;
}

std::shared_ptr<platform::ui::Label> TzUIViewHelper::addCentredTextLabel(View& container, const std::string& text,
                                                                         double width, double fontSize) {
    auto label = View::make<platform::ui::Label>(Rect(0, 0, width, 0));
    label->setText(text);
    label->setTextColor(Color::withRGB255(194, 194, 194));
    label->setFont(platform::ui::Font::system(fontSize));
    label->setBackgroundColor(Color::clear());
    label->setNumberOfLines(0);
    label->setTextAlignment(platform::ui::TextAlignment::Center);
    label->sizeToFit();
    label->setCenter({container.frame().width() / 2, container.frame().height() / 2});
    container.addSubview(label);
    return label;
}

TzUIViewHelper::ViewPtr TzUIViewHelper::showPromptViewInView(View& view, double viewHeight, const ImagePtr& icon,
                                                             const std::string& text, const LabelBlock& block) {
    return showPromptViewInView(view, Rect(0, 0, view.frame().width(), viewHeight), icon, 0, text, block, nullptr);
}

TzUIViewHelper::ViewPtr TzUIViewHelper::showPromptViewInView(View& view, Rect frame, const ImagePtr& icon,
                                                             const std::string& text, const LabelBlock& block,
                                                             const ButtonBlock& buttonBlock) {
    return showPromptViewInView(view, frame, icon, 0, text, block, buttonBlock);
}

TzUIViewHelper::ViewPtr TzUIViewHelper::showPromptViewInView(View& view, Rect frame, const ImagePtr& icon, double,
                                                             const std::string& text, const LabelBlock& block,
                                                             const ButtonBlock& buttonBlock) {
    if (auto found = view.viewWithTag(kPromptViewTag)) return found;
    frame = promptFrame(view, frame);
    const double w = frame.width();
    auto prompt = newPromptView(view, frame);
    const double f = platform::ui::Screen::main().bounds.height() == 480 ? 126 : 162;
    auto content = View::make<View>(Rect(10, 10, w - 20, f));
    content->setBackgroundColor(Color::clear());
    prompt->addSubview(content);
    if (icon) {
        const auto size = icon->size();
        auto image = View::make<platform::ui::ImageView>(Rect(0, 0, size.width, size.height));
        image->setImage(icon);
        image->setCenter({(w - 20) / 2, 10 + f / 2});
        content->addSubview(image);
    }
    if (!text.empty()) {
        auto label = View::make<platform::ui::Label>(Rect(0, 0, platform::ui::Screen::main().bounds.width() - 40, 0));
        label->setTag(kIconTextLabelTag);
        label->setText(text);
        label->setTextColor(Color::withRGB255(154, 154, 154));
        label->setFont(platform::ui::Font::system(14));
        label->setBackgroundColor(Color::clear());
        label->setNumberOfLines(0);
        label->setTextAlignment(platform::ui::TextAlignment::Center);
        label->sizeToFit();
        const double lw = label->frame().width(), lh = label->frame().height();
        if (icon) {
            label->setFrame(Rect((w - 20 - lw) / 2, f + 20, lw, lh));
        } else {
            label->setFrame(Rect((w - 20 - lw) / 2, (f - lh) / 2, lw, lh));
        }
        content->addSubview(label);
        if (block) block(*label);
    }
    if (buttonBlock) {
        auto button = View::make<platform::ui::Button>(Rect(w / 2 - 40, f + 70, 80, 36));
        button->titleLabel()->setFont(platform::ui::Font::system(14));
        button->setBackgroundColor(BaseHelperTheme::currentThemeColor());
        button->setTitleColor(Color::white());
        prompt->addSubview(button);
        buttonBlock(*button);
    }
    return prompt;
}

void TzUIViewHelper::removePromptViewInView(View& view) {
    if (auto found = view.viewWithTag(kPromptViewTag)) found->removeFromSuperview();
}

QuvUIDataPromptHelper::ViewPtr QuvUIDataPromptHelper::NoNetworkInView(View& view,
                                                                      const TzUIViewHelper::ButtonBlock& buttonBlock) {
    return NoNetworkInView(view, Rect(), kNoNetworkText, nullptr, buttonBlock);
}

QuvUIDataPromptHelper::ViewPtr QuvUIDataPromptHelper::DataErrorInView(View& view,
                                                                      const TzUIViewHelper::ButtonBlock& buttonBlock) {
    return NoNetworkInView(view, Rect(), kDataErrorText, nullptr, buttonBlock);
}

QuvUIDataPromptHelper::ViewPtr QuvUIDataPromptHelper::NoNetworkInView(View& view, Rect frame, const std::string& text,
                                                                      const TzUIViewHelper::LabelBlock& block,
                                                                      const TzUIViewHelper::ButtonBlock& buttonBlock) {
    auto prompt = TzUIViewHelper::showPromptViewInView(
        view, frame, BaseHelperTheme::themeImageWithImageName("empty/km_loadingBreaked"), 0, text, block,
        [buttonBlock](platform::ui::Button& button) {
            button.setTitle(kRetryTitle);
            if (buttonBlock) buttonBlock(button);
        });
    prompt->setBackgroundColor(Color::withRGBA(0.918, 0.914, 0.953));
    return prompt;
}

QuvUIDataPromptHelper::ViewPtr QuvUIDataPromptHelper::FailureInView(View& view, Rect frame, int64_t code,
                                                                    const TzUIViewHelper::ButtonBlock& buttonBlock) {
    return NoNetworkInView(view, frame, code == response::kNoNetwork ? kNoNetworkText : kDataErrorText, nullptr,
                           buttonBlock);
}

QuvUIDataPromptHelper::ViewPtr QuvUIDataPromptHelper::showPromptViewInView(View& view, Rect frame,
                                                                           const std::string& newIconPath,
                                                                           const std::string& oldIconPath,
                                                                           const std::string& text,
                                                                           const TzUIViewHelper::LabelBlock& block) {
    TzUIViewHelper::removePromptViewInView(view);
    return showPromptViewInView(view, frame, newIconPath, oldIconPath, 0, text, block);
}

QuvUIDataPromptHelper::ViewPtr QuvUIDataPromptHelper::showPromptViewInView(View& view, Rect frame, const std::string&,
                                                                           const std::string& oldIconPath, double,
                                                                           const std::string& text,
                                                                           const TzUIViewHelper::LabelBlock& block) {
    return TzUIViewHelper::showPromptViewInView(view, frame, BaseHelperTheme::themeImageWithImageName(oldIconPath), 0,
                                                text, block, nullptr);
}

}  // namespace quv
