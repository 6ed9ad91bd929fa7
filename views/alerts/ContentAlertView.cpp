/*
 * Builds two alerts that go straight into the key window, each above a dimming layer of its own.
 * Both do their whole layout in the constructor, stacking the parts that are present from top to
 * bottom and setting the frame once the height is known; showing only centres and animates the
 * result. They differ in how a tap ends: ContentAlertView closes on a button only if its delegate
 * returns true, while CustomAlertView tells its delegate and closes regardless. Without a key
 * window, neither show method does anything.
 */
#include "views/alerts/ContentAlertView.h"

#include <cmath>

#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "views/alerts/AlertFade.h"
#include "views/progress/LoadingIndicatorView.h"

using platform::ui::AffineTransform;
using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;

namespace quv {

namespace {

const Color kSeparatorGrey = Color::withRGB255(221, 221, 221);

// Wraps the text at any character with no limit on lines, but keeps the given frame: the label
// does not grow with its text.
std::shared_ptr<platform::ui::Label> wrappedLabel(const Rect& frame, const std::string& text, const Font& font) {
    auto label = platform::ui::View::make<platform::ui::Label>(frame);
    label->setNumberOfLines(0);
    label->setLineBreakMode(platform::ui::LineBreakMode::CharWrap);
    label->setFont(font);
    label->setText(text);
    return label;
}

// The side margin of filled buttons: narrower on the 640-pixel-wide displays.
double filledMargin() {
    auto mode = BaseHelperTheme::currentScreenMode();
    // If no screen mode is known, the wider margin of 70 applies.
    bool narrow = mode && (*mode == platform::ui::Size{640, 960} || *mode == platform::ui::Size{640, 1136});
    return narrow ? 40 : 70;
}

}  // namespace

ContentAlertView::ContentAlertView(const Rect& frame, const std::optional<std::string>& alertTitle,
                                   const std::optional<std::string>& alertDetail,
                                   const std::optional<std::string>& alertMessage,
                                   const std::optional<std::string>& tips,
                                   std::weak_ptr<ContentAlertViewDelegate> alertDelegate, int32_t bottomBtnStyle,
                                   const std::vector<ButtonDescription>& buttonTitlesColors)
    : View(frame),
      title(alertTitle),
      detail(alertDetail),
      message(alertMessage),
      bottomTips(tips),
      delegate(std::move(alertDelegate)),
      style_(bottomBtnStyle),
      buttons_(buttonTitlesColors) {
    // createUI replaces the frame passed in, so the caller's frame does not decide the final size
    // or place.
    createUI();
}

void ContentAlertView::createUI() {
    // The box will be W - 40 wide, so parts W - 60 wide at x = 10 leave 10 points free on both
    // sides.
    const double W = platform::ui::Screen::main().bounds.width();
    setUserInteractionEnabled(true);
    setBackgroundColor(Color::white());
    layer().setBorderWidth(1);
    layer().setBorderColor(Color::lightGray());
    layer().setCornerRadius(6);
    setClipsToBounds(true);
    dimming_ = View::make<platform::ui::Control>(platform::ui::Screen::main().bounds);
    dimming_->setBackgroundColor(Color::withWhite(0.423, 0.7));
    // A tap beside the box closes the alert without telling the delegate.
    dimming_->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { dismiss(); });
    // Without buttons from the caller, confirm gets index 0 and cancel index 1. This also means
    // the list is never empty below, where the style 1 layout divides by its size.
    if (buttons_.empty()) {
        buttons_ = {{"确定", ButtonDescription::confirmColor()}, {"取消", ButtonDescription::cancelColor()}};
    }
    // h is the top of the next part. Each part present moves it to its own lower edge plus 5, and
    // an absent one takes no room: a title ends at 15 + 42 = 57, so the detail starts at 62.
    double h = 0;
    if (title) {
        auto label = wrappedLabel({10, 15, W - 60, 42}, *title, Font::system(17));
        label->setTextAlignment(platform::ui::TextAlignment::Center);
        label->setBackgroundColor(Color::white());
        addSubview(label);
        h = label->frame().maxY() + 5;
    }
    if (detail) {
        auto label = wrappedLabel({10, h, W - 60, 20}, *detail, Font::system(14));
        label->setTextColor(Color::black());
        addSubview(label);
        h = label->frame().maxY() + 5;
    }
    if (message) {
        // Measured with the font and width that the text view gets, so the height suits the
        // wrapped text. A text 33.4 high is rounded up to 34 and gives a view 54 high.
        const double t = std::ceil(BaseHelperText::getSizeWithString(*message, Font::system(14), W - 60, 0).height);
        messageView_ = View::make<platform::ui::TextView>(Rect{10, h, W - 60, t + 20});
        messageView_->setEditable(false);
        messageView_->setText(*message);
        messageView_->setTextColor(Color::withWhite(0.347));
        messageView_->setFont(Font::system(14));
        messageView_->setBackgroundColor(Color::withWhite(0.941));
        messageView_->layer().setBorderWidth(0.5);
        messageView_->layer().setBorderColor(Color::lightGray());
        messageView_->layer().setCornerRadius(3);
        addSubview(messageView_);
        h = messageView_->frame().maxY() + 5;
    }
    if (bottomTips) {
        auto label = View::make<platform::ui::Label>(Rect{10, h, W - 60, 20});
        label->setFont(Font::system(13));
        label->setTextColor(Color::gray());
        label->setText(*bottomTips);
        addSubview(label);
        h = label->frame().maxY() + 5;
    }
    // Kept as a double so that the spacing and width divisions below are not done in integers.
    const auto n = static_cast<double>(buttons_.size());
    auto makeButton = [this](size_t i, const Rect& frame) {
        auto button = View::make<platform::ui::Button>(frame);
        button->setTitle(buttons_[i].keyTitle);
        button->titleLabel()->setFont(Font::boldSystem(18));
        button->layer().setCornerRadius(2);
        // The tag is the button's place in buttons_, and buttonClick hands it to the delegate as
        // the index.
        button->setTag(static_cast<int64_t>(i));
        // The buttons belong to this alert.
        button->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control& c) { buttonClick(c); });
        addSubview(button);
        buttonViews_.push_back(button);
        return button;
    };
    // Style 0 draws separate filled buttons and style 1 flat ones divided by lines. For any other
    // value no buttons are made and no height is added.
    if (style_ == 0) {
        const double a = filledMargin();
        for (size_t i = 0; i < buttons_.size(); ++i) {
            // A single button has no gap to share out: it stands in the middle.
            double x = buttons_.size() == 1 ? (W - 40 - 70) / 2
                                            : a + static_cast<double>(i) * (70 + (W - 40 - 2 * a - 70 * n) / (n - 1));
            auto button = makeButton(i, {x, h + 10, 70, 36});
            button->setBackgroundColor(buttons_[i].keyColor);
            button->setTitleColor(Color::white());
        }
        // The buttons start 10 below h and are 36 high, which leaves 20 points under them.
        h += 36 + 30;
    } else if (style_ == 1) {
        const Color lineColor = Color::withWhite(0.736);
        auto top = View::make<RealLineView>(Rect{0, h + 5, W - 40, 0.5}, lineColor);
        addSubview(top);
        lines_.push_back(top);
        // The buttons split the full width evenly: with W = 375, two of them are 167.5 wide each.
        const double b = (W - 40) / n;
        for (size_t i = 0; i < buttons_.size(); ++i) {
            auto button = makeButton(i, {static_cast<double>(i) * b, h + 10, b, 36});
            button->setTitleColor(Color::withRGBA(0.196, 0.529, 0.808));
            // Lines go only between buttons, so the last one has none at its right edge.
            if (i + 1 < buttons_.size()) {
                auto line = View::make<RealLineView>(Rect{button->frame().maxX(), h + 10, 0.5, 36}, lineColor);
                addSubview(line);
                lines_.push_back(line);
            }
        }
        h += 36 + 15;
    }
    // Only x, width and height last; show centres the box in the key window, which replaces the
    // 60.
    setFrame({20, 60, W - 40, h});
}

