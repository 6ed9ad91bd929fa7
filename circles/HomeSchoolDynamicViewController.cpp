/*
 * Shows one post of a circle with its comments in a table: the post and a comment count sit in the
 * table header, the comments are the rows, and an input bar appears for users whose level allows
 * it. A route fills in the post, or just its id, before the screen is pushed. With an id, the
 * details are requested and the header is rebuilt from the reply, while the comments load
 * separately. Refreshing replaces the comment list and paging appends to it, with a generation
 * counter discarding replies that a newer refresh has overtaken. Once a post turns out to be
 * deleted, a flag stops further header and footer updates.
 */
#include "circles/HomeSchoolDynamicViewController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "circles/CircleModel.h"
#include "circles/CirclesLook.h"
#include "circles/JXQCommentModels.h"
#include "circles/JXQModels.h"
#include "circles/JXQModuleData.h"
#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UserLevelHelper.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSDictionaryCategory.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"
#include "views/popups/ThemedPopupMenu.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(HomeSchoolDynamicViewController)

namespace {

// Opens the detail with the route's post object ("itemInfo") or post id
// ("homeSchoolJxqId"), its circle ("circleType"), topic type ("topicType"),
// square flag ("jxqType") and interest circle ("circleModel").
class RouterForHomeSchoolDynamicViewController : public BaseRoute {
public:
    // Copies the parameters onto the screen before pushing it, because the setup methods read them
    // to choose the title, buttons and requests. The post and the circle are looked up as
    // pointers, so an absent one leaves the screen's own default in place.
    void navigationToViewControllerAction() override {
        auto target = std::make_shared<HomeSchoolDynamicViewController>();
        if (const auto* post = route::valueOf<std::shared_ptr<JXQItemInfo>>(parameters, "itemInfo")) {
            target->itemInfo = *post;
        }
        if (const auto* circle = route::valueOf<std::shared_ptr<CircleModel>>(parameters, "circleModel")) {
            target->circleModel = *circle;
        }
        target->circleType = route::number(parameters, "circleType");
        target->topicType = static_cast<uint64_t>(route::number(parameters, "topicType"));
        target->jxqType = static_cast<int32_t>(route::number(parameters, "jxqType"));
        target->jxqId = route::text(parameters, "homeSchoolJxqId");
        navigationViewController = target;
        pushTarget(target);
    }
};

QUV_REGISTER_ROUTE(RouterForHomeSchoolDynamicViewController)

// Circle messages of the message data.
constexpr uint64_t kCircleMessageSendType = 15;
// Level name that createFields checks; the answer decides whether the screen gets an input bar.
constexpr const char* kDetailActionLevel = "LevelFor_LimiteDoperate";

double detailScreenWidth() {
    return ui::Screen::main().bounds.width();
}

double detailApplicationFrameHeight() {
    return ui::Screen::main().bounds.height() - ui::Application::kStatusBarHeight;
}

// The leading spaces indent the text, since its label starts at the screen's left edge. A count of
// 12 gives "   评论（12条）".
std::string detailCountText(int64_t count) {
    return "   评论（" + std::to_string(count) + "条）";
}

}  // namespace

HomeSchoolDynamicViewController::HomeSchoolDynamicViewController() = default;

// Types 0, 4, 5 and 6 are topics and 1 to 3 are ordinary posts. Any other value gives an empty
// string, which setUpNavTitle takes as a sign to leave the current title alone.
std::string HomeSchoolDynamicViewController::titleForCircleType(int64_t type) {
    switch (type) {
        case 0:
        case 4:
        case 5:
        case 6:
            return "话题详情";
        case 1:
        case 2:
        case 3:
            return "动态详情";
        default:
            return "";
    }
}

// ---- Screen ----

void HomeSchoolDynamicViewController::createFields() {
    // The table has to exist before the level check below, whose callback reads and changes its
    // frame. One 44 is kept free for the input bar: the callback gives it back, so a height of H -
    // 88 becomes H - 44.
    tableView = ui::View::make<ui::TableView>(
        ui::Rect{0, 0, detailScreenWidth(), detailApplicationFrameHeight() - 44 - 44}, ui::TableViewStyle::Plain);
    const bool allowed = UserLevelHelper::haveLevelToDoWithFunctionName(kDetailActionLevel, [this](int64_t) {
        ui::Rect frame = tableView->frame();
        frame.size.height = detailApplicationFrameHeight() - 44;
        tableView->setFrame(frame);
    });
    // Without the level the input bar stays null, so every later use of it has to test the pointer
    // first.
    if (allowed) {
        chataToolHelperView_ = ui::View::make<ChatToolHelperView>(ui::Rect{
            0, screenSize.height - ChatToolHelperView::kHeight, screenSize.width, ChatToolHelperView::kHeight});
    }
}

