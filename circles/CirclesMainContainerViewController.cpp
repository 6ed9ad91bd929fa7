/*
 * Runs the circles tab: it picks the child screens by the edition's CirclesLook, puts the segment
 * bar and bar items around them and keeps the unread marks. Children are made by key when first
 * needed and then cached, so a sign-in or sign-out repeats the setup with the same objects.
 * segIndex and circleIdType are shared state that the bar items, the more menu, the compose route
 * and the dots read, so they are set before any of these is rebuilt. Unread state flows through
 * checkCircleFlag, which recounts the messages, updates the dots and posts the result.
 */
#include "circles/CirclesMainContainerViewController.h"

#include <any>

#include "circles/CirclesListViewController.h"
#include "circles/CirclesLook.h"
#include "circles/CirclesPageViewController.h"
#include "circles/InterestCircleViewController.h"
#include "circles/JXQModels.h"
#include "circles/MoreCircleViewController.h"
#include "circles/VeltraCircleViewController.h"
#include "circles/WdInterestCircleViewController.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/UserLevelHelper.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "session/UserModuleData.h"
#include "shell/RouteHelper.h"
#include "shell/TabRootViewController.h"
#include "shell/base/ScreenClass.h"
#include "statistics/UserBehaviorStatistics.h"
#include "views/buttons/NbButton.h"
#include "views/popups/ThemedPopupMenu.h"

