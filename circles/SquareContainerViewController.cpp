/*
 * Builds the square screen and reacts to tab choices, the sort drop-down, following, posting and
 * scroll notifications. createFields makes the empty containers that createViews then fills,
 * ending with the newest list as the first child. Tab choices run through replaceController, which
 * swaps the child lists with a fade and moves currentVC on only at its end. Follow and post
 * actions first pass the login step and then read circleModel, whose following flag mirrors the
 * follow button's selected state. The strip, the lists and the sliding header share the offsets
 * that listTop adds up.
 */
#include "circles/SquareContainerViewController.h"

#include <any>

#include "circles/CircleFollowTexts.h"
#include "circles/CircleModel.h"
#include "circles/CirclesListViewController.h"
#include "circles/CirclesMainContainerViewController.h"
#include "circles/DropListView.h"
#include "circles/InterestCircleViewController.h"
#include "circles/InterestCirclesLook.h"
#include "circles/JXQModuleData.h"
#include "circles/MoreCircleViewController.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/labels/AttributedLabel.h"

namespace quv {

QUV_REGISTER_SCREEN(SquareContainerViewController)

namespace ui = platform::ui;

namespace {

// The route of the square: the bridge's page call and other openers hand it
// the circle under "circleModel"; without a circle id nothing opens.
class RouterForSquareContainerViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        // Three cases stop here: no value under the key, a null model, and a model whose circle id
        // is 0.
        const auto* circle = route::valueOf<std::shared_ptr<CircleModel>>(parameters, "circleModel");
        if (!circle || !*circle || (*circle)->circleId == 0) return;
        auto target = std::make_shared<SquareContainerViewController>();
        // The model goes in before navigation because the title, the header and the lists are all
        // built from it.
        target->setCircleModel(*circle);
        navigate(target);
    }
};

QUV_REGISTER_ROUTE(RouterForSquareContainerViewController)

constexpr int64_t kSquareAddItem = 9;
// The same index that setIndicatorIndexs receives for the hottest tab. The drop-down carries it as
// its tag, so dropListView can hand it back to the strip without remembering which tab opened the
// menu.
constexpr int64_t kSquareDropTag = 1;

double squareWidth() {
    return ui::Screen::main().bounds.width();
}

bool squareHasHeader() {
    return InterestCirclesLook::current().squareHeader;
}

}  // namespace

// ---- Building ----

void SquareContainerViewController::loadData() {
    // In editions without a header this is the one place that sets the title, since
    // createCircleInfoView returns early there.
    if (circleModel) setTitle(circleModel->name);
}

void SquareContainerViewController::createFields() {
    // headerView exists in each edition and is used without a check further down. circleView stays
    // null where there is no header, and that null is what createCircleInfoView and resetUI test.
    headerView = ui::View::make<ui::View>(ui::Rect{0, 0, squareWidth(), kStripHeight});
    if (squareHasHeader()) circleView = ui::View::make<ui::View>(ui::Rect{0, 0, squareWidth(), kHeaderHeight});
}

// Subviews stack in call order: header, strip, list. The strip must come after the header because
// it travels further in resetUI and passes over it on the way out.
void SquareContainerViewController::createViews() {
    createMenu();
    createCircleInfoView();
    setupHeadView();
    setupViewController();
}

void SquareContainerViewController::createMenu() {
    navItemType(kSquareAddItem, false, weakly(&SquareContainerViewController::sendTopic));
}