void HomeSchoolDynamicViewController::createViews() {
    tableView->setSeparatorInset({0, 0, 0, 0});
    tableView->setBackgroundColor(ui::Color::white());
    // Builds the header view, so header_ is already set when createEvents goes on to load the
    // details.
    tableView->setTableHeaderView(dynamicDetailsHeadedView());
    BaseHelperText::setExtraCellLineHidden(*tableView);
    view()->addSubview(tableView);
    if (chataToolHelperView_) {
        chataToolHelperView_->setPlaceholderText(kPlaceholderText);
        // Added after the table so that the bar lies above it.
        view()->addSubview(chataToolHelperView_);
    }
    setUpNavTitle();
}

void HomeSchoolDynamicViewController::createEvents() {
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    if (chataToolHelperView_) {
        chataToolHelperView_->setChatToolsViewHelperDelegate(asDelegate<ChatToolsViewHelperDelegate>());
    }
    // Shows the empty prompt from the start. If the first page then comes back empty and getNew
    // returns early, the footer is already right.
    handleFooterView();
    setupNavigation();
    initDownPullRefreshWithBlock(weakly(&HomeSchoolDynamicViewController::getNew));
    initUpPullRefreshWithBlock(weakly(&HomeSchoolDynamicViewController::getOlder));
    // Must run before getNew: when there is a post id it changes circleType and topicType, and
    // getNew sends both with its request. getNew doesn't wait for the details to arrive.
    loadDataWithJxqId();
    getNew();
    if (CirclesLook::current().detailMarksMessagesRead) {
        MsgModuleData::markMessageReadedWithSendType(kCircleMessageSendType, -1, std::nullopt);
    }
}

void HomeSchoolDynamicViewController::viewWillAppear(bool animated) {
    BaseTableViewLogicViewController::viewWillAppear(animated);
    // Keyboard notifications are observed only between appearing and disappearing.
    // viewWillDisappear removes the observer, so a covered screen doesn't react to another
    // screen's keyboard and coming back doesn't register the same handler twice.
    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(this, ui::Keyboard::kWillShowNotification,
                        weakly(&HomeSchoolDynamicViewController::keyboardEvent));
    center->addObserver(this, ui::Keyboard::kWillHideNotification,
                        weakly(&HomeSchoolDynamicViewController::keyboardEvent));
}

