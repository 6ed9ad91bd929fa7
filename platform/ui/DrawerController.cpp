/*
 * Slides the centre screen's view sideways over a left panel and keeps the panel's visibility, the
 * touch shield and the panel's appearance calls in step. The centre's current shift is offset_,
 * while open_ is the state last settled on; a moving pan changes only offset_, through setOffset.
 * Opening, closing and the end of a pan go through settle, the one place that changes open_. It
 * moves the centre to 0 or panelWidth() and then ends the panel's appearance transition.
 */
#include "platform/ui/DrawerController.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Event.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"

namespace platform::ui {

// Root view that hands its layout pass to the controller. The owner is weak because the controller
// holds this view, and two strong pointers would keep both alive for good.
struct DrawerLayoutView : View {
    explicit DrawerLayoutView(const Rect& frame) : View(frame) {}
    std::weak_ptr<ViewController> owner;
    void layoutSubviews() override {
        if (auto o = std::static_pointer_cast<DrawerController>(owner.lock())) o->layout();
    }
};

// Answers for the drawer's own pan. It holds the drawer by plain pointer, so it must not be called
// once the drawer is gone.
class DrawerPanDelegate : public GestureRecognizerDelegate {
public:
    explicit DrawerPanDelegate(DrawerController* drawer) : drawer_(drawer) {}
    bool gestureRecognizerShouldBegin(GestureRecognizer& g) override { return drawer_->panShouldBegin(g); }
    bool shouldReceiveTouch(GestureRecognizer&, const Touch& touch) override {
        const int mode = drawer_->panMode_;
        if (mode == DrawerController::kPanNone) return false;
        // While open, the shield lies over the centre and a touch on it has no bar among its
        // ancestors. With kPanNavigationBar alone, the test below would refuse the pan that closes
        // the panel.
        if (drawer_->open_) return true;
        bool onBar = false;
        auto start = touch.view();
        // A touch usually begins in a subview of the bar, such as a button, so the ancestors are
        // searched too.
        for (View* v = start.get(); v; v = v->superview()) {
            if (dynamic_cast<NavigationBar*>(v)) {
                onBar = true;
                break;
            }
        }
        // With mode 2 a touch on the bar gives 2 & 2 and is taken; one elsewhere gives 2 & 4,
        // which is 0, and is refused.
        return (mode & (onBar ? DrawerController::kPanNavigationBar : DrawerController::kPanCenterView)) != 0;
    }

private:
    DrawerController* drawer_;
};

namespace {

// Whether the screen shows a stacked screen (a stack deeper than its root).
bool showsStackedScreen(ViewController* screen) {
    // Tabs are judged by their selected screen, through recursion. A null screen fails both casts
    // and ends as false.
    if (auto* tabs = dynamic_cast<TabBarController*>(screen))
        return showsStackedScreen(tabs->selectedViewController().get());
    if (auto* nav = dynamic_cast<NavigationController*>(screen)) return nav->viewControllers().size() > 1;
    return false;
}

}  // namespace

DrawerController::DrawerController(std::shared_ptr<ViewController> center, std::shared_ptr<ViewController> left)
    : center_(std::move(center)), left_(std::move(left)) {}

DrawerController::~DrawerController() = default;

void DrawerController::setLeftSize(double size) {
    leftSize_ = std::max(0.0, size);
    if (isViewLoaded()) view()->setNeedsLayout();
}

// Before the view loads, the main screen's width stands in. A view 375 wide with a left size of 80
// gives 295; a strip wider than the view gives 0.
double DrawerController::panelWidth() const {
    const double width = isViewLoaded() ? viewIfLoaded()->bounds().width() : Screen::main().bounds.width();
    return std::max(0.0, width - leftSize_);
}

void DrawerController::loadView() {
    auto v = View::make<DrawerLayoutView>(Screen::main().bounds);
    v->owner = sharedController();
    setView(v);
}

// The order of adding sets the layers: panel at the bottom, centre over it, shield on top. Both
// gesture callbacks hold the drawer weakly, since the drawer owns the recognizers that own them.
void DrawerController::viewDidLoad() {
    auto root = view();
    if (left_) {
        addChildViewController(left_);
        auto panel = left_->view();
        panel->setFrame({0, 0, panelWidth(), root->bounds().height()});
        panel->setHidden(true);
        root->addSubview(panel);
        left_->didMoveToParentViewController(this);
    }
    if (center_) {
        addChildViewController(center_);
        auto centre = center_->view();
        centre->setFrame(root->bounds());
        root->addSubview(centre);
        center_->didMoveToParentViewController(this);
    }
    std::weak_ptr<ViewController> weak = sharedController();
    shield_ = View::make<View>(root->bounds());
    shield_->setHidden(true);
    // With tapToClose_ off the shield still covers the open centre and takes its touches; the tap
    // then does nothing.
    tap_ = std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) {
        auto self = std::static_pointer_cast<DrawerController>(weak.lock());
        if (self && self->open_ && self->tapToClose_) self->closeLeft(true);
    });
    shield_->addGestureRecognizer(tap_);
    root->addSubview(shield_);
    pan_ = std::make_shared<PanGestureRecognizer>([weak](GestureRecognizer& g) {
        if (auto self = std::static_pointer_cast<DrawerController>(weak.lock())) self->handlePan(g);
    });
    panDelegate_ = std::make_shared<DrawerPanDelegate>(this);
    pan_->delegate = panDelegate_;
    root->addGestureRecognizer(pan_);
    // Must follow the creation of the shield, which layout uses without a null check.
    layout();
}