void SquareContainerViewController::createCircleInfoView() {
    // With either one missing, followButton is never made, which is why the follow code checks it
    // for null.
    if (!circleView || !circleModel) return;
    setTitle(circleModel->name);
    const double w = squareWidth();
    circleView->setBackgroundColor(ui::Color::white());
    view()->addSubview(circleView);

    auto cover = ui::View::make<ui::ImageView>(ui::Rect{10, 12, 50, 50});
    // An empty thumb is passed as no URL at all, not as an empty string, with the default circle
    // picture given alongside.
    UIImageViewCategory::setCornerImageWithURLStr(
        cover, circleModel->thumb.empty() ? std::nullopt : std::optional<std::string>(circleModel->thumb),
        BaseHelperTheme::themeImageWithImageName("circle_default"));
    circleView->addSubview(cover);

    auto name = ui::View::make<ui::Label>(ui::Rect{cover->frame().maxX() + 15, 10, 100, 20});
    name->setText(circleModel->name);
    name->setFont(ui::Font::system(13));
    name->setBackgroundColor(ui::Color::clear());
    // The fit has to come after text and font and before the member count is placed, since that
    // label starts 8 points after the fitted right edge.
    name->sizeToFit();
    circleView->addSubview(name);

    auto members = ui::View::make<ui::Label>(ui::Rect{name->frame().maxX() + 8, name->frame().y(), 100, 20});
    // An unknown member count shows as 0, giving "(0人)".
    members->setText("(" + std::to_string(circleModel->users.value_or(0)) + "人)");
    members->setFont(ui::Font::system(14));
    members->setTextColor(ui::Color::withWhite(146.0 / 255.0));
    members->setBackgroundColor(ui::Color::clear());
    members->sizeToFit();
    circleView->addSubview(members);

    // Starting 70 from the right edge and 60 wide, the button leaves a 10 point margin. On a 375
    // point screen it spans 305 to 365.
    followButton = ui::View::make<ui::Button>(ui::Rect{w - 70, 23, 60, 25});
    followButton->layer().setCornerRadius(4);
    followButton->setClipsToBounds(true);
    followButton->setTitle(CircleFollowTexts::followTitle());
    followButton->setTitle(CircleFollowTexts::unfollowTitle(), ui::StateSelected);
    followButton->setTitleColor(ui::Color::white());
    followButton->setTitleColor(ui::Color::withWhite(223.0 / 255.0), ui::StateSelected);
    followButton->setBackgroundImage(
        BaseHelperImages::createImageWithColor(BaseHelperTheme::currentThemeColor(), false));
    followButton->setBackgroundImage(
        BaseHelperImages::createImageWithColor(ui::Color::withRGB255(149, 147, 148), false), ui::StateSelected);
    followButton->titleLabel()->setFont(ui::Font::system(12));
    followButton->addAction(ui::TouchUpInside, weakly(&SquareContainerViewController::followButAction));
    // Selected means followed. Just the value 1 counts as following; anything else shows the
    // follow title.
    followButton->setSelected(circleModel->following == 1);
    circleView->addSubview(followButton);

    const double x = name->frame().x();
    // Keeps the text clear of the follow button. The name starts at 10 + 50 + 15 = 75, so on a 375
    // point screen the width is 375 - 75 - 90 = 210 and the text ends at 285, 20 points before the
    // button.
    const double width = w - x - 90;
    auto description = ui::View::make<ui::Label>(ui::Rect{x, name->frame().maxY() + 5, width, 40});
    const ui::Font font = ui::Font::system(12);
    description->setFont(font);
    description->setTextColor(ui::Color::withWhite(146.0 / 255.0));
    description->setNumberOfLines(2);
    description->setLineBreakMode(ui::LineBreakMode::WordWrap);
    // Brings each line to about 15 points: a line height of 14.3 gets 0.7 extra, and a font taller
    // than 15 gets none instead of a negative spacing.
    description->setLineSpacing(std::max(0.0, 15 - font.lineHeight()));
    description->setText(circleModel->desc);
    description->sizeToFit();
    ui::Rect fitted = description->frame();
    // Fitting may also narrow the label, so the column width is put back and only the fitted
    // height is kept.
    description->setFrame({fitted.x(), fitted.y(), width, fitted.height()});
    circleView->addSubview(description);
}

void SquareContainerViewController::setupHeadView() {
    // createFields placed the strip's container at the top; with a header it moves down to 75.
    headerView->setFrame({0, squareHasHeader() ? kHeaderHeight : 0, squareWidth(), kStripHeight});
    headerView->setBackgroundColor(ui::Color::withWhite(222.0 / 255.0));
    headerView->addSubview(pageSelectView());
    view()->addSubview(headerView);
}

