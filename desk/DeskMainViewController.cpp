// The desk's screen, rows, banner, week and photos; the tiles' actions are in
// DeskMainViewControllerTiles.cpp, taking and picking photos in
// DeskMainViewControllerCapture.cpp.
#include "desk/DeskMainViewController.h"

#include <cmath>

#include "albums/AlbumModels.h"
#include "albums/AlbumModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "desk/CPTermSettingViewController.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "desk/WeekProgressView.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UserLevelHelper.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "session/UserInfoQuery.h"
#include "session/UserModuleData.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"
#include "views/pagers/ADScrollView.h"
#include "views/rows/TzNameValue.h"

using platform::ui::Color;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(DeskMainViewController)

namespace {

// These numbers are used by the row height, the cell building and reloadTileRow, and they must
// cover exactly the rows that numberOfRowsInSection reports.
constexpr long kBannerRow = 0;
constexpr long kTileRow = 1;
constexpr long kPhotoRow = 2;
constexpr double kDeskSecondsPerDay = 86400;
// Taken off the screen height in configTableView, so the table ends above the tab bar.
constexpr double kTabBarHeight = 49;

Color deskGround() {
    return Color::withRGB255(241, 241, 241);
}

double deskScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

// A term day of the record, read in the zone 0 seconds from GMT.
std::optional<platform::Date> termDay(const std::optional<std::string>& text) {
    // A missing text gives no day. setProgressVal needs both days and otherwise goes on with the
    // weeks it already holds.
    if (!text) return std::nullopt;
    return platform::DateFormatter("yyyy-MM-dd", platform::DateFormatter::kDefaultLocale, platform::TimeZone::utc())
        .parse(*text);
}

// Whether `a` is later than `b` compared to the hour (both as "yyyy-MM-dd HH" of the device's zone).
bool laterToTheHour(platform::Date a, platform::Date b) {
    // The pattern has fixed widths and runs from year to hour, so comparing the texts compares the
    // times. Minutes are cut off: 10:59 is not later than 10:05 on the same day.
    const platform::DateFormatter hours("yyyy-MM-dd HH");
    return hours.format(a) > hours.format(b);
}

// The cast cuts towards zero: 36 hours are 1 day, and 12 hours backwards are 0 days, not -1.
int64_t wholeDays(platform::Date from, platform::Date to) {
    return static_cast<int64_t>(to.timeIntervalSince(from) / kDeskSecondsPerDay);
}

}  // namespace

DeskMainViewController::DeskMainViewController() = default;
DeskMainViewController::~DeskMainViewController() = default;

// The screen mode is matched exactly against known sizes. An unknown mode, or none at all, gets
// the largest item.
Size DeskMainViewController::deskItemSize() {
    const auto mode = BaseHelperTheme::currentScreenMode();
    if (mode && (*mode == Size{640, 960} || *mode == Size{640, 1136})) return {50, 70};
    if (mode && *mode == Size{750, 1334}) return {55, 75};
    return {60, 80};
}

double DeskMainViewController::bannerHeight() {
    // Keeps the proportion 640 to 306 on any width; a screen 320 wide gives 153. The
    // multiplication comes first and runs in floating point, so nothing is rounded off.
    return deskScreenWidth() * 306 / 640;
}

// ---- Life cycle ----

void DeskMainViewController::createViews() {
    setTitle(kTitle);
    navigationItem()->setTitle(kTitle);
    view()->setBackgroundColor(deskGround());
    // The table is added before the menu button. It starts at the top edge and covers the button's
    // area, and later subviews lie on top, so the other order would hide the button.
    configTableView();
    configNavigItem();
}

void DeskMainViewController::createEvents() {
    // Needs createViews to have run, because the replies to the banner and photo requests reload
    // tableView without checking it. The observers come first, so a sign-in during the requests is
    // noticed.
    registerNotify();
    getAdScrollViewDataSource();
    initCollectDataSource();
    getGridViewDataSource();
    initWeekDate();
}

void DeskMainViewController::configTableView() {
    const Rect screen = platform::ui::Screen::main().bounds;
    // The table's frame is fixed here from the screen's bounds. The rows do not depend on it,
    // since they take their widths from the screen as well.
    tableView = View::make<platform::ui::TableView>(Rect{0, 0, screen.width(), screen.height() - kTabBarHeight});
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    tableView->setBackgroundColor(deskGround());
    tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView);
}

