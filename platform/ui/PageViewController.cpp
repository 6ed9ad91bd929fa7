/*
 * Shows one page at a time and slides to a neighbour, either from a setViewControllers call or
 * under a horizontal pan. pages_ holds the settled page, while transition_ holds both pages of a
 * slide and blocks new swipes and layout until finish clears it. A swipe goes through
 * panShouldBegin, which picks the neighbour, then handlePan, which starts the transition and moves
 * both views with the finger. Both routes end in settle, which animates to the final frames, and
 * then finish, which swaps or restores the pages and their parent links.
 */
#include "platform/ui/PageViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace platform::ui {

namespace {
// Horizontal speed a released swipe must exceed to turn the page when it has covered half the way
// or less.
constexpr double kFlickSpeed = 300;
}

struct PageViewController::Transition {
    std::shared_ptr<ViewController> from, to;
    bool forward = true;
    // True for a swipe: only then does handlePan move the pages and the delegate hear of the
    // transition.
    bool byUser = false;
    // Taken once at the start, so finish sends end calls exactly when startTransition sent begin
    // calls, even if the controller's own appearance changes in between.
    bool visible = false;
};

struct PageLayoutView : View {
    explicit PageLayoutView(const Rect& frame) : View(frame) {}
    std::weak_ptr<ViewController> owner;
    void layoutSubviews() override {
        if (auto o = std::static_pointer_cast<PageViewController>(owner.lock())) o->layout();
    }
};

class PagePanDelegate : public GestureRecognizerDelegate {
public:
    explicit PagePanDelegate(std::weak_ptr<ViewController> owner) : owner_(std::move(owner)) {}
    bool gestureRecognizerShouldBegin(GestureRecognizer& g) override {
        auto pages = std::static_pointer_cast<PageViewController>(owner_.lock());
        return pages && pages->panShouldBegin(g);
    }

private:
    std::weak_ptr<ViewController> owner_;
};

PageViewController::PageViewController(double interPageSpacing) : spacing_(interPageSpacing) {}

PageViewController::~PageViewController() = default;

// Made on first use. The target captures a weak pointer because the controller holds the
// recognizer, and a strong one would keep both alive in a cycle.
std::shared_ptr<PanGestureRecognizer> PageViewController::panGestureRecognizer() {
    if (!pan_) {
        pan_ = std::make_shared<PanGestureRecognizer>();
        panDelegate_ = std::make_shared<PagePanDelegate>(sharedController());
        pan_->delegate = panDelegate_;
        std::weak_ptr<ViewController> weak = sharedController();
        pan_->addTarget([weak](GestureRecognizer& g) {
            if (auto self = std::static_pointer_cast<PageViewController>(weak.lock())) self->handlePan(g);
        });
    }
    return pan_;
}

void PageViewController::loadView() {
    auto v = View::make<PageLayoutView>(Screen::main().bounds);
    v->owner = sharedController();
    v->setClipsToBounds(true);
    setView(v);
}

void PageViewController::viewDidLoad() {
    view()->addGestureRecognizer(panGestureRecognizer());
    // Pages set before the view was loaded were only recorded in pages_, so the current one is put
    // on screen here.
    if (!pages_.empty()) {
        auto v = pages_.front()->view();
        v->setFrame(view()->bounds());
        view()->addSubview(v);
    }
}

void PageViewController::layout() {
    // During a transition the frames belong to the pan or to settle; resetting them here would
    // make the pages jump.
    if (transition_ || pages_.empty() || !isViewLoaded()) return;
    if (auto v = pages_.front()->viewIfLoaded(); v && !v->layer().hasAnimations()) v->setFrame(view()->bounds());
}

std::vector<std::shared_ptr<ViewController>> PageViewController::childrenForAppearance() const {
    // No child is listed in a transition, since startTransition and finish send both pages their
    // appearance calls themselves.
    if (transition_ || pages_.empty()) return {};
    return {pages_.front()};
}

ViewController* PageViewController::childViewControllerForStatusBarStyle() const {
    return pages_.empty() ? nullptr : pages_.front().get();
}