namespace quv {

QUV_REGISTER_SCREEN(CirclesMainContainerViewController)

namespace ui = platform::ui;

namespace {

constexpr int64_t kTabAddItem = 9;
constexpr int64_t kTabMoreItem = 20;
// Circle messages are counted and marked read under this send type; the sub send types below split
// it by feed.
constexpr uint64_t kTabCircleSendType = 15;
// Sub send types of the circle messages: school, teachers, class, replies
// on the school segment, replies on the class segment.
constexpr int64_t kSchoolSub = 41, kTeachersSub = 42, kClassSub = 43, kRepliesSchoolSub = 50, kRepliesClassSub = 51;
// Base tag of the red dots. On the more button the segment's index is added, giving 1111 and 1112,
// so each segment has a dot of its own. The menu's dot uses 1111 inside a different view, so the
// lookups do not meet.
constexpr int64_t kTabFlagDotTag = 1111;

// The result is posted when it is false too, so listeners also learn that the last unread message
// is gone.
void tabPostUnread(bool any) {
    platform::NotificationCenter::defaultCenter()->post(CirclesMainContainerViewController::kUnreadDynamicNotification,
                                                        any);
}

// Gives null for a null screen and for a child of another class, so callers can pass any child.
std::shared_ptr<CirclesListViewController> tabAsList(const std::shared_ptr<ui::ViewController>& screen) {
    return std::dynamic_pointer_cast<CirclesListViewController>(screen);
}

// A feed of the tab (school or class circle) as the tab shows it: under the
// segments when the tab has them, else from the top of the tab.
void prepareCircleTabFeed(const std::shared_ptr<ui::ViewController>& screen, int64_t circleType, const char* title) {
    // The list expects these fields before its view loads, so this has to run before the child is
    // selected. Any other kind of screen is left untouched.
    if (auto list = tabAsList(screen)) {
        list->hasTabBar = true;
        // With segments the table starts below the bar, at kSegmentHeight; without them it starts
        // at 0.
        list->topOffset = CirclesLook::current().segments ? CirclesMainContainerViewController::kSegmentHeight : 0;
        list->isSquare = false;
        list->hasPageSelected = false;
        list->circleType = circleType;
        list->topicType = 0;
        list->setTitle(title);
    }
}

}  // namespace

// The flag check already runs here, before a view exists, so that listeners get the unread state
// early. setShowCircleFlag then counts the messages but leaves out the dots.
CirclesMainContainerViewController::CirclesMainContainerViewController() {
    segIndex = kNoSegment;
    checkCircleFlag();
}

bool CirclesMainContainerViewController::hasSegments() const {
    return CirclesLook::current().segments;
}

// ---- Loading ----

void CirclesMainContainerViewController::viewDidLoad() {
    // The segment bar and the children are in place before the base class's viewDidLoad runs.
    // circleIdType starts at the school circle, 1.
    hideLeftNav = true;
    circleIdType = 1;
    configNavigation();
    setupViewController();
    ContainerViewController::viewDidLoad();
    // What every tab root keeps: the role's avatar, the research red dot, and
    // the avatar again after a sign-in.
    updateSmallHeadImage();
    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(this, TabRootViewController::kResearchRedDotNotification,
                        weakly(&CirclesMainContainerViewController::updateHeadImageRedFlag));
    // createEvents observes the same notification to rebuild the children; this handler deals with
    // the login itself and then the avatar.
    center->addObserver(this, notification::kLogin, whileShown([this](const platform::Notification& n) {
                            loginSuccess(n);
                            updateSmallHeadImage();
                        }));
}

void CirclesMainContainerViewController::createEvents() {
    auto center = platform::NotificationCenter::defaultCenter();
    // Sign-in and sign-out share one handler, which ignores the notification's content and asks
    // QuvGlobal for the login state where it matters.
    center->addObserver(this, notification::kLogin, weakly(&CirclesMainContainerViewController::onResetViewController));
    center->addObserver(this, notification::kLogout,
                        weakly(&CirclesMainContainerViewController::onResetViewController));
    center->addObserver(this, circleNotification::kPushCircleSendRangeListVC,
                        weakly(&CirclesMainContainerViewController::pushCircleSendRangeListVC));
    const CirclesLook& look = CirclesLook::current();
    if (look.partnerChild) {
        center->addObserver(this, notification::kUserInfoModified,
                            whileShown([this](const platform::Notification&) { updateSmallHeadImage(); }));
        center->addObserver(this, kNewQuestionnairesNotification,
                            weakly(&CirclesMainContainerViewController::updateHeadImageRedFlag));
        center->addObserver(this, kThirdPartyOpenNotification,
                            weakly(&CirclesMainContainerViewController::thirdPartyAppOpenOurApp));
    }
    // The message observers exist just in editions with unread marks; elsewhere checkCircleFlag
    // would return at once anyway.
    if (look.unreadMarks) {
        center->addObserver(this, MsgModuleData::kReceivedNewMsgNotification,
                            weakly(&CirclesMainContainerViewController::newMessage));
        center->addObserver(this, circleNotification::kNotifyCircleCleanFlag,
                            weakly(&CirclesMainContainerViewController::cleanCircleFlag));
    }
}

void CirclesMainContainerViewController::configNavigation() {
    // Without segments no bar is made, which is why the other methods test segmentedControl before
    // using it.
    if (!hasSegments()) return;
    segmentedControl =
        ui::View::make<RSSegmentedControl>(ui::Rect{0, 0, ui::Screen::main().bounds.width(), kSegmentHeight});
    // The aliasing shared_ptr points at the delegate base of this object but shares the screen's
    // existing ownership count. Wrapping the raw pointer in a new shared_ptr would create a second
    // owner and a double delete.
    segmentedControl->delegate = std::shared_ptr<RSSegmentedControlDelegate>(
        self<CirclesMainContainerViewController>(), static_cast<RSSegmentedControlDelegate*>(this));
    // The order of the titles must match the order of the children: a tapped index goes straight
    // to selectViewControllerIndex, so 0 is the school feed and 1 the class feed.
    segmentedControl->setTitlesArray({"校圈", "班圈"});
    view()->addSubview(segmentedControl);
}

void CirclesMainContainerViewController::setupViewController() {
    // Runs on load and again on every reset. The keys return cached children, so a repeat sets the
    // same feeds up again rather than making new ones.
    const CirclesLook& look = CirclesLook::current();
    if (look.segments) {
        listVC = getViewControllerByKey(kSchoolFeedKey);
        prepareCircleTabFeed(listVC, 1, "校圈");
        currentVC = listVC;
        classListVC = getViewControllerByKey(kClassFeedKey);
        prepareCircleTabFeed(classListVC, 2, "班圈");
        // Teachers get the add button at once; a parent gets it on choosing the class segment.
        if (QuvGlobal::sharedQuvGlobal()->isTeacher()) createAddButton();
    } else if (look.partnerChild) {
        listVC = getViewControllerByKey(kPartnerKey);
        squareVC = nullptr;
    } else {
        // An edition without a child of its own shows the school feed, as
        // the segments' first feed, so its tab is never an empty page.
        listVC = getViewControllerByKey(kSchoolFeedKey);
        prepareCircleTabFeed(listVC, 1, "校圈");
        currentVC = listVC;
    }
    // Rebuilt from empty so that a reset does not list a child twice. Empty slots are skipped, so
    // an index counts the children present, in the order list, square, class.
    childVCArray.clear();
    for (const auto& child : {listVC, squareVC, classListVC}) {
        if (child) childVCArray.push_back(child);
    }
    viewControllers = childVCArray;
    if (!childVCArray.empty()) setSelectedViewController(childVCArray.front());
}

// Makes a new screen on each call; getViewControllerByKey is the way in that keeps one per key.
// Both feeds are the same class and differ just by what prepareCircleTabFeed sets on them.
std::shared_ptr<ui::ViewController> CirclesMainContainerViewController::createViewControllerByKey(int64_t key) {
    switch (key) {
        case kPartnerKey:
            return std::make_shared<VeltraCircleViewController>();
        case kPagerKey:
            return std::make_shared<CirclesPageViewController>();
        case kInterestKey:
            if (CirclesLook::current().ownInterestCircles) return std::make_shared<WdInterestCircleViewController>();
            return std::make_shared<InterestCircleViewController>();
        case kClassFeedKey:
        case kSchoolFeedKey:
            return std::make_shared<CirclesListViewController>();
        default:
            return nullptr;
    }
}

// Returns the child made earlier for this key, or makes and stores it. An unknown key yields null,
// which is not stored, so callers must be ready for null.
std::shared_ptr<ui::ViewController> CirclesMainContainerViewController::getViewControllerByKey(int64_t key) {
    const std::string name = std::to_string(key);
    auto found = childVCDic.find(name);
    if (found != childVCDic.end()) return found->second;
    auto child = createViewControllerByKey(key);
    if (child) childVCDic[name] = child;
    return child;
}

// ---- Appearance ----

void CirclesMainContainerViewController::viewWillAppear(bool animated) {
    ContainerViewController::viewWillAppear(animated);
    // Messages may have been read and the role may have changed while another screen was in front,
    // so both the marks and the title are worked out again.
    checkCircleFlag();
    updateTitle();
}

void CirclesMainContainerViewController::updateTitle() {
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    // Also guards the role pointer: it is dereferenced below just when this is true. Without a
    // school name both lines show their placeholders, even if the role has a class name.
    const bool hasSchool = role && !role->schoolName.empty();
    if (global->isTeacher()) {
        // The title view must be cleared for a teacher, or the two-line view made for another role
        // would still cover the plain title after a role change.
        navigationItem()->setTitleView(nullptr);
        setTitle(hasSchool ? role->schoolName : "   学校");
    } else {
        const double width = ui::Screen::main().bounds.width();
        // The 120-point view is centred on the screen: at a width of 320 it starts at 320 * 0.5 -
        // 60 = 100. The class goes on the upper line and the school below it.
        auto titleView = ui::View::make<ui::ImageView>(ui::Rect{width * 0.5 - 60, 0, 120, 50});
        titleView->setBackgroundColor(ui::Color::clear());
        auto upper = ui::View::make<ui::Label>(ui::Rect{25, 0, 200, 30});
        upper->setFont(ui::Font::system(15));
        upper->setTextColor(ui::Color::white());
        upper->setText(hasSchool ? role->className : "   班级");
        parentLb = ui::View::make<ui::Label>(ui::Rect{28, 25, hasSchool ? 200.0 : 180.0, 20});
        parentLb->setFont(ui::Font::system(12));
        parentLb->setTextColor(ui::Color::white());
        parentLb->setText(hasSchool ? role->schoolName : "   学校");
        titleView->addSubview(upper);
        titleView->addSubview(parentLb);
        navigationItem()->setTitleView(titleView);
    }
    // The tab keeps its own name whatever the screen's title was set to above.
    if (auto item = tabBarItem()) item->setTitle("圈子");
}

void CirclesMainContainerViewController::viewDidAppear(bool animated) {
    ContainerViewController::viewDidAppear(animated);
    // The flag keeps registration to once per appearance; a second viewDidAppear without a
    // disappearance would otherwise add the observer again.
    if (observingTransitions_) return;
    observingTransitions_ = true;
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, kFinishTransitionNotification, weakly(&CirclesMainContainerViewController::finishTransition));
}

