// The messages tab: its life cycle, the function rows and their table, and
// what a tap on a row opens.
#include "messages/MessageMainViewController.h"

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataDefault.h"
#include "helpers/BaseHelperH5Pages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageCategory.h"
#include "helpers/UIViewCategory.h"
#include "helpers/UserLevelHelper.h"
#include "input/QuvMLEmojiLabel.h"
#include "messages/MsgModuleData.h"
#include "messages/PopupControl.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "session/UserModuleData.h"
#include "shell/RouteHelper.h"
#include "shell/TabRootViewController.h"
#include "shell/base/ScreenClass.h"
#include "statistics/UserBehaviorStatistics.h"
#include "views/pagers/ADScrollView.h"
#include "views/rows/TzIconTextCell.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(MessageMainViewController)

namespace {

// Observed from viewDidAppear until viewDidDisappear, unlike the login, logout and new-message
// notices, which createEvents registers and viewDidDisappear leaves in place.
constexpr const char* kQojUnreadNotification = "Qoj_Unread_Message_Notify_key";
constexpr const char* kEditPersonalDetailKey = "kUserEditPersonalDetailKey";
// The bar-button kind of the address-book icon.
constexpr int64_t kAddressBookIcon = 26;

// The two row titles that come from the "Messages" texts.
std::string messagesText(const char* key, const char* fallback) {
    // Rows are told apart by their title text, so what this returns has to equal the titleText a
    // row carries. If the two differ, a tap on that row matches no branch in openRowWithTitle and
    // opens nothing.
    return platform::localizedString(platform::Bundle::main(), key, fallback, "Messages");
}
std::string publicAccountTitle() {
    return messagesText("publicAccount.Title", "Kalvex");
}
std::string attendanceTitle() {
    return messagesText("attendanceTitle", "Pellory");
}

bool signedIn() {
    return QuvGlobal::sharedQuvGlobal()->getIsLogin();
}

}  // namespace

// The tools list is allocated here, once, so createViews can clear it without a null check.
MessageMainViewController::MessageMainViewController()
    : toolsArray_(std::make_shared<std::vector<std::shared_ptr<TzCollectionCellModel>>>()) {
    hideLeftNav = true;
    setTitle(kTitle);
}

MessageMainViewController::~MessageMainViewController() = default;

// ---- Life cycle ----

void MessageMainViewController::viewDidLoad() {
    // Both flags go up before the base class loads, so whatever its viewDidLoad sets off already
    // finds them true.
    isLoadBanner_ = true;
    isLoadAdvData_ = true;
    BaseLogicViewController::viewDidLoad();
    // The action is empty because nothing has to follow a sign-in at this point; the call is made
    // for the sign-in gate alone.
    if (look().loginGateAtLoad) needLoginFunctionWithAction([] {}, nullptr, false);
    if (look().avatarItem) updateSmallHeadImage();
    switch (look().rightItem) {
        case MessageMainLook::RightItem::AddressBookIcon:
            navItemType(kAddressBookIcon, false, weakly(&MessageMainViewController::openAddressBook));
            break;
        case MessageMainLook::RightItem::AddressBookText:
            navItemType(kTextItem, false, std::string(kAddressBookTitle),
                        weakly(&MessageMainViewController::openAddressBook));
            break;
        case MessageMainLook::RightItem::Scan: {
            // A custom view is used because the icon needs its own picture per button state: the
            // themed one at rest, and a copy tinted grey (white 0.702, about 179 of 255) while
            // highlighted or selected.
            auto scan = ui::View::make<ui::Button>(Rect(0, 8, 25, 25));
            auto picture = BaseHelperTheme::themeImageWithImageName("scan");
            auto pressed = UIImageCategory::changeImageColor(picture, Color::withWhite(0.702, 1));
            scan->setImage(picture, ui::StateNormal);
            scan->setImage(pressed, ui::StateHighlighted);
            scan->setImage(pressed, ui::StateSelected);
            scan->addAction(ui::TouchUpInside, weakly(&MessageMainViewController::gotoScanItemAction));
            navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withCustomView(scan));
            break;
        }
        case MessageMainLook::RightItem::None:
            break;
    }
    if (look().popups) fetchPopup();
}

