/*
 * Shows the posts of one circle in a table: it loads a first page, refreshes it, appends older
 * pages, and measures, draws and opens the rows. The table and the loaders go through
 * dataSource(), which gives the chosen class's list in class mode and the plain list otherwise.
 * Requests remember generation_; loadListData and onReset raise it, so answers to earlier requests
 * are dropped. Loaded pages arrive with date and height pending, and both are worked out when a
 * row is needed. circleType and isSquare must be set before the view loads, because the title and
 * the table's frame are made from them.
 */
#include "circles/CirclesListViewController.h"

#include <algorithm>

#include "circles/CircleModel.h"
#include "circles/CirclesLook.h"
#include "circles/JXQModels.h"
#include "circles/JXQModuleData.h"
#include "circles/SelectClassView.h"
#include "circles/SquareContainerViewController.h"
#include "circles/SquareShareCell.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/RoadTypes.h"
#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UserLevelHelper.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "session/BasicModuleData.h"
#include "session/UserModuleData.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

QUV_REGISTER_SCREEN(CirclesListViewController)

namespace ui = platform::ui;

namespace {

// The route of the list: the bridge's call opens a feed with its circle,
// topic type, square flag and title.
class RouterForCirclesListViewController : public BaseRoute {
public:
    // The fields are filled before navigating, since viewDidLoad reads them. It also replaces the
    // title given here when titleForCircleType has one for the circle, so a passed title lasts for
    // a type such as 7 but not for 4.
    void navigationToViewControllerAction() override {
        auto target = std::make_shared<CirclesListViewController>();
        target->circleType = route::number(parameters, "circleType");
        target->topicType = static_cast<uint64_t>(route::number(parameters, "topicType"));
        target->isSquare = route::boolean(parameters, "isSquare");
        target->setTitle(route::text(parameters, "title"));
        navigate(target);
    }
};

QUV_REGISTER_ROUTE(RouterForCirclesListViewController)

constexpr const char* kFeedDeskLevel = "LevelFor_DeskMainViewController";
constexpr const char* kFeedActionLevel = "LevelFor_LimiteDoperate";

// The screen without its status bar: 667 high with a bar of 20 gives 647. Callers take off further
// bars themselves.
double feedFrameHeight() {
    return ui::Screen::main().bounds.height() - ui::Application::kStatusBarHeight;
}

bool feedUsesSquareCells(bool isSquare) {
    return isSquare;
}

// The cell's own height; heightForRowAtIndexPath adds 10 wherever it returns this number directly.
double feedCellHeightOf(bool square, const std::shared_ptr<JXQItemInfo>& post) {
    return square ? SquareShareCell::heightWithJXQItem(post) : CampusShareCell::heightWithJXQItem(post);
}

// The date text of a post the list took, made the first time its row is
// needed (a page of a thousand topics shows a handful of them).
void feedDateWhenNeeded(JXQItemInfo& post) {
    // An empty dateString is the mark for a date not written yet, so later calls cost nothing. A
    // post whose dt is 0 keeps an empty date.
    if (post.dateString.empty() && post.dt) post.dateString = NSDateCategory::transformDateForSection(post.dt);
}

}  // namespace

CirclesListViewController::CirclesListViewController() = default;

// Returns a reference to the live list, so writing to it changes what the table shows. Do not hold
// it across setSelectedClass, after which another list may be meant.
std::vector<std::shared_ptr<JXQItemInfo>>& CirclesListViewController::dataSource() {
    // A chosen class exists only in class mode; asking the edition costs
    // more, and the table asks for every row.
    if (selectedClass_ && inClassMode()) {
        // classList_ and classLists_ run in parallel: with {all, A, B} and B selected, the posts
        // are in classLists_[2]. The class is matched by pointer, not by id, and one that is not
        // found falls through to the plain list.
        for (size_t i = 0; i < classList_.size() && i < classLists_.size(); ++i) {
            if (classList_[i] == selectedClass_) return classLists_[i];
        }
    }
    return dataSource_;
}

const std::vector<std::shared_ptr<JXQItemInfo>>& CirclesListViewController::dataSource() const {
    // The cast holds as long as the other version changes no member while it picks the list.
    return const_cast<CirclesListViewController*>(this)->dataSource();
}