std::shared_ptr<QuvPageSelectView> SquareContainerViewController::pageSelectView() {
    if (pageSelectView_) return pageSelectView_;
    pageSelectView_ = ui::View::make<QuvPageSelectView>(ui::Rect{0, 0, squareWidth(), kStripHeight});
    pageSelectView_->setIndicatorColor(BaseHelperTheme::currentThemeColor());
    pageSelectView_->setSelectedTitleColor(BaseHelperTheme::currentThemeColor());
    pageSelectView_->setNormalTitleColor(ui::Color::black());
    pageSelectView_->setTitlesArray({kNewestTitle, kHottestTitle});
    // Only the second tab gets a menu indicator, and only in the edition that sorts the hottest
    // list.
    if (InterestCirclesLook::current().hotSortMenu) pageSelectView_->setIndicatorIndexs({1});
    pageSelectView_->delegate = asDelegate<QuvPageSelectViewDelegate>();
    return pageSelectView_;
}

// Gives 44 without a header and 44 + 75 = 119 with one. This is the resting position; it does not
// follow a header that has slid away.
double SquareContainerViewController::listTop() const {
    return kStripHeight + (squareHasHeader() ? kHeaderHeight : 0);
}

// All fields are filled before view() is asked for, so that whatever loads with the view finds
// them set. When withoutTabBar is false, hasTabBar keeps the list's own default.
std::shared_ptr<CirclesListViewController> SquareContainerViewController::makeList(uint64_t topicType,
                                                                                   bool withoutTabBar) {
    auto list = std::make_shared<CirclesListViewController>();
    list->circleType = 4;
    list->topicType = topicType;
    list->isSquare = true;
    if (withoutTabBar) list->hasTabBar = false;
    list->hasPageSelected = true;
    // Without a header the list gets neither circle id nor model, even when this screen has a
    // model.
    if (squareHasHeader() && circleModel) {
        list->topicCircleId = circleModel->circleId;
        list->circleModel = circleModel;
    }
    const double top = listTop();
    list->view()->setFrame({0, top, screenSize.width, screenSize.height - top});
    return list;
}

void SquareContainerViewController::setupViewController() {
    newestVC = makeList(1, true);
    addChildViewController(newestVC);
    view()->addSubview(newestVC->view());
    newestVC->didMoveToParentViewController(this);
    // currentVC is a weak pointer; newestVC and hotestVC are what keep the lists alive.
    currentVC = newestVC;
}

// ---- Tabs ----

void SquareContainerViewController::pageSelectView(QuvPageSelectView&, int64_t index) {
    // Recorded before the switch and for any index, because selectedMenuIndex reads it to decide
    // whether the drop-down may open.
    pageSelectIndex = index;
    auto current = currentVC.lock();
    if (index == 2) {
        // The first hottest list is sorted by likes, which matches the initial dropIndex of 0.
        if (!hotestVC) hotestVC = makeList(kHotByLikes, false);
        replaceController(current, hotestVC);
    } else if (index == 1) {
        replaceController(current, newestVC);
    }
}

void SquareContainerViewController::replaceController(const std::shared_ptr<BaseViewController>& oldController,
                                                      const std::shared_ptr<BaseViewController>& newController) {
    if (!newController || oldController == newController) return;
    // The strip stays locked until the fade ends. A second tap during it would start from
    // currentVC, which still names the old list, and put a further child on top.
    pageSelectView()->setUserInteractionEnabled(false);
    addChildViewController(newController);
    const double top = listTop();
    newController->view()->setFrame({0, top, screenSize.width, screenSize.height - top});
    newController->view()->setAlpha(0);
    view()->addSubview(newController->view());
    // The completion holds the lists weakly, so it does not keep them alive itself and must check
    // both before use.
    std::weak_ptr<BaseViewController> weakOld = oldController, weakNew = newController;
    ui::View::animate(
        kSwitchDuration,
        [newController, oldController] {
            newController->view()->setAlpha(1);
            if (oldController) oldController->view()->setAlpha(0);
        },
        whileShown([this, weakOld, weakNew](bool finished) {
            // Unlocked before any early return, so that neither a vanished list nor an interrupted
            // fade leaves the tabs dead.
            pageSelectView()->setUserInteractionEnabled(true);
            auto oldOne = weakOld.lock();
            auto newOne = weakNew.lock();
            if (!newOne) return;
            if (!finished) {
                // An interrupted switch keeps the list that was shown.
                newOne->view()->removeFromSuperview();
                newOne->removeFromParentViewController();
                if (oldOne) oldOne->view()->setAlpha(1);
                return;
            }
            newOne->didMoveToParentViewController(this);
            if (oldOne) {
                oldOne->willMoveToParentViewController(nullptr);
                oldOne->view()->removeFromSuperview();
                oldOne->removeFromParentViewController();
                // The fade left the old list at alpha 0. It is kept for a later switch, so it is
                // made opaque again once it is off the screen.
                oldOne->view()->setAlpha(1);
            }
            // Set last: until this point resetUI still moves the old list.
            currentVC = newOne;
        }));
}

