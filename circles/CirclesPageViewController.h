#pragma once
// The tabbed pagers of circle feeds, written for editions whose circle tab
// holds one pager of feeds instead of two segments: CirclesPageViewController
// (the tab's child of key 2: tabs by the edition's table, unread dots, pages
// rebuilt after a sign-in) and OvCirclesViewController ("QuvOrvin"'s square
// pager). Both tell the circle tab which circle the shown page belongs to,
// and pass post changes on to every page. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "circles/CirclesLook.h"
#include "shell/NLPageViewController.h"

namespace platform {
struct Notification;
}

namespace quv {

class CirclesListViewController;

class CirclesPageViewController : public NLPageViewController, public NLPageViewDataSource, public NLPageViewDelegate {
public:
    static constexpr const char* kClassName = "CirclesPageViewController";
    static constexpr int64_t kDotTagBase = 2222;

    std::weak_ptr<platform::ui::ViewController> currentVC;
    const std::vector<std::shared_ptr<CirclesListViewController>>& pages() const { return pages_; }
    const std::vector<CirclePagerTab>& tabs() const { return tabs_; }

    void viewDidLoad() override;
    void rigsterNotification();
    void loadConfig();
    void loadPageViewControllers();
    void resetViewController(const platform::Notification& notification);
    void setFlagInPageView(bool flag, int64_t circleType);
    void deleteCircle(const platform::Notification& notification);
    void finishLike(const platform::Notification& notification);
    void finishComment(const platform::Notification& notification);

    size_t numberOfTabsForViewPager(NLPageViewController& pager) override;
    std::shared_ptr<platform::ui::View> viewForTabAtIndex(NLPageViewController& pager, size_t index) override;
    std::shared_ptr<platform::ui::ViewController> contentViewControllerForTabAtIndex(NLPageViewController& pager,
                                                                                     size_t index) override;
    void didChangeTabToIndex(NLPageViewController& pager, size_t index) override;
    double valueForOption(NLPageViewController& pager, Option option, double defaultValue) override;
    platform::ui::Color colorForComponent(NLPageViewController& pager, Component component,
                                          const platform::ui::Color& defaultColor) override;

protected:
    // The pager's own look: square pages, dots, sign-in rebuilding.
    virtual bool squarePages() const { return false; }
    virtual bool hasDots() const { return true; }
    virtual bool reactsToSignIn() const { return true; }
    virtual bool setsCircleOnLoad() const { return CirclesLook::current().pagerSetsCircleOnLoad; }
    virtual std::vector<CirclePagerTab> tabsForRole() const;
    virtual platform::ui::Color tabTitleColor() const;

    std::vector<CirclePagerTab> tabs_;
    std::vector<std::shared_ptr<CirclesListViewController>> pages_;

private:
    void tellTabCircle(size_t index);
};

class OvCirclesViewController : public CirclesPageViewController {
public:
    static constexpr const char* kClassName = "OvCirclesViewController";
    void viewDidLoad() override;
    platform::ui::Color colorForComponent(NLPageViewController& pager, Component component,
                                          const platform::ui::Color& defaultColor) override;

protected:
    bool squarePages() const override { return true; }
    bool hasDots() const override { return false; }
    bool reactsToSignIn() const override { return false; }
    bool setsCircleOnLoad() const override { return true; }
    std::vector<CirclePagerTab> tabsForRole() const override;
    platform::ui::Color tabTitleColor() const override;
};

}  // namespace quv
