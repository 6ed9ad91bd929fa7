/*
 * Shows the learning apps in a table with banners on top, a row of app types and a filter bar as
 * the apps' section header. createFields, createViews and createEvents must run in that order,
 * since each uses what the one before made. requestCpList is the centre: it sends the filters in
 * force, and one answer fills both the apps and the banners. It is run by a filter change, by a
 * service-state notice, by the retry and by refreshData, which serves appearances, pull-downs,
 * sign-in and sign-out. Taps on a row, its button or a search result meet in openApp.
 */
#include "study/Wd_StudyMainViewController.h"

#include "core-session/QuvGlobal.h"
#include "desk/HomeModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/BasicModuleData.h"
#include "session/ServiceStateNotice.h"
#include "session/UserModuleData.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "statistics/UserBehaviorStatistics.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "study/DropDownFilterHost.h"
#include "study/DropDownMenuView.h"
#include "study/SearchListViewControler.h"
#include "study/StudyBoardViews.h"
#include "study/StudyCells.h"
#include "study/StudyLooks.h"
#include "views/buttons/CellButton.h"
#include "views/buttons/NbButton.h"
#include "views/pagers/ADScrollView.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Font;
using ui::Rect;
using ui::View;

QUV_REGISTER_SCREEN(Wd_StudyMainViewController)

namespace {

double wdStudyWidth() {
    return ui::Screen::main().bounds.width();
}

// The colour is built at the first call and shared by the cells after that.
const Color& wdStudyCellColour() {
    static const Color colour = Color::withRGB255(238, 237, 236);
    return colour;
}

}  // namespace

Wd_StudyMainViewController::Wd_StudyMainViewController() {
    hideLeftNav = true;
}

// The third title depends on who is signed in, so the titles are worked out anew at each
// refreshData. The sign-in is tested first, so the role is asked for only when there is a user.
std::vector<std::string> Wd_StudyMainViewController::dropDownMenuListTitlArray() {
    const bool teacher = QuvGlobal::sharedQuvGlobal()->getIsLogin() && QuvGlobal::sharedQuvGlobal()->isTeacher();
    return {"学段", "学科", teacher ? "类别" : "内容"};
}

// Only makes the objects; most frames and looks come in createViews. The banner view is made
// without pages and joins the table when the first ads arrive.
void Wd_StudyMainViewController::createFields() {
    searchButton_ = View::make<NbButton>(Rect{});
    tableView = View::make<ui::TableView>(Rect{}, ui::TableViewStyle::Plain);
    adScrollView_ =
        View::make<ADScrollView>(Rect{0, 0, wdStudyWidth(), 120}, 3.0, std::vector<std::shared_ptr<ADViewModel>>{});
    toolRow_ = BaseView::create<GeneralTopStudyUtilityView>(Rect{0, 8, wdStudyWidth(), 65});
}

void Wd_StudyMainViewController::createViews() {
    const double width = wdStudyWidth();
    tableView->setFrame(Rect{0, 0, width, screenSize.height - 44});
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // The grouped-table background.
    tableView->setBackgroundColor(Color::withRGB255(239, 239, 244));
    view()->addSubview(tableView);

    // The width leaves room for buttons at the sides. refreshNavItem sets it again once it is
    // known whether there are any.
    searchButton_->setFrame(Rect{0, 0, width - 100, 30});
    searchButton_->setBackgroundColor(Color::white());
    searchButton_->layer().setCornerRadius(5);
    searchButton_->setClipsToBounds(true);
    searchButton_->layer().setBorderWidth(1);
    searchButton_->layer().setBorderColor(Color::withRGBA(0.941, 0.969, 0.988));
    searchButton_->setTitle(std::string(kSearchTitle));
    searchButton_->titleLabel()->setFont(Font::system(14));
    searchButton_->setTitleColor(Color::gray());
    searchButton_->setImage(BaseHelperTheme::themeImageWithImageName(kSearchIcon));
    searchButton_->setImageEdgeInsets({0, 0, 0, 20});
    navigationItem()->setTitleView(searchButton_);

    toolRow_->setBackgroundColor(Color::clear());
    // The filter bar rests in its holder, the section header of the apps;
    // the grid opens under it in the screen's view.
    filters_ = DropDownFilterHost::make(*view(),
                                        {.titles = dropDownMenuListTitlArray(),
                                         .gridOrigin = {0, 40},
                                         .gridHeight = 165,
                                         .sectionHeaderFrame = {0, 5, width, 50},
                                         .sectionHeaderColour = Color::clear(),
                                         .subjectSource = nullptr},
                                        whileShown([this] { requestCpList(); }));
}