// table_ stays null until the end of this method, after the tools have already been requested.
// Code that can run earlier therefore checks table_ before using it, as getFunctionDataSource,
// loginSuccess and logout do.
void MessageMainViewController::createViews() {
    // Cleared in place rather than replaced, so anyone holding the shared pointer keeps looking at
    // the same list.
    toolsArray_->clear();
    createMyToolsView();
    getMyToolsDataSource();
    const Rect screen = ui::Screen::main().bounds;
    const double applicationHeight = screen.height() - ui::Application::kStatusBarHeight;
    // The height is what remains after the status bar, the 44-point navigation bar and the
    // 49-point tab bar. With a 20-point status bar, a 667-point screen gives 667 - 20 - 44 - 49 =
    // 554.
    table_ = ui::View::make<ui::TableView>(Rect(0, 0, screen.width(), applicationHeight - 44 - 49),
                                           ui::TableViewStyle::Plain);
    table_->setSeparatorInset({0, 10, 0, 10});
    view()->addSubview(table_);
    BaseHelperText::setExtraCellLineHidden(*table_);
}

// Must run after createViews, because table_ is dereferenced here without a check. Every observer
// is removed before it is added, so a second run does not leave a handler registered twice and
// firing twice per notice. The main queue is passed along because the handlers change views.
void MessageMainViewController::createEvents() {
    table_->setDataSource(self<MessageMainViewController>());
    table_->setDelegate(self<MessageMainViewController>());
    auto center = platform::NotificationCenter::defaultCenter();
    auto* main = &platform::dispatch::main();
    // The avatar follows profile changes only in looks that set both flags; the red dot below
    // needs just the avatar.
    if (look().avatarItem && look().loginResetsPromotions) {
        center->removeObserver(this, notification::kUserInfoModified);
        center->addObserver(this, notification::kUserInfoModified,
                            whileShown([this](const platform::Notification&) { updateSmallHeadImage(); }), nullptr,
                            main);
    }
    if (look().avatarItem) {
        center->removeObserver(this, TabRootViewController::kResearchRedDotNotification);
        center->addObserver(this, TabRootViewController::kResearchRedDotNotification,
                            weakly(&MessageMainViewController::updateHeadImageRedFlag), nullptr, main);
    }
    center->removeObserver(this, notification::kLogin);
    center->addObserver(this, notification::kLogin, weakly(&MessageMainViewController::loginSuccess), nullptr, main);
    center->removeObserver(this, MsgModuleData::kReceivedNewMsgNotification);
    center->addObserver(this, MsgModuleData::kReceivedNewMsgNotification, weakly(&MessageMainViewController::newMsg),
                        nullptr, main);
    center->removeObserver(this, notification::kLogout);
    center->addObserver(this, notification::kLogout, weakly(&MessageMainViewController::logout), nullptr, main);
}

void MessageMainViewController::viewWillAppear(bool animated) {
    BaseLogicViewController::viewWillAppear(animated);
    if (look().toolsOnAppear) getMyToolsDataSource();
}

// Besides the normal appearance, loginSuccess and logout call this directly to bring the tab in
// line with the new sign-in state. Each step must therefore bear being run again while the tab is
// already on screen, with no viewDidDisappear in between.
void MessageMainViewController::viewDidAppear(bool animated) {
    BaseLogicViewController::viewDidAppear(animated);
    if (signedIn()) initContactGuideView();
    if (look().dailyToolsRefresh && signedIn()) refreshToolsOnceADay();
    getFunctionDataSource();
    auto center = platform::NotificationCenter::defaultCenter();
    // Removing first matters here because a login or logout on the visible tab runs this method
    // twice in a row.
    center->removeObserver(this, kQojUnreadNotification);
    center->addObserver(this, kQojUnreadNotification, weakly(&MessageMainViewController::haveUnreadQojMessageNotify),
                        nullptr, &platform::dispatch::main());
    // Paired with removeNotification in viewDidDisappear; the view may not exist yet, hence the
    // check in both places.
    if (adScrollView_) adScrollView_->addNotification();
    requestPushActivity();
    getADResource();
}

