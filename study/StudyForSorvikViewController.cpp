/*
 * Feeds one table whose header holds the search entry and the recent apps, whose section header is
 * the filter bar and whose footer is the failure prompt. createFields makes the views, createViews
 * lays them out and adds filters_ and sectionHeader_, and createEvents connects the callbacks and
 * starts the first requests, so they must run in that order. List answers land in
 * cpListDataSource_ and recent apps in lastStudyDataSource_. Both lead to makeUpHeaderView, which
 * sizes the header and, through placeListFailure, settles the footer. Rows, items and button tags
 * are plain indices into these two vectors, checked against their size before use.
 */
#include "study/StudyForSorvikViewController.h"

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/ThemeFollowing.h"
#include "images/GridPhotoCollectionView.h"
#include "logic-bases/BaseLogicViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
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
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "study/DropDownFilterHost.h"
#include "study/DropDownMenuView.h"
#include "study/SearchListViewControler.h"
#include "study/StudyCells.h"
#include "study/StudyLooks.h"
#include "study/StudyMainLook.h"
#include "views/buttons/CellButton.h"
#include "views/buttons/NbButton.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(StudyForSorvikViewController)

namespace {

double studyWidth() {
    return platform::ui::Screen::main().bounds.width();
}

// A recently used app: its icon as wide as the cell, its name under it.
class LastStudyCpCollectionViewCell : public BasePhotoCollectionViewCell {
public:
    static constexpr double kNameGap = 3;
    static constexpr double kNameHeight = 16;

    // The default frame matters because the factory registered in createViews passes none: a new
    // cell starts at the recent item's 60 by 80 points.
    explicit LastStudyCpCollectionViewCell(const Rect& frame = {0, 0, StudyForSorvikViewController::kRecentItemWidth,
                                                                StudyForSorvikViewController::kRecentItemHeight})
        : BasePhotoCollectionViewCell(frame) {
        name_ = View::make<platform::ui::Label>();
        name_->setFont(Font::system(12));
        name_->setTextColor(Color::withRGBA(0.2, 0.2, 0.2));
        name_->setTextAlignment(platform::ui::TextAlignment::Center);
        name_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
        contentView()->addSubview(name_);
        // Gives the icon and the name their frames at once, before a first layout pass has run.
        place();
    }
    void setName(const std::string& name) { name_->setText(name); }
    void layoutSubviews() override {
        // Goes straight to CollectionViewCell and passes over BasePhotoCollectionViewCell, so the
        // icon's frame comes from place() alone.
        CollectionViewCell::layoutSubviews();
        place();
    }

private:
    // Both frames follow from the width. At 60 the icon fills 0 to 60, the name starts at 60 + 3 =
    // 63 and ends at 79, just inside the item height of 80. A larger gap or name height needs a
    // larger kRecentItemHeight too.
    void place() {
        const double side = bounds().width();
        thumbImageView()->setFrame(Rect{0, 0, side, side});
        name_->setFrame(Rect{0, side + kNameGap, side, kNameHeight});
    }
    std::shared_ptr<platform::ui::Label> name_;
};

}  // namespace

StudyForSorvikViewController::StudyForSorvikViewController() {
    hideLeftNav = true;
}

// Only creates the objects, most of them with empty frames that createViews fills in. filters_ and
// sectionHeader_ are not made here, so nothing that reads them may run before createViews.
void StudyForSorvikViewController::createFields() {
    headerView_ = View::make<View>();
    headerPicture_ = View::make<platform::ui::ImageView>();
    headerStudyContainerView_ = View::make<View>();
    recentLabel_ = BaseHelperText::labelWithFrame(Rect{10, 0, 200, 35}, kRecentTitle, 14,
                                                  Color::withRGBA(0.2, 0.2, 0.2), false, nullptr);
    auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
    layout->itemSize = {kRecentItemWidth, kRecentItemHeight};
    layout->sectionInset = {0, 0, 0, 0};
    collectionView_ = View::make<BasePhotoCollectionView>(Rect{}, layout);
    searchButton_ = View::make<NbButton>(Rect{});
    tableView = View::make<platform::ui::TableView>(Rect{}, platform::ui::TableViewStyle::Grouped);
}

