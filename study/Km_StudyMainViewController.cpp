/*
 * Shows a four-row table and routes a tap by the row's title, not by its index. createEvents
 * registers the listeners, fills infoArray_ and only then builds the table that reads it. The red
 * flag hangs on one stored value under kPullMessageKey: the red-dot callback writes it, while the
 * appearance, login and logout steps read it back. A tapped row opens either a learning-app page,
 * when the edition's look gives it an app id, or its own target.
 */
#include "study/Km_StudyMainViewController.h"

#include "data/DataDefault.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/RedNotifyManager.h"
#include "helpers/UserLevelHelper.h"
#include "messages/MessageReqService.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/UserModuleData.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "statistics/StatisticsService.h"
#include "study/StudyMainViewController.h"
#include "views/rows/TzIconTextCell.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;
using ui::View;

QUV_REGISTER_SCREEN(Km_StudyMainViewController)

namespace {

constexpr const char* kKmHubQuestionnaires = "cn.nerbo.quv.newQuestionnaires";

double kmHubWidth() {
    return ui::Screen::main().bounds.width();
}

// An icon without a value becomes an empty address. The row is made all the same, so the table
// keeps its four rows whatever the bundle lookup gives.
std::shared_ptr<TzIconTextCellModel> kmHubRow(const std::string& title, const std::optional<std::string>& icon) {
    auto row = std::make_shared<TzIconTextCellModel>();
    row->titleText = title;
    row->iconUrl = icon.value_or("");
    return row;
}

}  // namespace

// Built once, on the first call, and shared from then on. The base look leaves the three ids at 0;
// kSorvik sets them all. The ids do not follow the row order: "学习" is 622 and "关注" is 621.
const EditionTable<KmStudyHubLook>& KmStudyHubLook::table() {
    static const EditionTable<KmStudyHubLook> looks =
        EditionTable<KmStudyHubLook>::derived({}, {{edition::kSorvik, [](KmStudyHubLook& l) {
                                                        l.circleApp = 620;
                                                        l.studyApp = 622;
                                                        l.focusApp = 621;
                                                    }}});
    return looks;
}

