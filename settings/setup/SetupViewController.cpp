/*
 * Shows the settings as grouped rows and carries out what each row stands for. loadData fixes the
 * row titles first, and the table callbacks then read them; a row is recognised by its title, both
 * when its cell is built and when it is tapped. Two rows act through switches instead of taps: the
 * push switch saves a per-role setting and reports it to the server, and the lock switch opens a
 * PIN pad whose answers go to lockFlow_. Both remember or derive the earlier position, so a failed
 * request or a cancelled pad can put the switch back.
 */
#include "settings/setup/SetupViewController.h"

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperAppLock.h"
#include "helpers/BaseHelperFolders.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/DownLoadHelper.h"
#include "helpers/TzDeviceHelper.h"
#include "logic-bases/WebViewController.h"
#include "login/FirstLoginStartPageView.h"
#include "login/IntroduceView.h"
#include "messages/MsgModuleData.h"
#include "platform/devices/ImageCache.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PinViewController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableViewCell.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "settings/setup/SetupLook.h"
#include "shell/base/ScreenClass.h"
#include "statistics/StatisticsService.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(SetupViewController)

namespace {

// The two arrays run in parallel, and clearChoice's cases follow the same order: choice 2 is
// "清除图片缓存", clears the image cache and reports "删除图片缓存成功". Change all three together.
constexpr const char* kClearChoices[] = {"清除所有聊天记录", "清除音频缓存", "清除图片缓存", "清除文件缓存"};
constexpr const char* kClearedTexts[] = {"删除聊天记录成功", "删除音频缓存成功", "删除图片缓存成功",
                                         "删除文件缓存成功"};

}  // namespace

// The order of the tests matters: a teacher gets the lock section whatever the build, and a
// signed-out user gets no push row because that setting belongs to a role. For example, a
// signed-in parent outside the App Store build gets two sections, {消息通知, 清除缓存} and {检查更新, 功能介绍,
// 欢迎页}; in the App Store build, with lockRowForFamilies set, the lock section comes between them
// and the version row reads 当前版本.
SetupViewController::Lists SetupViewController::listsFor(bool teacher, bool signedIn, bool appStore,
                                                         const SetupLook& look) {
    const std::string version = appStore ? kVersionRow : kCheckRow;
    std::vector<std::string> last = {version, kIntroductionRow, kGuideRow};
    if (look.updateRecord) last.push_back(kUpdateRecordRow);
    const std::vector<std::string> first = {kPushRow, kClearRow};
    if (teacher) return {first, {kLockRow}, last};
    if (!signedIn) return {{kClearRow}, last};
    if (appStore && look.lockRowForFamilies) return {first, {kLockRow}, last};
    return {first, last};
}

// Role id 12 with type 3 gives "kMessageNotifi_12_3"; without a current role both numbers are 0.
// Changing the format would orphan the settings already stored, and they would read as on again.
std::string SetupViewController::pushSettingKey() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return "kMessageNotifi_" + std::to_string(role ? role->roleId : 0) + "_" +
           std::to_string(role ? role->roleType : 0);
}

bool SetupViewController::isAppStoreChannel() {
    return platform::Bundle::main().infoBool("MOBILE_CHANNEL_IS_APPSTORE");
}

// ---- Building ------------------------------------------------------------------------------

void SetupViewController::loadData() {
    auto global = QuvGlobal::sharedQuvGlobal();
    teacher_ = global->isTeacher();
    // A teacher counts as signed in even if getIsLogin says otherwise. messageSwitchAction asks
    // getIsLogin itself and does not use this value.
    signedIn_ = teacher_ || global->getIsLogin();
    appStore_ = isAppStoreChannel();
    // The titles are a snapshot: a later change of role or sign-in does not alter the rows until
    // loadData runs again.
    dataSources_ = listsFor(teacher_, signedIn_, appStore_, SetupLook::current());
}