void StudyForSorvikViewController::createViews() {
    const double width = studyWidth();
    const double viewWidth = view()->bounds().width();
    const StudyTabLook& look = StudyTabLook::current();
    headerView_->setBackgroundColor(Color::withRGB255(239, 239, 244));
    // The picture is as high as recentRowTop, the same value makeUpHeaderView uses as the recent
    // row's top, so the row begins exactly where the picture ends.
    headerPicture_->setFrame(Rect{0, 0, width, look.recentRowTop});
    if (look.headerPicture) {
        // The header shows with the list: its picture is decoded in the
        // background while the list is asked for, not before the tab's first frame.
        auto picture = BaseHelperTheme::themeImageDecodedWhenUsed(kHeaderPicture);
        platform::ui::Image::decodeAfterThisTurn(picture);
        // The decode is queued on the line before because the move gives up the local handle.
        headerPicture_->setImage(std::move(picture));
    }
    // The tab outlives a sign-in, which may change the theme colour.
    ThemeFollowing::follow(*headerPicture_, whileShown([this] { paintHeaderStrip(); }));
    headerView_->addSubview(headerPicture_);
    // A provisional frame: the row stays hidden until makeUpHeaderView moves it to recentRowTop
    // and shows it.
    headerStudyContainerView_->setFrame(Rect{0, 0, viewWidth, kRecentRowHeight});
    headerStudyContainerView_->setBackgroundColor(Color::white());
    headerStudyContainerView_->setHidden(true);
    headerStudyContainerView_->addSubview(recentLabel_);
    // Starts below the 35-point title and is one item high, so it ends at 35 + 80 = 115 and leaves
    // 10 of the row's 125 points free.
    collectionView_->setFrame(Rect{10, 35, viewWidth - 20, kRecentItemHeight});
    collectionView_->setBackgroundColor(Color::white());
    // The row need not scroll, as requestCPRecent keeps at most four apps. On a 320-point view the
    // row is 300 wide and four items take 240.
    collectionView_->setScrollEnabled(false);
    // Must be registered under the same identifier that cellForItemAtIndexPath dequeues, and
    // before the first reload.
    collectionView_->registerCell(kRecentCell, [] { return View::make<LastStudyCpCollectionViewCell>(); });
    headerStudyContainerView_->addSubview(collectionView_);
    headerView_->addSubview(headerStudyContainerView_);
    searchButton_->setFrame(Rect{10, look.searchTop, width - 20, 30});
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
    headerView_->addSubview(searchButton_);

    // The table, the filter bar as its section header.
    const double applicationHeight = platform::ui::Screen::main().bounds.height() - 20;
    // Without a bar the list starts below the status bar, whose strip keeps the bar's colour.
    const double top = look.hidesNavigationBar ? platform::ui::Application::kStatusBarHeight : 0;
    if (look.hidesNavigationBar) {
        ThemeFollowing::follow(*view(),
                               whileShown([this] { view()->setBackgroundColor(BaseHelperTheme::currentThemeColor()); }),
                               "statusStrip");
    }
    // On a screen 568 points high the table gets 568 - 20 - 49 = 499 points, whichever top was
    // chosen.
    tableView->setFrame(Rect{0, top, width, applicationHeight - 49});
    tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView);
    // Its 49 points are the bar's offset of 5 plus its height of 44, set below in
    // sectionHeaderFrame. heightForHeaderInSection reads this frame, so a change of the bar's
    // height has to be made in both frames here.
    sectionHeader_ = View::make<View>(Rect{0, 0, width, 49});
    // Captures nothing, so the filter host may keep it after this method returns. Each call reads
    // the shared subject list anew and wraps its entries as the category models the filter works
    // with.
    auto localSubjects = [] {
        DropDownFilterHost::Entries subjects;
        for (const auto& subject : BasicModuleData::sharedBasicModuleData()->localSubjectList())
            subjects.push_back(CPCategoryModel::make(subject->subjectId, subject->name));
        return subjects;
    };
    // The last argument reloads through requestCpList, not refreshData, so a change of filter
    // leaves the pull-down state alone.
    filters_ = DropDownFilterHost::make(*view(),
                                        {.titles = {"学段", "学科", "内容"},
                                         .gridOrigin = {0, 40},
                                         .gridHeight = 160,
                                         .sectionHeaderFrame = {0, 5, width, 44},
                                         .sectionHeaderColour = Color::withRGBA(0.918, 0.91, 0.906),
                                         .subjectSource = localSubjects},
                                        whileShown([this] { requestCpList(); }));
    sectionHeader_->addSubview(filters_->sectionHeaderView());
    filters_->setSubjects(localSubjects());
}