// The centre was given the bare object pointer as the observer, so the entries have to go before
// the object does.
Km_StudyMainViewController::~Km_StudyMainViewController() {
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

// The rows come before the table, because the table takes its row count and cells from infoArray_
// through this object.
void Km_StudyMainViewController::createEvents() {
    registerNotify();
    loadToolData();
    setupPersonCenterTable();
    updateSmallHeadImage();
}

// Works the flag out again on each appearance: the red-dot callback changes the stored value and
// the tab dot but not the row, so the row catches up here.
void Km_StudyMainViewController::viewWillAppear(bool animated) {
    BaseLogicViewController::viewWillAppear(animated);
    setNewsCellRedFlag();
}

void Km_StudyMainViewController::registerNotify() {
    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(this, kKmHubQuestionnaires, weakly(&Km_StudyMainViewController::updateHeadImageRedFlag));
    center->addObserver(this, notification::kUserInfoModified,
                        whileShown([this](const platform::Notification&) { updateSmallHeadImage(); }));
    center->addObserver(this, notification::kLogin, weakly(&Km_StudyMainViewController::loginSuccess));
    center->addObserver(this, notification::kLogout,
                        whileShown([this](const platform::Notification&) { logoutSuccess(); }));
    RedNotifyManager::sharedRedNotifyManager()->registerCallbackWithAreaKey(
        RedNotifyManager::kFocusKey, whileShown([this](bool isShow) {
            // A hub that is not among the tab bar's controllers leaves both the stored value and
            // the dot alone.
            if (!tabBarViewcontrollersHaveMyVC()) return;
            // Stored as well as shown, so that setNewsCellRedFlag and the login and logout
            // handlers can restore the dot later. The last argument must match the one they pass
            // when reading.
            DataDefault::setBool(isShow, MessageReqService::kPullMessageKey, true);
            setTabBarUnreadFlag(isShow, kFocusTab);
        }));
}

// The order here is the order on screen. The titles also serve as keys: the red flag, the "new"
// label and the tap handler all find their row by comparing titleText with these constants.
void Km_StudyMainViewController::loadToolData() {
    infoArray_ = {kmHubRow(kCircleTitle, BaseHelperTheme::bundleFullPathName("icon_teacher_dis_circle")),
                  kmHubRow(kStudyTitle, BaseHelperTheme::bundleFullPathName("icon_teacher_dis_study")),
                  kmHubRow(kFocusTitle, BaseHelperTheme::bundleFullPathName("icon_teacher_dis_attation")),
                  kmHubRow(kActivityTitle, BaseHelperTheme::bundleFullPathName("icon_ry_activity"))};
}

void Km_StudyMainViewController::setupPersonCenterTable() {
    // On a screen 667 points high the table gets 667 - 20 - 44 = 603 points.
    const double applicationHeight = ui::Screen::main().bounds.height() - 20;
    centerTable =
        View::make<ui::TableView>(Rect{0, 0, kmHubWidth(), applicationHeight - 44}, ui::TableViewStyle::Plain);
    centerTable->setDelegate(asDelegate<ui::TableViewDelegate>());
    centerTable->setDataSource(asDelegate<ui::TableViewDataSource>());
    centerTable->setBackgroundColor(Color::clear());
    centerTable->setSeparatorColor(Color::withRGBA(0.875, 0.875, 0.878));
    centerTable->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    centerTable->setSeparatorInset({0, 0, 0, 0});
    BaseHelperText::setExtraCellLineHidden(*centerTable);
    view()->addSubview(centerTable);
}

void Km_StudyMainViewController::setNewsCellRedFlag() {
    bool builtIn = false;
    // The callback writes to a local by reference and the result is read straight after, so this
    // relies on the callback running before the call returns. If it does not run, builtIn stays
    // false and no flag is shown.
    MainIndexModuleData::configUrlWithType(
        1, [&builtIn](const std::string&, bool, bool isDefault) { builtIn = isDefault; });
    // Both halves are needed: with a stored true but an address that is not the default, the row
    // and the tab dot are both switched off.
    const bool flag = builtIn && DataDefault::boolForKey(MessageReqService::kPullMessageKey, true);
    for (const auto& row : infoArray_) {
        // Assigned in both directions, so a flag from an earlier appearance is also taken away.
        if (row->titleText == kFocusTitle) row->isIconFlag = flag;
    }
    // The table does not exist until createEvents has run; the rows hold the new flag in either
    // case.
    if (centerTable) centerTable->reloadData();
    setTabBarUnreadFlag(flag, kFocusTab);
}

// Login can only light the dot. With a stored false it leaves the dot as it is, unlike logout,
// which sets it either way.
void Km_StudyMainViewController::loginSuccess(const platform::Notification&) {
    if (!tabBarViewcontrollersHaveMyVC()) return;
    updateSmallHeadImage();
    if (DataDefault::boolForKey(MessageReqService::kPullMessageKey, true)) setTabBarUnreadFlag(true, kFocusTab);
}

void Km_StudyMainViewController::logoutSuccess() {
    if (!tabBarViewcontrollersHaveMyVC()) return;
    updateSmallHeadImage();
    setTabBarUnreadFlag(DataDefault::boolForKey(MessageReqService::kPullMessageKey, true), kFocusTab);
}

std::shared_ptr<ui::TableViewCell> Km_StudyMainViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                     const ui::IndexPath& path) {
    const auto row = static_cast<size_t>(path.row);
    // The cast gives null when there is no cell to reuse, and a new one is then built below.
    auto cell = std::dynamic_pointer_cast<TzIconTextCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    const double width = kmHubWidth();
    if (!cell) {
        cell = View::make<TzIconTextCell>(ui::TableViewCellStyle::Default, kCellIdentifier, 64);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->iconImgView()->setFrame(Rect{20, 0, 29, 29});
        // The title starts at 20 + 29 + 10 = 59. On a screen 375 points wide it is 255 points wide
        // and ends at 314.
        cell->titleLabel()->setFrame(Rect{cell->iconImgView()->frame().maxX() + 10, 0, width - 120, 64});
        if (row < infoArray_.size() && infoArray_[row]->titleText == kActivityTitle) {
            auto mark = View::make<ui::Label>(Rect{100, 0, width - 120, 64});
            mark->setText("new");
            mark->setFont(ui::Font::boldSystem(15));
            mark->setTextColor(Color::red());
            cell->addSubview(mark);
        }
    }
    // Runs for new and reused cells alike, since the model carries what changes, such as the red
    // flag. A row past the end gets a cell without a model.
    if (row < infoArray_.size()) cell->setModel(infoArray_[row]);
    return cell;
}

