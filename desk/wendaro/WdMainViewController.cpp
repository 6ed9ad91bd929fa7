// The Wendaro home's screen, table, banner and school introduction; the
// tools and what their tiles open are in WdMainViewControllerTools.cpp.
#include "desk/wendaro/WdMainViewController.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/UIViewCategory.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "session/UserModuleData.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/pagers/ADScrollView.h"

namespace quv {

namespace ui = platform::ui;
using ui::IndexPath;
using ui::Rect;

QUV_REGISTER_SCREEN(WdMainViewController)

namespace {

constexpr long kWdBannerSection = 0;
constexpr double kWdBars = 44 + 49;

double wdScreenWidth() {
    return ui::Screen::main().bounds.width();
}

}  // namespace

WdMainViewController::WdMainViewController() = default;
WdMainViewController::~WdMainViewController() = default;

bool WdMainViewController::signedIn() const {
    return QuvGlobal::sharedQuvGlobal()->getIsLogin();
}

// Signed out there is no school section, and -1 equals no section the table asks about, so the
// comparisons below need no separate sign-in check.
long WdMainViewController::schoolSection() const {
    return signedIn() ? 1 : -1;
}

// Signed in, the sections are banner 0, school 1, tools 2; signed out, banner 0, tools 1. This
// must stay in step with schoolSection and numberOfSectionsInTableView.
long WdMainViewController::toolsSection() const {
    return signedIn() ? 2 : 1;
}

// ---- Life cycle ----

void WdMainViewController::viewDidLoad() {
    toolsArray.clear();
    BaseLogicViewController::viewDidLoad();
    auto center = platform::NotificationCenter::defaultCenter();
    // Login and logout rebuild the whole screen through updateUIWithData, while a change of the
    // user's details refreshes the avatar alone.
    center->addObserver(this, notification::kLogin,
                        whileShown([this](const platform::Notification& n) { loginSuccess(n); }));
    center->addObserver(this, notification::kLogout,
                        whileShown([this](const platform::Notification& n) { logoutSuccess(n); }));
    center->addObserver(this, notification::kUserInfoModified,
                        whileShown([this](const platform::Notification&) { updateSmallHeadImage(); }));
    updateUIWithData();
}

void WdMainViewController::createViews() {
    navItemType(kAvatarItem, true, whileShown([this] {
                    if (auto* drawer = menuController()) drawer->toggleLeft(true);
                }));
    createMyToolsView();
    // Made with the screen: the introduction is asked for by updateUIWithData alone.
    creatSchoolInfoView();
    const double applicationHeight = ui::Screen::main().bounds.height() - ui::Application::kStatusBarHeight;
    // The table gets what the status bar and kWdBars leave: on a 667-point screen with a 20-point
    // status bar, 667 - 20 - 93 = 554 points.
    mainTableView = ui::View::make<ui::TableView>(Rect{0, 0, wdScreenWidth(), applicationHeight - kWdBars});
    mainTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    mainTableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    mainTableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    view()->addSubview(mainTableView);
    BaseHelperText::setExtraCellLineHidden(*mainTableView);
}

void WdMainViewController::viewWillAppear(bool animated) {
    BaseLogicViewController::viewWillAppear(animated);
    // Paired with removeNotification in viewWillDisappear. The pager may not exist yet, as it is
    // made only once there are banner ads.
    if (advScrollView_) advScrollView_->addNotification();
}

void WdMainViewController::viewWillDisappear(bool animated) {
    BaseLogicViewController::viewWillDisappear(animated);
    if (advScrollView_) advScrollView_->removeNotification();
}

void WdMainViewController::loginSuccess(const platform::Notification& notification) {
    BaseLogicViewController::loginSuccess(notification);
    updateUIWithData();
}

void WdMainViewController::logoutSuccess(const platform::Notification&) {
    updateUIWithData();
}

// Brings the screen in line with the current sign-in state; used at load, login and logout. The
// number of sections depends on that state, so the table is reloaded as a whole, and last, after
// the tools that its row heights depend on. Signing in opens the introduction row again, even if
// it had been folded before.
void WdMainViewController::updateUIWithData() {
    isSchoolExtend = signedIn();
    requestAdvList();
    if (signedIn()) requestSchoolData();
    reloadMyTools();
    updateSmallHeadImage();
    updateTitle();
    if (mainTableView) mainTableView->reloadData();
}

void WdMainViewController::updateTitle() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Signed in but without a current role, the title falls back to the signed-out one.
    const std::string title = signedIn() && role ? role->schoolName : std::string(kSignedOutTitle);
    setTitle(title);
    navigationItem()->setTitle(title);
}

