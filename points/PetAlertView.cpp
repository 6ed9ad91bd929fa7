/*
 * Builds an alert from its constructor arguments and runs it from fade-in to removal. The box with
 * its labels comes first, then the picture and title chosen by type, then the buttons, since the
 * later steps need the box and the title label. show() puts the finished view on the main window;
 * a touched button leads to buttonTouched, which starts the fade-out and reports the index to the
 * delegate. The closing_ flag lets only the first touch through.
 */
#include "points/PetAlertView.h"

#include "helpers/BaseHelperTheme.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "points/PetAlertViewDelegate.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Font;
using ui::Rect;
using ui::View;

namespace {

const Color kAlertOrange = Color::withRGB255(255, 177, 19);
const Color kAlertLine = Color::withRGB255(224, 224, 224);
// The three heights and the line of 1 add up to kBoxHeight: 50 + 80 + 1 + 50 = 181. A change to
// one has to be carried into that constant, because the box clips what lies outside it.
constexpr double kAlertTitleHeight = 50;
constexpr double kAlertMessageHeight = 80;
constexpr double kAlertButtonHeight = 50;

std::shared_ptr<ui::Label> petLabel(const Rect& frame, const Font& font, const Color& color) {
    auto label = View::make<ui::Label>(frame);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(ui::TextAlignment::Center);
    // Zero means no limit on the number of lines, so a long text wraps within its frame.
    label->setNumberOfLines(0);
    return label;
}

}  // namespace

PetAlertView::PetAlertView(std::optional<std::string> titleText, std::optional<std::string> messageText,
                           std::optional<std::string> subMessageText, int64_t type,
                           std::weak_ptr<PetAlertViewDelegate> alertDelegate, std::vector<std::string> buttonTitles)
    : View(ui::Screen::main().bounds),
      title(std::move(titleText)),
      message(std::move(messageText)),
      subMessage(std::move(subMessageText)),
      alertType(type),
      delegate(std::move(alertDelegate)) {
    initSubViews();
    setAlertInfoWithType();
    addActionButton(buttonTitles);
}

void PetAlertView::initSubViews() {
    const Rect screen = ui::Screen::main().bounds;
    setBackgroundColor(Color::clear());
    // The dimming layer lies beside the box, not around it, because its alpha would also make its
    // subviews half transparent. It is added first so that the box lies on top.
    dimming_ = View::make<View>(Rect(0, 0, screen.width(), screen.height()));
    dimming_->setBackgroundColor(Color::black());
    dimming_->setAlpha(0.5);
    addSubview(dimming_);
    // On a screen of 320 by 568 the box starts at x (320 - 290) / 2 = 15 and y 284 - 100 = 184.
    box_ = View::make<View>(Rect((screen.width() - kBoxWidth) / 2, screen.height() / 2 - 100, kBoxWidth, kBoxHeight));
    box_->layer().setCornerRadius(5);
    // Clipping cuts the square corners of the title band to the box's rounding.
    box_->setClipsToBounds(true);
    box_->setBackgroundColor(Color::withRGB255(253, 253, 254));
    addSubview(box_);
    auto band = View::make<View>(Rect(0, 0, kBoxWidth, kAlertTitleHeight));
    band->setBackgroundColor(kAlertOrange);
    box_->addSubview(band);
    titleLb_ = petLabel(Rect(0, 0, kBoxWidth, kAlertTitleHeight), Font::boldSystem(18), Color::white());
    band->addSubview(titleLb_);
    // With a sub-message the two labels share the space, at 60 to 90 and 90 to 120; without one
    // the message takes all of 60 to 120 and subMessageLb_ stays null.
    if (subMessage) {
        messageLb_ =
            petLabel(Rect(0, kAlertTitleHeight + 10, kBoxWidth, 30), Font::system(16), Color::withRGB255(30, 30, 30));
        subMessageLb_ =
            petLabel(Rect(0, kAlertTitleHeight + 40, kBoxWidth, 30), Font::system(13), Color::withRGB255(50, 50, 50));
        subMessageLb_->setText(*subMessage);
        box_->addSubview(subMessageLb_);
    } else {
        messageLb_ = petLabel(Rect(0, kAlertTitleHeight + 10, kBoxWidth, kAlertMessageHeight - 20), Font::system(16),
                              Color::withRGB255(30, 30, 30));
    }
    messageLb_->setText(message.value_or(""));
    box_->addSubview(messageLb_);
    auto line = View::make<View>(Rect(0, kAlertTitleHeight + kAlertMessageHeight, kBoxWidth, 1));
    line->setBackgroundColor(kAlertLine);
    box_->addSubview(line);
}

