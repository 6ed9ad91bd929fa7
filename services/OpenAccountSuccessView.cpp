#include "services/OpenAccountSuccessView.h"

#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "services/BusinessRecords.h"
#include "services/OpenAccountSuccessViewDelegate.h"
#include "views/buttons/NbButton.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

std::string OpenAccountSuccessView::confirmationText() {
    return BusinessRecords::filled("\t感谢你使用%@业务，稍后系统将给你的%@下发短信，将短信内容 %@ ，即可开通%@业务。",
                                   {AlertHelperView::brandTitle(), "本机", std::string("转发至") + kServiceSmsNumber,
                                    AlertHelperView::brandTitle()});
}

void OpenAccountSuccessView::createFields() {
    panel_ = View::make<View>(Rect(0, viewSize().height - kPanelHeight, viewSize().width, kPanelHeight));
    picture_ = View::make<platform::ui::ImageView>(Rect((viewSize().width - 100) / 2, 14, 100, 100));
    title_ = View::make<platform::ui::Label>(Rect());
    text_ = View::make<platform::ui::Label>(Rect());
    back_ = View::make<NbButton>(Rect());
}

void OpenAccountSuccessView::createViews() {
    const double screenWidth = platform::ui::Screen::main().bounds.width();
    setTag(kTag);
    setBackgroundColor(Color::black().withAlpha(0.6));
    panel_->setBackgroundColor(Color::white());
    addSubview(panel_);
    picture_->setImage(BaseHelperTheme::themeImageWithImageName(kPicture));
    panel_->addSubview(picture_);

    title_->setText(kTitle);
    title_->setFont(Font::system(16));
    title_->setTextColor(BaseHelperTheme::currentThemeColor());
    title_->setBackgroundColor(Color::clear());
    title_->sizeToFit();
    Rect titleFrame = title_->frame();
    titleFrame.origin = {(panel_->frame().width() - titleFrame.width()) / 2, picture_->frame().maxY() + 8};
    title_->setFrame(titleFrame);
    panel_->addSubview(title_);

    const std::string text = confirmationText();
    const std::string highlighted = std::string("转发至") + kServiceSmsNumber;
    const Font font = Font::named("HelveticaNeue", 14);
    platform::ui::AttributedString attributed(text, {.font = font, .color = Color::withRGB255(124, 124, 124)});
    if (auto at = platform::text::findUtf16(text, highlighted))
        attributed.addColor(BaseHelperTheme::currentThemeColor(),
                            platform::ui::Range{*at, platform::text::utf16Length(highlighted)});
    text_->setFrame(Rect(20, titleFrame.maxY() + 19, screenWidth - 40, 0));
    text_->setNumberOfLines(0);
    text_->setLineBreakMode(platform::ui::LineBreakMode::CharWrap);
    text_->setBackgroundColor(Color::clear());
    text_->setAttributedText(attributed);
    const auto fitted = text_->sizeThatFits({screenWidth - 40, platform::ui::kUnlimited});
    text_->setFrame(Rect(20, titleFrame.maxY() + 19, screenWidth - 40, fitted.height));
    panel_->addSubview(text_);

    back_->setFrame(Rect(15, text_->frame().maxY() + 10, screenWidth - 30, 40));
    back_->setTitle(kBackTitle);
    back_->layer().setCornerRadius(4);
    back_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    panel_->addSubview(back_);
}

void OpenAccountSuccessView::createEvents() {
    back_->addActionWithBlock(whileShown([this] { backLoginAction(*back_); }));
}

void OpenAccountSuccessView::backLoginAction(platform::ui::Control& button) {
    if (auto answer = delegate.lock()) answer->backLoginAction(button);
}

std::shared_ptr<OpenAccountSuccessView> OpenAccountSuccessViewManager::showInViewController(
    platform::ui::ViewController& screen) {
    auto view = screen.view();
    if (auto shown =
            std::dynamic_pointer_cast<OpenAccountSuccessView>(view->viewWithTag(OpenAccountSuccessView::kTag))) {
        shown->setHidden(false);
        return shown;
    }
    const Rect screenBounds = platform::ui::Screen::main().bounds;
    const double height = screenBounds.height() - platform::ui::Application::kStatusBarHeight - 44;
    auto made = BaseView::create<OpenAccountSuccessView>(Rect(0, 0, screenBounds.width(), height));
    view->addSubview(made);
    return made;
}

void OpenAccountSuccessViewManager::hideInViewController(platform::ui::ViewController& screen) {
    if (auto shown = screen.view()->viewWithTag(OpenAccountSuccessView::kTag)) shown->setHidden(true);
}

}  // namespace quv