// ---- Banner ----

void WdMainViewController::requestAdvList() {
    // Once a list has arrived it is kept, so a later login or logout does not ask again. A failed
    // request changes nothing, and the next call tries again.
    if (!advImgNameList.empty()) return;
    // One handler serves both list callbacks, so it may run more than once for a request; each
    // list that is not empty replaces the one before.
    auto loaded = weakly(&WdMainViewController::loadAdvData);
    MainIndexModuleData::requestAD(kBannerPlace, nullptr, loaded, loaded, [](const std::string&, int64_t) {});
}

void WdMainViewController::loadAdvData(const std::vector<std::shared_ptr<ADModel>>& list) {
    // An empty answer leaves the banner as it was.
    if (list.empty()) return;
    advImgNameList = list;
    // The list is set before the reload because the banner header's height and the pager are both
    // derived from it. A pager that already exists is handed its new pages below.
    if (mainTableView) mainTableView->reloadData();
    std::vector<std::shared_ptr<ADViewModel>> pages;
    for (const auto& ad : list) {
        auto page = std::make_shared<ADViewModel>();
        page->imageUrl = ad->adImage.value_or("");
        pages.push_back(std::move(page));
    }
    if (advScrollView_) advScrollView_->reloadCollectionViewWithNewList(std::move(pages));
}

// Returns null as long as there are no ads; heightForHeaderInSection gives the banner header no
// height in that case. The pager is made once and the same one is returned afterwards.
std::shared_ptr<ADScrollView> WdMainViewController::createAdvView() {
    if (advScrollView_ && advImgNameList.empty()) requestAdvList();
    if (!advScrollView_) updateAdvView();
    return advScrollView_;
}

void WdMainViewController::updateAdvView() {
    if (advImgNameList.empty()) return;
    std::vector<std::shared_ptr<ADViewModel>> pages;
    // One page per ad, in list order, even when the ad has no image address: navigationToWebVC
    // uses the page index as the index into advImgNameList.
    for (const auto& ad : advImgNameList) {
        auto page = std::make_shared<ADViewModel>();
        page->imageUrl = ad->adImage.value_or("");
        pages.push_back(std::move(page));
    }
    advScrollView_ =
        ui::View::make<ADScrollView>(Rect{0, 0, wdScreenWidth(), kBannerHeight}, kBannerSeconds, std::move(pages));
    advScrollView_->TapActionBlock = weakly(&WdMainViewController::navigationToWebVC);
}

void WdMainViewController::navigationToWebVC(long index) {
    if (index < 0 || index >= static_cast<long>(advImgNameList.size())) return;
    currentAdvModel = advImgNameList[static_cast<size_t>(index)];
    // The callback holds its own reference to the ad, so it does not depend on currentAdvModel or
    // the list staying as they are.
    auto ad = currentAdvModel;
    RouteHelper::navigationToVCWithSelf(sharedController(), "WebViewController", [ad](RouteParameters& p) {
        p["title"] = ad->title.value_or("");
        p["url"] = ad->adUrl.value_or("");
    });
}

// ---- School introduction ----