// The data sources are set before the requests go out, because their answers reload the table and
// the recent row. requestCpList reads filters_, so createViews must have run.
void StudyForSorvikViewController::createEvents() {
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    collectionView_->setDataSource(asDelegate<platform::ui::CollectionViewDataSource>());
    collectionView_->setDelegate(asDelegate<platform::ui::CollectionViewDelegate>());
    searchButton_->addActionWithBlock(weakly(&StudyForSorvikViewController::navigationSearchButtonAction));
    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(this, notification::kLogin, weakly(&StudyForSorvikViewController::loginSuccess));
    center->addObserver(this, notification::kLogout, weakly(&StudyForSorvikViewController::logoutSuccess));
    // An opened app changes what was used last, so this notice reloads the recent row only, not
    // the list.
    center->addObserver(this, BaseLogicViewController::kAppExperienceNotification,
                        weakly(&StudyForSorvikViewController::requestCPRecent));
    initDownPullRefreshWithBlock(weakly(&StudyForSorvikViewController::refreshData));
    // The apps' ordered marks follow every order, wherever the list stands.
    serviceState::observe(this, weakly(&StudyForSorvikViewController::requestCpList));
    requestCategories();
    refreshData();
    requestCPRecent();
    if (StudyTabLook::current().updatesAvatar) updateSmallHeadImage();
}

void StudyForSorvikViewController::requestCategories() {
    CPModuleData::requestCPCategory([] {},
                                    whileShown([this](const std::vector<std::shared_ptr<CPCategoryModel>>& categories) {
                                        // An empty answer is dropped, so the filter keeps the
                                        // categories it already has.
                                        if (!categories.empty()) filters_->setCategories(categories);
                                    }),
                                    nullptr);
}

// Runs on each theme change but paints only in editions without a header picture; with a picture
// the background stays untouched.
void StudyForSorvikViewController::paintHeaderStrip() {
    if (!StudyTabLook::current().headerPicture)
        headerPicture_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
}

void StudyForSorvikViewController::viewWillAppear(bool animated) {
    BaseTableViewLogicViewController::viewWillAppear(animated);
    if (StudyTabLook::current().hidesNavigationBar) {
        // Repeated at each appearance, because the bar belongs to the navigation controller and is
        // shared with the screens pushed on it. There may be no navigation controller, hence the
        // check.
        if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, animated);
    }
}

void StudyForSorvikViewController::viewDidAppear(bool animated) {
    BaseTableViewLogicViewController::viewDidAppear(animated);
    // The tab's root in every edition: the study tab's guide is asked for here.
    askForStudyTabGuide(*this);
}

void StudyForSorvikViewController::viewDidDisappear(bool animated) {
    BaseTableViewLogicViewController::viewDidDisappear(animated);
    // Closes an open filter list, so that it does not still stand over the apps on return.
    // filters_ is null until createViews has run.
    if (filters_) filters_->manageDropDownListViewHidden();
}