void SetupViewController::createFields() {
    mainTableView_ = ui::View::make<ui::TableView>(Rect(), ui::TableViewStyle::Grouped);
    infoStrip_ = ui::View::make<ui::View>();
}

void SetupViewController::createViews() {
    setTitle(kTitle);
    const double width = ui::Screen::main().bounds.width();
    mainTableView_->setFrame(Rect(0, 0, width, screenSize.height));
    mainTableView_->setSeparatorInset({.left = 10, .right = 10});
    view()->addSubview(mainTableView_);
    const double appFrameHeight = ui::Screen::main().bounds.height() - ui::Application::kStatusBarHeight;
    // With a screen 667 points high and a status bar of 20, the strip starts at y = 563. It is
    // added after the table so that it lies over it and can receive the press, while its clear
    // background keeps it unseen.
    infoStrip_->setFrame(Rect(0, appFrameHeight - 84, width, 30));
    infoStrip_->setBackgroundColor(Color::clear());
    infoStrip_->setUserInteractionEnabled(true);
    view()->addSubview(infoStrip_);
}

void SetupViewController::createEvents() {
    mainTableView_->setDataSource(asDelegate<ui::TableViewDataSource>());
    mainTableView_->setDelegate(asDelegate<ui::TableViewDelegate>());
    auto press = std::make_shared<ui::LongPressGestureRecognizer>(weakly(&SetupViewController::showAppInfoView));
    press->minimumPressDuration = platform::Duration(1000);
    infoStrip_->addGestureRecognizer(press);
}

// ---- Table ---------------------------------------------------------------------------------

long SetupViewController::numberOfSectionsInTableView(ui::TableView&) {
    return static_cast<long>(dataSources_.size());
}

long SetupViewController::numberOfRowsInSection(ui::TableView&, long section) {
    // An unknown section counts as empty. The negative test comes first because the cast would
    // turn -1 into a huge index.
    if (section < 0 || static_cast<size_t>(section) >= dataSources_.size()) return 0;
    return static_cast<long>(dataSources_[static_cast<size_t>(section)].size());
}

std::shared_ptr<ui::TableViewCell> SetupViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                              const ui::IndexPath& indexPath) {
    // Unlike the row count and the tap handler, this lookup throws std::out_of_range for a path
    // outside the lists, so the table must ask only for rows it was told about.
    const std::string& title =
        dataSources_.at(static_cast<size_t>(indexPath.section)).at(static_cast<size_t>(indexPath.row));
    const bool push = title == kPushRow;
    // The push row has its own reuse identifier, which keeps the cell holding its switch out of
    // the pool the other rows draw from.
    const std::string reuse = push ? "msgNotifyCell" : "setupCell";
    auto cell = table.dequeueReusableCellWithIdentifier(reuse);
    if (!cell) cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, reuse);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->textLabel()->setText(title);
    cell->textLabel()->setFont(ui::Font::system(16));
    const double width = ui::Screen::main().bounds.width();
    if (push) {
        // The switch is made once and kept in a member, so building the cell again keeps its
        // position, and messageSwitchAction always finds the same control. The stored setting is
        // therefore read just this first time.
        if (!msgSwitch_) {
            msgSwitch_ = ui::View::make<ui::Switch>(Rect(width - 70, 8, 60, 36));
            msgSwitch_->setTag(kPushSwitchTag);
            msgSwitch_->addAction(ui::ValueChanged, weakly(&SetupViewController::messageSwitchAction));
            auto stored = platform::UserDefaults::standard()->objectForKey(pushSettingKey());
            // A missing or non-boolean value counts as on, so a role that never touched the
            // setting starts with push enabled. The system registration must agree as well: with
            // nothing stored and no registration, the switch shows off.
            const bool on = !stored || !stored->is_boolean() || stored->get<bool>();
            msgSwitch_->setOn(on && TzDeviceHelper::isRegisteredForRemoteNotifications());
        }
        cell->contentView()->addSubview(msgSwitch_);
    } else if (title == kLockRow) {
        if (!lockSwitch_) {
            lockSwitch_ = ui::View::make<ui::Switch>(Rect(width - 70, 8, 60, 36));
            lockSwitch_->setTag(kLockSwitchTag);
            lockSwitch_->addAction(ui::ValueChanged, weakly(&SetupViewController::lockSwitchAction));
            // Only the value 1 shows the lock as on; any other stored state shows it as off.
            lockSwitch_->setOn(BaseHelperAppLock::loadScreenLockKey() == 1);
        }
        cell->contentView()->addSubview(lockSwitch_);
    } else if (title == kCheckRow || title == kVersionRow) {
        auto label = ui::View::make<ui::Label>(Rect(width - 140, 8, 120, 36));
        label->setTextAlignment(ui::TextAlignment::Right);
        label->setTextColor(Color::lightGray());
        label->setFont(ui::Font::system(14));
        label->setAdjustsFontSizeToFitWidth(true);
        label->setText(BaseHelperFolders::appVersionNum());
        cell->contentView()->addSubview(label);
    }
    // The arrow marks rows that lead somewhere or open a choice. It is set on both branches
    // because a reused cell may still carry the accessory of its former row.
    const bool plain = push || title == kLockRow || title == kCheckRow || title == kVersionRow;
    cell->setAccessoryType(plain ? ui::TableViewCellAccessoryType::None
                                 : ui::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

void SetupViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    const auto section = static_cast<size_t>(indexPath.section);
    const auto row = static_cast<size_t>(indexPath.row);
    // A negative index becomes a huge value in the casts above and fails these comparisons, so a
    // stale or invalid path does nothing.
    if (section < dataSources_.size() && row < dataSources_[section].size())
        navigationToViewControllerWithTitle(dataSources_[section][row]);
}