void HomeSchoolDynamicViewController::viewWillDisappear(bool animated) {
    BaseTableViewLogicViewController::viewWillDisappear(animated);
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

// ---- The header, the count bar and the footer ----

std::shared_ptr<ui::View> HomeSchoolDynamicViewController::dynamicDetailsHeadedView() {
    const double width = detailScreenWidth();
    const double height = CampusDetailsHeader::heightWithJXQItem(itemInfo);
    if (!headedView_) {
        headedView_ = ui::View::make<ui::View>(ui::Rect{0, 0, width, height + kCountBarHeight});
        // The post view is a table cell used as a plain subview, hence no selection style.
        header_ = ui::View::make<CampusDetailsHeader>(ui::TableViewCellStyle::Default, "");
        header_->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        header_->circleType = circleType;
        header_->delegate = asDelegate<CampusDetailsHeaderDelegate>();
        header_->setTag(kHeaderTag);
        header_->configWithJXQItem(itemInfo);
        header_->setFrame({0, 0, width, height});
        headedView_->addSubview(header_);

        auto bar = ui::View::make<ui::View>(ui::Rect{0, height, width, kCountBarHeight});
        bar->setTag(kCountBarTag);
        bar->setBackgroundColor(ui::Color::withRGBA(0.965, 0.961, 0.956));
        headedView_->addSubview(bar);
        // Starting at 15 leaves a strip of the bar's tinted background as a gap between the post
        // and the white count line.
        commentCountLabel_ = ui::View::make<ui::Label>(ui::Rect{0, 15, width, 40});
        commentCountLabel_->setBackgroundColor(ui::Color::white());
        commentCountLabel_->setTextColor(ui::Color::gray());
        commentCountLabel_->setFont(ui::Font::system(14));
        bar->addSubview(commentCountLabel_);
    } else {
        ui::Rect frame = headedView_->frame();
        frame.size.height = height + kCountBarHeight;
        headedView_->setFrame(frame);
        header_->setFrame({0, 0, width, height});
        header_->configWithJXQItem(itemInfo);
        // The bar isn't kept in a member, so it is found again by its tag and moved below the
        // post's new height.
        if (auto bar = headedView_->viewWithTag(kCountBarTag)) bar->setFrame({0, height, width, kCountBarHeight});
    }
    // Runs for new and reused headers alike. While the post is still loading, itemInfo is null and
    // the count reads 0.
    commentCountLabel_->setText(detailCountText(itemInfo ? itemInfo->commentCount : 0));
    return headedView_;
}

std::shared_ptr<ui::View> HomeSchoolDynamicViewController::footView() {
    const double width = detailScreenWidth();
    if (!footView_) footView_ = ui::View::make<ui::View>(ui::Rect{0, 0, width, kFooterHeight});
    // The footer view is reused, so the old prompt is taken out first; otherwise each call would
    // stack another one on top.
    TzUIViewHelper::removePromptViewInView(*footView_);
    QuvUIDataPromptHelper::showPromptViewInView(*footView_, ui::Rect{0, 0, width, kFooterHeight}, kEmptyIcon,
                                                kEmptyOldIcon, 10, "", nullptr);
    return footView_;
}

// Call this after each change to comments_, because the footer depends only on whether the list is
// empty. For a deleted post it does nothing, which keeps the blank footer set by showDeletedPost.
void HomeSchoolDynamicViewController::handleFooterView() {
    if (!tableView || deleted_) return;
    if (comments_.empty()) {
        tableView->setTableFooterView(footView());
    } else {
        tableView->setTableFooterView(ui::View::make<ui::View>());
    }
}

// Updates the post and the count and hands the header back to the table with its new height.
// Unlike rebuildHeader, it leaves the rows and the footer alone.
void HomeSchoolDynamicViewController::refreshHeaderView() {
    if (tableView && !deleted_) tableView->setTableHeaderView(dynamicDetailsHeadedView());
}

// Heavier than refreshHeaderView: it resets the header before asking for it again, then reloads
// the rows. Used when the post itself has been replaced, as after the details load.
void HomeSchoolDynamicViewController::rebuildHeader() {
    if (!tableView || deleted_) return;
    handleFooterView();
    resetDynamicDetailsHeadedView();
    tableView->setTableHeaderView(dynamicDetailsHeadedView());
    tableView->reloadData();
}

// The header is drawn from itemInfo, not from the argument, so any change has to be in itemInfo
// before this is called.
void HomeSchoolDynamicViewController::reloadHeadDetailWith(const std::shared_ptr<JXQItemInfo>&) {
    rebuildHeader();
}

// ---- Navigation bar ----

void HomeSchoolDynamicViewController::setUpNavTitle() {
    const std::string title = titleForCircleType(circleType);
    if (!title.empty()) setTitle(title);
}

void HomeSchoolDynamicViewController::setupNavigation() {
    using Item = CirclesLook::DetailItem;
    // The same four types that titleForCircleType names as topics; keep the two lists in step.
    const bool topics = circleType == 0 || circleType == 4 || circleType == 5 || circleType == 6;
    bool share = false;
    bool more = false;
    // At most one of the two buttons results. Under MoreOnTopicsElseShare, type 5 gives the menu
    // button and type 2 the share button; under MoreOnTopicsOnly, type 2 gives neither.
    switch (CirclesLook::current().detailItem) {
        case Item::None:
            break;
        case Item::Share:
            share = true;
            break;
        case Item::MoreOnTopicsElseShare:
            more = topics;
            share = !topics;
            break;
        case Item::MoreOnTopicsOnly:
            more = topics;
            break;
        case Item::ShareForTeachersElseMore:
            share = QuvGlobal::sharedQuvGlobal()->isTeacher();
            more = !share;
            break;
    }
    if (share) {
        navItemType(kShareItem, false, weakly(&HomeSchoolDynamicViewController::shareTopic));
    } else if (more) {
        auto button = navItemType(20, false, nullptr);
        // The button holds this action, so capturing the button strongly would make it keep itself
        // alive. The weak pointer avoids that cycle.
        std::weak_ptr<ui::View> anchor = std::static_pointer_cast<ui::View>(button);
        button->addActionWithBlock(whileShown([this, anchor] {
            if (auto live = anchor.lock()) popMenuTouchAction(*live, 1);
        }));
    }
}

// Builds the items anew at each tap, so the favourite entry's wording follows the post's current
// state. With no items, as for a teacher under GrowthTreeForNonTeachers, no menu opens.
void HomeSchoolDynamicViewController::popMenuTouchAction(ui::View& anchor, int64_t) {
    using Menu = CirclesLook::DetailMenu;
    std::vector<ui::PopupMenuItem> items;
    switch (CirclesLook::current().detailMenu) {
        case Menu::None:
            break;
        case Menu::GrowthTreeForNonTeachers:
            if (!QuvGlobal::sharedQuvGlobal()->isTeacher()) {
                items.push_back(
                    {"收藏到成长树", nullptr, weakly(&HomeSchoolDynamicViewController::handleFavoriteToGrowingTree)});
                items.push_back({"分享", nullptr, weakly(&HomeSchoolDynamicViewController::shareTopic)});
            }
            break;
        case Menu::Favourite:
            items.push_back({itemInfo && itemInfo->isFavorite ? "取消收藏" : "收藏", nullptr,
                             weakly(&HomeSchoolDynamicViewController::handleFavorite)});
            items.push_back({"分享", nullptr, weakly(&HomeSchoolDynamicViewController::shareTopic)});
            break;
    }
    if (items.empty()) return;
    auto* window = view()->window();
    if (!window) return;
    // The menu is placed in the window, so the button's bounds are converted from its own
    // coordinates to the window's.
    ThemedPopupMenu::showBelow(*window, anchor.convertRect(anchor.bounds(), window), std::move(items),
                               ui::Font::named("HelveticaNeue-Light", 13));
}

// ---- Loading ----

void HomeSchoolDynamicViewController::loadDataWithJxqId() {
    if (jxqId.empty()) return;
    circleType = 2;
    topicType = 0;
    // The header took its type when it was created, before this change, so it has to be told
    // separately.
    if (header_) header_->circleType = circleType;
    JXQModuleData::requestJXQDetailsById(
        JsonValue::longLongValue(jxqId), whileShown([this] { showProgressLoading(); }),
        whileShown([this](const std::shared_ptr<JXQDetailsModel>& details) {
            hideProgressHud();
            if (details && details->status == kDeletedPostStatus) {
                showDeletedPost();
            } else {
                // Null details leave itemInfo as it was, and the header is then rebuilt from the
                // old post.
                changeModelToJXQItemInfoWithJXQDetailModel(details);
                rebuildHeader();
            }
            setUpNavTitle();
        }),
        whileShown([this](const std::string& text, int64_t code) { showProgressHudWithFailText(text, code); }));
}

void HomeSchoolDynamicViewController::showDeletedPost() {
    // Set first because a comment reply may still arrive later: from here on handleFooterView,
    // refreshHeaderView and rebuildHeader return at once and can't bring the prompt or header
    // back.
    deleted_ = true;
    tableView->setHidden(true);
    // The empty-comment footer's prompt would stand in for the screen's own.
    tableView->setTableFooterView(ui::View::make<ui::View>());
    if (chataToolHelperView_) chataToolHelperView_->setHidden(true);
    navItemType(kTextItem, false, std::optional<std::string>(), [] {});
    TzUIViewHelper::showPromptViewInView(*view(), ui::Rect{0, 80, screenSize.width, 150},
                                         BaseHelperTheme::themeImageWithImageName(kDeletedIcon), kDeletedText, nullptr);
}

void HomeSchoolDynamicViewController::changeModelToJXQItemInfoWithJXQDetailModel(
    const std::shared_ptr<JXQDetailsModel>& details) {
    if (details) itemInfo = JXQItemInfo::initWithModel(*details);
}

void HomeSchoolDynamicViewController::getNew() {
    PullShareCommentParams params;
    params.size = kPageSize;
    // When opened by id, itemInfo may still be null because the details are on their way, so the
    // id from the route is used.
    params.jxqId = itemInfo ? itemInfo->jxqId : jxqId;
    params.circleId = circleType;
    params.type = topicType;
    // Raising the counter makes all earlier comment requests stale. If this call makes it 5, a
    // reply that captured 4 is dropped, so an old page can't overwrite or extend the new list.
    const uint64_t generation = ++pageGeneration_;
    JXQModuleData::requestShareCommentNewerList(
        params, nullptr,
        whileShown([this, generation](const std::vector<std::shared_ptr<JXQCommentRow>>& page, int64_t) {
            if (generation != pageGeneration_) return;
            headerEndRefreshing();
            // An empty reply keeps the comments already shown, unless the current look asks for
            // them to be cleared.
            if (page.empty() && !CirclesLook::current().emptyNewestClearsComments) return;
            // The newest page replaces the list, including older pages loaded before; paging then
            // starts again from its last comment.
            comments_ = page;
            handleFooterView();
            tableView->reloadData();
        }),
        whileShown([this, generation](const std::string& text, int64_t code) {
            if (generation != pageGeneration_) return;
            headerEndRefreshing();
            showProgressHudWithFailText(text, code);
        }));
}

void HomeSchoolDynamicViewController::getOlder() {
    PullShareCommentParams params;
    params.size = kPageSize;
    params.jxqId = itemInfo ? itemInfo->jxqId : std::string();
    params.circleId = circleType;
    params.type = 0;
    // The last comment's dt marks where the next page continues. With no comments, dt keeps its
    // default.
    if (!comments_.empty()) params.dt = comments_.back()->dt;
    // Read but not raised: loading an older page doesn't invalidate other requests, yet a refresh
    // started meanwhile makes this one stale.
    const uint64_t generation = pageGeneration_;
    JXQModuleData::requestShareCommentOlderList(
        params, nullptr, whileShown([this, generation](const std::vector<std::shared_ptr<JXQCommentRow>>& page) {
            if (generation != pageGeneration_) return;
            footerEndRefreshing();
            if (page.empty()) {
                noticeNoMoreData();
                return;
            }
            // Appended at the end, keeping the order in which the pages arrive: 20 comments and a
            // page of 5 make 25.
            comments_.insert(comments_.end(), page.begin(), page.end());
            handleFooterView();
            tableView->reloadData();
        }),
        whileShown([this, generation](const std::string& text, int64_t code) {
            if (generation != pageGeneration_) return;
            footerEndRefreshing();
            showProgressHudWithFailText(text, code);
        }));
}

// ---- Rows ----

long HomeSchoolDynamicViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(comments_.size());
}