// An empty result means the type has no title of its own, and viewDidLoad then leaves the present
// one in place.
std::string CirclesListViewController::titleForCircleType(int64_t circleType) {
    switch (circleType) {
        case 0:
            return "我的话题";
        case 1:
            return "家校圈";
        case 2:
            return "班圈";
        case 3:
            return "教师圈";
        case 4:
            return "广场";
        case 5:
            return "我的收藏";
        case 6:
        case 9:
            return "回复我的";
        default:
            return "";
    }
}

// Needs both the edition and a teacher. A parent in a class mode edition still gets the class
// title from viewDidLoad, but uses the plain list.
bool CirclesListViewController::inClassMode() const {
    return CirclesLook::current().classMode && QuvGlobal::sharedQuvGlobal()->isTeacher();
}

// Looks at the kind of the direct parent and nothing else; siblings are not counted.
bool CirclesListViewController::isOnlyChildOfSquare() const {
    auto* parent = parentViewController();
    return parent && isScreenOfKind(*parent, SquareContainerViewController::kClassName);
}

// ---- Setup ----

void CirclesListViewController::createEvents() {
    // The like and new-share names are also posted by other code, so handlers must cope with a
    // post this list does not hold. Login and logout share onReset, because either one makes the
    // posts on show belong to the wrong session.
    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(this, circleNotification::kSubmitNewShare, weakly(&CirclesListViewController::haveNewJXQ));
    center->addObserver(this, circleNotification::kSubmitNewShareComment,
                        weakly(&CirclesListViewController::onNewComment));
    center->addObserver(this, notification::kLogin, weakly(&CirclesListViewController::onReset));
    center->addObserver(this, notification::kLogout, weakly(&CirclesListViewController::onReset));
    center->addObserver(this, circleNotification::kCirclesLike, weakly(&CirclesListViewController::likeAction));
    center->addObserver(this, circleNotification::kDeleteComment, weakly(&CirclesListViewController::delCommentAction));
}

void CirclesListViewController::viewDidLoad() {
    BaseTableViewLogicViewController::viewDidLoad();
    // The classes come first because updateClassTitle reads selectedClass_, and the class title
    // comes after the plain one because it replaces it. Nothing is loaded here; viewDidAppear
    // starts that.
    if (inClassMode()) setupClassList();
    const std::string title = titleForCircleType(circleType);
    if (!title.empty()) setTitle(title);
    if (CirclesLook::current().classMode) updateClassTitle();
    setupTable();
}

void CirclesListViewController::setupClassList() {
    const auto stored = BasicModuleData::sharedBasicModuleData()->localClassList();
    classList_.clear();
    // The extra entry for all classes is worth having from two classes up: 3 stored classes give 4
    // entries, 1 stored class gives 1.
    if (stored.size() > 1) {
        auto all = std::make_shared<ClassModel>();
        all->name = kAllClassesName;
        classList_.push_back(std::move(all));
    }
    for (const auto& klass : stored) classList_.push_back(klass);
    // One empty list per entry, in the same order; dataSource() relies on equal indexes, so the
    // two must be rebuilt together.
    classLists_.assign(classList_.size(), Posts());
    // The front is the entry for all classes when there are several, otherwise the single class.
    if (!classList_.empty() && QuvGlobal::sharedQuvGlobal()->getIsLogin()) selectedClass_ = classList_.front();
}

// Changes which list dataSource() returns but does not redraw the table, so the caller has to
// follow it with loadListData, as the class grid does.
void CirclesListViewController::setSelectedClass(std::shared_ptr<ClassModel> klass) {
    selectedClass_ = std::move(klass);
    updateClassTitle();
}

void CirclesListViewController::updateClassTitle() {
    auto global = QuvGlobal::sharedQuvGlobal();
    if (selectedClass_) {
        // A new title view is made on each call, which is why the grid's callbacks read the member
        // when they run instead of keeping the view.
        navigationDropDownView = ui::View::make<TzNavigationDropDownView>(
            ui::Rect{0, 0, ui::Screen::main().bounds.width() - 100, 30}, selectedClass_->name + "班级动态",
            BaseHelperTheme::themeImageWithImageName("arrow_up"),
            BaseHelperTheme::themeImageWithImageName("arrow_down"));
        navigationDropDownView->delegate = asDelegate<TzNavigationDropDownViewDelegate>();
        navigationItem()->setTitleView(navigationDropDownView);
    } else {
        navigationItem()->setTitleView(nullptr);
        setTitle("班级动态");
    }
    // The button for a new post goes to a teacher once a class is chosen, and to a parent who has
    // joined a class, for whom no chosen class is needed.
    const bool teacherWithClass = selectedClass_ && global->isTeacher();
    const bool joiningParent = global->isParent() && global->getIsJoinClassUser();
    if (teacherWithClass || joiningParent) {
        navItemType(9, false, whileShown([this] {
                        // The level is asked at the tap, so a change after the button was made
                        // still counts.
                        const bool allowed = UserLevelHelper::haveLevelToDoWithFunctionName(
                            kFeedActionLevel, whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }));
                        if (allowed) releaseDynamic();
                    }));
    }
}