// Titles without a branch are ignored. That is how taps on 消息通知, 密码锁设置 and 当前版本 end, the first two
// being worked by their switches.
void SetupViewController::navigationToViewControllerWithTitle(const std::string& title) {
    if (title == kClearRow) {
        clearCache();
    } else if (title == "图像设置") {
        photoSetting();
    } else if (title == kCheckRow) {
        versionCheck();
    } else if (title == kIntroductionRow) {
        productIntroduce();
    } else if (title == kGuideRow) {
        welcomeViewController();
    } else if (title == kUpdateRecordRow) {
        versionRecorder();
    }
}

// ---- Clearing ------------------------------------------------------------------------------

void SetupViewController::clearCache() {
    std::vector<std::string> choices(std::begin(kClearChoices), std::end(kClearChoices));
    auto sheet = ui::View::make<ui::ActionSheet>(std::nullopt, std::weak_ptr<ui::ActionSheetDelegate>(),
                                                 std::string("取消"), std::nullopt, choices);
    // The sheet counts all its buttons, so the first choice's index is subtracted to get a
    // position in kClearChoices: if the choices start at 1, button 3 becomes choice 2. Cancel is
    // dropped before that.
    sheet->handler = whileShown([this](ui::ActionSheet& shown, long index) {
        if (index != shown.cancelButtonIndex()) clearChoice(index - shown.firstOtherButtonIndex());
    });
    sheet->showInView(*view());
}

void SetupViewController::clearChoice(long choice) {
    // This range check also protects the kClearedTexts lookup at the end, and it leaves choice 3
    // as the one value that reaches the default branch.
    if (choice < 0 || choice > 3) return;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    switch (choice) {
        case 0:
            MsgModuleData::removeAllMessage();
            break;
        case 1:
            DownLoadHelper::clearAudio();
            break;
        case 2:
            platform::ImageCache::sharedImageCache()->clearDisk();
            break;
        default:
            DownLoadHelper::clearFile();
            break;
    }
    cleared(kClearedTexts[choice]);
}