void ContentAlertView::show() {
    auto key = platform::ui::Window::keyWindow();
    if (!key) return;
    // The dimming layer goes in first so that it lies under the box yet over the window's other
    // content, where it catches taps beside the box.
    key->addSubview(dimming_);
    key->addSubview(sharedView());
    setCenter(key->bounds().center());
    AlertFade::fadeIn(*this, kFadeInDuration);
}

// Serves both the tap on the dimming layer and an accepted button; fadeOut removes the box and the
// layer together.
void ContentAlertView::dismiss() {
    AlertFade::fadeOut(*this, dimming_, kFadeOutDuration);
}

void ContentAlertView::buttonClick(platform::ui::Control& button) {
    auto keep = sharedView();
    auto d = delegate.lock();
    // The delegate's answer decides: false leaves the alert open, for instance to let the user
    // correct something. If the delegate is gone, the buttons do not close the alert, but a tap on
    // the dimming layer still does.
    if (d && d->contentAlertView(*this, static_cast<uint64_t>(button.tag()))) dismiss();
}

// ---- CustomAlertView ----

platform::ui::Size CustomAlertView::getSizeString(const std::string& text, const Font& font, double contentWidth,
                                                  double contentHight) {
    // Wraps by words, as the labels measured with it do; a different mode there could break lines
    // elsewhere and make the height wrong.
    return BaseHelperText::getSizeWithString(text, font, contentWidth, contentHight,
                                             platform::ui::LineBreakMode::WordWrap);
}