void CirclesListViewController::setupTable() {
    const ui::Rect bounds = view()->bounds();
    // With 647 from feedFrameHeight this starts at 603; a tab bar leaves 554, and a page selector
    // outside the square leaves 510.
    double height = feedFrameHeight() - 44;
    if (hasTabBar) height -= 49;
    if (hasPageSelected && !isSquare) height -= 44;
    // The bottom edge stays at height + kTopOffset whatever topOffset is: a top moved down by 10
    // takes 10 off the height.
    ui::Rect frame{0, topOffset, bounds.width(), height + kTopOffset - topOffset};
    // A square feed with neither page selector nor tab bar fills its view, and the sums above do
    // not apply.
    if (isSquare && !hasPageSelected && !hasTabBar) frame = bounds;
    tableView = ui::View::make<ui::TableView>(frame, ui::TableViewStyle::Grouped);
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView->setSeparatorInset({});
    BaseHelperText::setExtraCellLineHidden(*tableView);
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    view()->addSubview(tableView);
    initDownPullRefreshWithBlock(weakly(&CirclesListViewController::getNew));
    initUpPullRefreshWithBlock(weakly(&CirclesListViewController::getOlderab));
}

// ---- Appearance ----

void CirclesListViewController::viewWillAppear(bool) {}

void CirclesListViewController::viewDidAppear(bool animated) {
    BaseTableViewLogicViewController::viewDidAppear(animated);
    // The square loads without asking for login or level. Other feeds go through the prompt first.
    if (isSquare) {
        loadWhenEmpty();
        return;
    }
    std::string text = kSignedOutText;
    auto global = QuvGlobal::sharedQuvGlobal();
    // The prompt has two texts: one for a signed-out user, and one naming the app for a signed-in
    // user whose level is too low.
    if (global->getIsLogin() && !UserLevelHelper::haveLevelToDoWithFunctionName(kFeedDeskLevel, nullptr)) {
        text = std::string(kLevelTextFormat);
        // kLevelTextFormat has to contain "%@"; without it find returns npos and replace throws.
        text.replace(text.find("%@"), 2, AlertHelperView::brandTitle());
    }
    // A false answer ends here, so nothing is requested for a user who may not see the feed.
    if (!showLoginPromptViewWithText(text)) return;
    if (UserLevelHelper::haveLevelToDoWithFunctionName(kFeedDeskLevel, [](int64_t) {})) loadWhenEmpty();
}

// Called on each appearance, so coming back to a filled feed sends no request. Class mode looks at
// the first list, the one setupClassList selects.
void CirclesListViewController::loadWhenEmpty() {
    if (inClassMode()) {
        if (classLists_.empty() || classLists_.front().empty()) loadListData();
        return;
    }
    if (dataSource_.empty()) loadListData();
}

// ---- Loading ----

PullShareParams CirclesListViewController::baseParams(int64_t size) const {
    PullShareParams params;
    params.circleId = circleType;
    params.size = size;
    params.type = topicType;
    params.topicCircleId = topicCircleId;
    auto global = QuvGlobal::sharedQuvGlobal();
    if (global->isTeacher()) {
        // A teacher without a chosen class sends no class of their own here; the role's classId is
        // used for other users alone.
        if (selectedClass_) params.classId = selectedClass_->classId;
    } else if (auto role = global->currentRole()) {
        params.classId = role->classId;
    }
    return params;
}

// Has to run before the table reloads, as these marks tell heightForRowAtIndexPath to measure
// afresh. The posts are shared objects, so the changes show in the list although the vector is
// const.
void CirclesListViewController::formatInfosArray(const std::vector<std::shared_ptr<JXQItemInfo>>& posts) const {
    for (const auto& post : posts) {
        if (!post) continue;
        // The date is written, the text laid out and a single picture looked
        // for on disk when the row is first needed (most rows of a long list
        // never are).
        post->cellHeight = 0;
        post->heightPending = true;
        post->confirmHeight = false;
        // Emptied so that feedDateWhenNeeded writes the date anew.
        post->dateString.clear();
    }
}

