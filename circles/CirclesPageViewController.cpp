/*
 * Builds a feed page for each tab of the current role and serves both to the base pager, which
 * calls back here for labels, pages, widths and colours. tabs_ and pages_ run in parallel: the
 * same index names a tab and its feed, so the two must be refilled together, tabs first.
 * Notifications drive the rest: a login refills both and reloads the pager, while deletions, likes
 * and comments are handed to the pages. The subclass at the end reuses this flow and changes it
 * only through the virtual hooks and its colour override.
 */
#include "circles/CirclesPageViewController.h"

#include <any>

#include "circles/CirclesListViewController.h"
#include "circles/CirclesMainContainerViewController.h"
#include "circles/JXQModels.h"
#include "core-session/QuvGlobal.h"
#include "data/Edition.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "session/UserModuleData.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(CirclesPageViewController)
QUV_REGISTER_SCREEN(OvCirclesViewController)

namespace ui = platform::ui;

namespace {

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so a
// notification with no object or another kind of object yields a null post. The match is exact: a
// sender must store a shared_ptr<JXQItemInfo> itself, not a raw pointer or a shared_ptr to another
// type.
std::shared_ptr<JXQItemInfo> pagerPostOf(const platform::Notification& notification) {
    const auto* post = std::any_cast<std::shared_ptr<JXQItemInfo>>(&notification.object);
    return post ? *post : nullptr;
}

}  // namespace

// The role is read at each call, but callers see a change only once loadConfig copies the result
// into tabs_.
std::vector<CirclePagerTab> CirclesPageViewController::tabsForRole() const {
    const CirclesLook& look = CirclesLook::current();
    return QuvGlobal::sharedQuvGlobal()->isTeacher() ? look.teacherPagerTabs : look.pagerTabs;
}

ui::Color CirclesPageViewController::tabTitleColor() const {
    return ui::Color::withWhite(0.67);
}

// Tabs and pages are filled before the base class loads, so anything it asks of the data source
// during its own load finds them ready.
void CirclesPageViewController::viewDidLoad() {
    rigsterNotification();
    loadConfig();
    loadPageViewControllers();
    NLPageViewController::viewDidLoad();
}

void CirclesPageViewController::rigsterNotification() {
    auto center = platform::NotificationCenter::defaultCenter();
    if (reactsToSignIn()) {
        center->addObserver(this, notification::kLogin, weakly(&CirclesPageViewController::resetViewController));
        center->addObserver(this, notification::kLogout, weakly(&CirclesPageViewController::resetViewController));
    }
    center->addObserver(this, circleNotification::kDeleteCircle, weakly(&CirclesPageViewController::deleteCircle));
    center->addObserver(this, circleNotification::kCirclesLike, weakly(&CirclesPageViewController::finishLike));
    center->addObserver(this, circleNotification::kSubmitNewShareComment,
                        weakly(&CirclesPageViewController::finishComment));
    // A deleted comment shares the handler of a new one: both hand the post in the notification to
    // the pages.
    center->addObserver(this, circleNotification::kDeleteComment, weakly(&CirclesPageViewController::finishComment));
}

void CirclesPageViewController::loadConfig() {
    dataSource = asDelegate<NLPageViewDataSource>();
    delegate = asDelegate<NLPageViewDelegate>();
    tabs_ = tabsForRole();
}

// Reads tabs_, so loadConfig must have run first. pages_ is emptied before refilling; otherwise a
// second call would append after the old pages and break the index match with tabs_.
void CirclesPageViewController::loadPageViewControllers() {
    pages_.clear();
    for (const auto& tab : tabs_) {
        auto page = std::make_shared<CirclesListViewController>();
        page->isSquare = squarePages();
        page->hasTabBar = true;
        page->hasPageSelected = !squarePages();
        page->circleType = tab.circleType;
        pages_.push_back(page);
    }
    // currentVC is a weak pointer; the owning reference held here is the one in pages_.
    if (!pages_.empty()) currentVC = pages_.front();
    if (setsCircleOnLoad() && !tabs_.empty()) tellTabCircle(0);
}

// Does nothing when the parent is not the circles container or the index has no tab, so it can be
// called without checks.
void CirclesPageViewController::tellTabCircle(size_t index) {
    auto* tab = dynamic_cast<CirclesMainContainerViewController*>(parentViewController());
    if (tab && index < tabs_.size()) tab->setCircleIdType(tabs_[index].circleType);
}

void CirclesPageViewController::resetViewController(const platform::Notification& notification) {
    // Observers are dropped before registering again, so repeated logins and logouts don't stack
    // up duplicate registrations and run a handler twice for one post.
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
    rigsterNotification();
    // A logout stops here, keeping the present tabs and pages; only a login rebuilds them, for the
    // role then signed in.
    if (notification.name != notification::kLogin) return;
    loadConfig();
    loadPageViewControllers();
    reloadData();
}