// The road for the first load, a pull-down, a sign-in and a retry. Clearing the flag first lets
// the coming answer end the pull-down; callers that go to requestCpList directly skip this.
void StudyForSorvikViewController::refreshData() {
    isEndPullLoading_ = false;
    requestCpList();
}

// Ends the pull-down at most once per refreshData. After a pull the flag is false, so the answer
// calls headerEndRefreshing and sets it; a later filter change finds it true and does nothing.
void StudyForSorvikViewController::endPullLoading() {
    if (!isEndPullLoading_) headerEndRefreshing();
    isEndPullLoading_ = true;
}

// Takes the filter values at the time of the call. Stored apps may come first, then either the
// fresh result or a failure; only those last two hide the spinner and end the pull-down.
void StudyForSorvikViewController::requestCpList() {
    CPModuleData::requestCPList(filters_->cpListParams(),
                                whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
                                // The apps kept from the last answer show at once; the fresh answer replaces them.
                                whileShown([this](const CPListResult& stored) {
                                    // listFailure_ is left as it is here: stored apps do not prove
                                    // that the server answers again. If there are some,
                                    // makeUpHeaderView takes an earlier failure's footer away all
                                    // the same.
                                    loadCpList(stored.cpList);
                                    makeUpHeaderView();
                                }),
                                whileShown([this](const CPListResult& result) {
                                    BaseHelperPrompts::hideProgressHudInView(*view());
                                    // Cleared before makeUpHeaderView, which ends in
                                    // placeListFailure and would otherwise lay the old prompt
                                    // again when the new list is empty. The list is loaded before
                                    // it for the same reason.
                                    listFailure_.reset();
                                    endPullLoading();
                                    loadCpList(result.cpList);
                                    makeUpHeaderView();
                                }),
                                whileShown([this](const std::string& text, int64_t code) {
                                    BaseHelperPrompts::hideProgressHudInView(*view());
                                    endPullLoading();
                                    // The tab's header shows over the failure too.
                                    listFailure_ = code;
                                    // Comes after listFailure_ is set, since this call is what
                                    // puts the prompt into the footer.
                                    makeUpHeaderView();
                                    showProgressHudWithFailText(text, code);
                                }));
}

void StudyForSorvikViewController::placeListFailure() {
    // Always starts from no footer, so a success removes an old prompt. With a failure code and no
    // apps the prompt follows; with a code and five apps, or with an empty list that loaded well,
    // the footer stays away.
    tableView->setTableFooterView(nullptr);
    // Apps shown (kept from an earlier answer) stay, with the failure's text alone.
    if (!listFailure_ || !cpListDataSource_.empty()) return;
    QuvUIDataPromptHelper::FailureAsTableFooter(*tableView, *listFailure_, whileShown([this] {
        // Reset first, so that the nested placeListFailure merely takes the prompt away.
        // refreshData then asks again, and a new failure sets the code afresh.
        listFailure_.reset();
        placeListFailure();
        refreshData();
    }));
}

// Replaces the whole list and reloads at once, so that row counts and button tags match the new
// vector.
void StudyForSorvikViewController::loadCpList(const std::vector<std::shared_ptr<CPModel>>& apps) {
    cpListDataSource_ = apps;
    tableView->reloadData();
}

void StudyForSorvikViewController::requestCPRecent() {
    CPModuleData::requestCPRecentByType(
        1, [] {}, whileShown([this](const std::vector<std::shared_ptr<CPModel>>& apps) {
            // An empty answer keeps the row as it is; only logoutSuccess empties it.
            if (apps.empty()) return;
            // The minimum keeps the end iterator within the answer: of six apps the first four are
            // taken, of two both.
            lastStudyDataSource_.assign(apps.begin(),
                                        apps.begin() + static_cast<long>(std::min(apps.size(), kRecentCount)));
            makeUpHeaderView();
        }),
        [](const std::string&, int64_t) {});
}

