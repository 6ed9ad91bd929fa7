#pragma once
// Horizontal pages of screens: one page shown at a time; a horizontal drag
// brings in the page before or after it (asked of the data source) and
// settles on it when dragged past half way or flicked, else slides back.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform::ui {

class GestureRecognizer;
class GestureRecognizerDelegate;
class PageViewController;
class PanGestureRecognizer;

enum class PageViewControllerNavigationDirection { Forward, Reverse };

class PageViewControllerDataSource {
public:
    virtual ~PageViewControllerDataSource() = default;
    // nullptr: no page on that side.
    virtual std::shared_ptr<ViewController> viewControllerBefore(PageViewController&, ViewController&) = 0;
    virtual std::shared_ptr<ViewController> viewControllerAfter(PageViewController&, ViewController&) = 0;
};

class PageViewControllerDelegate {
public:
    virtual ~PageViewControllerDelegate() = default;
    virtual void willTransitionToViewControllers(PageViewController&,
                                                 const std::vector<std::shared_ptr<ViewController>>& /*pending*/) {}
    // `completed`: the new page stays; otherwise the old one came back.
    virtual void didFinishAnimating(PageViewController&, bool /*finished*/,
                                    const std::vector<std::shared_ptr<ViewController>>& /*previous*/,
                                    bool /*completed*/) {}
};

class PageViewController : public ViewController {
public:
    static constexpr Duration kTransitionDuration{300};

    explicit PageViewController(double interPageSpacing = 0);
    ~PageViewController() override;

    std::weak_ptr<PageViewControllerDataSource> dataSource;
    std::weak_ptr<PageViewControllerDelegate> delegate;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return pages_; }
    // Shows the first screen of `controllers`, sliding in from the side when animated.
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                            PageViewControllerNavigationDirection direction, bool animated,
                            std::function<void(bool finished)> completion = {});
    std::shared_ptr<PanGestureRecognizer> panGestureRecognizer();
    bool isTransitioning() const { return transition_ != nullptr; }

    void loadView() override;
    void viewDidLoad() override;
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;
    bool managesChildAppearance() const override { return true; }
    ViewController* childViewControllerForStatusBarStyle() const override;

private:
    struct Transition;
    void layout();
    void startTransition(std::shared_ptr<ViewController> to, bool forward, bool byUser);
    // Slides the pages to their places, then finishes.
    void settle(bool completed, Duration duration, std::function<void(bool)> completion);
    void finish(bool completed);
    void handlePan(GestureRecognizer& g);
    // Asks the data source for the page the pan would bring (the candidate).
    bool panShouldBegin(GestureRecognizer& g);

    double spacing_;
    std::vector<std::shared_ptr<ViewController>> pages_;
    std::shared_ptr<PanGestureRecognizer> pan_;
    std::shared_ptr<GestureRecognizerDelegate> panDelegate_;
    std::shared_ptr<Transition> transition_;
    std::shared_ptr<ViewController> candidate_;
    bool candidateForward_ = true;
    friend class PagePanDelegate;
    friend struct PageLayoutView;
};

}  // namespace platform::ui