void CirclesListViewController::loadTopicCircleWithType(uint64_t type) {
    // Set before the load, because both baseParams and the choice of paging read it.
    topicType = type;
    loadListData();
}

void CirclesListViewController::loadListData() {
    // In class mode a class that already has posts shows them again without a request. Outside it,
    // each call empties the list and asks the server. The table must exist by now.
    if (inClassMode() && !classLists_.empty() && !dataSource().empty()) {
        tableView->reloadData();
        return;
    }
    // Raising the number outdates every request still running: if it goes from 4 to 5, an answer
    // that carries 4 is ignored.
    const uint64_t generation = ++generation_;
    dataSource_.clear();
    if (inClassMode()) dataSource().clear();
    tableView->reloadData();
    PullShareParams params = baseParams(kPageSize);
    // Topic types 2 and 4 are paged by number, the others by the time of the last post. Starting
    // at 1 here makes getOlderab ask for 2 next.
    if (topicType == 4 || topicType == 2) {
        page = 1;
        params.page = 1;
    }
    BaseHelperPrompts::showProgressLoadingInView(*view());
    JXQModuleData::requestShareNewerList(
        params, nullptr, whileShown([this, generation](const Posts& posts, int64_t users) {
            // Checked before anything else, so a late answer cannot hide the progress view of the
            // load that replaced it.
            if (!isCurrent(generation)) return;
            BaseHelperPrompts::hideProgressHudInView(*view());
            if (isOnlyChildOfSquare()) setOnlineUserCount(users);
            formatInfosArray(posts);
            Posts& shown = dataSource();
            shown = posts;
            circleUsers = users;
            if (!shown.empty()) {
                // A prompt from an earlier empty or failed load lies in the table and would stay
                // over the posts.
                removePrompt();
            } else {
                QuvUIDataPromptHelper::showPromptViewInView(
                    *tableView, {0, 0, ui::Screen::main().bounds.width(), feedFrameHeight() - 44 - 49}, kEmptyIcon,
                    kEmptyOldIcon, kEmptyText, nullptr);
            }
            tableView->reloadData();
            // A pull refresh overtaken by this load has its own answer dropped and never ends its
            // spinner, so it is ended here and in the failure branch.
            headerEndRefreshing();
            cleanUnreadFlag();
        }),
        whileShown([this, generation](const std::string& text, int64_t code) {
            if (!isCurrent(generation)) return;
            headerEndRefreshing();
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
            // Posts that are already on show are worth more than an error page; the retry prompt
            // is for an empty list.
            if (!dataSource().empty()) return;
            auto retry = [again = weakly(&CirclesListViewController::loadListData)](ui::Button& button) {
                button.addAction(ui::TouchUpInside, again);
            };
            QuvUIDataPromptHelper::FailureInView(*tableView, ui::Rect(), code, retry);
        }));
}

// Takes the current number without raising it: a later loadListData outdates this refresh, but two
// refreshes do not outdate each other.
void CirclesListViewController::getNew() {
    const uint64_t generation = generation_;
    const int64_t shown = static_cast<int64_t>(dataSource().size());
    // Asks for as many posts as are on show, so a refresh does not shorten a list the user has
    // scrolled: 60 shown means 60 asked for, and an empty list asks for kPageSize. The page member
    // is left alone, so getOlderab goes on from the number it had reached.
    PullShareParams params = baseParams(shown > 0 ? shown : kPageSize);
    if (topicType == 4 || topicType == 2) params.page = 1;
    JXQModuleData::requestShareNewerList(params, nullptr,
                                         whileShown([this, generation](const Posts& posts, int64_t users) {
                                             if (!isCurrent(generation)) return;
                                             circleUsers = users;
                                             if (isOnlyChildOfSquare()) setOnlineUserCount(users);
                                             formatInfosArray(posts);
                                             // The answer replaces the whole list instead of being
                                             // merged, so posts deleted elsewhere disappear and
                                             // none appears twice.
                                             dataSource() = posts;
                                             if (!dataSource().empty()) removePrompt();
                                             tableView->reloadData();
                                             headerEndRefreshing();
                                             cleanUnreadFlag();
                                         }),
                                         whileShown([this, generation](const std::string& text, int64_t code) {
                                             if (!isCurrent(generation)) return;
                                             showProgressHudWithFailText(text, code);
                                             headerEndRefreshing();
                                         }));
}