void CirclesMainContainerViewController::viewWillDisappear(bool animated) {
    ContainerViewController::viewWillDisappear(animated);
    // finishTransition can leave the bar disabled, and it is no longer called once the screen has
    // gone, so the bar is enabled here to be usable on return.
    if (segmentedControl) segmentedControl->setUserInteractionEnabled(true);
}

void CirclesMainContainerViewController::viewDidDisappear(bool animated) {
    ContainerViewController::viewDidDisappear(animated);
    if (!observingTransitions_) return;
    observingTransitions_ = false;
    // Removes this one notification; the observers added in viewDidLoad and createEvents stay for
    // the screen's life.
    platform::NotificationCenter::defaultCenter()->removeObserver(this, kFinishTransitionNotification);
}

void CirclesMainContainerViewController::finishTransition(const platform::Notification& notification) {
    // The notification carries a bool: false blocks taps on the bar during a transition and true
    // allows them again. An object of any other type gives null and is ignored.
    const auto* finished = std::any_cast<bool>(&notification.object);
    if (segmentedControl && finished) segmentedControl->setUserInteractionEnabled(*finished);
}

// ---- Segments and bar items ----

void CirclesMainContainerViewController::segmentDidSelect(int64_t index) {
    auto global = QuvGlobal::sharedQuvGlobal();
    const CirclesLook& look = CirclesLook::current();
    auto statistics = UserBehaviorStatistics::sharedUserBehaviorStatistics();
    if (index == 0) {
        statistics->statisticalHomeCircleSegment();
        // segIndex is set before the buttons are made and the flags checked, because both go by
        // the segment it names.
        segIndex = 0;
        // A parent may not post to the school circle, so the button left over from the class
        // segment is taken away. A teacher, or anyone on circle 2, gets the add button instead.
        if (look.segments && global->isParent() && circleIdType == 1) {
            navigationItem()->setRightBarButtonItem(nullptr);
        } else if (global->isTeacher() || circleIdType == 2) {
            createAddButton();
        }
    } else if (index == 1) {
        statistics->statisticalInterestCircleSegment();
        segIndex = 1;
        if (look.segments) {
            createAddButton();
        } else {
            // In these editions the add button sits on the left, so it has to be removed when the
            // more button appears on the right.
            if (look.wendaroBarItems) navigationItem()->setLeftBarButtonItem(nullptr);
            createMoreButton();
        }
    }
    // A negative index must not reach the cast: -1 would become the largest size_t.
    if (index >= 0) selectViewControllerIndex(static_cast<size_t>(index));
    // Comes last because a newly made more button has no dot yet and the dot of the other segment
    // must be hidden.
    checkCircleFlag();
}