// Unread notices that arrive while another tab is showing are not handled, but nothing is lost:
// the next viewDidAppear fetches the rows anyway.
void MessageMainViewController::viewDidDisappear(bool animated) {
    BaseLogicViewController::viewDidDisappear(animated);
    platform::NotificationCenter::defaultCenter()->removeObserver(this, kQojUnreadNotification);
    if (adScrollView_) adScrollView_->removeNotification();
    // A guide not yet gone through does not stay over another tab.
    if (look().guide)
        BeginnerGuideManager::sharedBeginnerGuideManager()->withdrawUnseenGuideWithKey(
            BeginnerGuideManager::kMessageMainKey);
}

// ---- The function rows ----

void MessageMainViewController::getFunctionDataSource() {
    // A notice can ask for rows before the view exists. Returning here is enough, since
    // viewDidAppear asks again once the tab is shown.
    if (!isViewLoaded()) return;
    MsgModuleData::requestFunctionGroupDataList(
        whileShown([this](const std::vector<std::shared_ptr<TzIconTextCellModel>>& rows) {
            // The rows are swapped as a whole and the table reloaded in the same step, so the row
            // count and the cells are drawn from the same list. Keep the two together: a table
            // that has not reloaded may still ask for indexes of the old list.
            rows_ = rows;
            if (table_) table_->reloadData();
        }));
}

// Order matters: the old push view and table header are dropped and both load flags raised before
// getADResource runs, so the request starts from a clean header. The closing viewDidAppear call
// then runs the steps that need a signed-in user, such as the contact guide and the daily tools
// refresh.
void MessageMainViewController::loginSuccess(const platform::Notification& notification) {
    BaseLogicViewController::loginSuccess(notification);
    getFunctionDataSource();
    getMyToolsDataSource();
    if (look().loginResetsPromotions) {
        updateSmallHeadImage();
        isLoadBanner_ = true;
        dropPushView();
        if (table_) table_->setTableHeaderView(nullptr);
        isLoadAdvData_ = true;
        getADResource();
    }
    if (look().personalDetailPrompt) needEditPersonalDetail();
    viewDidAppear(true);
}

// Unlike loginSuccess, this drops the header and push view in every look, whatever
// loginResetsPromotions says, and leaves isLoadBanner_ as it was. Promotions are asked for again
// through viewDidAppear, which is why isLoadAdvData_ has to be raised before that call.
void MessageMainViewController::logout(const platform::Notification&) {
    if (look().avatarItem) updateSmallHeadImage();
    getFunctionDataSource();
    getMyToolsDataSource();
    isLoadAdvData_ = true;
    if (table_) table_->setTableHeaderView(nullptr);
    dropPushView();
    viewDidAppear(true);
}

void MessageMainViewController::newMsg(const platform::Notification&) {
    getFunctionDataSource();
    if (look().toolsOnNewMessage) getMyToolsDataSource();
}

void MessageMainViewController::haveUnreadQojMessageNotify(const platform::Notification&) {
    getFunctionDataSource();
}

void MessageMainViewController::dropPushView() {
    // Resetting the pointer alone would give up this controller's hold but leave the view on
    // screen, as its superview still has it. With no push view, the method does nothing.
    if (pushView_) pushView_->removeFromSuperview();
    pushView_.reset();
}

// Two gates stand in front of the address book: sign-in first, then the user's level. When the
// level check returns false the route is not taken, and the callback given to the check shows the
// upgrade alert for the level it receives.
void MessageMainViewController::openAddressBook() {
    needLoginFunctionWithAction(
        whileShown([this] {
            const bool allowed = UserLevelHelper::haveLevelToDoWithFunctionName(
                kLevelKey, whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }));
            if (!allowed) return;
            RouteHelper::navigationToVCWithSelf(sharedController(), "AddressBookMainViewController",
                                                [](RouteParameters& p) { p["isMessageListPush"] = false; });
        }),
        nullptr, true);
}

void MessageMainViewController::gotoScanItemAction() {
    openScreen("QRNewCodeViewController", [](ui::ViewController& scanner) { scanner.setTitle("扫一扫"); });
}

void MessageMainViewController::pressMoreBtn() {
    openScreen("FunctionCollectionViewController");
}

