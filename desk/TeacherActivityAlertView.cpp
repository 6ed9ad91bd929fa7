/*
 * Shows an activity alert with a picture, a text strip and up to two buttons, and scrolls one line
 * of text across a marquee. The alert builds its views once in the constructor and reports a
 * tapped button to a weakly held delegate by its tag. The marquee runs an animation and a timer of
 * equal length side by side, and the end of either is reported to its delegate. Pausing keeps the
 * remaining seconds and the shown position, from which resuming goes on. A run counter separates
 * the current animation from those that were replaced or removed.
 */
#include "desk/TeacherActivityAlertView.h"

#include "desk/HomeModels.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/UIImageViewCategory.h"
#include "helpers/UIViewCategory.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {

// A title counts when it is not empty after trimming spaces.
bool hasTitle(const std::shared_ptr<ButtonMode>& mode) {
    // A null mode counts as having no title, so addActionButton can dereference a mode once this
    // has returned true.
    if (!mode) return false;
    const size_t first = mode->text.find_first_not_of(' ');
    return first != std::string::npos;
}

std::shared_ptr<platform::ui::Image> whitePicture() {
    return BaseHelperImages::createImageWithColor(Color::white(), false);
}

}  // namespace

// ---- The alert ----

TeacherActivityAlertView::TeacherActivityAlertView(std::string content, std::string color, std::string topImage,
                                                   std::weak_ptr<TeacherActivityAlertViewDelegate> alertDelegate,
                                                   std::shared_ptr<ButtonMode> confirmMode,
                                                   std::shared_ptr<ButtonMode> closeMode)
    : View(platform::ui::Screen::main().bounds),
      delegate(std::move(alertDelegate)),
      content_(std::move(content)),
      contentColor_(std::move(color)),
      topImage_(std::move(topImage)),
      confirmMode_(std::move(confirmMode)),
      closeMode_(std::move(closeMode)) {
    // The subviews must come first: the buttons are added to contentView_, which this call
    // creates.
    inintSubViews();
    addActionButton();
}

void TeacherActivityAlertView::inintSubViews() {
    const Rect screen = platform::ui::Screen::main().bounds;
    const double x = (screen.width() - kWidth) / 2;
    backView_ = View::make<View>(Rect{{0, 0}, screen.size});
    backView_->setBackgroundColor(Color::withWhite(0, 0.5));

    // On a screen 667 high the picture starts at 133.5 and ends at 255.5. The strip then starts at
    // 250.5 and, with text, ends at 320.5, which puts the button panel at 315.5. Without text the
    // strip has no height and the panel starts at 250.5, directly under the picture.
    topImageView_ = View::make<platform::ui::ImageView>(Rect{x, (screen.height() - 200) / 2 - 100, kWidth, 122});
    auto white = whitePicture();
    topImageView_->setImage(white);
    UIImageViewCategory::setImageWithURLStr(topImageView_, topImage_, white);

    const double stripTop = topImageView_->frame().maxY() - 5;
    contentLbView_ = View::make<View>(Rect{x, stripTop, kWidth, content_.empty() ? 0.0 : 70.0});
    contentLbView_->setBackgroundColor(Color::white());
    contentLb_ = View::make<platform::ui::Label>(Rect{20, 10, 230, 70});
    contentLb_->setTextAlignment(platform::ui::TextAlignment::Center);
    contentLb_->setFont(platform::ui::Font::system(16));
    contentLb_->setTextColor(Color::black());
    contentLb_->setNumberOfLines(0);
    contentLb_->setBackgroundColor(Color::clear());
    contentLbView_->addSubview(contentLb_);

    const double above = content_.empty() ? topImageView_->frame().maxY() : contentLbView_->frame().maxY();
    contentView_ = View::make<View>(Rect{x, above - 5, kWidth, 80});
    contentView_->setBackgroundColor(Color::white());
    contentView_->layer().setCornerRadius(4);
    contentView_->setClipsToBounds(true);
    lineView_ = View::make<View>(Rect{0, 10, kWidth, 1});
    // The yellow stands in if the hexadecimal text can't be parsed.
    lineView_->setBackgroundColor(UIColorCategory::colorWithHexadecimal("f9c740").value_or(Color::yellow()));
    contentView_->addSubview(lineView_);

    // Later subviews lie on top. The panel goes in before the strip and the picture, whose 5 point
    // overlap covers its rounded upper corners of radius 4, so the parts look like one card.
    addSubview(backView_);
    addSubview(contentView_);
    addSubview(contentLbView_);
    addSubview(topImageView_);
}