void CirclesListViewController::getOlderab() {
    const uint64_t generation = generation_;
    PullShareParams params = baseParams(kPageSize);
    if (topicType == 4 || topicType == 2) {
        // After a first load page is 1, so the first pull from below asks for page 2.
        page += 1;
        params.page = page;
    }
    // The last post marks where the older ones begin. back() on an empty vector is undefined, so
    // an empty list sends no mark.
    if (!dataSource().empty()) {
        params.dt = dataSource().back()->dt;
        params.lastUpdateTime = dataSource().back()->lastUpdateTime;
    }
    JXQModuleData::requestShareOlderList(params, nullptr, whileShown([this, generation](const Posts& posts) {
                                             if (!isCurrent(generation)) return;
                                             footerEndRefreshing();
                                             formatInfosArray(posts);
                                             if (!posts.empty()) {
                                                 Posts& shown = dataSource();
                                                 // Appended at the end, which keeps the existing rows
                                                 // in place and makes the new last post the mark for
                                                 // the next request.
                                                 shown.insert(shown.end(), posts.begin(), posts.end());
                                             } else {
                                                 noticeNoMoreData();
                                             }
                                             tableView->reloadData();
                                         }),
                                         whileShown([this, generation](const std::string& text, int64_t code) {
                                             if (!isCurrent(generation)) return;
                                             footerEndRefreshing();
                                             showProgressHudWithFailText(text, code);
                                         }));
}

void CirclesListViewController::haveNewJXQ(const platform::Notification&) {
    const uint64_t generation = generation_;
    // Built before the delay, so the request is for the circle, topic and class that were on show
    // when the notice came.
    const PullShareParams params = baseParams(kPageSize);
    NSObjectTzPerformBlockAfterDelay::performBlock(
        whileShown([this, generation, params] {
            // A load or reset during the wait makes this request pointless; the same check is made
            // again when the answer comes.
            if (!isCurrent(generation)) return;
            JXQModuleData::requestShareNewerList(
                params, nullptr, whileShown([this, generation](const Posts& posts, int64_t users) {
                    if (!isCurrent(generation)) return;
                    circleUsers = users;
                    if (isOnlyChildOfSquare()) setOnlineUserCount(users);
                    // An empty answer leaves the present posts standing, unlike in getNew.
                    if (posts.empty()) return;
                    // These dates are written at once, so feedDateWhenNeeded finds them filled and
                    // leaves them.
                    for (const auto& post : posts) post->dateString = NSDateCategory::transformDateForSection(post->dt);
                    dataSource() = posts;
                    if (!inClassMode()) removePrompt();
                    tableView->reloadData();
                    // From now on, opening the top row or liking its post cleans the unread flag.
                    if (CirclesLook::current().openLikes) isSendDynamicLater = true;
                }),
                whileShown([this, generation](const std::string& text, int64_t code) {
                    if (!isCurrent(generation)) return;
                    showProgressHudWithFailText(text, code);
                    headerEndRefreshing();
                }));
        }),
        kNewShareDelaySeconds);
}

void CirclesListViewController::onReset(const platform::Notification&) {
    // Raised first, so a request begun under the former session cannot fill the lists again after
    // they are emptied.
    ++generation_;
    dataSource_.clear();
    // The inner lists are emptied but kept, as their number has to match classList_.
    for (auto& list : classLists_) list.clear();
    // The notice can come before the feed was ever opened, and then there is no table or spinner
    // to put right.
    if (!isViewLoaded()) return;
    BaseHelperPrompts::hideProgressHudInView(*view());
    if (!tableView) return;
    // The running requests will be ignored and cannot end their spinners, so both are ended here.
    // No load follows: the next viewDidAppear finds the lists empty and starts one.
    headerEndRefreshing();
    footerEndRefreshing();
    tableView->reloadData();
}

void CirclesListViewController::cleanUnreadFlag() {
    if (!CirclesLook::current().cleansUnreadFlag) return;
    // circleType goes along so that observers can tell which circle's flag is meant.
    platform::NotificationCenter::defaultCenter()->post(circleNotification::kNotifyCircleCleanFlag, circleType);
}

