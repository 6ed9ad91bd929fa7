#pragma once
// A side drawer: a centre screen over a left panel. Opening slides the centre
// to the right until only a strip of it (the left size) stays visible at the
// right edge, uncovering the panel beneath. A horizontal pan opens or closes
// the panel where the panning mode allows it; while the panel is open the
// centre takes no touches and, when asked, a tap on it closes the panel.
// A rightward pan on a stacked screen (a navigation stack holding more than
// its root) is left to that stack's back swipe.
#include <memory>

#include "platform/ui/ViewController.h"

namespace platform::ui {

class GestureRecognizer;
class PanGestureRecognizer;
class TapGestureRecognizer;
class View;

class DrawerController : public ViewController {
public:
    // Where a pan may open or close the panel (bits): nowhere, on the
    // navigation bar, on the centre's view; both are all views.
    static constexpr int kPanNone = 0;
    static constexpr int kPanNavigationBar = 2;
    static constexpr int kPanCenterView = 4;
    static constexpr int kPanAllViews = kPanNavigationBar | kPanCenterView;
    // How stacks inside the centre meet the drawer (only recorded here).
    static constexpr int kNavigationIntegrated = 1;
    static constexpr double kAnimationSeconds = 0.3;

    DrawerController(std::shared_ptr<ViewController> center, std::shared_ptr<ViewController> left);
    ~DrawerController() override;

    std::shared_ptr<ViewController> centerViewController() const { return center_; }
    std::shared_ptr<ViewController> leftViewController() const { return left_; }

    // The visible strip of the centre while the panel is open.
    void setLeftSize(double size);
    double leftSize() const { return leftSize_; }
    // The panel's width: the view's width less the left size.
    double panelWidth() const;

    void setPanMode(int mode) { panMode_ = mode; }
    int panMode() const { return panMode_; }
    // Whether a tap on the centre closes the open panel.
    void setTapToClose(bool on) { tapToClose_ = on; }
    bool tapToClose() const { return tapToClose_; }
    void setNavigationBehaviour(int behaviour) { navigationBehaviour_ = behaviour; }
    int navigationBehaviour() const { return navigationBehaviour_; }

    // Moves the panel with a pan that a view inside the centre recognised
    // (a pager pulled past its first or last page): from the first call
    // the panel follows the pan's further movement, and the pan's end
    // settles it as the drawer's own pan does.
    void followPan(GestureRecognizer& pan);

    bool isLeftOpen() const { return open_; }
    void openLeft(bool animated);
    void closeLeft(bool animated);
    void toggleLeft(bool animated);

    void loadView() override;
    void viewDidLoad() override;
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;
    bool managesChildAppearance() const override { return true; }
    ViewController* childViewControllerForStatusBarStyle() const override { return center_.get(); }

    // The drawer holding a screen (itself or one of its ancestors); nullptr when none.
    static DrawerController* drawerOf(ViewController& screen);

private:
    friend struct DrawerLayoutView;
    friend class DrawerPanDelegate;
    void layout();
    void setOffset(double x);
    void settle(bool open, bool animated);
    void handlePan(GestureRecognizer& g);
    bool panShouldBegin(GestureRecognizer& g) const;

    std::shared_ptr<ViewController> center_;
    std::shared_ptr<ViewController> left_;
    std::shared_ptr<View> shield_;  // over the centre while open
    std::shared_ptr<PanGestureRecognizer> pan_;
    std::shared_ptr<TapGestureRecognizer> tap_;
    std::shared_ptr<class DrawerPanDelegate> panDelegate_;
    double leftSize_ = 80;
    double offset_ = 0;
    double panStart_ = 0;
    int panMode_ = kPanAllViews;
    int navigationBehaviour_ = kNavigationIntegrated;
    bool tapToClose_ = true;
    bool open_ = false;
    // A pan of another view is being followed.
    bool following_ = false;
};

}  // namespace platform::ui