std::shared_ptr<platform::ui::Button> TeacherActivityAlertView::makeButton(const ButtonMode& mode, const Rect& frame,
                                                                           int64_t tag) {
    auto button = View::make<platform::ui::Button>(frame);
    if (mode.bgColor) {
        // A colour text that can't be parsed leaves the button's background untouched.
        if (auto colour = UIColorCategory::colorWithHexadecimal(*mode.bgColor)) button->setBackgroundColor(*colour);
    }
    button->setTitle(mode.text);
    if (mode.textColor) button->setTitleColor(UIColorCategory::colorWithHexadecimal(*mode.textColor));
    button->layer().setCornerRadius(4);
    button->setClipsToBounds(true);
    // The tag is what the delegate receives to tell the two buttons apart.
    button->setTag(tag);
    // The button belongs to this view, which it does not outlive.
    button->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control& sender) {
        buttonAction(static_cast<platform::ui::Button&>(sender));
    });
    contentView_->addSubview(button);
    return button;
}

void TeacherActivityAlertView::addActionButton() {
    const bool close = hasTitle(closeMode_);
    const bool confirm = hasTitle(confirmMode_);
    const double single = (platform::ui::Screen::main().bounds.width() - 105) / 2;
    // Two buttons sit side by side: the first spans 20 to 125 and the second 145 to 250. With one
    // title just that button is made, and with none the panel has no button.
    if (close && confirm) {
        closeButton_ = makeButton(*closeMode_, {20, 22, 105, 38}, kCloseTag);
        confirmButton_ = makeButton(*confirmMode_, {145, 22, 105, 38}, kConfirmTag);
    } else if (confirm) {
        confirmButton_ = makeButton(*confirmMode_, {single, 22, 105, 38}, kConfirmTag);
    } else if (close) {
        closeButton_ = makeButton(*closeMode_, {single, 22, 105, 38}, kCloseTag);
    }
}

void TeacherActivityAlertView::buttonAction(platform::ui::Button& button) {
    // If the delegate is gone the tap has no effect. Nothing here takes the alert off the screen.
    if (auto target = delegate.lock()) target->activityAlertView(*this, button.tag());
}

// ---- The marquee ----

UIMarqueeView::UIMarqueeView(const Rect& frame) : View(frame) {
    setupView();
}

UIMarqueeView::~UIMarqueeView() {
    // The timer's block holds a bare pointer to this view, so the timer must be stopped before the
    // view goes away.
    if (timer_) timer_->invalidate();
}

// Gives the seconds for one pass, longer for wider text. Each limit belongs to the next step: 319
// gives 25, 320 gives 30 and 600 gives 45.
int64_t UIMarqueeView::durationForTextWidth(double width) {
    if (width < 320) return 25;
    if (width < 400) return 30;
    if (width < 500) return 35;
    if (width < 600) return 40;
    return 45;
}

void UIMarqueeView::setupView() {
    isMarquee_ = false;
    setBackgroundColor(Color::withRGBA(0.988, 0.941, 0.886));
    setClipsToBounds(true);
    const Rect own = frame();
    // The label starts just past the right edge, where clipping hides it until a run moves it in.
    lblContent_ = View::make<platform::ui::Label>(Rect{own.width(), 0, own.width(), own.height()});
    lblContent_->setTextColor(Color::withRGBA(0.796, 0.494, 0.255));
    lblContent_->setBackgroundColor(Color::clear());
    lblContent_->setFont(platform::ui::Font::named("Helvetica", 14));
    lblContent_->setNumberOfLines(1);
    addSubview(lblContent_);
}

// Ends any run first, without telling the delegate. The new text stays still until start() is
// called, which also measures it.
void UIMarqueeView::setText(const std::string& text) {
    stop();
    lblContent_->setText(text);
}