// Only the first controller is used; an empty list or a null first entry keeps the current page.
void PageViewController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                            PageViewControllerNavigationDirection direction, bool animated,
                                            std::function<void(bool)> completion) {
    // A running slide or swipe is completed at once, so the page it was heading for becomes the
    // one replaced below.
    if (transition_) finish(true);
    auto to = controllers.empty() ? nullptr : controllers.front();
    if (!to) return;
    auto from = pages_.empty() ? nullptr : pages_.front();
    if (from == to) {
        if (completion) completion(true);
        return;
    }
    if (!from || !isViewLoaded() || !animated) {
        // The swap is wrapped in begin and end appearance calls only if this controller is itself
        // on screen or coming on.
        bool visible = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
        addChildViewController(to);
        if (from) from->willMoveToParentViewController(nullptr);
        if (visible && from) from->beginAppearanceTransition(false, false);
        if (visible) to->beginAppearanceTransition(true, false);
        pages_ = {to};
        if (isViewLoaded()) {
            if (from && from->isViewLoaded()) from->view()->removeFromSuperview();
            auto v = to->view();
            View::performWithoutAnimation([&] { v->setFrame(view()->bounds()); });
            view()->addSubview(v);
        }
        if (visible && from) from->endAppearanceTransition();
        if (visible) to->endAppearanceTransition();
        if (from) from->removeFromParentViewController();
        to->didMoveToParentViewController(this);
        if (completion) completion(true);
        return;
    }
    startTransition(to, direction == PageViewControllerNavigationDirection::Forward, false);
    settle(true, kTransitionDuration, std::move(completion));
}

// Needs a current page, a loaded view and no running transition; the callers check the first and
// last, or finish the old one.
void PageViewController::startTransition(std::shared_ptr<ViewController> to, bool forward, bool byUser) {
    auto t = std::make_shared<Transition>();
    t->from = pages_.front();
    t->to = std::move(to);
    t->forward = forward;
    t->byUser = byUser;
    t->visible = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    transition_ = t;
    addChildViewController(t->to);
    auto keep = sharedController();
    t->to->view();
    if (byUser) {
        if (auto d = delegate.lock()) d->willTransitionToViewControllers(*this, {t->to});
    }
    if (t->visible) {
        t->from->beginAppearanceTransition(false, true);
        t->to->beginAppearanceTransition(true, true);
    }
    Rect b = view()->bounds();
    double w = b.width() + spacing_;
    auto v = t->to->view();
    // The new page starts just outside, past the gap: with width 400 and spacing 20 its x is 420
    // going forward and -420 going back.
    View::performWithoutAnimation([&] { v->setFrame(b.offsetBy(forward ? w : -w, 0)); });
    view()->addSubview(v);
}

void PageViewController::settle(bool completed, Duration duration, std::function<void(bool)> completion) {
    auto t = transition_;
    if (!t) return;
    Rect b = view()->bounds();
    double w = b.width() + spacing_;
    // The old page leaves against the direction of travel. Going forward with w = 420, completing
    // moves it to -420 and the new page to 0; cancelling returns them to 0 and 420.
    double away = t->forward ? -w : w;
    auto fromView = t->from->view();
    auto toView = t->to->view();
    std::weak_ptr<ViewController> weak = sharedController();
    View::animate(
        duration,
        [&] {
            fromView->setFrame(completed ? b.offsetBy(away, 0) : b);
            toView->setFrame(completed ? b : b.offsetBy(-away, 0));
        },
        [weak, t, completed, completion](bool) {
            auto self = std::static_pointer_cast<PageViewController>(weak.lock());
            // The transition may have been finished early and another begun, so only the one this
            // animation belongs to is finished.
            if (self && self->transition_ == t) self->finish(completed);
            if (completion) completion(true);
        });
}