void Km_StudyMainViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    const auto row = static_cast<size_t>(path.row);
    // The cast to an unsigned type turns a negative row into a huge one, so this single test
    // covers both ends.
    if (row >= infoArray_.size()) return;
    const std::string title = infoArray_[row]->titleText;
    const KmStudyHubLook& look = KmStudyHubLook::current();
    auto* nav = navigationController();
    if (title == kCircleTitle) {
        // An app id other than 0 wins and ends the handler. Under kSorvik this row opens app 620,
        // and neither the statistics call nor the circles screen is reached.
        if (look.circleApp) return openAppPage(look.circleApp);
        if (UserLevelHelper::isNotSetLevel())
            StatisticsService::sharedStatisticsService()->moduleAttentionQojNetNewsWithType(2);
        RouteHelper::navigationToVCWithSelf(sharedController(), "CirclesMainContainerViewController");
    } else if (title == kStudyTitle) {
        if (look.studyApp) return openAppPage(look.studyApp);
        auto study = std::make_shared<StudyMainViewController>();
        study->setTitle(kStudyTitle);
        // Without a navigation controller the tap does nothing more; the other rows go through
        // RouteHelper instead.
        if (nav) nav->pushViewController(study, true);
    } else if (title == kFocusTitle) {
        if (look.focusApp) return openAppPage(look.focusApp);
        openFocusPage();
    } else if (title == kActivityTitle) {
        openActivityPage();
    }
}

void Km_StudyMainViewController::openAppPage(int64_t cpId) {
    RouteHelper::navigationToVCWithSelf(sharedController(), kBrowserScreen, [cpId](RouteParameters& p) {
        p["webViewType"] = kAppPageKind;
        p["cpId"] = cpId;
    });
}

void Km_StudyMainViewController::openFocusPage() {
    // Cleared before the address is chosen, so the area is reset whichever page opens.
    RedNotifyManager::sharedRedNotifyManager()->postNotifyWithAreaKey(RedNotifyManager::kFocusKey,
                                                                      RedNotifyManager::kFocusNotifyKey, false);
    if (UserLevelHelper::isNotSetLevel())
        StatisticsService::sharedStatisticsService()->moduleAttentionQojNetNewsWithType(1);
    // Starts as true, the reverse of setNewsCellRedFlag: if the callback does not run, the
    // built-in page is opened.
    bool builtIn = true;
    std::string address = MainIndexModuleData::configUrlWithType(
        1, [&builtIn](const std::string&, bool, bool isDefault) { builtIn = isDefault; });
    if (builtIn)
        address = MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(MainIndexModuleData::kPartnerInformationPage)
                      .value_or("");
    // The address is captured by reference, so the block has to run before this method returns.
    // openAppPage captures its id by value.
    RouteHelper::navigationToVCWithSelf(sharedController(), kBrowserScreen, [&address](RouteParameters& p) {
        p["webViewType"] = kFocusPageKind;
        p["urlString"] = address;
    });
}

// Address and title come from the user defaults. A missing address is passed on as an empty
// string, while a missing title leaves "forceTitle" out altogether.
void Km_StudyMainViewController::openActivityPage() {
    auto defaults = platform::UserDefaults::standard();
    const std::string address = defaults->stringForKey(kActivityUrlKey).value_or("");
    const auto title = defaults->stringForKey(kActivityTitleKey);
    RouteHelper::navigationToVCWithSelf(sharedController(), kBrowserScreen, [&](RouteParameters& p) {
        p["webViewType"] = kActivityPageKind;
        p["urlString"] = address;
        if (title) p["forceTitle"] = *title;
    });
}

}  // namespace quv