void DeskMainViewController::configNavigItem() {
    personCenter_ = View::make<platform::ui::Button>(Rect{5, 20, 40, 40});
    personCenter_->setImage(BaseHelperTheme::themeImageWithImageName(kPersonCenterImage));
    personCenter_->addAction(
        platform::ui::TouchUpInside,
        [action = weakly(&DeskMainViewController::leftMenuBtnClicked)](platform::ui::Control&) { action(); });
    view()->addSubview(personCenter_);
}

void DeskMainViewController::registerNotify() {
    // Each notification refreshes as little as it can: the picture one asks for the photos again
    // and the function one rebuilds the tile row, while sign-in and sign-out go through all the
    // desk's data.
    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(this, kPublicPictureNotification,
                        whileShown([this](const platform::Notification&) { getGridViewDataSource(); }));
    center->addObserver(this, notification::kLogin,
                        whileShown([this](const platform::Notification& n) { loginSuccess(n); }));
    center->addObserver(this, notification::kLogout,
                        whileShown([this](const platform::Notification& n) { logoutSuccess(n); }));
    center->addObserver(this, MainIndexModuleData::kMoreFunctionChangeNotification,
                        whileShown([this](const platform::Notification&) { functionListChange(); }));
}

void DeskMainViewController::viewWillAppear(bool animated) {
    BaseTableViewLogicViewController::viewWillAppear(animated);
    // The desk shows its own menu button in place of the navigation bar. The check avoids hiding a
    // bar that is already hidden.
    if (auto* nav = navigationController(); nav && !nav->isNavigationBarHidden())
        nav->setNavigationBarHidden(true, animated);
}

void DeskMainViewController::viewDidAppear(bool animated) {
    BaseTableViewLogicViewController::viewDidAppear(animated);
    // The bar goes back to zero first, so setProgressVal animates it from the left each time the
    // desk appears, not from where it last stood.
    blackboradView()->zdProgressView()->setProgress(0);
    setProgressVal();
}