// Runs after createViews because the handlers and the requests below use filters_, which is made
// there.
void Wd_StudyMainViewController::createEvents() {
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    toolRow_->delegate = asDelegate<GeneralTopStudyUtilityViewDelegate>();
    adScrollView_->TapActionBlock = weakly(&Wd_StudyMainViewController::navigationToWebVC);
    searchButton_->addActionWithBlock(weakly(&Wd_StudyMainViewController::navigationSearchButtonAction));
    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(this, notification::kLogin, weakly(&Wd_StudyMainViewController::loginSuccess));
    center->addObserver(this, notification::kLogout, weakly(&Wd_StudyMainViewController::logoutSuccess));
    center->addObserver(this, kHideDropDownNotification,
                        whileShown([this](const platform::Notification&) { filters_->HideDropDownListView(); }));
    initDownPullRefreshWithBlock(weakly(&Wd_StudyMainViewController::refreshData));
    // The apps' ordered marks follow every order, wherever the list stands.
    serviceState::observe(this, weakly(&Wd_StudyMainViewController::requestCpList));
    // The types of the tool row are asked for here and not in refreshData, so a pull-down does not
    // load them again. The app list is left to viewDidAppear, which goes through refreshData.
    requestRecommandTypes();
    localSubjectList();
    requestStudyCPCategory();
    refreshNavItem();
}

// The banner view's notifications are added and removed in step with the screen's appearances, so
// the two calls must stay paired.
void Wd_StudyMainViewController::viewWillAppear(bool animated) {
    BaseTableViewLogicViewController::viewWillAppear(animated);
    adScrollView_->addNotification();
}

void Wd_StudyMainViewController::viewWillDisappear(bool animated) {
    BaseTableViewLogicViewController::viewWillDisappear(animated);
    adScrollView_->removeNotification();
    // The open filter list lies in the screen's view and not in the table, so it is closed when
    // the screen goes.
    filters_->manageDropDownListViewHidden();
}

// An appearance reloads at most once per hold: isLoading_ stays set while the one-shot timer runs,
// and returning within kReloadHold shows what is already there. A pull-down, sign-in or sign-out
// calls refreshData directly and does not look at the hold.
void Wd_StudyMainViewController::viewDidAppear(bool animated) {
    BaseTableViewLogicViewController::viewDidAppear(animated);
    // The prompt is tried only for a look that asks for sign-in. Leaving here does not start the
    // hold, so the next appearance is free to load.
    if (WdStudyLook::current().asksSignInOnAppear && !showLoginPromptViewWithText(kSignInText)) return;
    if (isLoading_) return;
    isLoading_ = true;
    holdTimer_ = platform::Timer::scheduled(kReloadHold, false, weakly(&Wd_StudyMainViewController::setLoadingForNo));
    refreshData();
}

// ---- Requests -----------------------------------------------------------------------------------

void Wd_StudyMainViewController::refreshData() {
    // Set before the request goes out, so that its answer finds the flag open and ends the
    // pull-down.
    isEndPullLoading_ = false;
    requestCpList();
    localSubjectList();
    requestStudyCPCategory();
    // The titles return; the filters in force stay.
    filters_->menuView()->changeShowButtonTitleWithTitleArray(dropDownMenuListTitlArray());
}

// Ends the pull-down header once per refreshData. The first answer finds false, ends the header
// and sets true; the answer to a later filter change finds true and leaves the header alone.
void Wd_StudyMainViewController::endPullLoading() {
    if (!isEndPullLoading_) headerEndRefreshing();
    isEndPullLoading_ = true;
}