void CirclesListViewController::setOnlineUserCount(int64_t count) {
    // Outside a square container the cast yields null and the count is dropped.
    if (auto* square = dynamic_cast<SquareContainerViewController*>(
            getParentViewController(SquareContainerViewController::kClassName))) {
        square->setOnlineUserCount(count);
    }
}

// Fills the visible cells again in place, without a table reload.
void CirclesListViewController::loadJXQItemInfo() {
    for (const auto& cell : tableView->visibleCells()) {
        auto shareCell = std::dynamic_pointer_cast<CampusShareCell>(cell);
        auto path = tableView->indexPathForCell(*cell);
        // The list may have shrunk since the table last counted its rows: with 5 posts, a cell
        // still at row 7 is skipped.
        if (!shareCell || !path || path->row >= static_cast<long>(dataSource().size())) continue;
        shareCell->configWithJXQItem(dataSource()[static_cast<size_t>(path->row)]);
    }
}

void CirclesListViewController::removePrompt() {
    TzUIViewHelper::removePromptViewInView(*tableView);
}

// ---- Table ----

long CirclesListViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(dataSource().size());
}

// Both kinds of cell share one reuse identifier. That works because a feed makes a single kind;
// isSquare must not change once cells exist, or a cell of the wrong kind would be handed back.
std::shared_ptr<ui::TableViewCell> CirclesListViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                    const ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<CampusShareCell>(
        table.dequeueReusableCellWithIdentifier(CampusShareCell::kReuseIdentifier));
    if (!cell) {
        if (feedUsesSquareCells(isSquare)) {
            cell = ui::View::make<SquareShareCell>(ui::TableViewCellStyle::Default, CampusShareCell::kReuseIdentifier);
            cell->setBackgroundColor(ui::Color::withRGB255(244, 244, 244));
        } else {
            cell = ui::View::make<CampusShareCell>(ui::TableViewCellStyle::Value1, CampusShareCell::kReuseIdentifier);
        }
        // Set once when the cell is made and kept through reuse; through it the cell's taps reach
        // the feed.
        cell->delegate = asDelegate<CampusShareCellDelegate>();
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    }
    const auto& shown = dataSource();
    // A row beyond the list gives the cell a null post instead of reading past the end.
    const auto post = path.row < static_cast<long>(shown.size()) ? shown[static_cast<size_t>(path.row)] : nullptr;
    // The date has to be on the post before the cell is filled from it.
    if (post) feedDateWhenNeeded(*post);
    cell->configWithJXQItem(post);
    return cell;
}

// Measures a post the first time and remembers the result once it is confirmed. With 180 measured,
// a confirmed row returns 180 from the stored value; an unconfirmed one returns 190 and is
// measured again on each later call.
double CirclesListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    const auto& shown = dataSource();
    if (path.row >= static_cast<long>(shown.size())) return 0;
    const auto& post = shown[static_cast<size_t>(path.row)];
    if (post->heightPending) {
        // Measured now as the list would have on the page's arrival: final
        // unless its one picture is not on disk yet.
        post->heightPending = false;
        // The date is written before measuring, so the cell class sees the post as it will be
        // drawn.
        feedDateWhenNeeded(*post);
        const bool confirmed =
            isSquare ? SquareShareCell::confirmHeightWithObject(post) : CampusShareCell::confirmHeightWithObject(post);
        const double measured = feedCellHeightOf(isSquare, post);
        post->cellHeight = measured;
        post->confirmHeight = confirmed;
        // Not final yet: confirmHeight stays false, so the stored value is passed over next time.
        if (measured == 0 || !confirmed) return measured + 10;
    }
    if (post->cellHeight != 0 && post->confirmHeight) return post->cellHeight;
    return feedCellHeightOf(isSquare, post) + 10;
}

// Gives the stored height when there is one and otherwise a rough figure. It must not measure,
// since that would lay out the very rows the pending mark is there to spare.
double CirclesListViewController::estimatedHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    const auto& shown = dataSource();
    if (path.row >= static_cast<long>(shown.size())) return kAutomatic;
    const auto& post = shown[static_cast<size_t>(path.row)];
    if (!post->heightPending && post->cellHeight != 0 && post->confirmHeight) return post->cellHeight;
    // About a card with two lines of text and a row of pictures.
    return isSquare ? 190 : 230;
}