void CirclesMainContainerViewController::createAddButton() {
    // A tap passes two gates before the compose screen opens: sign-in first, then the user's
    // level. If the level is too low, sendDynamic is not called, and the callback offers to open
    // the service for the level it is given.
    navItemType(kTabAddItem, CirclesLook::current().addButtonOnLeft, whileShown([this] {
                    needLoginFunctionWithAction(whileShown([this] {
                        const bool allowed = UserLevelHelper::haveLevelToDoWithFunctionName(
                            "LevelFor_DeskMainViewController",
                            whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }));
                        if (allowed) sendDynamic();
                    }));
                }));
}

void CirclesMainContainerViewController::createMoreButton() {
    // The button is made without an action because the action needs the button itself, as the
    // menu's anchor. It captures the button weakly: a strong capture would make the button own
    // itself through its block and never be freed.
    auto button = navItemType(kTabMoreItem, false, nullptr);
    std::weak_ptr<NbButton> weakButton = button;
    button->addActionWithBlock(whileShown([this, weakButton] {
        if (auto live = weakButton.lock()) popMenuTouchAction(*live);
    }));
}

void CirclesMainContainerViewController::sendDynamic() {
    releaseDynamicType(1);
}

void CirclesMainContainerViewController::sendTopic() {
    releaseDynamicType(2);
}

