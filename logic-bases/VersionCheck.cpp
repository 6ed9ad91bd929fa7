// The application's version check and the download of a newer version
// (BaseLogicViewController's class operations).
#include <nlohmann/json.hpp>

#include "helpers/BaseHelperPrompts.h"
#include "helpers/TzDeviceHelper.h"
#include "logic-bases/BaseLogicViewController.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "session/BasicModuleData.h"
#include "statistics/StatisticsService.h"
#include "utilities/NSStringCategory.h"
#include "views/alerts/TzAlertView.h"
#include "views/alerts/TzPopView.h"

namespace quv {

namespace {

// The process-wide state of the check: an offer on screen (or a forced
// update confirmed), and the last reply.
struct UpgradeState {
    // Set once an offer is shown and cleared by a refusal or by a manual or automatic
    // confirmation. While it is true, upGradeAppByNewVersion returns before it sends a request.
    bool prompting = false;
    // Null until a reply arrives; each non-null reply replaces it, and openDownloadAddress takes
    // the download address from it.
    std::shared_ptr<UpgradeModel> last;
};

UpgradeState& upgradeState() {
    static UpgradeState state;
    // Runs once, on first use. The reset assigns a fresh value to the same static object, so
    // references taken earlier stay valid and see a cleared flag and no reply.
    static const bool registered = [] {
        platform::SharedInstances::registerReset([] { upgradeState() = UpgradeState{}; });
        return true;
    }();
    (void)registered;
    return state;
}

// Blank: empty after trimming; a missing text is not blank.
bool isBlankVersion(const std::optional<std::string>& text) {
    return text && NSStringCategory::isEmpty(*text);
}

// Manual is a check with isAuto false, Forced a hard upgrade found by an automatic check, and
// Automatic any other offer of an automatic check.
enum class Confirmation { Manual, Forced, Automatic };

// Keeps the refusal under two keys: a flag that silences ordinary automatic offers, and the
// version it applies to, which the next automatic check compares with the offered one.
void refuseUpdate() {
    auto& state = upgradeState();
    state.prompting = false;
    auto defaults = platform::UserDefaults::standard();
    defaults->setBool(true, BaseLogicViewController::kCancelUpdateKey);
    if (state.last) {
        // A reply with a missing or blank version takes the running app's version, so the optional
        // holds a value when it is dereferenced for the defaults.
        if (!state.last->appVersion || isBlankVersion(state.last->appVersion))
            state.last->appVersion = UIApplicationAppInfo::appVersion();
        defaults->setString(*state.last->appVersion, BaseLogicViewController::kCancelVersionKey);
    }
    defaults->synchronize();
}

bool confirmUpdate(Confirmation kind) {
    auto& state = upgradeState();
    auto statistics = StatisticsService::sharedStatisticsService();
    // A forced update leaves the flag set after it is confirmed, so upGradeAppByNewVersion starts
    // no further check until the state is reset. The other kinds clear it.
    state.prompting = kind == Confirmation::Forced;
    if (kind == Confirmation::Manual) {
        statistics->checkUpdateAppPyxlin();
    } else {
        statistics->autoUpdateAppPyxlin();
    }
    BaseLogicViewController::openDownloadAPPUrl();
    return kind != Confirmation::Forced;
}

void offerUpdate(const UpgradeModel& reply, bool withCancel, Confirmation kind) {
    auto pop = TzPopView::make(BaseLogicViewController::kNewVersionTitle, reply.updateMsg.value_or(""), withCancel);
    if (auto cancel = pop->cancleButton()) cancel->setTitle(BaseLogicViewController::kLaterTitle);
    if (auto ok = pop->confirmButton()) ok->setTitle(BaseLogicViewController::kUpdateNowTitle);
    pop->cancelBlock = [] { refuseUpdate(); };
    pop->confirmBlock = [kind] { return confirmUpdate(kind); };
    pop->show();
    upgradeState().prompting = true;
}

// The check's own prompts: they belong to no screen.
ProgressHudSlot& checkPrompts() {
    // Allocated once and not deleted, so no destructor runs on it at program exit.
    static auto* slot = new ProgressHudSlot();
    return *slot;
}

void openDownloadAddress() {
    auto& state = upgradeState();
    // Without a reply, or with a missing or empty address, nothing opens and nothing is shown.
    if (!state.last || !state.last->downUrl || state.last->downUrl->empty()) return;
    const std::string url = *state.last->downUrl;
    if (BaseLogicViewController::systemCanOpen(url)) platform::ui::Application::shared()->openURL(url);
}

}  // namespace

bool BaseLogicViewController::isUpgradePromptShowing() {
    return upgradeState().prompting;
}

void BaseLogicViewController::upGradeAppByNewVersion(bool isAuto,
                                                     std::function<void(const UpgradeModel&)> updateViewStatusBlock,
                                                     std::function<void(const std::string&, int64_t)> failureError) {
    if (upgradeState().prompting) return;
    BasicModuleData::sharedBasicModuleData()->requestUpgradeCheck(
        nullptr,
        [isAuto, updateViewStatusBlock](const std::shared_ptr<UpgradeModel>& reply) {
            // A null reply ends the check here: neither callback runs and the previous reply is
            // kept.
            if (!reply) return;
            auto& state = upgradeState();
            state.last = reply;
            // Runs for each non-null reply, also when there is no newer version, and before any
            // prompt is shown.
            if (updateViewStatusBlock) updateViewStatusBlock(*reply);
            auto defaults = platform::UserDefaults::standard();
            const std::optional<std::string> declined = defaults->stringForKey(kCancelVersionKey);
            if (!reply->hasNew) {
                // Only a manual check tells the user that the app is up to date; an automatic one
                // ends silently.
                if (!isAuto) {
                    auto alert =
                        std::make_shared<platform::ui::AlertView>(std::string("温馨提示"), std::string(kUpToDateText),
                                                                  std::weak_ptr<platform::ui::AlertViewDelegate>(),
                                                                  std::string("确定"), std::vector<std::string>{});
                    alert->show();
                }
                return;
            }
            // A refusal holds for one version. With 1.2 declined and 1.3 offered, the flag is
            // cleared and 1.3 stored, so the offer below appears. With 1.2 offered again nothing
            // changes and the refusal stands, as it does when the offered version is present but
            // blank.
            if (isAuto && declined && !isBlankVersion(declined) && reply->appVersion &&
                !isBlankVersion(reply->appVersion) && *declined != *reply->appVersion) {
                defaults->setBool(false, kCancelUpdateKey);
                defaults->setString(*reply->appVersion, kCancelVersionKey);
                defaults->synchronize();
            } else if (isAuto && declined && !isBlankVersion(declined) && !reply->appVersion) {
                // A missing offered version differs from every declined one.
                defaults->setBool(false, kCancelUpdateKey);
                defaults->synchronize();
            }
            // Read after the block above, which may just have cleared the flag; an earlier read
            // would suppress the offer of a new version.
            const bool refused = defaults->boolForKey(kCancelUpdateKey);
            // A manual check offers the update whatever was refused, with a cancel button even for
            // a hard upgrade. An automatic check overrides a refusal only for a hard upgrade,
            // which it offers without cancel.
            if (!isAuto) {
                offerUpdate(*reply, true, Confirmation::Manual);
            } else if (reply->isHardUpgrade) {
                offerUpdate(*reply, false, Confirmation::Forced);
            } else if (!refused) {
                offerUpdate(*reply, true, Confirmation::Automatic);
            }
        },
        [failureError](const std::string& text, int64_t code) {
            if (failureError) failureError(text, code);
        });
}

// Goes ahead at once on WiFi, asks first on mobile data and shows the no-network text for any
// other state. The address is looked up when the download starts, so after the mobile-data
// question it comes from the reply stored at that moment.
void BaseLogicViewController::openDownloadAPPUrl() {
    switch (platform::NetworkMonitor::shared()->current()) {
        case platform::NetworkMonitor::kReachableViaWiFi:
            openDownloadAddress();
            break;
        case platform::NetworkMonitor::kReachableViaMobileData: {
            auto alert = std::make_shared<TzAlertView>(
                std::nullopt, std::string(kMobileDataText), nullptr, [] { openDownloadAddress(); }, nullptr);
            alert->show();
            break;
        }
        default:
            checkPrompts().showProgressHudWithText(kNoNetworkText);

            break;
    }
}

}  // namespace quv