void DeskMainViewController::viewWillDisappear(bool animated) {
    BaseTableViewLogicViewController::viewWillDisappear(animated);
    // Undoes the hiding of viewWillAppear; the bar belongs to the navigation controller, so the
    // next screen on the stack would otherwise be left without it.
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// ---- The row views ----

std::shared_ptr<ADScrollView> DeskMainViewController::adScrollView() {
    // Created on first use and then kept, like the other row views below, because the table's
    // cells are built anew and only borrow them. It starts without pages;
    // getAdScrollViewDataSource fills it.
    if (!adScrollView_) {
        adScrollView_ = View::make<ADScrollView>(Rect{0, 0, deskScreenWidth(), bannerHeight()}, kBannerSeconds,
                                                 std::vector<std::shared_ptr<ADViewModel>>{});
        adScrollView_->dotViewStyle = 2;
        adScrollView_->TapActionBlock = weakly(&DeskMainViewController::navigationToWebVC);
    }
    return adScrollView_;
}

std::shared_ptr<WeekProgressView> DeskMainViewController::blackboradView() {
    if (!blackboradView_) {
        blackboradView_ = View::make<WeekProgressView>(Rect{0, 0, deskScreenWidth(), kWeekBarHeight}, 1);
        blackboradView_->setUserInteractionEnabled(true);
        // A tap opens the term settings only once the sign-in gate lets it through. The inner
        // action is wrapped again because it may run later than the tap.
        blackboradView_->tapAction =
            whileShown([this] { needLoginFunctionWithAction(whileShown([this] { rightSetting(); })); });
    }
    return blackboradView_;
}

std::shared_ptr<DCollectionView> DeskMainViewController::collectionView() {
    if (!collectionView_) {
        // The height of 200 is only a start value; the row's height comes from getHeightWith for
        // the tiles shown.
        collectionView_ = View::make<DCollectionView>(Rect{0, 0, deskScreenWidth(), 200}, 5, deskItemSize(), 10, false);
        collectionView_->delegate = asDelegate<DCollectionViewDelegate>();
    }
    return collectionView_;
}

std::shared_ptr<DeskGrowphotosView> DeskMainViewController::bottomPhotoView() {
    if (!bottomPhotoView_) {
        // The 1000 does not show up on screen: the view works out its panel from the width alone,
        // and the row asks getViewHeight for its height.
        bottomPhotoView_ = View::make<DeskGrowphotosView>(Rect{0, 0, deskScreenWidth(), 1000});
        bottomPhotoView_->delegate = asDelegate<DeskGrowphotosViewDelegate>();
    }
    return bottomPhotoView_;
}

// ---- Sign-in, sign-out, the chosen functions ----

void DeskMainViewController::loginSuccess(const platform::Notification& notification) {
    // The base class handles the sign-in first, and the desk then refreshes itself for the new
    // role.
    BaseTableViewLogicViewController::loginSuccess(notification);
    initCollectDataSource();
    initWeekDate();
    getGridViewDataSource();
    getAdScrollViewDataSource();
    updateSmallHeadImage();
    // Shows the term already on disk without waiting. If initWeekDate had to ask for the dates,
    // its reply calls this method again.
    setProgressVal();
    // The new role's tiles show at once, whatever the requests bring.
    reloadTileRow();
}

void DeskMainViewController::logoutSuccess(const platform::Notification&) {
    initCollectDataSource();
    // Clearing the list alone would leave the old photos on screen, because the photo view ignores
    // an empty list except for its camera button. That is why clearPhotos is called as well.
    gridViewDataSource_.clear();
    // The photos of the role that left go with it.
    bottomPhotoView()->clearPhotos();
    getAdScrollViewDataSource();
    updateSmallHeadImage();
    // Runs after all the data has been changed, since the reload asks at once for heights and
    // cells built from it.
    if (tableView) tableView->reloadData();
}

void DeskMainViewController::functionListChange() {
    // The array must be renewed before the reload, because both the height and the content of the
    // tile row are read from it.
    functionArray_ = shownTiles();
    reloadTileRow();
}

void DeskMainViewController::reloadTileRow() {
    // A notification can arrive before the table exists; there is then nothing to reload, and the
    // first build of the row picks up the new tiles.
    if (tableView)
        tableView->reloadRowsAtIndexPaths({IndexPath::forRow(kTileRow, 0)}, platform::ui::TableViewRowAnimation::None);
}

void DeskMainViewController::initCollectDataSource() {
    functionArray_ = shownTiles();
}

// ---- Banners ----

void DeskMainViewController::getAdScrollViewDataSource() {
    MainIndexModuleData::requestAD(kBannerPlace,
                                   whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
                                   nullptr, whileShown([this](const std::vector<std::shared_ptr<ADModel>>& list) {
                                       BaseHelperPrompts::hideProgressHudInView(*view());
                                       // Stored before the test for an empty list, because this
                                       // list decides both whether the first row has room for a
                                       // banner and what a tap opens.
                                       advImgNameList_ = list;
                                       if (list.empty()) return;
                                       std::vector<std::shared_ptr<ADViewModel>> pages;
                                       // One page for each ad, in the same order, since
                                       // navigationToWebVC uses the page's index on
                                       // advImgNameList_. An ad without a picture therefore still
                                       // gets a page, with an empty address; leaving it out would
                                       // shift the ones after it.
                                       for (const auto& ad : list) {
                                           auto page = std::make_shared<ADViewModel>();
                                           page->imageUrl = ad->adImage.value_or("");
                                           pages.push_back(std::move(page));
                                       }
                                       adScrollView()->reloadCollectionViewWithNewList(std::move(pages));
                                       // The first row may have had no room for a banner until
                                       // now, so its height has to be asked for again, not only
                                       // the pages exchanged.
                                       tableView->reloadData();
                                   }),
                                   whileShown([this](const std::string&, int64_t) {
                                       BaseHelperPrompts::hideProgressHudInView(*view());
                                       // The banner keeps its room on a desk that never had one.
                                       if (advImgNameList_.empty())
                                           advImgNameList_.push_back(std::make_shared<ADModel>());
                                   }));
}

void DeskMainViewController::navigationToWebVC(long index) {
    needLoginFunctionWithAction(whileShown([this, index] {
                                    // The index is checked when the action runs, not when the
                                    // banner is tapped: the list may have been replaced by a
                                    // shorter one while the sign-in gate was open.
                                    if (index < 0 || index >= static_cast<long>(advImgNameList_.size())) return;
                                    currentAdvModel_ = advImgNameList_[static_cast<size_t>(index)];
                                    const std::string adUrl = currentAdvModel_->adUrl.value_or("");
                                    // Tested on the bare address, before the user's query is
                                    // appended, so an ad without an address opens nothing.
                                    if (adUrl.empty()) return;
                                    goToWebviewWithCpIdOrAppId("", UserInfoQuery::appendToURL(adUrl),
                                                               currentAdvModel_->title.value_or(""));
                                }),
                                nullptr, true);
}

// ---- Photos ----

void DeskMainViewController::getGridViewDataSource() {
    auto global = QuvGlobal::sharedQuvGlobal();
    // Signed out, the desk sends no photo request and leaves the list alone; logoutSuccess has
    // emptied it.
    if (!global->getIsLogin()) return;
    auto params = std::make_shared<PhotoListByUserParams>();
    params->viewUserId = 0;
    params->viewUserType = 0;
    // Only the first page is wanted, with as many photos as the desk asks for in kPhotoCount.
    params->size = kPhotoCount;
    params->page = 1;
    params->type = 1;
    // A parent's request is narrowed to the class of the current role. For others, or when there
    // is no current role, classId stays unset.
    if (global->isParent()) {
        if (auto role = global->currentRole()) params->classId = role->classId;
    }
    AlbumModuleData::requestMorePhotoListByUser(
        params, whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::vector<std::shared_ptr<AlbumPhotoModel>>& photos) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // The reply replaces the whole list and is not added to it, so repeated requests do
            // not pile up photos. A failed request keeps the former list and shows the error text.
            gridViewDataSource_ = photos;
            tableView->reloadData();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

// ---- The week of the term ----

void DeskMainViewController::initWeekDate() {
    auto record = CPModuleData::getSchoolSettingModelListFromDisk();
    auto global = QuvGlobal::sharedQuvGlobal();
    // A stored record takes precedence, so the default dates are asked for only when nothing is on
    // disk and someone is signed in.
    if ((record && !record->empty()) || !global->getIsLogin()) return;
    auto role = global->currentRole();
    // Remembered before the request so the reply can be matched to the role. Switching from role 5
    // to role 7 in the meantime makes the ids differ, and the reply is dropped.
    const int64_t askedFor = role ? role->roleId : 0;
    MainIndexModuleData::requsetDefaultWeekStartByType(
        1, whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this, askedFor](const DefaultTermDates& dates) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // The dates belong to the role they were asked for.
            auto current = QuvGlobal::sharedQuvGlobal()->currentRole();
            if (!current || current->roleId != askedFor) return;
            // Saved before the progress is set, because setProgressVal reads the dates back from
            // disk and takes no arguments.
            CPModuleData::saveSchoolSettingToDisk(CPTermSettingViewController::recordOfDefaultDates(dates));
            setProgressVal();
        }),
        whileShown([this](const std::string&, int64_t) { BaseHelperPrompts::hideProgressHudInView(*view()); }));
}