// Adds the button to contentView_, which must therefore exist before the first call.
std::shared_ptr<platform::ui::Button> CustomAlertView::rowButton(const Rect& frame, const std::string& text) {
    auto button = View::make<platform::ui::Button>(frame);
    button->setTitle(text);
    button->setTitleColor(Color::withRGB255(31, 142, 202));
    contentView_->addSubview(button);
    return button;
}

CustomAlertView::CustomAlertView(const std::optional<std::string>& title,
                                 const std::optional<platform::ui::AttributedString>& titleAttibutedString,
                                 const std::optional<std::string>& message,
                                 const std::optional<std::string>& cancelButtonTitle,
                                 const std::vector<std::string>& otherButtonTitles)
    : alertTitle(title),
      alertTitleAttibutedString(titleAttibutedString),
      alertMessage(message),
      cancelTitle(cancelButtonTitle),
      otherTitles(otherButtonTitles) {
    // The box takes 86 percent of the screen's width in whole points: 375 gives 322, and D, the
    // text width with margins of 10, is 302.
    const double A = std::floor(platform::ui::Screen::main().bounds.width() * 0.86), D = A - 20;
    contentView_ = View::make<View>();
    contentView_->setBackgroundColor(Color::white());
    contentView_->setUserInteractionEnabled(true);
    contentView_->layer().setCornerRadius(5);
    addSubview(contentView_);
    // E is the lower edge of the title, or 20 without one. A title 17 high gives E = 37; a message
    // 21 high then starts at 47, and the separator and the button area at 37 + 21 + 20 = 78.
    double E = 20;
    if (alertTitle) {
        const double th = getSizeString(*alertTitle, Font::system(14), D, 0).height;
        auto label = View::make<platform::ui::Label>(Rect{10, 20, D, th});
        label->setBackgroundColor(Color::clear());
        label->setFont(Font::system(14));
        label->setNumberOfLines(0);
        label->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
        // The attributed title is used only when a plain title is set too, and the height is
        // measured from the plain text, so both should need the same room.
        if (alertTitleAttibutedString) {
            label->setAttributedText(*alertTitleAttibutedString);
        } else {
            label->setText(*alertTitle);
        }
        contentView_->addSubview(label);
        E = th + 20;
    }
    double mh = 0;
    if (alertMessage) {
        mh = getSizeString(*alertMessage, Font::system(17), D, 0).height;
        auto label = View::make<platform::ui::Label>(Rect{10, E + 10, D, mh});
        label->setBackgroundColor(Color::clear());
        label->setFont(Font::system(17));
        label->setTextColor(Color::withRGB255(47, 128, 191));
        label->setTextAlignment(platform::ui::TextAlignment::Center);
        label->setNumberOfLines(0);
        label->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
        label->setText(*alertMessage);
        contentView_->addSubview(label);
        auto separator = View::make<View>(Rect{0, E + mh + 20, A, 0.5});
        separator->setBackgroundColor(kSeparatorGrey);
        contentView_->addSubview(separator);
    }
    const double R = E + mh + 20;
    double height = R;
    auto cancelAction = [this](platform::ui::Control&) { cancelBtnAction(); };
    auto otherAction = [this](platform::ui::Control& c) { btnClick(c); };
    // Exactly one other title plus a cancel title stand side by side, cancel on the left. All
    // other combinations are stacked in rows.
    if (otherTitles.size() == 1 && cancelTitle) {
        const double half = std::floor(A / 2);
        cancelButton_ = rowButton({0, R, half, kRowHeight}, *cancelTitle);
        cancelButton_->addAction(platform::ui::TouchUpInside, cancelAction);
        auto other = rowButton({A / 2, R, half, kRowHeight}, otherTitles[0]);
        other->setTag(0);
        other->addAction(platform::ui::TouchUpInside, otherAction);
        otherButtons_.push_back(other);
        auto divider = View::make<View>(Rect{A / 2 - 0.5, R, 0.5, kRowHeight});
        divider->setBackgroundColor(kSeparatorGrey);
        contentView_->addSubview(divider);
        height = R + kRowHeight;
    } else {
        // A row per other title, then the cancel row, each across the box.
        double y = R;
        for (size_t i = 0; i < otherTitles.size(); ++i) {
            // The first row gets no line of its own; when there is a message, its separator
            // already lies at that height.
            if (i > 0) {
                auto line = View::make<View>(Rect{0, y, A, 0.5});
                line->setBackgroundColor(kSeparatorGrey);
                contentView_->addSubview(line);
            }
            auto other = rowButton({0, y, A, kRowHeight}, otherTitles[i]);
            // Tags count the other titles only. The cancel button has an action of its own and
            // takes no index.
            other->setTag(static_cast<int64_t>(i));
            other->addAction(platform::ui::TouchUpInside, otherAction);
            otherButtons_.push_back(other);
            y += kRowHeight;
        }
        if (cancelTitle) {
            if (!otherTitles.empty()) {
                auto line = View::make<View>(Rect{0, y, A, 0.5});
                line->setBackgroundColor(kSeparatorGrey);
                contentView_->addSubview(line);
            }
            cancelButton_ = rowButton({0, y, A, kRowHeight}, *cancelTitle);
            cancelButton_->addAction(platform::ui::TouchUpInside, cancelAction);
            y += kRowHeight;
        }
        // Two other titles and a cancel title make the box R + 3 * kRowHeight high; with no
        // buttons at all it ends at R.
        height = y;
    }
    contentView_->setFrame({0, 0, A, height});
    setFrame({0, 0, A, height});
}