// A signed-out user gets just a short hint here and stays on the tab; the sign-in flow is not
// started, in contrast to openAddressBook and most row taps. pressMoreBtn has no such check.
void MessageMainViewController::gotoFunctionItemAction() {
    if (!signedIn()) {
        showProgressHudWithText(kSignInFirstText);
        return;
    }
    openScreen("WdFunctionCollectionViewController");
}

// The prompt is for signed-in parents, and a true value stored under the key suppresses it. The
// alert is kept in a member while it is open and released as soon as a button is pressed.
void MessageMainViewController::needEditPersonalDetail() {
    auto global = QuvGlobal::sharedQuvGlobal();
    if (!global->getIsLogin() || !global->isParent()) return;
    if (DataDefault::boolForKey(kEditPersonalDetailKey, true)) return;
    alertViewForEditPersonalDetail_ =
        ui::AlertView::show(std::nullopt, std::string(kEditDetailsText), std::string("下次吧"), {"马上去"},
                            whileShown([this](ui::AlertView&, long index) {
                                alertViewForEditPersonalDetail_.reset();
                                // Index 0 is the cancel button, 下次吧, so 1 is the first of the
                                // other buttons, 马上去.
                                if (index == 1) navigationToEditPersonalView();
                            }));
}

// ---- Table ----

bool MessageMainViewController::twoSections() const {
    return look().showsTools(QuvGlobal::sharedQuvGlobal()->isTeacher());
}

long MessageMainViewController::numberOfSectionsInTableView(ui::TableView&) {
    return twoSections() ? 2 : 1;
}

long MessageMainViewController::numberOfRowsInSection(ui::TableView&, long section) {
    // The tools section always has one row, a single cell that holds the whole grid; its height is
    // toolsCellHeight_ instead of the fixed row height.
    return section == functionSection() ? static_cast<long>(rows_.size()) : 1;
}

double MessageMainViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    return indexPath.section == functionSection() ? kRowHeight : toolsCellHeight_;
}

double MessageMainViewController::heightForHeaderInSection(ui::TableView&, long section) {
    if (!look().sectionHeaders) return 0;
    // flatToolsHeader removes the header above the tools only; the one above the function rows
    // keeps its height.
    if (section == 0 && twoSections() && look().flatToolsHeader) return 0;
    return kHeaderHeight;
}

std::shared_ptr<ui::View> MessageMainViewController::viewForHeaderInSection(ui::TableView&, long section) {
    if (!look().sectionHeaders) return nullptr;
    const bool teacher = QuvGlobal::sharedQuvGlobal()->isTeacher();
    const double width = ui::Screen::main().bounds.width();
    auto header = ui::View::make<ui::View>(Rect(0, 0, width, kHeaderHeight));
    header->setBackgroundColor(Color::withRGB255(241, 241, 241));
    auto title = ui::View::make<ui::Label>(Rect(10, 0, 200, 15));
    title->setFont(ui::Font::system(13));
    title->setBackgroundColor(Color::clear());
    // Section 0 is the tools section only when there are two. With one section, section 0 holds
    // the function rows and gets the 消息提醒 title.
    const bool toolsHeader = twoSections() && section == 0;
    if (!toolsHeader) {
        title->setText("消息提醒");
    } else {
        // The || binds before the ?:, so teachers see 教学工具 in every look, while others see 学习工具
        // unless the look uses the teachers' title for all.
        title->setText(teacher || look().teachingToolsTitleForAll ? "教学工具" : "学习工具");
    }
    title->sizeToFit();
    header->addSubview(title);
    if (toolsHeader && look().moreFunctionsButton) {
        auto more = ui::View::make<ui::Button>(Rect(width - 100, 0, 100, 15));
        // Flush with the right edge: on a 375-point screen the button covers 275 to 375.
        more->setTitle("更多功能", ui::StateNormal);
        more->setTitleColor(Color::black(), ui::StateNormal);
        more->titleLabel()->setFont(ui::Font::system(13));
        more->addAction(ui::TouchUpInside, weakly(&MessageMainViewController::pressMoreBtn));
        header->addSubview(more);
    }
    // Comes last so that it reaches the title and, where there is one, the button; a subview added
    // afterwards would not be lined up.
    UIViewCategory::setSubViewsMiddle(*header);
    return header;
}