// The only place that gives the header to the table, so the header first shows when a list answer,
// a failure or some recent apps have arrived. With a recentRowTop of 100 it is 100 + 125 + 10 =
// 235 high with recent apps and 100 without.
void StudyForSorvikViewController::makeUpHeaderView() {
    const double top = StudyTabLook::current().recentRowTop;
    const double width = view()->bounds().width();
    double gap = 0;
    if (!lastStudyDataSource_.empty()) {
        headerStudyContainerView_->setHidden(false);
        headerStudyContainerView_->setFrame(Rect{0, top, width, kRecentRowHeight});
        collectionView_->reloadData();
        gap = 10;
    } else {
        headerStudyContainerView_->setHidden(true);
        headerStudyContainerView_->setFrame(Rect{0, top, width, 0});
    }
    headerView_->setFrame(Rect{0, 0, width, headerStudyContainerView_->frame().maxY() + gap});
    // Assigned again after each resize, since a table in the manner of UIKit takes the header's
    // height when it is set.
    tableView->setTableHeaderView(headerView_);
    // The failure under the header follows its new height.
    placeListFailure();
}

// Each tap makes a new search screen with this screen as its delegate; the pick comes back through
// the didSelectRowAtIndexPath that takes an app.
void StudyForSorvikViewController::navigationSearchButtonAction() {
    auto search = std::make_shared<SearchListViewControler>();
    search->scarchListDelegate = asDelegate<SearchListViewControlerDelegate>();
    search->showSearchListViewControler();
}

// The search's answer, not a table tap. It goes to the detail without asking
// isCanOpenThirdPartApp, unlike openApp; a null pick is ignored.
void StudyForSorvikViewController::didSelectRowAtIndexPath(const std::shared_ptr<CPModel>& app) {
    if (app) pushDetail(app->cpId);
}

// The apps on show are not cleared here: they stay until the answers for the new user replace
// them.
void StudyForSorvikViewController::loginSuccess(const platform::Notification& notification) {
    BaseTableViewLogicViewController::loginSuccess(notification);
    refreshData();
    requestCPRecent();
    if (auto* nav = navigationController()) nav->tabBarItem()->setTitle(kTabTitle);
    if (StudyTabLook::current().updatesAvatar) updateSmallHeadImage();
}

void StudyForSorvikViewController::logoutSuccess() {
    // Cleared before makeUpHeaderView, which then folds the row to zero height. The app list
    // itself is kept.
    lastStudyDataSource_.clear();
    if (auto* nav = navigationController()) nav->tabBarItem()->setTitle(kTabTitle);
    makeUpHeaderView();
}

// Shared by the card's button and a tap on the row, so both act alike.
void StudyForSorvikViewController::openApp(const std::shared_ptr<CPModel>& app) {
    if (!app) return;
    if (app->isCanOpenThirdPartApp()) {
        openCpTasteWithCpModel(app);
    } else {
        pushDetail(app->cpId);
    }
}

void StudyForSorvikViewController::pushDetail(int64_t cpId) {
    // The detail screen is named by a string and gets its app through the "cpId" parameter, so
    // both must match what that screen is registered under and reads. The id is captured by value
    // and does not depend on the app staying in the list.
    RouteHelper::navigationToVCWithSelf(sharedController(), "CPDetailViewController",
                                        [cpId](RouteParameters& p) { p["cpId"] = cpId; });
}

void StudyForSorvikViewController::handleAction(platform::ui::Control& sender) {
    // The tag is the row set in cellForRowAtIndexPath. A negative tag turns into a huge number in
    // the cast, so the single comparison below rejects it as well.
    const auto row = static_cast<size_t>(sender.tag());
    if (row < cpListDataSource_.size()) openApp(cpListDataSource_[row]);
}

long StudyForSorvikViewController::numberOfRowsInSection(platform::ui::TableView&, long) {
    return static_cast<long>(cpListDataSource_.size());
}