void WdMainViewController::creatSchoolInfoView() {
    // Makes the views once, so that createViews, setSchoolInfo and cellForRowAtIndexPath can each
    // call this without losing the text and frames already set.
    if (schoolInfoView) return;
    const double width = wdScreenWidth();
    schoolInfoView = ui::View::make<ui::View>(Rect{0, 0, width, 100});
    schoolInfoLabel = ui::View::make<ui::Label>(Rect{10, 10, width - 20, 10});
    schoolInfoLabel->setFont(ui::Font::system(14));
    schoolInfoLabel->setNumberOfLines(0);
    goToSchoolInfoLabel = ui::View::make<ui::Label>(Rect{width - 160, 30, 150, 20});
    goToSchoolInfoLabel->setFont(ui::Font::boldSystem(14));
    goToSchoolInfoLabel->setTextAlignment(ui::TextAlignment::Right);
    goToSchoolInfoLabel->setText(kSchoolDetailText);
    schoolInfoView->addSubview(schoolInfoLabel);
    schoolInfoView->addSubview(goToSchoolInfoLabel);
}

void WdMainViewController::requestSchoolData() {
    if (!signedIn()) return;
    // An answer for another school (the role changed meanwhile) is not shown.
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // The school is fixed when the request starts: if it was 12 and the role is now at 15, the
    // text is dropped. It is also dropped when there is no current role by then.
    const int64_t school = role ? role->schoolId : 0;
    auto shown = whileShown([this, school](const std::string& text) {
        auto now = QuvGlobal::sharedQuvGlobal()->currentRole();
        if (now && now->schoolId == school) setSchoolInfo(text);
    });
    // A stored text and the fetched one go through the same check and the same setter, so
    // setSchoolInfo may run twice for one request and must give a correct layout each time.
    MainIndexModuleData::requestSchoolIntro(
        whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        [shown](const std::optional<std::string>& stored) {
            if (stored) shown(*stored);
        },
        shown, whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

void WdMainViewController::setSchoolInfo(const std::string& text) {
    BaseHelperPrompts::hideProgressHudInView(*view());
    creatSchoolInfoView();
    const double width = wdScreenWidth() - 20;
    Rect frame = schoolInfoLabel->frame();
    frame.size.width = width;
    schoolInfoLabel->setFrame(frame);
    // The text goes through subStringWithText before it is measured, so the height below is that
    // of the text shown.
    schoolInfoLabel->setText(NSStringCategory::subStringWithText(text, kSchoolTextWidth));
    schoolInfoLabel->setTextColor(ui::Color::black());
    const ui::Size fits = schoolInfoLabel->sizeThatFits({width, ui::kUnlimited});
    schoolInfoLabel->setFrame(Rect{frame.origin.x, frame.origin.y, width, fits.height});
    Rect link = goToSchoolInfoLabel->frame();
    // The link follows the measured text. With the label at y 10 and text 51 points high, the
    // label ends at 61, the link runs from 71 to 91, and the row height becomes 101.
    link.origin.y = schoolInfoLabel->frame().maxY() + 10;
    goToSchoolInfoLabel->setFrame(link);
    schoolInfoViewHeight = link.maxY() + 10;
    Rect box = schoolInfoView->frame();
    box.size.height = schoolInfoViewHeight;
    schoolInfoView->setFrame(box);
    // The row's height is read from schoolInfoViewHeight only when the table asks, so a new height
    // needs a reload to show.
    if (mainTableView) mainTableView->reloadData();
}

// Opens or folds the introduction row. The sign-in check comes first because schoolSection would
// otherwise give -1, which is no section to insert into or delete from.
void WdMainViewController::extendSchoolView() {
    if (!signedIn() || !mainTableView) return;
    const IndexPath row = IndexPath::forRow(0, schoolSection());
    if (isSchoolExtend) return removeSchoolCell();
    // The flag changes before the insert, since the table compares its row count afterwards with
    // the rows added: numberOfRowsInSection must already answer 1, not 0.
    isSchoolExtend = true;
    mainTableView->insertRowsAtIndexPaths({row}, ui::TableViewRowAnimation::Top);
}

void WdMainViewController::removeSchoolCell() {
    // As with the insert, the flag comes first, so that the count has gone from 1 to 0 when the
    // row is deleted. The caller has checked that the table exists and the user is signed in.
    isSchoolExtend = false;
    mainTableView->deleteRowsAtIndexPaths({IndexPath::forRow(0, schoolSection())}, ui::TableViewRowAnimation::Top);
}

std::string WdMainViewController::schoolDetailAddress() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // A slash is added after the base address only, so the H5 path has to end with its own.
    // Without a role the school id is 0.
    return DataConfig::GET_BASE_URL() + "/" + DataConfig::GET_H5_PATH() +
           "vorq/v2t/school/schoolDetail.html?schoolId=" + std::to_string(role ? role->schoolId : 0);
}

// ---- Table ----

long WdMainViewController::numberOfSectionsInTableView(ui::TableView&) {
    return signedIn() ? 3 : 2;
}

long WdMainViewController::numberOfRowsInSection(ui::TableView&, long section) {
    if (section == schoolSection()) return isSchoolExtend ? 1 : 0;
    if (section == toolsSection()) return 1;
    // The banner section has no rows; its pager is the section's header.
    return 0;
}

double WdMainViewController::heightForRowAtIndexPath(ui::TableView&, const IndexPath& path) {
    if (path.section == schoolSection()) return schoolInfoViewHeight;
    // The height is the collection view's current frame, so the tools must be laid out before the
    // table is reloaded.
    if (path.section == toolsSection() && contactsView) return contactsView->iconCollectionView()->frame().height();
    return 0;
}

double WdMainViewController::heightForHeaderInSection(ui::TableView&, long section) {
    if (section == kWdBannerSection) return advImgNameList.empty() ? 0 : kBannerHeight;
    return kHeaderHeight;
}

std::shared_ptr<ui::View> WdMainViewController::viewForHeaderInSection(ui::TableView&, long section) {
    if (section == kWdBannerSection) return createAdvView();
    if (section == schoolSection()) {
        // A new header is made on each call, so each one gets a single tap recogniser and a tap
        // cannot toggle the row twice.
        auto header = sectionHeader(kSchoolHeader);
        auto tap = std::make_shared<ui::TapGestureRecognizer>();
        tap->addTarget(whileShown([this](ui::GestureRecognizer&) { extendSchoolView(); }));
        header->addGestureRecognizer(tap);
        return header;
    }
    return sectionHeader(kToolsHeader);
}

std::shared_ptr<ui::View> WdMainViewController::sectionHeader(const std::string& text) {
    auto header = ui::View::make<ui::View>(Rect{0, 0, wdScreenWidth(), kHeaderHeight});
    header->setBackgroundColor(ui::Color::withRGB255(241, 241, 241));
    auto label = ui::View::make<ui::Label>(Rect{10, 0, 200, 15});
    label->setFont(ui::Font::system(13));
    label->setBackgroundColor(ui::Color::clear());
    label->setText(text);
    // Sized to its text before setSubViewsMiddle places it, so that the placing works with the
    // label's final size.
    label->sizeToFit();
    header->addSubview(label);
    UIViewCategory::setSubViewsMiddle(*header);
    return header;
}

std::shared_ptr<ui::TableViewCell> WdMainViewController::cellForRowAtIndexPath(ui::TableView&, const IndexPath& path) {
    // The cell is new on each call, while schoolInfoView and contactsView are single views held by
    // the controller, so their content outlasts the cell that shows them.
    auto cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Value2, "WdMainCell");
    if (path.section == schoolSection()) {
        creatSchoolInfoView();
        cell->contentView()->addSubview(schoolInfoView);
    } else if (path.section == toolsSection() && contactsView) {
        cell->contentView()->addSubview(contactsView);
    }
    return cell;
}

void WdMainViewController::didSelectRowAtIndexPath(ui::TableView& table, const IndexPath& path) {
    table.deselectRowAtIndexPath(path, false);
    // A tap on the tools row itself is only deselected; the introduction row opens the school's
    // page with the school name, or an empty string without a role.
    if (path.section != schoolSection()) return;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    goToWebviewWithUrlString(schoolDetailAddress(), role ? role->schoolName : std::string());
}

}  // namespace quv