// ---- The sort drop-down ----

void SquareContainerViewController::selectedMenuIndex(int64_t index) {
    // The menu belongs to the hottest tab, so the call is ignored while another tab is the chosen
    // one.
    if (pageSelectIndex != 2) return;
    // A menu made earlier is closed and replaced, and dropIndex survives so the new one opens on
    // the row last chosen. Only the first opening starts at row 0.
    if (listView) {
        listView->dismiss();
    } else {
        dropIndex = 0;
    }
    const ui::Rect screen = ui::Screen::main().bounds;
    // For index 1 on a 375 by 667 screen the menu starts at x = 187.5 and y = 120 and is 667 - 184
    // = 483 high.
    listView = DropListView::initMenuWithFrame(
        {static_cast<double>(index) * screen.width() / 2, 120, screen.width(), screen.height() - 184},
        {kByLikesTitle, kByCommentsTitle}, 2, dropIndex);
    listView->delegate = asDelegate<DropListViewDelegate>();
    listView->setTag(kSquareDropTag);
    view()->addSubview(listView);
    listView->show();
}

void SquareContainerViewController::unSelectedMenuIndex(int64_t) {
    if (listView) listView->dismiss();
}

void SquareContainerViewController::dropListView(DropListView& drop, int64_t row) {
    dropIndex = row;
    pageSelectView()->resetIndicatorWithIndex(drop.tag());
    // Row 0 sorts by likes and any other row by comments. The existing list is reloaded with the
    // new type instead of being made again.
    if (hotestVC) hotestVC->loadTopicCircleWithType(row == 0 ? kHotByLikes : kHotByComments);
}

// ---- Following ----

void SquareContainerViewController::followButAction() {
    needLoginFunctionWithAction(whileShown([this] {
        // Checked inside the action, so the test applies to the state when it runs and not when
        // the button was tapped.
        if (!circleModel || !followButton) return;
        BaseHelperPrompts::showProgressLoadingInView(*view());
        auto refused = whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        });
        // The negated selected state is the wanted one: an unselected button asks to follow, a
        // selected one to unfollow. Button and model change only in the success callback, so a
        // refusal leaves both as they were.
        JXQModuleData::requestFollowCircleWithCircleId(circleModel->circleId, !followButton->isSelected(),
                                                       whileShown([this](bool) {
                                                           BaseHelperPrompts::hideProgressHudInView(*view());
                                                           if (followButton) changeFollwStatusWithButton(*followButton);
                                                       }),
                                                       refused);
    }));
}

void SquareContainerViewController::changeFollwStatusWithButton(ui::Button& button) {
    // The button flips first and the model copies its new state; the other order would store the
    // old one. Since the model object may be shared with the screen that opened this one, that
    // screen sees the change too.
    button.setSelected(!button.isSelected());
    if (circleModel) circleModel->following = button.isSelected() ? 1 : 0;
    markScreensForReload();
}

// The first more-circles screen and the interest home of the first circle
// tab on this screen's stack reload when they next appear.
void SquareContainerViewController::markScreensForReload() {
    findViewControlleName(MoreCircleViewController::kClassName, [](ui::ViewController& found) {
        if (auto* more = dynamic_cast<MoreCircleViewController*>(&found)) more->isReloadTableView = true;
    });
    findViewControlleName(CirclesMainContainerViewController::kClassName, [](ui::ViewController& found) {
        auto* tab = dynamic_cast<CirclesMainContainerViewController*>(&found);
        // Either cast may fail, when the screen found is no circle tab or its squareVC is of
        // another class; then nothing is marked.
        if (auto* home = tab ? dynamic_cast<InterestCircleViewController*>(tab->squareVC.get()) : nullptr) {
            home->isRefreshMyCircleList = true;
        }
    });
}

// ---- Posting ----