// The picture rises 30 or 40 points above the box, which would clip it, so it is added to the
// alert itself and its frame is offset by the box's origin.
void PetAlertView::setAlertInfoWithType() {
    const Rect boxFrame = box_->frame();
    if (alertType == kSuccessType) {
        petImgView_ = View::make<ui::ImageView>(Rect(boxFrame.x() + (kBoxWidth - 95) / 2, boxFrame.y() - 30, 95, 95));
        petImgView_->setImage(BaseHelperTheme::themeImageWithImageName("alertSucPet"));
    } else if (alertType == kQuestionType) {
        petImgView_ = View::make<ui::ImageView>(Rect(boxFrame.x() + 10, boxFrame.y() - 40, 90, 90));
        petImgView_->setImage(BaseHelperTheme::themeImageWithImageName("alertPet"));
    } else {
        // Leaving here keeps petImgView_ null and skips the title text below.
        return;
    }
    petImgView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    addSubview(petImgView_);
    titleLb_->setText(title.value_or(""));
}

void PetAlertView::addActionButton(const std::vector<std::string>& titles) {
    // Besides leaving the box without buttons, this keeps the division by n below from meeting
    // zero.
    if (titles.empty()) return;
    const double n = static_cast<double>(titles.size());
    // The 1-point separators are taken off before the width is shared. Three titles give (290 - 2)
    // / 3 = 96, with buttons at 0, 97 and 194 and separators at 96 and 193.
    const double width = (kBoxWidth - (n - 1)) / n;
    const double top = kAlertTitleHeight + kAlertMessageHeight + 1;
    for (size_t i = 0; i < titles.size(); ++i) {
        const double x = static_cast<double>(i) * (width + 1);
        if (i > 0) {
            auto separator = View::make<View>(Rect(x - 1, top, 1, kAlertButtonHeight));
            separator->setBackgroundColor(kAlertLine);
            box_->addSubview(separator);
        }
        auto button = View::make<ui::Button>(Rect(x, top, width, kAlertButtonHeight));
        button->setTitle(titles[i]);
        button->setTitleColor(kAlertOrange);
        button->setTag(static_cast<int64_t>(i));
        const auto index = static_cast<int64_t>(i);
        // The alert owns its buttons, so a shared pointer to it in the action would form a cycle
        // and keep it alive for good.
        PetAlertView* self = this;
        button->addAction(ui::TouchUpInside, [self, index](ui::Control&) { self->buttonTouched(index); });
        box_->addSubview(button);
        buttons_.push_back(std::move(button));
    }
}

void PetAlertView::show() {
    auto window = UIApplicationAppInfo::mainWindow();
    if (!window) return;
    // Alpha goes to 0 before the view joins the window, so it does not appear at full strength
    // ahead of the fade.
    setAlpha(0);
    window->addSubview(sharedView());
    View::animate(kFadeDuration, whileShown([this] { setAlpha(1); }));
}

void PetAlertView::buttonTouched(int64_t index) {
    if (closing_) return;
    // Set before the delegate is called, so a touch that arrives during that call or the fade is
    // ignored.
    closing_ = true;
    setUserInteractionEnabled(false);
    // The animation blocks hold this pointer, so the alert lives until it is removed, even if the
    // delegate lets go of it.
    auto keep = sharedView();
    View::animate(
        kFadeDuration, [keep] { keep->setAlpha(0); }, [keep](bool) { keep->removeFromSuperview(); });
    // The index counts from 0 in the order of the titles. A delegate that is already gone is
    // skipped, and the alert still closes.
    if (auto target = delegate.lock()) target->petAlert(*this, index);
}

}  // namespace quv