void CirclesMainContainerViewController::releaseDynamicType(int64_t type) {
    // The circle is worked out inside the action, so it reflects the tab's state when the action
    // runs, not when the button was tapped.
    needLoginFunctionWithAction(whileShown([this, type] {
        int64_t circle = circleIdType;
        if (hasSegments()) circle = segIndex == 0 ? 1 : 2;
        // The compose screen is found by its class name and its parameters by string keys, so a
        // renamed class or key is not caught when compiling.
        RouteHelper::navigationToVCWithSelf(self<ui::ViewController>(), "SendSchoolNewsOrTopicsViewController",
                                            [type, circle](RouteParameters& p) {
                                                p["sendCirclesType"] = type;
                                                p["circleIdType"] = circle;
                                            });
    }));
}

void CirclesMainContainerViewController::popMenuTouchAction(ui::View& anchor) {
    std::vector<ui::PopupMenuItem> items;
    // This entry must stay first: setReplyMyFlagInMenuView puts the unread dot on the menu's first
    // button.
    items.push_back({"回复我的", nullptr, weakly(&CirclesMainContainerViewController::myRecomment)});
    if (!(CirclesLook::current().wendaroBarItems && segIndex == 1)) {
        items.push_back({"我的话题", nullptr, weakly(&CirclesMainContainerViewController::myTopic)});
        items.push_back({"我的收藏", nullptr, weakly(&CirclesMainContainerViewController::myCollection)});
    }
    auto* window = view()->window();
    if (!window) return;
    // The menu is placed in the window, so the anchor's bounds are converted from the button's own
    // coordinates to the window's.
    ThemedPopupMenu::showBelow(*window, anchor.convertRect(anchor.bounds(), window), std::move(items),
                               ui::Font::system(13));
    // Has to follow showBelow, since it looks up the menu shown in the window and does nothing if
    // there is none.
    setReplyMyFlagInMenuView();
}

void CirclesMainContainerViewController::pushList(int64_t circleType) {
    needLoginFunctionWithAction(whileShown([this, circleType] {
        // A pushed list is a new object, separate from the cached feeds of the tab, and its fields
        // are set before the push because it reads them when its view loads.
        auto list = std::make_shared<CirclesListViewController>();
        list->topicType = 0;
        list->hasTabBar = false;
        list->isSquare = false;
        list->circleType = circleType;
        if (auto* navigation = navigationController()) navigation->pushViewController(list, true);
    }));
}

void CirclesMainContainerViewController::myRecomment() {
    // Replies on the school segment are circle type 9 and those on the class segment type 6, the
    // same types that cleanCircleFlag maps to the two reply sub types.
    pushList(segIndex == 0 ? 9 : 6);
}

void CirclesMainContainerViewController::myTopic() {
    pushList(0);
}

void CirclesMainContainerViewController::myCollection() {
    pushList(5);
}

void CirclesMainContainerViewController::setCircleIdType(int64_t circleId) {
    // Stored before any early return, since releaseDynamicType sends this value in editions
    // without segments.
    circleIdType = circleId;
    const CirclesLook& look = CirclesLook::current();
    // With segIndex 0, a parent in such an edition who moves from circle 2 to circle 1 loses the
    // add button here, and gets it back on returning to circle 2.
    if (look.wendaroBarItems && QuvGlobal::sharedQuvGlobal()->isParent() && circleId == 1) {
        navigationItem()->setLeftBarButtonItem(nullptr);
        return;
    }
    if (segIndex != 0) {
        createMoreButton();
    } else if (QuvGlobal::sharedQuvGlobal()->isTeacher() || circleId == 2) {
        createAddButton();
    }
}

void CirclesMainContainerViewController::navigationToMoreCircles() {
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(std::make_shared<MoreCircleViewController>(), true);
    }
}