void CustomAlertView::showAlert() {
    auto key = platform::ui::Window::keyWindow();
    if (!key) return;
    // A new dimming layer is made for each showing and kept in baseView_, so that dismissAlert can
    // fade and remove it.
    baseView_ = View::make<View>(platform::ui::Screen::main().bounds);
    baseView_->setBackgroundColor(Color::withRGBA(0.4, 0.4, 0.4, 0.4));
    baseView_->setUserInteractionEnabled(true);
    key->addSubview(baseView_);
    key->addSubview(sharedView());
    setCenter(baseView_->center());
    // The start state is set without animation: both layers transparent, and the box at a tenth of
    // its size around its centre.
    View::performWithoutAnimation([this] {
        baseView_->setAlpha(0);
        setAlpha(0);
        setTransform(AffineTransform::makeScale(0.1, 0.1));
    });
    auto self = sharedView();
    View::animate(
        platform::Duration(200),
        [this] {
            // The box grows slightly past full size in 200 ms, and the completion block settles it
            // back to normal in a further 80 ms.
            setTransform(AffineTransform::makeScale(1.05, 1.05));
            setAlpha(1);
            baseView_->setAlpha(1);
        },
        [self](bool) {
            View::animate(platform::Duration(80), [&] { self->setTransform(AffineTransform::identity()); });
        });
}

void CustomAlertView::dismissAlert() {
    auto self = sharedView();
    // A copy is kept for the blocks, so the layer removed at the end is the one that was faded,
    // even if baseView_ is replaced meanwhile. It is null if the alert was never shown.
    auto base = baseView_;
    View::animate(
        platform::Duration(300),
        [this, base] {
            setTransform(AffineTransform::makeScale(0.1, 0.1));
            setAlpha(0);
            if (base) base->setAlpha(0);
        },
        [self, base](bool) {
            if (base) base->removeFromSuperview();
            // The box goes with its dimming layer, so nothing of it stays on the window.
            self->removeFromSuperview();
        });
}

void CustomAlertView::cancelBtnAction() {
    // Keeps the alert alive if the delegate drops its last outside reference during the call.
    auto keep = sharedView();
    if (auto d = delegate.lock()) d->customerAlertViewCancel(*this);
    dismissAlert();
}

void CustomAlertView::btnClick(platform::ui::Control& button) {
    auto keep = sharedView();
    // Passes on the index in otherTitles. The delegate cannot hold the alert open, as dismissAlert
    // follows in every case.
    if (auto d = delegate.lock()) d->customerAlertView(*this, button.tag());
    dismissAlert();
}

}  // namespace quv