std::shared_ptr<ui::TableViewCell> MessageMainViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                    const ui::IndexPath& indexPath) {
    if (indexPath.section != functionSection()) {
        auto cell = table.dequeueReusableCellWithIdentifier(kToolsCellIdentifier);
        if (!cell) {
            cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kToolsCellIdentifier);
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        }
        const auto& subviews = cell->contentView()->subviews();
        // Tells a reused cell that already holds the grid from a new one, so the grid is not added
        // again each time the row is shown. Only the first subview is examined, so the grid has to
        // stay in front of anything else put into this content view.
        const bool holdsGrid =
            !subviews.empty() && dynamic_cast<TzIconCollectionView*>(subviews.front().get()) != nullptr;
        if (!holdsGrid && toolsView_) cell->contentView()->addSubview(toolsView_);
        return cell;
    }
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // class, so either case leads to a new cell.
    auto cell = std::dynamic_pointer_cast<TzIconTextCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = ui::View::make<TzIconTextCell>(ui::TableViewCellStyle::Default, kCellIdentifier, kRowHeight);
        cell->subTitleLabel()->setNumberOfLines(1);
        cell->subTitleLabel()->setLineBreakMode(ui::LineBreakMode::TruncateTail);
        // Decided once, when the cell is made. A reused cell keeps the choice, even if the number
        // of sections has changed since.
        if (twoSections()) {
            cell->flagImgView()->removeFromSuperview();
        } else {
            cell->flagImgView()->setHidden(true);
        }
    }
    // An index outside rows_ returns the cell without giving it a model, instead of reading past
    // the end of the list.
    if (indexPath.row >= 0 && indexPath.row < static_cast<long>(rows_.size())) cell->setModel(rows_[indexPath.row]);
    return cell;
}

// Decides what opens without signing in: 热门话题, the news row and, where the look allows it and
// nobody is signed in, the public accounts. Every other title passes the sign-in gate and goes on
// to openRowWithTitle. A signed-in user's tap on the public accounts takes that second way too,
// and ends in the message list rather than the account list.
void MessageMainViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, false);
    if (indexPath.section != functionSection()) return;
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(rows_.size())) return;
    auto row = rows_[indexPath.row];
    const std::string& title = row->titleText;
    if (title == "热门话题") {
        navigationToQojMessageListVC();
    } else if (title == "Corvale新闻") {
        navigationToNewsVC();
    } else if (title == publicAccountTitle() && look().publicAccountsSignedOut && !signedIn()) {
        // openRowWithTitle has the same count, but a tap reaches just one of the two places, so it
        // is counted once.
        if (look().countsPublicAccounts)
            UserBehaviorStatistics::sharedUserBehaviorStatistics()->statisticalOpenPublicFunction();
        openScreen("PublicAccountListViewController");
    } else {
        // The row itself is captured, not its index: rows_ may be replaced while the user signs
        // in, and the shared pointer keeps the tapped row alive and unchanged in identity.
        needLoginFunctionWithAction(whileShown([this, row] { openRowWithTitle(row); }), nullptr, true);
    }
}