// The loading indicator shown by clearChoice is taken down before the completion message goes up
// in the same view.
void SetupViewController::cleared(const char* text) {
    BaseHelperPrompts::hideProgressHudInView(*view());
    BaseHelperPrompts::showProgressHudInView(*view(), 1, "icon_complete", text, nullptr);
}

// ---- Rows that open something ----------------------------------------------------------------

void SetupViewController::photoSetting() {
    auto quality = ScreenRegistry::create("ImageQualityViewController");
    // The screen is looked up by its class name, so an unregistered name gives null; without a
    // navigation stack there is nowhere to push it.
    if (!quality || !navigationController()) return;
    quality->setTitle("图像设置");
    navigationController()->pushViewController(quality, true);
}

void SetupViewController::versionCheck() {
    showProgressHud(std::string(kCheckingText), true, false);
    // Both outcomes end the checking message: success hides it, and failure puts the failure text
    // in its place.
    upGradeAppByNewVersion(false, whileShown([this](const UpgradeModel&) { hideProgressHud(); }),
                           whileShown([this](const std::string&, int64_t) {
                               showProgressHud(std::string(kCheckFailedText), false, true);
                           }));
}

void SetupViewController::pushWebPage(int32_t type, const std::string& url) {
    auto page = std::make_shared<WebViewController>();
    page->webViewType = type;
    page->webViewUrl = url;
    // The address and type are set before the push, so the page has them when it appears. Without
    // a navigation controller the new page is simply released.
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void SetupViewController::productIntroduce() {
    const auto& look = SetupLook::current();
    // This kind takes its address from the function list instead of a fixed path. A missing entry,
    // a missing URL and an empty URL all end in the same message, and no page opens.
    if (look.introduction == SetupLook::Introduction::FunctionEntry) {
        auto entry = UserModuleData::getFunctionModelWithId(1);
        if (entry && entry->url && !entry->url->empty()) {
            goToWebviewWithCpIdOrAppId("", entry->url, kIntroductionRow);
        } else {
            showProgressHudWithText(kNoFunctionAddressText);
        }
        return;
    }
    // For an edition whose kind is None the address is empty, and the web page is still pushed.
    pushWebPage(0, SetupLook::introductionAddress(look.introduction, teacher_));
}

void SetupViewController::welcomeViewController() {
    if (SetupLook::current().startPageGuide) {
        FirstLoginStartPageView::ShowIntroduceViewIsStart(false);
    } else {
        IntroduceView::ShowIntroduceViewIsStart(false);
    }
}

void SetupViewController::versionRecorder() {
    pushWebPage(6, DataConfig::GET_BASE_URL() + "/mobile/h5/version_log/index.html");
}

void SetupViewController::showAppInfoView() {
    auto statistics = StatisticsService::sharedStatisticsService();
    showProgressHudWithText("channelType=" + std::to_string(statistics->channelType()) +
                            ",downloadChannelType=" + std::to_string(statistics->downloadChannelType()) +
                            ",V(b):" + TzDeviceHelper::versionBuild());
}

// The outcome is appended to the message: "保存" with success true shows "保存成功", with false "保存失败".
void SetupViewController::showHudWithMessage(const std::string& message, bool success) {
    BaseHelperPrompts::showProgressHudInView(*view(), std::nullopt, message + (success ? "成功" : "失败"), false, true);
}

// Choices reported through the share panel's delegate interface have no effect on this screen.
void SetupViewController::didSelectedButtonWithTitle(const std::string&) {}

// ---- The push switch -----------------------------------------------------------------------

void SetupViewController::messageSwitchAction() {
    // The switch has already moved when this runs, so isOn() is the wanted state and !on the one
    // to return to.
    const bool on = msgSwitch_->isOn();
    if (!QuvGlobal::sharedQuvGlobal()->getIsLogin()) {
        msgSwitch_->setOn(!on, true);
        showProgressHudWithFailText(std::string("请先登录再操作此功能"), 100);
        return;
    }
    // The alert is consulted only when turning push on; turning it off goes straight to saving.
    if (on && !AlertHelperView::showNotNotifyAlerView()) return;
    // The key is computed once and captured by both callbacks, so an answer that arrives after a
    // role change still updates the role that made the request.
    const std::string key = pushSettingKey();
    auto defaults = platform::UserDefaults::standard();
    defaults->setBool(on, key);
    UserModuleData::requestEnablePush(on, nullptr, whileShown([this, key, on](const std::shared_ptr<RootModel>&) {
                                          platform::UserDefaults::standard()->setBool(on, key);
                                          BaseHelperPrompts::showProgressHudInView(*view(), std::string("设置成功"),
                                                                                   std::nullopt, false, true);
                                      }),
                                      whileShown([this, key, on](const std::string& text, int64_t code) {
                                          // Undoes the value saved before the request. If turning
                                          // push on fails, false is stored and the switch slides
                                          // back to off.
                                          platform::UserDefaults::standard()->setBool(!on, key);
                                          msgSwitch_->setOn(!on, true);
                                          showProgressHudWithFailText(text, code);
                                      }));
}

// ---- The app lock --------------------------------------------------------------------------

void SetupViewController::lockSwitchAction() {
    // The control already shows the new position, so its negation is the old one. It must be saved
    // before the pad opens, because cancelling restores it.
    lockWasOn_ = !lockSwitch_->isOn();
    showPinViewController();
}

void SetupViewController::showPinViewController() {
    showPINViewWithTitle(lockFlow_.start(), true);
}

// The bar title set here is temporary: both dismissal callbacks, after success and after
// cancelling, set it back to kTitle. A new way of closing the pad must do the same.
void SetupViewController::showPINViewWithTitle(const std::string& title, bool animated) {
    auto pad = std::make_shared<ui::PinViewController>(asDelegate<ui::PinViewControllerDelegate>());
    pad->promptTitle = title;
    pad->promptColor = Color::withRGBA(0.118, 0.642, 0.911);
    pad->view()->setTintColor(pad->promptColor);
    pad->shouldShake = true;
    pad->backgroundColor = Color::white();
    view()->setTag(kPinBackgroundTag);
    pad->modalPresentationStyle = ui::ModalPresentationStyle::CurrentContext;
    pad->translucentBackground = true;
    // The pad lies under this screen's bar: the bar names the lock while it shows.
    setTitle(kLockRow);
    presentViewController(pad, animated);
}

// The pad is passed on with the PIN so that the flow can work on it between entries; this screen
// keeps no PIN state outside lockFlow_.
bool SetupViewController::pinViewControllerIsPinValid(ui::PinViewController& pad, const std::string& pin) {
    return lockFlow_.isPinValid(pad, pin);
}

bool SetupViewController::userCanRetryInPinViewController(ui::PinViewController&) {
    return lockFlow_.userCanRetry();
}

void SetupViewController::incorrectPinEnteredInPinViewController(ui::PinViewController&) {
    lockFlow_.incorrectPinEntered();
}

void SetupViewController::pinViewControllerWillDismissAfterPinEntryWasSuccessful(ui::PinViewController&) {
    // The lock switch is left where the user moved it, since the flow completed.
    lockFlow_.succeeded();
    setTitle(kTitle);
}

void SetupViewController::pinViewControllerWillDismissAfterPinEntryWasCancelled(ui::PinViewController&) {
    // Drops the PIN held by the unfinished flow, so it is not left over in the flow after the pad
    // closes.
    lockFlow_.correctPin.clear();
    setTitle(kTitle);
    // The settings are the root of their stack, so going back one screen keeps them open.
    if (auto* nav = navigationController(); nav && nav->viewControllers().size() > 1) nav->popViewController(true);
    // If the lock was off and the user flipped it on, lockWasOn_ is false and the switch returns
    // to off.
    if (lockSwitch_) lockSwitch_->setOn(lockWasOn_, true);
}

}  // namespace quv