// Cross-fades from one child to another. The new screen is added as a child first, and the old one
// is removed when the animation has ended, so the container is not blank in between.
void CirclesMainContainerViewController::replaceController(const std::shared_ptr<ui::ViewController>& oldController,
                                                           const std::shared_ptr<ui::ViewController>& newController) {
    if (!oldController || !newController) return;
    addChildViewController(newController);
    newController->view()->setFrame(oldController->view()->frame());
    // Made transparent before it is added, so that it does not flash over the old screen.
    newController->view()->setAlpha(0);
    privateContainerView->addSubview(newController->view());
    std::weak_ptr<ui::ViewController> weakOld = oldController, weakNew = newController;
    ui::View::animate(
        platform::Duration(400),
        [newController, oldController] {
            newController->view()->setAlpha(1);
            oldController->view()->setAlpha(0);
        },
        whileShown([this, weakOld, weakNew](bool finished) {
            auto oldOne = weakOld.lock();
            auto newOne = weakNew.lock();
            // The completion holds both screens weakly and checks that they still exist. After a
            // broken-off animation currentVC stays with the old screen.
            if (finished && oldOne && newOne) {
                oldOne->view()->removeFromSuperview();
                oldOne->removeFromParentViewController();
                newOne->didMoveToParentViewController(this);
                currentVC = newOne;
            } else {
                currentVC = oldOne;
            }
        }));
}

// ---- Notifications ----

void CirclesMainContainerViewController::onResetViewController(const platform::Notification&) {
    const CirclesLook& look = CirclesLook::current();
    if (look.resetSelectsFirstChild && QuvGlobal::sharedQuvGlobal()->getIsLogin()) {
        if (viewControllers.size() >= 2 && segmentedControl) {
            segIndex = 0;
            setSelectedViewController(viewControllers.front());
        }
        for (const auto& child : childViewControllers()) {
            child->view()->removeFromSuperview();
            child->removeFromParentViewController();
        }
    }
    // configNavigation makes a new bar each time, so the old one has to go first or two would lie
    // on top of each other.
    if (segmentedControl) segmentedControl->removeFromSuperview();
    configNavigation();
    setupViewController();
    // The avatar is refreshed just while the tab's root screen is the only one on the navigation
    // stack.
    if (look.partnerChild && navigationController() && navigationController()->viewControllers().size() == 1) {
        updateSmallHeadImage();
    }
}

void CirclesMainContainerViewController::pushCircleSendRangeListVC(const platform::Notification& notification) {
    std::vector<std::shared_ptr<JXQTargetClassModel>> classes;
    // The cast succeeds for exactly this vector type. With anything else the range screen still
    // opens, with an empty list of classes.
    if (const auto* given = std::any_cast<std::vector<std::shared_ptr<JXQTargetClassModel>>>(&notification.object)) {
        classes = *given;
    }
    RouteHelper::navigationToVCWithSelf(self<ui::ViewController>(), "CircleSendRangeListViewController",
                                        [classes](RouteParameters& p) { p["modelForClasses"] = classes; });
}

void CirclesMainContainerViewController::thirdPartyAppOpenOurApp(const platform::Notification&) {
    // listVC holds a partner screen just in editions with partnerChild; for another child the cast
    // gives null and nothing happens.
    if (auto partner = std::dynamic_pointer_cast<VeltraCircleViewController>(listVC)) partner->getQojCircleList();
}

void CirclesMainContainerViewController::newMessage(const platform::Notification&) {
    checkCircleFlag();
}

void CirclesMainContainerViewController::cleanCircleFlag(const platform::Notification& notification) {
    // The object must be exactly an int64_t; a plain int does not match and the notification is
    // ignored.
    const auto* type = std::any_cast<int64_t>(&notification.object);
    if (!type) return;
    int64_t sub = 0;
    // Circle types and sub types do not run in the same order: type 2, the class circle, is sub
    // 43, and type 3, the teachers' circle, is sub 42. Lists without messages of their own, such
    // as types 0 and 5, leave the marks alone.
    switch (*type) {
        case 1:
            sub = kSchoolSub;
            break;
        case 2:
            sub = kClassSub;
            break;
        case 3:
            sub = kTeachersSub;
            break;
        case 6:
            sub = kRepliesClassSub;
            break;
        case 9:
            sub = kRepliesSchoolSub;
            break;
        default:
            return;
    }
    // Marking comes before the check, which recounts and would otherwise still find these messages
    // unread.
    MsgModuleData::markMessageReadedWithSendType(kTabCircleSendType, sub, std::nullopt);
    checkCircleFlag();
}

// ---- Unread marks ----