std::shared_ptr<ui::TableViewCell> HomeSchoolDynamicViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                          const ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<CampusCommentCell>(table.dequeueReusableCellWithIdentifier("cell"));
    // Look and delegate are set only when a cell is created; a reused cell keeps them and just
    // gets a new comment.
    if (!cell) {
        cell = ui::View::make<CampusCommentCell>(ui::TableViewCellStyle::Default, "cell");
        cell->setBackgroundColor(ui::Color::white());
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->delegate = asDelegate<CampusCommentCellDelegate>();
    }
    // Guards against a row the list no longer has, for example after a refresh replaced it with a
    // shorter one.
    if (path.row < static_cast<long>(comments_.size())) {
        cell->configWithJXQComment(comments_[static_cast<size_t>(path.row)]);
    }
    return cell;
}

double HomeSchoolDynamicViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    // The same guard as for the cells: with 3 comments, row 3 is out of range and gets no height.
    if (path.row >= static_cast<long>(comments_.size())) return 0;
    return CampusCommentCell::heightWithJXQComment(comments_[static_cast<size_t>(path.row)]);
}

void HomeSchoolDynamicViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    // Tapping a row has no effect beyond clearing its highlight.
    table.deselectRowAtIndexPath(path, true);
}

void HomeSchoolDynamicViewController::scrollViewWillBeginDragging(ui::ScrollView&) {
    // Scrolling the comments ends text entry in the input bar, if the user has one.
    if (chataToolHelperView_) chataToolHelperView_->resignTextView();
}

// ---- Links in the post's text ----

void HomeSchoolDynamicViewController::mlEmojiLabel(QuvMLEmojiLabel&, const std::string& link,
                                                   MLEmojiLabelLinkType type) {
    // Other kinds of link found in the text are ignored here.
    if (type != MLEmojiLabelLinkType::URL) return;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Links written without a scheme get one, because the web screen is given a full address.
    const std::string address = link.rfind("www.", 0) == 0 ? "http://" + link : link;
    RouteHelper::navigationToVCWithSelf(self<ui::ViewController>(), "BaseWebViewController",
                                        [address](RouteParameters& p) {
                                            p["title"] = std::string();
                                            p["urlString"] = address;
                                        });
}

}  // namespace quv
