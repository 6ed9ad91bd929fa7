/*
 * Lays out the alert's box and runs its life in the shared overlay window. Construction makes the
 * subviews and then fits the box to the content, a fit repeated whenever the content is replaced.
 * show creates the window or takes over the one in use, and remembers which window was key only
 * when it creates one. dismiss slides the alert out, and the end of that animation gives up the
 * window if no other alert has moved in. A button tap passes through the delegate and the block
 * before it reaches dismiss.
 */
#include "views/alerts/BaseAlertView.h"

#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Button.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

using platform::ui::AffineTransform;
using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::Window;

namespace quv {

namespace {

const Color kButtonBlue = Color::withRGBA(0.1953125, 0.52734375, 0.8046875);

// The one overlay window of the process and the window that was key before
// the first alert went into it.
struct AlertOverlay {
    std::shared_ptr<Window> window;
    // Weak, so that an alert does not keep a closed window alive; dismiss skips the hand-back if
    // it is gone.
    std::weak_ptr<Window> formerKey;
};

AlertOverlay& overlay() {
    static platform::SharedSlot<AlertOverlay> slot;
    return *slot.get();
}

}  // namespace

void LineView::drawRect(cairo_t* cr, const Rect& rect) {
    double w = rect.width(), h = rect.height();
    // The longer side picks the direction: a view of 300 x 0.5 gets a line to (300, 0), a divider
    // of 0.5 x 51 one to (0, 51).
    platform::ui::draw::strokeLine(cr, {0, 0}, w >= h ? platform::ui::Point{w, 0} : platform::ui::Point{0, h},
                                   Color::withWhite(0.701), w);
}

BaseAlertView::BaseAlertView(const Rect&, const std::optional<std::string>& title,
                             std::shared_ptr<platform::ui::View> contentView,
                             std::weak_ptr<BaseAlertViewDelegate> alertDelegate,
                             const std::optional<std::string>& leftButtonTitle,
                             const std::optional<std::string>& rightButtonTitle)
    : View(platform::ui::Screen::main().bounds) {
    title_ = title;
    delegate = std::move(alertDelegate);
    contentView_ = std::move(contentView);
    leftTitle_ = leftButtonTitle;
    rightTitle_ = rightButtonTitle;
    // The order matters: initSubViews makes the box and the bar that updateLayout then sizes and
    // places.
    initSubViews();
    updateLayout();
}

void BaseAlertView::initSubViews() {
    const double S = platform::ui::Screen::main().bounds.width();
    // The height and top used here are provisional, as updateLayout sets the height from the
    // content and centres the box again.
    containerView_ = View::make<View>(Rect{30, 200, S - 60, 250});
    containerView_->setBackgroundColor(Color::white());
    containerView_->layer().setCornerRadius(5);
    containerView_->setClipsToBounds(true);
    addSubview(containerView_);
    containerView_->setCenter(bounds().center());
    const double W = containerView_->frame().width();
    if (title_) {
        auto label = View::make<platform::ui::Label>(Rect{0, 0, W, 50});
        label->setNumberOfLines(2);
        label->setText(*title_);
        label->setTextAlignment(platform::ui::TextAlignment::Center);
        label->setTextColor(Color::withWhite(0.569));
        containerView_->addSubview(label);
        containerView_->addSubview(View::make<LineView>(Rect{0, 50, W, 0.5}));
        // Content starts below the title row and its line; without a title startY_ stays 0 and
        // content begins at the top of the box.
        startY_ = kTitleStartY;
    }
    if (contentView_) {
        Rect f = contentView_->frame();
        contentView_->setFrame({f.x(), startY_, f.width(), f.height()});
        containerView_->addSubview(contentView_);
    }
    bottomView_ = View::make<View>(Rect{0, 0, W, 51});
    containerView_->addSubview(bottomView_);
    bottomView_->addSubview(View::make<LineView>(Rect{0, 0, W, 0.5}));
    // An empty right title counts as none: the left button then takes the full width. The left
    // button is made in either case.
    const bool hasRight = rightTitle_ && !rightTitle_->empty();
    // The alert owns its buttons, so the action captures a plain this; a shared pointer here would
    // form a cycle that keeps the alert alive.
    auto action = [this](platform::ui::Control& c) { bottomButtonClicked(c); };
    leftButton_ = View::make<platform::ui::Button>(Rect{0, 1, hasRight ? W / 2 : W, 50});
    leftButton_->setTag(0);
    leftButton_->setTitle(leftTitle_);
    leftButton_->setTitleColor(kButtonBlue);
    leftButton_->addAction(platform::ui::TouchUpInside, action);
    bottomView_->addSubview(leftButton_);
    if (hasRight) {
        bottomView_->addSubview(View::make<LineView>(Rect{W / 2 - 0.25, 0, 0.5, 51}));
        rightButton_ = View::make<platform::ui::Button>(Rect{W / 2, 1, W / 2, 50});
        rightButton_->setTag(1);
        rightButton_->setTitle(rightTitle_);
        rightButton_->setTitleColor(kButtonBlue);
        rightButton_->addAction(platform::ui::TouchUpInside, action);
        bottomView_->addSubview(rightButton_);
    }
}

void BaseAlertView::setContentView(std::shared_ptr<platform::ui::View> view) {
    if (!view) return;
    // Passing the current content again leaves it in the box and only repeats the fit, which picks
    // up a changed height.
    if (contentView_ && contentView_ != view) contentView_->removeFromSuperview();
    contentView_ = std::move(view);
    Rect f = contentView_->frame();
    contentView_->setFrame({f.x(), startY_, f.width(), f.height()});
    if (containerView_) containerView_->addSubview(contentView_);
    updateLayout();
}

void BaseAlertView::updateLayout() {
    if (!containerView_) return;
    const double C = contentView_ ? contentView_->frame().height() : 0, Y = startY_;
    Rect box = containerView_->frame();
    // The 52 is a gap of 1 plus the bar's 51. With a title and content 100 high the box is 51 +
    // 100 + 52 = 203 high, and the bar runs from 152 to 203.
    containerView_->setFrame({box.x(), box.y(), box.width(), Y + C + 52});
    if (contentView_) {
        Rect f = contentView_->frame();
        contentView_->setFrame({f.x(), Y, f.width(), f.height()});
    }
    Rect bar = bottomView_->frame();
    bottomView_->setFrame({bar.x(), Y + C + 1, bar.width(), bar.height()});
    // Centring comes last because it depends on the new height.
    containerView_->setCenter(bounds().center());
}

// Stays set during the slide-out and becomes null when its completion block releases the window.
std::shared_ptr<Window> BaseAlertView::overlayWindow() {
    return overlay().window;
}

void BaseAlertView::show() {
    AlertOverlay& state = overlay();
    if (state.window) {
        // An alert already shown goes at once, without its closing animation.
        for (const auto& sub : std::vector(state.window->subviews())) sub->removeFromSuperview();
    } else {
        auto key = Window::keyWindow();
        // A key window at alert level is passed over for the app's main window, so that key status
        // does not later go back to another alert.
        if (key && key->windowLevel() == Window::LevelAlert) key = UIApplicationAppInfo::mainWindow();
        state.formerKey = key;
        state.window = View::make<Window>(platform::ui::Screen::main().bounds);
        state.window->setBackgroundColor(Color::withWhite(0, 0.5));
        state.window->setWindowLevel(Window::LevelAlert + 1);
    }
    state.window->makeKeyAndVisible();
    Rect f = frame();
    setFrame({f.x(), state.window->frame().height() - f.height(), f.width(), f.height()});
    state.window->addSubview(sharedView());
    View::performWithoutAnimation([this] {
        setTransform(AffineTransform::makeScale(1.3, 1.3));
        setAlpha(0);
    });
    View::animate(kShowDuration, [this] {
        setAlpha(1);
        setTransform(AffineTransform::identity());
    });
}

void BaseAlertView::dismiss() {
    auto self = sharedView();
    auto window = overlay().window;
    // The slide ends with the alert's top at the window's lower edge; with no overlay window it
    // uses the alert's own lower edge.
    const double bottom = window ? window->frame().height() : frame().maxY();
    View::animate(
        kDismissDuration,
        [this, bottom] {
            setFrame({frame().x(), bottom, frame().width(), frame().height()});
        },
        [self](bool) {
            self->setHidden(true);
            // The alert has to leave before the check for remaining subviews, or it would count
            // itself and the window would never be released.
            self->removeFromSuperview();
            AlertOverlay& state = overlay();
            // Another alert shown into the window meanwhile keeps it.
            if (!state.window || !state.window->subviews().empty()) return;
            state.window->setHidden(true);
            state.window.reset();
            if (auto former = state.formerKey.lock()) former->makeKeyAndVisible();
            state.formerKey.reset();
        });
}

void BaseAlertView::bottomButtonClicked(platform::ui::Control& button) {
    // The delegate or a block may drop the last outside reference to the alert, so this one keeps
    // it alive until dismiss has been called.
    auto keep = sharedView();
    if (auto d = delegate.lock()) d->baseAlertView(*this, button.tag());
    if (button.tag() == 0 && leftClickBlock) leftClickBlock();
    if (button.tag() == 1 && rightClickBlock) rightClickBlock();
    dismiss();
}

}  // namespace quv