// Places the centre by offset_, not by open_, so a layout pass in the middle of a pan leaves it
// under the finger.
void DrawerController::layout() {
    if (!isViewLoaded()) return;
    const Rect b = view()->bounds();
    if (left_ && left_->isViewLoaded()) left_->view()->setFrame({0, 0, panelWidth(), b.height()});
    if (center_ && center_->isViewLoaded()) center_->view()->setFrame(b.offsetBy(offset_, 0));
    shield_->setFrame(b.offsetBy(offset_, 0));
    shield_->setHidden(!open_);
    view()->bringSubviewToFront(shield_.get());
}

// The clamp stops the centre at its resting place and at the visible strip: with a panel 295 wide,
// 400 becomes 295 and -20 becomes 0.
void DrawerController::setOffset(double x) {
    offset_ = std::clamp(x, 0.0, panelWidth());
    if (left_ && left_->isViewLoaded()) left_->view()->setHidden(offset_ <= 0 && !open_);
    if (!isViewLoaded()) return;
    const Rect b = view()->bounds();
    if (center_ && center_->isViewLoaded()) center_->view()->setFrame(b.offsetBy(offset_, 0));
    shield_->setFrame(b.offsetBy(offset_, 0));
}

// Also called with the state unchanged, as when a pan is let go too early. The centre then only
// moves back, and the panel gets no appearance calls.
void DrawerController::settle(bool open, bool animated) {
    const bool changed = open != open_;
    // Keeps the drawer alive for this call, in case the appearance code run from here drops the
    // last other reference.
    auto keep = sharedController();
    if (changed && left_ && appearance() == Appearance::Appeared) left_->beginAppearanceTransition(open, animated);
    open_ = open;
    if (left_ && left_->isViewLoaded()) left_->view()->setHidden(false);
    if (isViewLoaded()) {
        shield_->setHidden(!open);
        view()->bringSubviewToFront(shield_.get());
    }
    const double target = open ? panelWidth() : 0;
    std::weak_ptr<ViewController> weak = keep;
    // May run after the animation, when the drawer is gone or has been opened again; hence the
    // weak pointer and the second look at open_.
    auto finish = [weak, changed, open](bool) {
        auto self = std::static_pointer_cast<DrawerController>(weak.lock());
        if (!self) return;
        if (!open && self->left_ && self->left_->isViewLoaded() && !self->open_) self->left_->view()->setHidden(true);
        if (changed && self->left_ && self->appearance() == Appearance::Appeared)
            self->left_->endAppearanceTransition();
    };
    if (animated && isViewLoaded()) {
        View::animate(
            Duration(static_cast<int64_t>(kAnimationSeconds * 1000)), [&] { setOffset(target); }, finish);
    } else {
        View::performWithoutAnimation([&] { setOffset(target); });
        // Without an animation nothing else would call finish, and the begun appearance transition
        // would stay open.
        finish(true);
    }
}