void Wd_StudyMainViewController::requestCpList() {
    // The parameters are read at the moment of the call, so a retry uses the filters as they stand
    // then. The first result callback is deliberately empty: only the second one fills the screen
    // and ends the loading sign.
    CPModuleData::requestCPList(
        filters_->cpListParams(), whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        [](const CPListResult&) {}, whileShown([this](const CPListResult& result) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // Takes away a failure left from an earlier try before the new apps are shown.
            tableView->setTableFooterView(nullptr);
            endPullLoading();
            loadCpList(result.cpList);
            loadAdvData(result.advList);
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            endPullLoading();
            showListFailure(code);
            showProgressHudWithFailText(text, code);
        }));
}

void Wd_StudyMainViewController::showListFailure(int64_t code) {
    // The old footer goes in either case, so that repeated failures do not leave an outdated one
    // under the apps.
    tableView->setTableFooterView(nullptr);
    // Apps shown stay, with the failure's text alone.
    if (!cpListDataSource_.empty()) return;
    QuvUIDataPromptHelper::FailureAsTableFooter(*tableView, code, whileShown([this] {
        tableView->setTableFooterView(nullptr);
        requestCpList();
    }));
}

// The list is replaced before the reload, because rows, button tags and taps are all indexes into
// it.
void Wd_StudyMainViewController::loadCpList(const std::vector<std::shared_ptr<CPModel>>& apps) {
    cpListDataSource_ = apps;
    tableView->reloadData();
}

void Wd_StudyMainViewController::loadAdvData(const std::vector<std::shared_ptr<ADModel>>& ads) {
    advImgNameList_ = ads;
    // An empty list keeps the banners shown before.
    if (ads.empty()) return;
    std::vector<std::shared_ptr<ADViewModel>> pages;
    // A null ad still gets a page, with an empty image address. Pages and ads thus keep the same
    // numbering, which navigationToWebVC relies on: page 2 opens ad 2.
    for (const auto& ad : ads) {
        auto page = std::make_shared<ADViewModel>();
        page->imageUrl = ad ? ad->adImage.value_or("") : "";
        pages.push_back(std::move(page));
    }
    tableView->setTableHeaderView(adScrollView_);
    adScrollView_->reloadCollectionViewWithNewList(std::move(pages));
}

// No failure handler is passed, so after a failed request the row keeps the types it had.
void Wd_StudyMainViewController::requestRecommandTypes() {
    CPModuleData::requestCPRecommandType([] {},
                                         whileShown([this](const std::vector<std::shared_ptr<CPRecommandType>>& types) {
                                             toolRow_->topStudyUtilityArray = types;
                                             toolRow_->utilityMainCollectionView->reloadData();
                                         }),
                                         nullptr);
}

void Wd_StudyMainViewController::localSubjectList() {
    // Until the role's subjects come, the subject section holds "全部" alone.
    filters_->setSubjects({});
    BasicModuleData::sharedBasicModuleData()->requestCPSubjectList(
        [] {}, whileShown([this](const std::vector<std::shared_ptr<MySubjectModel>>& subjects) {
            DropDownFilterHost::Entries entries;
            // Subjects become filter entries of the same kind as the categories, made from id and
            // name; null ones are left out.
            for (const auto& subject : subjects) {
                if (subject) entries.push_back(CPCategoryModel::make(subject->subjectId, subject->name));
            }
            filters_->setSubjects(std::move(entries));
        }),
        nullptr);
}

void Wd_StudyMainViewController::requestStudyCPCategory() {
    CPModuleData::requestCPCategory([] {},
                                    whileShown([this](const std::vector<std::shared_ptr<CPCategoryModel>>& categories) {
                                        // An empty answer is ignored, so the filter keeps the
                                        // categories it already has.
                                        if (!categories.empty()) filters_->setCategories(categories);
                                    }),
                                    nullptr);
}

// ---- Navigation buttons and sign-in -------------------------------------------------------------