double CirclesListViewController::heightForHeaderInSection(ui::TableView&, long) {
    return 20;
}

std::shared_ptr<ui::View> CirclesListViewController::viewForHeaderInSection(ui::TableView&, long) {
    // As high as heightForHeaderInSection says; the two numbers have to change together.
    auto header = ui::View::make<ui::View>(ui::Rect{0, 0, ui::Screen::main().bounds.width(), 20});
    header->setBackgroundColor(ui::Color::clear());
    return header;
}

void CirclesListViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    const auto& shown = dataSource();
    // A tap on a row the list no longer has is ignored.
    if (path.row >= static_cast<long>(shown.size())) return;
    if (CirclesLook::current().squareFollowGateOnOpen && isSquare && (!circleModel || circleModel->following != 1)) {
        showProgressHudWithText(kNotFollowedText);
        return;
    }
    // Copied out of the list, because a refresh during the login step may replace the posts and
    // would leave a reference dangling.
    auto post = shown[static_cast<size_t>(path.row)];
    needLoginFunctionWithAction(whileShown([this, post] {
        RouteHelper::navigationToVCWithSelf(self<ui::ViewController>(), "HomeSchoolDynamicViewController",
                                            [this, post](RouteParameters& p) {
                                                // The next page gets this same object, so a notice
                                                // that carries it is matched by rowOf, which
                                                // compares pointers.
                                                p["itemInfo"] = post;
                                                p["circleType"] = circleType;
                                                p["topicType"] = static_cast<int64_t>(topicType);
                                                p["jxqType"] = static_cast<int64_t>(isSquare ? 1 : 0);
                                                p["circleModel"] = circleModel;
                                            });
    }));
    // Row 0 counts as the new post while isSendDynamicLater is set.
    if (path.row == 0 && isSendDynamicLater) cleanUnreadFlag();
    table.deselectRowAtIndexPath(path, false);
}

void CirclesListViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    // Runs for every scroll step, so the edition is asked first and feeds that report nothing stop
    // early.
    if (!CirclesLook::current().reportsSquareScroll) return;
    if (!isOnlyChildOfSquare()) return;
    platform::NotificationCenter::defaultCenter()->post(circleNotification::kSquareResetUI,
                                                        scrollView.contentOffset().y);
}

// ---- Class mode ----

void CirclesListViewController::TzNavigationDropDownViewClicked(TzNavigationDropDownView&, bool) {
    needLoginFunctionWithAction(weakly(&CirclesListViewController::showSelectClassView));
}

void CirclesListViewController::showSelectClassView() {
    const double screenHeight = ui::Screen::main().bounds.height();
    auto grid = ui::View::make<SelectClassView>(
        ui::Rect{0, 64, ui::Screen::main().bounds.width(),
                 SelectClassView::gridHeightForClassCount(classList_.size(), screenHeight)},
        classList_);
    grid->selectBlock = whileShown([this](const std::shared_ptr<ClassModel>& klass) {
        // The class is set before loading, because loadListData works on the list that
        // selectedClass_ picks. A class visited before shows its kept posts at once.
        setSelectedClass(klass);
        loadListData();
    });
    grid->showBlock = whileShown([this] {
        // The arrow points down while the grid is open and up again when it closes. The member may
        // have been replaced or never made, hence the check.
        if (navigationDropDownView) navigationDropDownView->setIconUp(false);
    });
    grid->dissMissBlock = whileShown([this] {
        if (navigationDropDownView) navigationDropDownView->setIconUp(true);
    });
    grid->show();
}

// Checks login and then the follow limit; the level was already checked by the button made in
// updateClassTitle.
void CirclesListViewController::releaseDynamic() {
    needLoginFunctionWithAction(whileShown([this] {
        if (isLimitAction()) {
            showProgressHudWithText(kNotFollowedText);
            return;
        }
        RouteHelper::navigationToVCWithSelf(self<ui::ViewController>(), "SendSchoolNewsOrTopicsViewController",
                                            [this](RouteParameters& p) {
                                                p["sendCirclesType"] = int64_t{1};
                                                if (CirclesLook::current().classMode) {
                                                    p["circleIdType"] = int64_t{2};
                                                    // Can be empty, because a parent who joined a class
                                                    // gets the button without a chosen class.
                                                    p["classModel"] = selectedClass_;
                                                }
                                            });
    }));
}

}  // namespace quv
