/*
 * Covers the screen with a dimmed button that holds a picture, a close button and a column of
 * choices. The constructor builds it all invisible; showing adds it to the main window and fades
 * it in. Tapping the picture or a choice passes its tag to the block and closes the prompt, while
 * the close button and the background close it without a report.
 */
#include "views/popups/ReleasePromptView.h"

#include "helpers/BaseHelperTheme.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

ReleasePromptView::ReleasePromptView(int64_t type, const std::string& imgName, std::vector<std::string> buttonTitles)
    : Button(platform::ui::Screen::main().bounds), type_(type), titles_(std::move(buttonTitles)) {
    const Rect screen = platform::ui::Screen::main().bounds;
    setAlpha(0);
    setUserInteractionEnabled(true);
    setBackgroundColor(Color::black().withAlpha(0.6));
    View* self = this;
    addAction(platform::ui::TouchUpInside,
              [self](platform::ui::Control&) { static_cast<ReleasePromptView*>(self)->bgViewClicked(); });

    auto image = BaseHelperTheme::themeImageWithImageName(imgName);
    // Without an image the size counts as zero, so the choices still get a place.
    const platform::ui::Size size = image ? image->size() : platform::ui::Size{};
    const double n = static_cast<double>(titles_.size());
    // A gap of 40 under the picture, 40 for each choice and 20 between choices. A picture 300 high
    // with two choices gives 300 + 40 + 80 + 20 = 440, so on a screen 667 high its top is at (667
    // - 440) / 2 - 50 = 63.5.
    contentHeight_ = size.height + (titles_.empty() ? 0 : 40) + 40 * n + (titles_.size() > 1 ? 20 * (n - 1) : 0);

    imgView_ = View::make<Button>(
        Rect{(screen.width() - size.width) / 2, (screen.height() - contentHeight_) / 2 - 50, size.width, size.height});
    imgView_->setTag(0);
    imgView_->setImage(image);
    imgView_->addAction(platform::ui::TouchUpInside, [self](platform::ui::Control& sender) {
        static_cast<ReleasePromptView*>(self)->menuBtn(sender);
    });
    addSubview(imgView_);
    // Must come after imgView_ has its frame, from which the other buttons are placed.
    createButtons();
}

void ReleasePromptView::createButtons() {
    const Rect picture = imgView_->frame();
    const double width = platform::ui::Screen::main().bounds.width();
    View* self = this;
    // Half of 44 is 22, so the button is centred on the picture's top right corner.
    close_ = View::make<Button>(Rect{picture.maxX() - 22, picture.minY() - 22, 44, 44});
    close_->setImage(BaseHelperTheme::themeImageWithImageName("close"));
    close_->addAction(platform::ui::TouchUpInside,
                      [self](platform::ui::Control&) { static_cast<ReleasePromptView*>(self)->bgViewClicked(); });
    addSubview(close_);

    for (size_t i = 0; i < titles_.size(); ++i) {
        auto button = View::make<Button>(Rect{95, picture.maxY() + 40 + static_cast<double>(i) * 60, width - 190, 40});
        // Tags start at 1 because the picture uses 0; the block gets the tag as it is, so the
        // first choice reports 1.
        button->setTag(static_cast<int64_t>(i) + 1);
        button->setUserInteractionEnabled(true);
        button->setClipsToBounds(true);
        button->layer().setCornerRadius(5);
        button->layer().setBorderColor(Color::white());
        button->layer().setBorderWidth(2);
        button->setTitle(titles_[i]);
        button->setTitleColor(Color::white());
        button->titleLabel()->setFont(platform::ui::Font::boldSystem(17));
        button->addAction(platform::ui::TouchUpInside, [self](platform::ui::Control& sender) {
            static_cast<ReleasePromptView*>(self)->menuBtn(sender);
        });
        addSubview(button);
        choices_.push_back(button);
    }
}

std::shared_ptr<Button> ReleasePromptView::choiceButton(size_t index) const {
    return index < choices_.size() ? choices_[index] : nullptr;
}

void ReleasePromptView::show() {
    auto window = UIApplicationAppInfo::mainWindow();
    if (!window) return;
    window->addSubview(sharedView());
    View::animate(kFadeDuration, [this] { setAlpha(1); });
}

void ReleasePromptView::dismiss() {
    View::animate(
        kFadeDuration, [this] { setAlpha(0); }, whileShown([this](bool) { removeFromSuperview(); }));
}

void ReleasePromptView::menuBtn(platform::ui::Control& sender) {
    // The block runs before the fade-out starts; without one the prompt still closes.
    if (didSelectedIndexBlock) didSelectedIndexBlock(static_cast<long>(sender.tag()));
    dismiss();
}

void ReleasePromptView::bgViewClicked() {
    dismiss();
}

}  // namespace quv