void DeskMainViewController::setProgressVal() {
    auto record = CPModuleData::getSchoolSettingModelListFromDisk();
    // The first entry is read as the start day and the second as the end day, so a record with
    // fewer than two entries cannot be used.
    if (record && record->size() > 1) {
        auto start = termDay((*record)[0]->val);
        auto end = termDay((*record)[1]->val);
        if (start && end) {
            // Whole weeks only: a term of 130 days counts as 18 weeks, and the 4 days left over
            // are dropped.
            totalWeek_ = static_cast<double>(wholeDays(*start, *end) / 7);
            const platform::Date now = platform::Date::now();
            // After the end day the week stays at the total, so the bar is full and does not run
            // past its end.
            if (laterToTheHour(now, *end)) {
                startWeek_ = totalWeek_;
            } else {
                // With 45 days gone the week is 6, and of 18 weeks the bar shows a third.
                startWeek_ = static_cast<double>(wholeDays(*start, now) / 7);
            }
        }
    }
    // Before the term starts the count is negative, for example -10 / 7 = -1 ten days ahead, and
    // it is raised to 0 here.
    if (startWeek_ <= 0) startWeek_ = 0;
    // Covers both a desk without dates and a term shorter than seven days, whose weeks come to 0.
    // It must stand before the division below.
    if (totalWeek_ == 0) totalWeek_ = kDefaultTotalWeeks;
    auto bar = blackboradView();
    const double progress = startWeek_ / totalWeek_;
    // The closure holds the bar by shared pointer and the progress by value, so it needs nothing
    // from the screen. The bar moves over a second, while the week text below changes at once.
    View::animate(platform::Duration(1000), platform::Duration(0), platform::ui::AnimationOptions{},
                  [bar, progress] { bar->zdProgressView()->setProgress(progress); });
    bar->endNumberView()->setText(
        WeekProgressView::weekText(static_cast<int64_t>(startWeek_), static_cast<int64_t>(totalWeek_)));
}

void DeskMainViewController::rightSetting() {
    openByName(CPTermSettingViewController::kClassName);
}