void CirclesMainContainerViewController::checkCircleFlag() {
    if (!CirclesLook::current().unreadMarks) return;
    tabPostUnread(setShowCircleFlag());
}

bool CirclesMainContainerViewController::setShowCircleFlag() {
    // The counts are stored in the order of the loop below and read by position: 0 school, 1
    // teachers, 2 class, 3 school replies, 4 class replies. A new sub type belongs at the end, or
    // the indexes must change with it.
    unreadCounts_.clear();
    for (int64_t sub : {kSchoolSub, kTeachersSub, kClassSub, kRepliesSchoolSub, kRepliesClassSub}) {
        unreadCounts_.push_back(
            MsgModuleData::getMessageUnreadCountWithSendType(kTabCircleSendType, sub, std::nullopt));
    }
    // Before the view is loaded there is nothing to draw on, and the constructor already gets
    // here.
    if (isViewLoaded()) {
        if (segIndex == 0 && !viewControllers.empty()) {
            if (auto pager = std::dynamic_pointer_cast<CirclesPageViewController>(viewControllers.front())) {
                // The second argument is the circle type, not the position: the teachers' count at
                // index 1 goes to type 3 and the class count at index 2 to type 2.
                pager->setFlagInPageView(unreadCounts_[0] > 0, 1);
                pager->setFlagInPageView(unreadCounts_[1] > 0, 3);
                pager->setFlagInPageView(unreadCounts_[2] > 0, 2);
            }
        }
        // Both segments are passed each time; the one not selected gets its dot hidden, so a
        // shared button does not show the other segment's mark.
        setFlagInMoreButton(unreadCounts_[3] > 0, 0);
        setFlagInMoreButton(unreadCounts_[4] > 0, 1);
    }
    // One unread message of any kind is enough. Counts of 0, 0, 0, 0, 2 leave the pager without
    // dots but still return true for the tab.
    for (int64_t count : unreadCounts_) {
        if (count > 0) return true;
    }
    return false;
}

void CirclesMainContainerViewController::setFlagInMoreButton(bool flag, int64_t segmentIndex) {
    auto item = navigationItem()->rightBarButtonItem();
    auto itemView = item ? item->customView() : nullptr;
    if (!itemView) return;
    // A dot made earlier is found again by its tag, so repeated checks show or hide it instead of
    // stacking new ones.
    auto dot = itemView->viewWithTag(kTabFlagDotTag + segmentIndex);
    if (segmentIndex != segIndex) {
        if (dot) dot->setHidden(true);
        return;
    }
    if (dot) {
        dot->setHidden(!flag);
        return;
    }
    auto made = ui::View::make<ui::ImageView>(ui::Rect{46, 10, 8, 8});
    made->setImage(BaseHelperImages::getRoundRedColorImg());
    made->setTag(kTabFlagDotTag + segmentIndex);
    // Made even when nothing is unread, and then hidden, so that later checks need just to change
    // its visibility.
    made->setHidden(!flag);
    itemView->addSubview(made);
}

void CirclesMainContainerViewController::setReplyMyFlagInMenuView() {
    if (segIndex != 0 && segIndex != 1) return;
    const int64_t sub = segIndex == 1 ? kRepliesClassSub : kRepliesSchoolSub;
    // Asks for the count anew rather than using unreadCounts_, so the dot matches the messages at
    // the moment the menu opens.
    const bool unread = MsgModuleData::getMessageUnreadCountWithSendType(kTabCircleSendType, sub, std::nullopt) > 0;
    auto* window = view()->window();
    if (!window) return;
    auto menu = ui::PopupMenu::shownIn(*window);
    if (!menu || menu->itemButtons().empty()) return;
    auto first = menu->itemButtons().front();
    auto dot = first->viewWithTag(kTabFlagDotTag);
    if (!dot) {
        // Placed near the right edge: on a button 120 points wide it starts at 106, and its 8
        // points leave a margin of 6.
        auto made = ui::View::make<ui::ImageView>(ui::Rect{first->bounds().width() - 14, 6, 8, 8});
        made->setImage(BaseHelperImages::getRoundRedColorImg());
        made->setTag(kTabFlagDotTag);
        first->addSubview(made);
        dot = made;
    }
    dot->setHidden(!unread);
}

}  // namespace quv