void PageViewController::finish(bool completed) {
    auto t = transition_;
    if (!t) return;
    // Cleared first, so a nested finish returns at once and settle's callback no longer finds its
    // transition.
    transition_.reset();
    auto keep = sharedController();
    auto fromView = t->from->view();
    auto toView = t->to->view();
    fromView->layer().removeAllAnimations();
    toView->layer().removeAllAnimations();
    Rect b = view()->bounds();
    if (completed) {
        fromView->removeFromSuperview();
        View::performWithoutAnimation([&] { toView->setFrame(b); });
        pages_ = {t->to};
        t->from->willMoveToParentViewController(nullptr);
        if (t->visible) {
            t->from->endAppearanceTransition();
            t->to->endAppearanceTransition();
        }
        t->from->removeFromParentViewController();
        t->to->didMoveToParentViewController(this);
    } else {
        toView->removeFromSuperview();
        View::performWithoutAnimation([&] { fromView->setFrame(b); });
        if (t->visible) {
            // Both pages were already told the opposite at the start, so a cancelled swipe
            // reverses those calls before ending them.
            t->to->beginAppearanceTransition(false, true);
            t->from->beginAppearanceTransition(true, true);
            t->to->endAppearanceTransition();
            t->from->endAppearanceTransition();
        }
        t->to->willMoveToParentViewController(nullptr);
        t->to->removeFromParentViewController();
    }
    if (t->byUser) {
        if (auto d = delegate.lock()) d->didFinishAnimating(*this, true, {t->from}, completed);
    }
}

bool PageViewController::panShouldBegin(GestureRecognizer& g) {
    // Drops a neighbour left from an earlier attempt that never reached Began.
    candidate_.reset();
    if (transition_ || pages_.empty()) return false;
    auto* pan = dynamic_cast<PanGestureRecognizer*>(&g);
    if (!pan) return false;
    Point tr = pan->translationInView(viewIfLoaded().get());
    // Mainly vertical movement is refused, and so is an exact diagonal such as (10, 10).
    if (std::fabs(tr.x) <= std::fabs(tr.y)) return false;
    auto source = dataSource.lock();
    if (!source) return false;
    candidateForward_ = tr.x < 0;
    // The data source is asked here, and its answer is kept for handlePan; null means there is no
    // page on that side, so the pan doesn't begin.
    candidate_ = candidateForward_ ? source->viewControllerAfter(*this, *pages_.front())
                                   : source->viewControllerBefore(*this, *pages_.front());
    return candidate_ != nullptr;
}

void PageViewController::handlePan(GestureRecognizer& g) {
    auto& pan = static_cast<PanGestureRecognizer&>(g);
    auto state = g.state();
    if (state == GestureState::Began) {
        if (!candidate_ || transition_) return;
        auto to = candidate_;
        candidate_.reset();
        startTransition(to, candidateForward_, true);
    }
    auto t = transition_;
    if (!t || !t->byUser) return;
    Rect b = view()->bounds();
    double w = b.width() + spacing_;
    double dx = pan.translationInView(view().get()).x;
    // Limits the drag to the chosen direction: pulling back past the start holds the old page at 0
    // rather than showing the other neighbour.
    dx = t->forward ? std::clamp(dx, -w, 0.0) : std::clamp(dx, 0.0, w);
    if (state == GestureState::Began || state == GestureState::Changed) {
        View::performWithoutAnimation([&] {
            t->from->view()->setFrame(b.offsetBy(dx, 0));
            t->to->view()->setFrame(b.offsetBy(dx + (t->forward ? w : -w), 0));
        });
        return;
    }
    double progress = std::fabs(dx) / w;
    double v = pan.velocityInView(view().get()).x;
    bool flick = t->forward ? v < -kFlickSpeed : v > kFlickSpeed;
    // A cancelled gesture never turns the page. With w = 420 and dx = -105 going forward, progress
    // is 0.25, so only a leftward flick completes it.
    bool completed = state == GestureState::Ended && (progress > 0.5 || flick);
    double rest = completed ? 1 - progress : progress;
    // Time is proportional to the distance left: at progress 0.25, completing takes three quarters
    // of kTransitionDuration and returning one quarter. The 0.05 floor keeps a nearly finished
    // slide from getting no time.
    Duration d(static_cast<int64_t>(std::max(0.05, rest) * static_cast<double>(kTransitionDuration.count())));
    settle(completed, d, {});
}

}  // namespace platform::ui