// Runs once the sign-in gate has let the tap through. Titles are compared exactly and one without
// a branch does nothing, so a new kind of row needs a branch here. In looks with rowLevelCheck the
// level is tested before the title, and therefore applies to all rows that get this far.
void MessageMainViewController::openRowWithTitle(const std::shared_ptr<TzIconTextCellModel>& row) {
    if (look().rowLevelCheck) {
        const bool allowed = UserLevelHelper::haveLevelToDoWithFunctionName(
            kLevelKey, whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }));
        if (!allowed) return;
    }
    const std::string& title = row->titleText;
    if (title == "作业") {
        navigationToHomeworkMainVC(true);
    } else if (title == "聊天") {
        navigationToMessageListVC(1);
    } else if (title == "短信" || title == "通知" || title == "老师说") {
        navigationToSMSContainerVC();
    } else if (title == publicAccountTitle() || title == "每周精选" || title == "资讯") {
        if (look().countsPublicAccounts)
            UserBehaviorStatistics::sharedUserBehaviorStatistics()->statisticalOpenPublicFunction();
        navigationToMessageListVC(8);
    } else if (title == "活动") {
        navigationToActivityListVC();
    } else if (title == "校园公告") {
        navigationToSchoolBulletion();
    } else if (title == kClassBulletinTitle) {
        if (look().bulletinAsSchoolNotices) {
            navigationToSchoolBulletion();
            // The notices screen was pushed just above and openScreen does not return it, so it is
            // reached as the top of the stack. Its title is then replaced by the row's, since both
            // bulletins share that screen.
            if (auto* nav = navigationController(); nav && nav->topViewController())
                nav->topViewController()->setTitle(title);
        } else {
            BaseHelperH5Pages::pushH5TempPage(2, sharedController());
        }
    } else if (title == attendanceTitle()) {
        if (QuvGlobal::sharedQuvGlobal()->isTeacher()) {
            navigationToAttendanceMianViewController();
        } else {
            navigationToCheckupAttendanceViewController();
        }
    } else if (title == "考勤") {
        // The pointer form of any_cast gives null when obj is empty or holds another type, where
        // the reference form would throw; content is then 0. Otherwise milliseconds are cut down
        // to whole seconds: 1500999 becomes 1500.
        const int64_t* millis = std::any_cast<int64_t>(&row->obj);
        const int64_t content = millis ? *millis / 1000 : 0;
        RouteHelper::navigationToVCWithSelf(sharedController(), "AttendanceParentViewController",
                                            [content](RouteParameters& p) { p["content"] = content; });
    }
}

// ---- Navigation ----

void MessageMainViewController::openScreen(const std::string& className,
                                           const std::function<void(ui::ViewController&)>& setUp, bool animated) {
    // Does nothing without a navigation controller or when the registry cannot make the class.
    // setUp runs before the push, so the title and the like are in place when the screen appears.
    auto* nav = navigationController();
    auto screen = ScreenRegistry::create(className);
    if (!nav || !screen) return;
    if (setUp) setUp(*screen);
    nav->pushViewController(screen, animated);
}

void MessageMainViewController::route(const std::string& name) {
    RouteHelper::navigationToVCWithSelf(sharedController(), name);
}

// A false result from needEnterPINWithSuccessBlock is taken to mean that no PIN is being asked
// for, so the action runs at once. On true it is left to the success block. Calling guarded in
// both cases would run the action twice.
void MessageMainViewController::askPinThen(std::function<void()> action) {
    auto guarded = whileShown([action] { action(); });
    if (!needEnterPINWithSuccessBlock(guarded, nullptr)) guarded();
}

// isList chooses between the homework list and the form for publishing homework. Under RoleRoutes
// the list depends on the role and the form is behind the PIN; under ListRoute the form opens
// directly. LocalPage ignores isList and opens the same page either way.
void MessageMainViewController::navigationToHomeworkMainVC(bool isList) {
    using H = MessageMainLook::Homework;
    switch (look().homework) {
        case H::ListRoute:
            if (isList) {
                route("HomeworkMainViewController");
            } else {
                navigationToPublicHomeworkVC();
            }
            break;
        case H::RoleRoutes:
            if (isList) {
                route(QuvGlobal::sharedQuvGlobal()->isTeacher() ? "TeacherHomeworkListViewController"
                                                                : "HomeworkListForParentViewController");
            } else {
                askPinThen([this] { navigationToPublicHomeworkVC(); });
            }
            break;
        case H::LocalPage:
            BaseHelperH5Pages::pushH5TempPage(0, sharedController());
            break;
    }
}

void MessageMainViewController::navigationToPublicHomeworkVC() {
    RouteHelper::navigationToVCWithSelf(sharedController(), "PublishHomeworkViewController", [](RouteParameters& p) {
        p["isDrafts"] = false;
        p["isHomeJump"] = true;
    });
}

void MessageMainViewController::navigationToMessageListVC(uint64_t type) {
    // The type is stored as int64_t, like the other numbers put into route parameters in this
    // controller.
    RouteHelper::navigationToVCWithSelf(sharedController(), "MessageListViewController",
                                        [type](RouteParameters& p) { p["type"] = static_cast<int64_t>(type); });
}