void Wd_StudyMainViewController::setSearchWidth(double width) {
    Rect frame = searchButton_->frame();
    frame.size.width = width;
    searchButton_->setFrame(frame);
}

// Signed-out users and parents get the two buttons; other signed-in users get none and a wider
// search field. On a screen 320 wide the field is 220 with the buttons and 300 without them.
void Wd_StudyMainViewController::refreshNavItem() {
    auto* global = QuvGlobal::sharedQuvGlobal().get();
    if (!global->getIsLogin() || global->isParent()) {
        addnavItem();
        return;
    }
    navigationItem()->setLeftBarButtonItem(nullptr);
    navigationItem()->setRightBarButtonItem(nullptr);
    setSearchWidth(wdStudyWidth() - 20);
}

void Wd_StudyMainViewController::addnavItem() {
    navItemType(kRecentItem, true, whileShown([this] { LeftAndRightpushViewController(1); }));
    navItemType(kMyAppsItem, false, whileShown([this] { LeftAndRightpushViewController(2); }));
    setSearchWidth(wdStudyWidth() - 100);
}

// The action goes through needLoginFunctionWithAction, so it waits for a signed-in user. A value
// of 1 opens type 1 and any other value opens type 2.
void Wd_StudyMainViewController::LeftAndRightpushViewController(long which) {
    needLoginFunctionWithAction(whileShown([this, which] {
        filters_->manageDropDownListViewHidden();
        const int64_t type = which == 1 ? 1 : 2;
        RouteHelper::navigationToVCWithSelf(sharedController(), "StudyHistoryAndMyAppViewController",
                                            [type](RouteParameters& p) { p["vcType"] = type; });
    }));
}

// The role may differ from the one before, so both the data with the filter titles and the
// navigation buttons are brought up to date.
void Wd_StudyMainViewController::loginSuccess(const platform::Notification& notification) {
    BaseTableViewLogicViewController::loginSuccess(notification);
    refreshData();
    refreshNavItem();
}

void Wd_StudyMainViewController::logoutSuccess() {
    refreshData();
    // A signed-out user gets the buttons in any case, so they are added only if missing. After a
    // parent signs out they are already there.
    if (!navigationItem()->leftBarButtonItem()) addnavItem();
}

// ---- Taps ---------------------------------------------------------------------------------------

void Wd_StudyMainViewController::navigationSearchButtonAction() {
    filters_->manageDropDownListViewHidden();
    auto search = std::make_shared<SearchListViewControler>();
    search->scarchListDelegate = asDelegate<SearchListViewControlerDelegate>();
    search->showSearchListViewControler();
}

// An overload for the search list's delegate: it is handed the app itself, so no row of this table
// is involved.
void Wd_StudyMainViewController::didSelectRowAtIndexPath(const std::shared_ptr<CPModel>& app) {
    openApp(app);
}

// Apps that can be opened as third-party apps start directly; the others go to their detail screen
// by cpId. Null is ignored, so callers may pass a list entry unchecked.
void Wd_StudyMainViewController::openApp(const std::shared_ptr<CPModel>& app) {
    if (!app) return;
    if (app->isCanOpenThirdPartApp()) {
        openCpTasteWithCpModel(app);
        return;
    }
    RouteHelper::navigationToVCWithSelf(sharedController(), "CPDetailViewController",
                                        [cpId = app->cpId](RouteParameters& p) { p["cpId"] = cpId; });
}

// The button's tag carries the row, written by cellForRowAtIndexPath. It is checked against the
// present list, which may have become shorter since the cell was filled.
void Wd_StudyMainViewController::handleAction(ui::Control& sender) {
    const auto row = static_cast<size_t>(sender.tag());
    if (row >= cpListDataSource_.size() || !cpListDataSource_[row]) return;
    UserBehaviorStatistics::sharedUserBehaviorStatistics()->statisticalStudyCPId(
        std::to_string(cpListDataSource_[row]->cpId));
    openApp(cpListDataSource_[row]);
}