void SquareContainerViewController::sendTopic() {
    releaseDynamicType(2);
}

void SquareContainerViewController::releaseDynamicType(uint64_t type) {
    needLoginFunctionWithAction(whileShown([this, type] {
        // Only header editions demand a followed circle, and there a missing model is refused as
        // well. Without a header the post screen opens even with a null model.
        if (squareHasHeader() && (!circleModel || circleModel->following != 1)) {
            showProgressHudWithText(kNotFollowedText);
            return;
        }
        // A local shared copy lets the parameter block carry the model without capturing this
        // screen.
        auto circle = circleModel;
        RouteHelper::navigationToVCWithSelf(self<ui::ViewController>(), "SendSchoolNewsOrTopicsViewController",
                                            [type, circle](RouteParameters& p) {
                                                p["sendCirclesType"] = static_cast<int64_t>(type);
                                                p["circleModel"] = circle;
                                                p["circleIdType"] = int64_t{4};
                                            });
    }));
}

// ---- The sliding header ----

void SquareContainerViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // The flag keeps a repeated appearance from registering a second observer, which would run
    // resetUI twice for each notification.
    if (!squareHasHeader() || observingScroll_) return;
    observingScroll_ = true;
    platform::NotificationCenter::defaultCenter()->addObserver(this, circleNotification::kSquareResetUI,
                                                               weakly(&SquareContainerViewController::resetUI));
}

void SquareContainerViewController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    // Removes only what viewDidAppear registered, so a covered screen no longer slides its header.
    if (!observingScroll_) return;
    observingScroll_ = false;
    platform::NotificationCenter::defaultCenter()->removeObserver(this, circleNotification::kSquareResetUI);
}

void SquareContainerViewController::resetUI(const platform::Notification& notification) {
    double offset = 0;
    // The pointer form of any_cast yields null for another type instead of throwing. The offset
    // then stays 0, which brings the header back.
    if (const auto* value = std::any_cast<double>(&notification.object)) offset = *value;
    auto current = currentVC.lock();
    const double w = squareWidth();
    const double height = screenSize.height;
    // The block captures locals by reference, so it has to run before this method returns; storing
    // it for later would leave dangling references.
    ui::View::animate(kSlideDuration, [&] {
        // Offsets up to 0.1 count as the top of the list. Beyond that the header moves from 0 to
        // -75 and the strip from 75 to -44, while the list's top goes from 119 to 0. Strip and
        // list both travel 119 points, so they stay joined during the slide.
        if (offset > 0.1) {
            if (circleView) circleView->setFrame({0, -kHeaderHeight, w, kHeaderHeight});
            headerView->setFrame({0, -kStripHeight, w, kStripHeight});
            if (current) current->view()->setFrame({0, 0, screenSize.width, height});
        } else {
            if (circleView) circleView->setFrame({0, 0, w, kHeaderHeight});
            headerView->setFrame({0, circleView ? kHeaderHeight : 0, w, kStripHeight});
            const double top = listTop();
            if (current) current->view()->setFrame({0, top, screenSize.width, height - top});
        }
    });
}

// ---- The posters of the day ----

std::shared_ptr<AttributedLabel> SquareContainerViewController::userLabel() {
    if (!userLabel_) {
        userLabel_ = ui::View::make<AttributedLabel>(ui::Rect{20, 5, squareWidth() - 20, 20});
        userLabel_->setTextColor(ui::Color::lightGray());
        userLabel_->setFont(ui::Font::system(13));
    }
    return userLabel_;
}

void SquareContainerViewController::setOnlineUserCount(int64_t count) {
    onlineUserCount_ = count;
    const std::string number = std::to_string(count);
    std::string text = kOnlineFormat;
    // Relies on kOnlineFormat containing "%ld"; without it find returns npos and replace throws. A
    // count of 128 gives "今天有128+位老师、家长发表话题".
    text.replace(text.find("%ld"), 3, number);
    auto label = userLabel();
    label->setText(text);
    // The number follows the three characters of "今天有" (one UTF-16 unit each).
    label->setColor(BaseHelperTheme::currentThemeColor(), 3, static_cast<long>(number.size()));
    label->setFont(ui::Font::system(17), 3, static_cast<long>(number.size()));
}

}  // namespace quv