void MessageMainViewController::navigationToClassAlbumListVC() {
    openScreen("ClassAlbumListViewController");
}

// With no current role the title is empty and the class id 0. A parent in the Kesmar look sees the
// plain title 相册 in place of the class name.
void MessageMainViewController::navigationToClassAlbumDetailVC() {
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    std::string title = role ? role->className : std::string();
    if (look().tools == MessageMainLook::Tools::Kesmar && global->isParent()) title = "相册";
    const int64_t classId = role ? role->classId : 0;
    RouteHelper::navigationToVCWithSelf(sharedController(), "ClassAlbumDetailViewController",
                                        [title, classId](RouteParameters& p) {
                                            p["title"] = title;
                                            p["requestClassId"] = classId;
                                            p["pusMarkViewControllerType"] = int64_t{1};
                                        });
}

void MessageMainViewController::navigationToGroupChatVC() {
    auto* nav = navigationController();
    auto list = ScreenRegistry::create("DiscussionGroupViewController");
    if (!nav || !list) return;
    // The list goes in without animation and the form is animated on top of it, so the user sees
    // one transition, and going back from the form lands on the list. If the form cannot be made,
    // the list stays on its own.
    nav->pushViewController(list, false);
    if (auto form = ScreenRegistry::create("NewDiscussionGroupViewController")) {
        form->setTitle("创建群组");
        nav->pushViewController(form, true);
    }
}

void MessageMainViewController::navigationToSMSContainerVC() {
    if (look().smsContainerRoute) {
        route("MsgNotifyViewControllerContainer");
    } else {
        openScreen("MessageViewControllerContainer");
    }
}

void MessageMainViewController::navigationToActivityListVC() {
    openScreen("ActivityListViewController");
}

void MessageMainViewController::navigationToNewsVC() {
    openScreen("NewsViewController");
}

void MessageMainViewController::navigationToSchoolBulletion() {
    openScreen("SchoolNoticeViewController");
}

void MessageMainViewController::navigationToCheckupAttendanceViewController() {
    route("CheckupAttendanceViewController");
}

void MessageMainViewController::navigationToAttendanceMianViewController() {
    route("AttendanceMianViewController");
}

// The parameters are only collected at first; BaseRoute::handle at the end acts on them, so
// anything the details screen needs must be set before that call.
void MessageMainViewController::navigationToEditPersonalView() {
    auto parameters = RouteHelper::createWithSelf(sharedController(), "PersonDetailViewController", route::kPresent);
    parameters["person"] = personModel();
    // Where the look says so, a parent edits her own details there.
    parameters["canEdit"] = look().parentEditsDetails && QuvGlobal::sharedQuvGlobal()->isParent();
    parameters[route::kInStack] = true;
    BaseRoute::handle(parameters);
}

void MessageMainViewController::showWebviewWithUrlString(const std::string& url) {
    goToWebviewWithUrlString(url, "", true);
}

// Copies the current role into a new person, the role's id and name becoming the person's. The
// result is never null: without a role it is a person with its default values, so callers need no
// check.
std::shared_ptr<PersonModel> MessageMainViewController::personModel() const {
    auto person = std::make_shared<PersonModel>();
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!role) return person;
    person->personId = role->roleId;
    person->name = role->roleName;
    person->type = role->roleType;
    person->avatar = role->avatar;
    person->avatarThumb = role->avatarThumb;
    person->phone = role->phone;
    person->relation = role->relation;
    person->stuNumber = role->stuNumber;
    person->stuName = role->stuName;
    person->stuLocationNum = role->stuLocationNum;
    return person;
}

std::string MessageMainViewController::getUnloginShowText() const {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // The && and the comparison are evaluated before the ?:, so a missing role falls to the second
    // text, which also mentions homework. Only role type 1 gets the shorter one.
    return role && role->roleType == 1 ? "要看通知公告等消息吗？登录“咻”一下就可以了哦。"
                                       : "要看老师发送的作业信息、通知公告等消息吗？登录“咻”一下就可以了哦。";
}

}  // namespace quv
