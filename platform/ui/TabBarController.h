#pragma once
// Screens side by side behind a tab bar: one shown at a time, switched by
// tapping its tab (the delegate may refuse). Tapping the tab that is already
// selected takes a navigation stack back to its root.
#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform::ui {

class TabBar;
class TabBarController;

class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool shouldSelectViewController(TabBarController&, ViewController&) { return true; }
    virtual void didSelectViewController(TabBarController&, ViewController&) {}
};

class TabBarController : public ViewController {
public:
    static constexpr size_t kNoSelection = static_cast<size_t>(-1);

    TabBarController();
    ~TabBarController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return tabs_; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);

    // Selecting in code asks no delegate.
    size_t selectedIndex() const { return selected_; }
    void setSelectedIndex(size_t index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

    std::shared_ptr<TabBar> tabBar();
    std::weak_ptr<TabBarControllerDelegate> delegate;

    // Navigation stacks hide the bar while a screen that asks for it is pushed.
    bool isTabBarHidden() const { return barHidden_; }
    void setTabBarHidden(bool hidden, bool animated = false);

    // A tap on the tab at `index`, as the tab bar reports it.
    void tabTapped(size_t index);

    void loadView() override;
    void viewDidLoad() override;
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;
    bool managesChildAppearance() const override { return true; }
    ViewController* childViewControllerForStatusBarStyle() const override { return selectedViewController().get(); }

    // Refreshes the bar's items from the screens' tab bar items.
    void refreshItems();

private:
    void layout();
    void show(size_t index);

    std::vector<std::shared_ptr<ViewController>> tabs_;
    size_t selected_ = kNoSelection;
    std::shared_ptr<TabBar> tabBar_;
    bool barHidden_ = false;
    friend struct TabLayoutView;
};

}  // namespace platform::ui