void Wd_StudyMainViewController::collectionViewDidSelectItemAtIndexPath(GeneralTopStudyUtilityView& row,
                                                                        const ui::IndexPath& path) {
    const auto item = static_cast<size_t>(path.item());
    if (path.item() < 0 || item >= row.topStudyUtilityArray.size() || !row.topStudyUtilityArray[item]) return;
    const auto& type = row.topStudyUtilityArray[item];
    RouteHelper::navigationToVCWithSelf(sharedController(), "CPTypeListViewController", [&type](RouteParameters& p) {
        p["typeId"] = type->typeId;
        p["title"] = type->name.value_or("");
    });
}

// The index is checked inside the block and not at the tap, because a sign-in may come between the
// two and its refresh may replace the ads.
void Wd_StudyMainViewController::navigationToWebVC(long index) {
    auto open = whileShown([this, index] {
        if (index < 0 || static_cast<size_t>(index) >= advImgNameList_.size()) return;
        currentAdvModel_ = advImgNameList_[static_cast<size_t>(index)];
        if (!currentAdvModel_) return;
        // For users other than teachers the reload hold is ended early, so that coming back from
        // the page can refresh without waiting for the timer.
        if (!QuvGlobal::sharedQuvGlobal()->isTeacher()) setLoadingForNo();
        goToWebviewWithCpIdOrAppId("", currentAdvModel_->adUrl, currentAdvModel_->title.value_or(""));
    });
    // The look decides whether a banner asks for sign-in first; otherwise the same block runs at
    // once.
    if (WdStudyLook::current().bannerNeedsSignIn) {
        needLoginFunctionWithAction(open, nullptr, true);
    } else {
        open();
    }
}

// ---- The table ----------------------------------------------------------------------------------

long Wd_StudyMainViewController::numberOfRowsInSection(ui::TableView&, long section) {
    return section == 0 ? 1 : static_cast<long>(cpListDataSource_.size());
}

std::shared_ptr<View> Wd_StudyMainViewController::viewForHeaderInSection(ui::TableView&, long section) {
    // The filter bar's holder is made once by filters_ and returned each time, so the chosen
    // filters survive a reload.
    return section == 0 ? nullptr : filters_->sectionHeaderView();
}

std::shared_ptr<ui::TableViewCell> Wd_StudyMainViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                     const ui::IndexPath& path) {
    if (path.section == 0) {
        auto cell = View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "WdStudyToolRowCell");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(wdStudyCellColour());
        // There is a single tool row, kept by the screen; a new cell only takes it in, so its
        // types are not lost with the cell.
        cell->contentView()->addSubview(toolRow_);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<StudyCPTableViewCell>(
        table.dequeueReusableCellWithIdentifier(StudyCPTableViewCell::kReuseIdentifier));
    // The button's action is added only when a cell is made. Adding it at each reuse would pile up
    // actions, and one tap could then open the app several times.
    if (!cell) {
        cell = View::make<StudyCPTableViewCell>();
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(wdStudyCellColour());
        cell->handleBtn()->addAction(ui::TouchUpInside, weakly(&Wd_StudyMainViewController::handleAction));
    }
    const auto row = static_cast<size_t>(path.row);
    // A reused cell still has its former row's tag. A cell first used for row 2 and now for row 9
    // must get 9, or its button would open app 2.
    cell->handleBtn()->setTag(path.row);
    if (row < cpListDataSource_.size()) cell->setupModel(cpListDataSource_[row]);
    return cell;
}

void Wd_StudyMainViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    const auto row = static_cast<size_t>(path.row);
    // The section is tested because the tool row is also row 0 and would otherwise open the first
    // app.
    if (path.section != 1 || row >= cpListDataSource_.size() || !cpListDataSource_[row]) return;
    const auto& app = cpListDataSource_[row];
    // A row tap is counted only for apps that go to the detail screen, while handleAction counts
    // both kinds.
    if (!app->isCanOpenThirdPartApp()) {
        UserBehaviorStatistics::sharedUserBehaviorStatistics()->statisticalStudyCPId(std::to_string(app->cpId));
    }
    openApp(app);
}

}  // namespace quv