double StudyForSorvikViewController::heightForHeaderInSection(platform::ui::TableView&, long) {
    return sectionHeader_->frame().height();
}

// Hands out the same view whatever the section, which works only while the table has a single
// section.
std::shared_ptr<platform::ui::View> StudyForSorvikViewController::viewForHeaderInSection(platform::ui::TableView&,
                                                                                         long) {
    return sectionHeader_;
}

std::shared_ptr<platform::ui::TableViewCell> StudyForSorvikViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<StudyCPTableViewCell>(
        table.dequeueReusableCellWithIdentifier(StudyCPTableViewCell::kReuseIdentifier));
    if (!cell) {
        cell = View::make<StudyCPTableViewCell>();
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        // A row is 120 points high and the card 110, so this colour shows in the 10 points between
        // cards.
        cell->setBackgroundColor(Color::withRGB255(238, 237, 236));
        // Added only when a cell is created. Adding it on reuse too would pile up actions, and one
        // tap would open the app several times.
        cell->handleBtn()->addAction(platform::ui::TouchUpInside, weakly(&StudyForSorvikViewController::handleAction));
    }
    const auto row = static_cast<size_t>(path.row);
    // Set anew on each use, because a reused cell still carries the tag of its former row.
    cell->handleBtn()->setTag(path.row);
    if (row < cpListDataSource_.size()) cell->setupModel(cpListDataSource_[row]);
    return cell;
}

void StudyForSorvikViewController::didSelectRowAtIndexPath(platform::ui::TableView&,
                                                           const platform::ui::IndexPath& path) {
    const auto row = static_cast<size_t>(path.row);
    if (row < cpListDataSource_.size()) openApp(cpListDataSource_[row]);
}

long StudyForSorvikViewController::numberOfItemsInSection(platform::ui::CollectionView&, long) {
    return static_cast<long>(lastStudyDataSource_.size());
}

std::shared_ptr<platform::ui::CollectionViewCell> StudyForSorvikViewController::cellForItemAtIndexPath(
    platform::ui::CollectionView& view, const platform::ui::IndexPath& path) {
    auto cell = view.dequeueReusableCellWithReuseIdentifier(kRecentCell, path);
    const auto item = static_cast<size_t>(path.item());
    // The index is checked because logoutSuccess empties the list without reloading this view. A
    // cell that fails the check is returned as it was dequeued.
    if (auto recent = std::dynamic_pointer_cast<LastStudyCpCollectionViewCell>(cell);
        recent && item < lastStudyDataSource_.size()) {
        // The photo cell takes its picture as an ImageModel, so the app's thumb is wrapped in one
        // made for this cell.
        auto image = std::make_shared<ImageModel>();
        image->thumb = lastStudyDataSource_[item]->thumb;
        recent->setImageModel(image);
        recent->setName(lastStudyDataSource_[item]->name);
    }
    return cell;
}

void StudyForSorvikViewController::didSelectItemAtIndexPath(platform::ui::CollectionView&,
                                                            const platform::ui::IndexPath& path) {
    const auto item = static_cast<size_t>(path.item());
    if (item >= lastStudyDataSource_.size()) return;
    // A copy of the pointer, so the app stays valid when the vector is replaced below.
    auto app = lastStudyDataSource_[item];
    std::vector<std::shared_ptr<CPModel>> reordered;
    reordered.push_back(app);
    // Moves the tapped app to the front and keeps the order of the others: from A, B, C, D a tap
    // on C gives C, A, B, D. Apps are compared by pointer, not by id. The order is local and lasts
    // until requestCPRecent brings the next non-empty answer.
    for (const auto& other : lastStudyDataSource_) {
        if (other != app) reordered.push_back(other);
    }
    lastStudyDataSource_ = std::move(reordered);
    // Opens without the isCanOpenThirdPartApp check that openApp makes for the list.
    openCpTasteWithCpModel(app);
    collectionView_->reloadData();
}

}  // namespace quv