void UIMarqueeView::animateLabel(double seconds) {
    const double width = lblContent_->frame().width();
    auto move = std::make_shared<platform::ui::BasicAnimation>("position");
    move->from = lblContent_->layer().presentation()->position();
    // The position is the label's centre, so the end point lies half a width left of the edge. A
    // label 200 wide ends at -100, with its right side at 0 and fully out of view.
    move->to = platform::ui::Point{-width / 2, lblContent_->center().y};
    move->duration = platform::Duration(static_cast<int64_t>(seconds * 1000));
    // Together with the forward fill this holds the label at its end point; otherwise it would
    // jump back to the position it had before the animation.
    move->removedOnCompletion = false;
    move->fillsForwards = true;
    // Each animation remembers its own number. When a newer one starts, or a pause or stop raises
    // the counter, the completion of the old one no longer matches and is ignored.
    const uint64_t run = ++run_;
    // The label belongs to this view, which it does not outlive.
    move->completion = [this, run](bool finished) {
        if (run == run_) animationDidStop(finished);
    };
    lblContent_->layer().addAnimation(move, kAnimationKey);
}

void UIMarqueeView::start() {
    const Rect own = frame();
    const double width = lblContent_->sizeThatFits({0, 16}).width;
    // For a view 320 wide and text 350 wide this gives 30 seconds, in which the centre moves from
    // 495 to -175.
    duration_ = durationForTextWidth(width);
    lblContent_->setFrame({own.width(), 0, width, own.height()});
    lblContent_->setCenter({own.width() + width / 2, lblContent_->center().y});
    animateLabel(static_cast<double>(duration_));
    isMarquee_ = true;
    paused_ = false;
    beginDate_ = platform::Clock::nowTime();
    leftTime_ = static_cast<double>(duration_);
    // start() may be called during a run, so the earlier timer is cancelled before it can end the
    // new run early.
    if (timer_) timer_->invalidate();
    timer_ = platform::Timer::scheduled(platform::Duration(duration_ * 1000), false,
                                        [this](platform::Timer&) { timerFired(); });
}

void UIMarqueeView::pauseLayer() {
    // A second pause would subtract the elapsed time twice, and without a run there is nothing to
    // hold.
    if (paused_ || !isMarquee_) return;
    const auto elapsed = platform::Clock::nowTime() - beginDate_;
    // Time is counted from the last start or resume. A 30 second run paused after 12 keeps 18;
    // resumed and paused again after 5, it keeps 13.
    leftTime_ -= std::chrono::duration<double>(elapsed).count();
    // The timer is put off, not invalidated, so that resumeLayer can give it a new date.
    if (leftTime_ > 0 && timer_) timer_->setFireDate(platform::Timer::distantFuture());
    // The label stays where it is shown now.
    const platform::ui::Point shown = lblContent_->layer().presentation()->position();
    // Raised before the removal, so a completion that the removal sets off is not taken for the
    // end of the run.
    ++run_;
    lblContent_->layer().removeAllAnimations();
    lblContent_->setCenter(shown);
    paused_ = true;
}

void UIMarqueeView::resumeLayer() {
    if (!paused_) return;
    paused_ = false;
    beginDate_ = platform::Clock::nowTime();
    // Never below zero, so a pause at the very end still resumes into a short, valid animation and
    // a timer that is due at once.
    const double left = leftTime_ > 0 ? leftTime_ : 0;
    animateLabel(left);
    if (timer_) timer_->setFireDate(beginDate_ + platform::Duration(static_cast<int64_t>(left * 1000)));
}

void UIMarqueeView::animationDidStop(bool finished) {
    // An animation that was cut short is not the end of the run, so the delegate hears nothing.
    if (!finished) return;
    isMarquee_ = false;
    stopMarquee();
}

void UIMarqueeView::timerFired() {
    isMarquee_ = false;
    stopMarquee();
}

void UIMarqueeView::stopMarquee() {
    if (auto target = delegate.lock()) target->marqueeViewDidStop(*this);
}

// Ends a run silently: unlike a run that reaches its end, this does not call the delegate. It can
// be called with no run under way, as the timer is checked first.
void UIMarqueeView::stop() {
    isMarquee_ = false;
    paused_ = false;
    ++run_;
    lblContent_->layer().removeAllAnimations();
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
}

}  // namespace quv