// Like panShouldBegin and followPan, refuses to act without a left screen, so open_ stays false
// when there is none.
void DrawerController::openLeft(bool animated) {
    if (left_) settle(true, animated);
}

void DrawerController::closeLeft(bool animated) {
    settle(false, animated);
}

void DrawerController::toggleLeft(bool animated) {
    if (open_) {
        closeLeft(animated);
    } else {
        openLeft(animated);
    }
}

bool DrawerController::panShouldBegin(GestureRecognizer& g) const {
    auto* pan = dynamic_cast<PanGestureRecognizer*>(&g);
    if (!pan || !left_ || panMode_ == kPanNone) return false;
    const Point v = pan->velocityInView(viewIfLoaded().get());
    const Point t = pan->translationInView(viewIfLoaded().get());
    // Each axis uses its velocity, or its translation where the velocity is 0. At rest with a
    // translation of (12, 3), the pan counts as horizontal and rightward.
    const double dx = std::abs(v.x) > 0 ? v.x : t.x;
    const double dy = std::abs(v.y) > 0 ? v.y : t.y;
    // An exact diagonal is refused as well, leaving it to vertical scrolling.
    if (std::abs(dx) <= std::abs(dy)) return false;
    if (open_) return dx < 0;
    return dx > 0 && !showsStackedScreen(center_.get());
}

void DrawerController::handlePan(GestureRecognizer& g) {
    auto& pan = static_cast<PanGestureRecognizer&>(g);
    const View* root = viewIfLoaded().get();
    switch (g.state()) {
        case GestureState::Began:
            panStart_ = offset_;
            if (left_ && left_->isViewLoaded()) left_->view()->setHidden(false);
            break;
        case GestureState::Changed:
            // Adds the pan's whole translation to the starting offset instead of summing steps, so
            // movement lost to the clamp does not shift the centre against the finger.
            View::performWithoutAnimation([&] { setOffset(panStart_ + pan.translationInView(root).x); });
            break;
        case GestureState::Ended: {
            const double velocity = pan.velocityInView(root).x;
            // Past half the panel's width means open, but a fast release decides by direction
            // alone. With a panel of 295, letting go at 200 opens it at velocity 0 and closes it
            // at -700.
            bool open = offset_ > panelWidth() / 2;
            if (std::abs(velocity) > 600) open = velocity > 0;
            settle(open, true);
            break;
        }
        case GestureState::Cancelled:
        case GestureState::Failed:
            // An interrupted pan returns to the state before it, since open_ has not changed while
            // the finger moved.
            settle(open_, true);
            break;
        default:
            break;
    }
}

void DrawerController::followPan(GestureRecognizer& g) {
    auto* pan = dynamic_cast<PanGestureRecognizer*>(&g);
    if (!pan || !left_ || !isViewLoaded()) return;
    const View* root = viewIfLoaded().get();
    switch (g.state()) {
        case GestureState::Began:
        case GestureState::Changed:
            if (!following_) {
                following_ = true;
                // The pan has often travelled before the drawer joins in. Subtracting that
                // distance prevents a jump: from offset 0 at translation 60 the start is -60, so
                // translation 85 gives offset 25.
                panStart_ = offset_ - pan->translationInView(root).x;
                if (left_->isViewLoaded()) left_->view()->setHidden(false);
            }
            View::performWithoutAnimation([&] { setOffset(panStart_ + pan->translationInView(root).x); });
            break;
        case GestureState::Ended:
        case GestureState::Cancelled:
        case GestureState::Failed:
            // The end of a pan that was never followed must not settle the drawer.
            if (!following_) break;
            following_ = false;
            handlePan(g);
            break;
        default:
            break;
    }
}

// A closed panel is left out, so it gets no appearance calls when the drawer itself appears or
// disappears.
std::vector<std::shared_ptr<ViewController>> DrawerController::childrenForAppearance() const {
    std::vector<std::shared_ptr<ViewController>> children;
    if (center_) children.push_back(center_);
    if (open_ && left_) children.push_back(left_);
    return children;
}

DrawerController* DrawerController::drawerOf(ViewController& screen) {
    for (ViewController* c = &screen; c; c = c->parentViewController()) {
        if (auto* drawer = dynamic_cast<DrawerController*>(c)) return drawer;
    }
    return nullptr;
}

}  // namespace platform::ui