void DeskMainViewController::leftMenuBtnClicked() {
    // Without a drawer around the desk the button does nothing.
    if (auto* drawer = menuController()) drawer->toggleLeft(true);
}

// ---- The table ----

long DeskMainViewController::numberOfRowsInSection(platform::ui::TableView&, long) {
    return 3;
}

double DeskMainViewController::heightForRowAtIndexPath(platform::ui::TableView&, const IndexPath& indexPath) {
    switch (indexPath.row) {
        case kBannerRow:
            // The banner counts only while there are ads. This test must stay the same as the one
            // in cellForRowAtIndexPath, or the week bar would be placed outside the row or below
            // an empty gap.
            return kWeekBarHeight + 10 + (advImgNameList_.empty() ? 0 : bannerHeight());
        case kTileRow:
            // Measured from the same array that the cell passes to the grid, so height and content
            // agree as long as every change of it is followed by a reload.
            return collectionView()->getHeightWith(functionArray_);
        case kPhotoRow:
            return bottomPhotoView()->getViewHeight();
        default:
            return 0;
    }
}

std::shared_ptr<platform::ui::TableViewCell> DeskMainViewController::cellForRowAtIndexPath(platform::ui::TableView&,
                                                                                           const IndexPath& indexPath) {
    const long row = indexPath.row;
    // A new cell is made on each call and none is dequeued. The content is the kept view of the
    // row, which moves into the new cell when added.
    auto cell = View::make<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Default,
                                                        "cell" + std::to_string(row));
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Color::clear());
    auto content = cell->contentView();
    if (row == kBannerRow) {
        auto bar = blackboradView();
        Rect barFrame = bar->frame();
        // The bar is kept between cells and may still carry the offset below a banner, so its
        // position is set back before the ads are looked at.
        barFrame.origin.y = 0;
        if (!advImgNameList_.empty()) {
            auto banner = adScrollView();
            content->addSubview(banner);
            barFrame.origin.y = banner->frame().maxY();
        }
        bar->setFrame(barFrame);
        content->addSubview(bar);
        // Also starts the bar's animation, so each rebuild of this row brings the week up to date.
        setProgressVal();
    } else if (row == kTileRow) {
        content->setBackgroundColor(Color::withRGBA(0.965, 0.965, 0.957));
        auto grid = collectionView();
        grid->setDateSource(functionArray_);
        content->addSubview(grid);
    } else if (row == kPhotoRow) {
        auto photos = bottomPhotoView();
        GrowPhotoItems items;
        // The photos are shared with the list, not copied. The explicit pointer type picks the
        // album alternative of the variant, so each keeps its own thumbnail and original address.
        for (const auto& photo : gridViewDataSource_) items.emplace_back(std::shared_ptr<const AlbumPhotoRow>(photo));
        // Needed on every build of the row: the photo view gets new photos only here, so a changed
        // list shows after the next reload.
        photos->setupimageList(items);
        content->addSubview(photos);
    }
    return cell;
}

void DeskMainViewController::didSelectRowAtIndexPath(platform::ui::TableView& table, const IndexPath& indexPath) {
    // Removes the selection at once, before the gates, which may lead to another screen.
    table.deselectRowAtIndexPath(indexPath, false);
    // The desk's own rows are plain cells: a tap ends after the two gates.
    behindGates([] {});
}

// ---- Gates and opening screens ----

bool DeskMainViewController::passesLevelCheck() {
    // The result tells the caller whether to go on; the callback receives a level and passes it to
    // the alert.
    return UserLevelHelper::haveLevelToDoWithFunctionName(
        kLevelKey, whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }));
}

void DeskMainViewController::behindGates(std::function<void()> action) {
    // Sign-in comes first and the level is checked inside its action, so the check applies to the
    // user who is signed in when the action runs. If either gate stops, the action is not called.
    needLoginFunctionWithAction(whileShown([this, action = std::move(action)] {
        if (passesLevelCheck()) action();
    }));
}

void DeskMainViewController::openByName(const std::string& className,
                                        const std::function<void(platform::ui::ViewController&)>& setUp) {
    auto* nav = navigationController();
    auto screen = ScreenRegistry::create(className);
    // An unknown class name or a missing navigation controller ends the call without a message,
    // and setUp is not run.
    if (!nav || !screen) return;
    // Runs before the push, so the new screen has its values by the time it is shown.
    if (setUp) setUp(*screen);
    nav->pushViewController(screen, true);
}

}  // namespace quv