// position counts only tabs that can carry a dot, matching the tags given in viewForTabAtIndex.
// With dot flags true, false, true, the third tab has position 1 and tag 2223. An unknown circle
// type, or a tab without a dot, changes nothing; if two dotted tabs share a type, the first is
// used.
void CirclesPageViewController::setFlagInPageView(bool flag, int64_t circleType) {
    size_t position = 0;
    for (const auto& tab : tabs_) {
        if (!tab.dot) continue;
        if (tab.circleType == circleType) {
            auto dot = std::dynamic_pointer_cast<ui::ImageView>(
                view()->viewWithTag(kDotTagBase + static_cast<int64_t>(position)));
            if (dot) dot->setHidden(!flag);
            return;
        }
        ++position;
    }
}

void CirclesPageViewController::deleteCircle(const platform::Notification& notification) {
    auto post = pagerPostOf(notification);
    if (!post) return;
    // Each page gets the id, not just the shown one, since the same post may be listed in several
    // feeds.
    for (const auto& page : pages_) page->removeCellWithJxqID(post->jxqId);
}

void CirclesPageViewController::finishLike(const platform::Notification& notification) {
    auto post = pagerPostOf(notification);
    if (!post) return;
    for (const auto& page : pages_) page->finishLikeWithJxqID(post, post->isLike);
}

void CirclesPageViewController::finishComment(const platform::Notification& notification) {
    auto post = pagerPostOf(notification);
    if (!post) return;
    for (const auto& page : pages_) page->finishcommentWithJXQ(post);
}

size_t CirclesPageViewController::numberOfTabsForViewPager(NLPageViewController&) {
    return tabs_.size();
}

// The label is sized to its title before the dot is placed, because the dot's position is taken
// from the label's bounds.
std::shared_ptr<ui::View> CirclesPageViewController::viewForTabAtIndex(NLPageViewController&, size_t index) {
    if (index >= tabs_.size()) return nullptr;
    auto label = ui::View::make<ui::Label>();
    label->setBackgroundColor(ui::Color::clear());
    label->setFont(ui::Font::system(13));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(tabTitleColor());
    label->setText(tabs_[index].title);
    label->sizeToFit();
    if (hasDots() && tabs_[index].dot) {
        size_t position = 0;
        // Counts the dotted tabs before this one, the same numbering setFlagInPageView uses;
        // change both together or flags will reach the wrong dot.
        for (size_t i = 0; i < index; ++i) position += tabs_[i].dot ? 1 : 0;
        const ui::Rect bounds = label->bounds();
        // Subtracting 4, half the dot's side, centres it 7 points right of the label and 9 above
        // its middle. For a label 26 by 16 the frame starts at (29, -5).
        auto dot = ui::View::make<ui::ImageView>(ui::Rect{bounds.width() + 7 - 4, bounds.height() / 2 - 9 - 4, 8, 8});
        dot->setImage(BaseHelperImages::getRoundRedColorImg());
        // A new dot starts hidden, so a rebuilt label shows no flag until setFlagInPageView is
        // called again.
        dot->setHidden(true);
        dot->setTag(kDotTagBase + static_cast<int64_t>(position));
        // The dot lies outside the label's bounds and would be cut off if the label clipped its
        // subviews.
        label->setClipsToBounds(false);
        label->addSubview(dot);
    }
    return label;
}

std::shared_ptr<ui::ViewController> CirclesPageViewController::contentViewControllerForTabAtIndex(NLPageViewController&,
                                                                                                  size_t index) {
    return index < pages_.size() ? pages_[index] : nullptr;
}

void CirclesPageViewController::didChangeTabToIndex(NLPageViewController&, size_t index) {
    if (index < pages_.size()) currentVC = pages_[index];
    tellTabCircle(index);
}

// Tabs share the screen width equally: 320 points and 4 tabs give 80 each. The empty check avoids
// dividing by zero.
double CirclesPageViewController::valueForOption(NLPageViewController&, Option option, double defaultValue) {
    if (option == TabWidth && !tabs_.empty()) {
        return ui::Screen::main().bounds.width() / static_cast<double>(tabs_.size());
    }
    return defaultValue;
}

ui::Color CirclesPageViewController::colorForComponent(NLPageViewController&, Component component,
                                                       const ui::Color& defaultColor) {
    if (component == Indicator || component == ContentViewBackground) return BaseHelperTheme::currentThemeColor();
    return defaultColor;
}

// ---- OvCirclesViewController ----

void OvCirclesViewController::viewDidLoad() {
    CirclesPageViewController::viewDidLoad();
}

// Reads one fixed edition's table instead of the current one, so this pager's tabs depend only on
// the role.
std::vector<CirclePagerTab> OvCirclesViewController::tabsForRole() const {
    const CirclesLook& orvin = CirclesLook::of(edition::kOrvin);
    return QuvGlobal::sharedQuvGlobal()->isTeacher() ? orvin.teacherPagerTabs : orvin.pagerTabs;
}

ui::Color OvCirclesViewController::tabTitleColor() const {
    return BaseHelperTheme::currentThemeColor();
}

// Unlike the base class, leaves the content background at the default and themes only the
// indicator.
ui::Color OvCirclesViewController::colorForComponent(NLPageViewController&, Component component,
                                                     const ui::Color& defaultColor) {
    return component == Indicator ? BaseHelperTheme::currentThemeColor() : defaultColor;
}

}  // namespace quv
