/*
 * Turns an address or a learning app's model into something on screen: a page in the in-app
 * browser, another installed app or a system-opened URL. The goToWebviewWithUrlString overloads
 * funnel into the longest one, which builds the browser, and the learning-app methods end there or
 * in a hand-over to the system. Where a token or an app's address is needed first, a CPModuleData
 * request is started and the opening goes on in its callbacks, which own the screen meanwhile.
 * Placeholders in server addresses are filled before the page opens, and the URLs handed to the
 * system here pass systemCanOpen first.
 */
#include "logic-bases/BaseLogicViewController.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Regex.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "session/UserInfoQuery.h"
#include "shell/BaseNavigationViewController.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "statistics/StatisticsService.h"
#include "study/CPModuleData.h"
#include "utilities/NSStringCategory.h"
#include "web/BaseWebViewController.h"

namespace quv {

QUV_REGISTER_SCREEN(BaseLogicViewController)

namespace {

// The search resumes in the source text behind each placeholder, so a value that itself contains
// the placeholder is not expanded again. With "a{token}b" and "X", "a" and "X" are appended in the
// loop and "b" after it. The placeholder must not be empty, or start would never advance.
std::string replaceAllOf(const std::string& text, const std::string& placeholder, const std::string& value) {
    std::string out;
    size_t start = 0;
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, start)) {
        out.append(text, start, at - start);
        out += value;
        start = at + placeholder.size();
    }
    out.append(text, start);
    return out;
}

// The lower-cased scheme of an address; "" when it has none.
std::string schemeOf(const std::string& url) {
    // Compiled once, on the first call. The pattern wants a letter first and then a colon, so
    // "/a:b" or "1x:y" has no scheme.
    static const platform::Regex pattern = platform::Regex::compile("^([A-Za-z][A-Za-z0-9+.-]*):");
    auto match = pattern.firstMatch(url);
    if (!match || match->groups.size() < 2) return "";
    std::string scheme = match->groups[1].text;
    // The cast to unsigned char comes first because tolower is undefined for negative char values.
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

// The id travels as decimal text, so observers of this notification receive a string, not a
// number.
void experienced(int64_t cpId) {
    platform::NotificationCenter::defaultCenter()->post(BaseLogicViewController::kAppExperienceNotification,
                                                        std::string(std::to_string(cpId)));
}

}  // namespace

// ---- Web pages ------------------------------------------------------------------------------

std::shared_ptr<BaseWebViewController> BaseLogicViewController::goToWebviewWithUrlString(
    const std::string& url, const std::string& title, bool isBaseWeb, std::shared_ptr<CPModel> cpModel,
    const std::optional<std::string>& fixedTitle) {
    // The browser is fully configured before it is pushed or presented, so it has its address,
    // titles and delegate by the time it appears.
    auto web = std::make_shared<BaseWebViewController>();
    web->setUrlString(url);
    web->setTitle(title);
    web->forceTitle = fixedTitle;
    web->cpModel = std::move(cpModel);
    web->baseWebViewDelegate = asDelegate<BaseWebViewControllerDelegate>();
    if (isBaseWeb) {
        // Without a navigation stack nothing is pushed, yet the browser is still returned; a
        // non-null result does not prove that the page is on screen.
        if (auto* nav = navigationController()) nav->pushViewController(web, true);
    } else {
        presentViewController(std::make_shared<BaseNavigationViewController>(web), true);
    }
    return web;
}

std::shared_ptr<BaseWebViewController> BaseLogicViewController::goToWebviewWithUrlString(
    const std::string& url, const std::string& title, bool isBaseWeb, std::shared_ptr<CPModel> cpModel) {
    // Here forceTitle is the screen's own field. The shorter overloads all pass through this one
    // and so pick it up, while callers of the longest overload decide the fixed title themselves.
    return goToWebviewWithUrlString(url, title, isBaseWeb, std::move(cpModel), forceTitle);
}

std::shared_ptr<BaseWebViewController> BaseLogicViewController::goToWebviewWithUrlString(const std::string& url,
                                                                                         const std::string& title,
                                                                                         bool isBaseWeb) {
    return goToWebviewWithUrlString(url, title, isBaseWeb, nullptr);
}

std::shared_ptr<BaseWebViewController> BaseLogicViewController::goToWebviewWithUrlString(const std::string& url,
                                                                                         const std::string& title) {
    return goToWebviewWithUrlString(url, title, true);
}

std::shared_ptr<BaseWebViewController> BaseLogicViewController::goToWebviewWithExactUrlString(
    const std::string& url, const std::optional<std::string>& loadFailureText) {
    auto web = std::make_shared<BaseWebViewController>();
    web->setUrlString(url);
    // Marks the address as already escaped, so that an existing "%20" is not escaped a second
    // time.
    web->setNotNeedEnCodeUrl(true);
    web->loadFailureText = loadFailureText;
    web->baseWebViewDelegate = asDelegate<BaseWebViewControllerDelegate>();
    if (auto* nav = navigationController()) nav->pushViewController(web, true);
    return web;
}

void BaseLogicViewController::goToWebviewWithCpIdOrAppId(const std::string& cpIdOrAppId,
                                                         const std::optional<std::string>& url,
                                                         const std::string& title, bool isGiveSession, bool isBaseWeb) {
    // A missing address is answered with the queueing text, and no request is made.
    if (!url || url->empty()) {
        showProgressHudWithText(kQueueingText);
        return;
    }
    auto model = std::make_shared<CPModel>();
    // Text that does not start with a number gives the id 0: "123" becomes 123, "abc" becomes 0.
    // The authorisation request below still gets the original text.
    model->cpId = std::strtoll(cpIdOrAppId.c_str(), nullptr, 10);
    const std::string token = "{token}";
    // Without the placeholder the address opens at once, and isGiveSession has no effect.
    if (!NSStringCategory::contains(*url, token)) {
        goToWebviewWithUrlString(*url, title, isBaseWeb, model);
        return;
    }
    // The session form needs no request for an app token; UserInfoQuery builds the final address
    // from the one given.
    if (isGiveSession) {
        goToWebviewWithUrlString(UserInfoQuery::appendToURL(*url), title, isBaseWeb, model);
        return;
    }
    BaseHelperPrompts::showProgressHudInView(*view(), std::string(kAuthorisingText), std::nullopt, true, false);
    // The callbacks hold this shared pointer, so the screen and its view outlive a user who leaves
    // before the answer comes.
    auto self = std::static_pointer_cast<BaseLogicViewController>(sharedController());
    // Copied because url is a reference to the caller's string, which may be gone when the
    // callback runs.
    const std::string address = *url;
    CPModuleData::requestCPAppAuth(
        cpIdOrAppId, cpIdOrAppId, nullptr,
        [self, address, title, isBaseWeb, model, token](const std::shared_ptr<CPAppGrantModel>& grant) {
            BaseHelperPrompts::hideProgressHudInView(*self->view());
            // A missing grant and a grant with an empty token are treated alike, as a failed
            // authorisation.
            const std::string value = grant ? grant->token : std::string();
            if (value.empty()) {
                self->showProgressHudWithText(kAuthFailedText);
                return;
            }
            // The token goes in first and the role type second, both before the browser sees the
            // address.
            const std::string filled = appendRoleType(replaceAllOf(address, token, value));
            self->goToWebviewWithUrlString(filled, title, isBaseWeb, model);
        },
        [self](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*self->view());
            self->showProgressHudWithFailText(text, code);
        });
}

void BaseLogicViewController::goToWebviewWithCpIdOrAppId(const std::string& cpIdOrAppId,
                                                         const std::optional<std::string>& url,
                                                         const std::string& title, bool isGiveSession) {
    goToWebviewWithCpIdOrAppId(cpIdOrAppId, url, title, isGiveSession, true);
}

void BaseLogicViewController::goToWebviewWithCpIdOrAppId(const std::string& cpIdOrAppId,
                                                         const std::optional<std::string>& url,
                                                         const std::string& title) {
    goToWebviewWithCpIdOrAppId(cpIdOrAppId, url, title, false, true);
}

void BaseLogicViewController::openCpTasteWithCpModel(const std::shared_ptr<CPModel>& model,
                                                     const std::optional<std::string>& fixedTitle,
                                                     bool needLoadingView) {
    if (!model) return;
    auto self = std::static_pointer_cast<BaseLogicViewController>(sharedController());
    const int64_t cpId = model->cpId;
    // Types 4 and 5 are opened through a URL scheme when it may receive the token, and otherwise
    // as a page. Every other type asks the server for an address first.
    if (model->type == 4 || model->type == 5) {
        // The token goes only to the scheme of another installed app; any
        // other scheme counts as one the system cannot open.
        if (CPModuleData::isTokenReceiver(model->urlScheme)) {
            if (needLoadingView)
                BaseHelperPrompts::showProgressHudInView(*view(), std::string(kAuthorisingText), std::nullopt, true,
                                                         false);
            CPModuleData::requestCPAppAuth(
                std::to_string(cpId), model->appId.value_or(""),
                [self, needLoadingView] {
                    // Runs as the request's start block and replaces the plain waiting text with
                    // one that carries the brand title.
                    if (!needLoadingView) return;
                    BaseHelperPrompts::showProgressHudInView(
                        *self->view(), std::nullopt, AlertHelperView::brandTitle() + "正在授权认证...", true, false);
                },
                [self, model, cpId](const std::shared_ptr<CPAppGrantModel>& grant) {
                    BaseHelperPrompts::hideProgressHudInView(*self->view());
                    auto address = CPModuleData::tokenLaunchAddress(model->urlScheme, grant);
                    // Without a launch address nothing is opened, and the post below is skipped
                    // too.
                    if (!address) return;
                    self->openAppWithUrlScheme(*address);
                    // This comes on top of the post at the end of the method, and it is made even
                    // when openAppWithUrlScheme fell back to the introduction page.
                    experienced(cpId);
                },
                [self, needLoadingView](const std::string& text, int64_t code) {
                    if (needLoadingView) BaseHelperPrompts::hideProgressHudInView(*self->view());
                    self->showProgressHudWithFailText(text, code);
                });
        } else {
            goToWebviewWithUrlString(model->url, model->name, true, model, fixedTitle);
        }
    } else {
        if (needLoadingView) BaseHelperPrompts::showProgressLoadingInView(*view());
        CPModuleData::requestCPHtml5Auth(
            cpId, model->appId, [] {},
            [self, model, fixedTitle, needLoadingView](const std::string& url) {
                if (needLoadingView) BaseHelperPrompts::hideProgressHudInView(*self->view());
                if (url.empty() && needLoadingView) {
                    self->showProgressHudWithText(kQueueingText);
                    return;
                }
                const std::string address = appendRoleType(url);
                // Type 3 leaves the application. If the system cannot open the address nothing
                // happens, unlike openAppWithUrlScheme, which falls back to the introduction page.
                if (model->type == 3) {
                    if (systemCanOpen(address)) platform::ui::Application::shared()->openURL(address);
                } else {
                    self->goToWebviewWithUrlString(address, model->name, true, model, fixedTitle);
                }
                if (needLoadingView) BaseHelperPrompts::hideProgressHudInView(*self->view());
            },
            [self, needLoadingView](const std::string& text, int64_t code) {
                if (needLoadingView) BaseHelperPrompts::hideProgressHudInView(*self->view());
                self->showProgressHudWithFailText(text, code);
            });
    }
    // Reached without waiting for the request's result, so a try is announced and counted even if
    // the authorisation later fails. Only a null model skips it.
    experienced(cpId);
    StatisticsService::sharedStatisticsService()->studyThirdRecommendationWithCpId(cpId, 1);
}

void BaseLogicViewController::openCpTasteWithCpModel(const std::shared_ptr<CPModel>& model) {
    openCpTasteWithCpModel(model, forceTitle, true);
}

bool BaseLogicViewController::systemCanOpen(const std::string& url) {
    const std::string scheme = schemeOf(url);
    // The scheme arrives in lower case, so "FILE:" is refused like "file:". These schemes are
    // turned down before the system is asked, as is an address with no scheme at all.
    if (scheme.empty() || scheme == "file" || scheme == "javascript" || scheme == "data") return false;
    return platform::ui::Application::shared()->canOpenURL(url);
}

void BaseLogicViewController::openAppWithUrlScheme(const std::string& url, bool isEncode) {
    std::string address = url;
    if (isEncode) {
        // The platform's escaping for URL strings: what may stand in a URL stays.
        std::string escaped;
        static const char* hex = "0123456789ABCDEF";
        // Bytes are read as unsigned so that those of UTF-8 text, 0x80 and above, fail the range
        // test and index the hex table correctly. "%" is let through, so an escape already present
        // stays as it is.
        for (unsigned char c : address) {
            if (c > 0x20 && c < 0x7F && c != '"' && c != '<' && c != '>' && c != '\\' && c != '^' && c != '`' &&
                c != '{' && c != '|' && c != '}') {
                escaped += static_cast<char>(c);
            } else {
                escaped += '%';
                // The high four bits give the first digit and the low four the second: 0xE6
                // becomes "%E6", and a space, 0x20, becomes "%20".
                escaped += hex[c >> 4];
                escaped += hex[c & 15];
            }
        }
        address = escaped;
    }
    // openURL is tried only after the check has passed, and its own failure leads to the
    // introduction page as well.
    if (systemCanOpen(address) && platform::ui::Application::shared()->openURL(address)) return;
    goToWebviewWithUrlString(platform::Bundle::main().settingString(kIntroPageSetting), "");
}

std::string BaseLogicViewController::appendRoleType(const std::string& url) {
    const std::string placeholder = "{RoleType}";
    // An address without the placeholder comes back unchanged, with no look at the current role.
    if (!NSStringCategory::contains(url, placeholder)) return url;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // For a role of type 2, "p?r={RoleType}" becomes "p?r=2".
    return replaceAllOf(url, placeholder, std::to_string(role ? role->roleType : 0));
}

void BaseLogicViewController::openPersonDetailWithPersonId(const std::string& personId, int32_t userType) {
    auto person = ContactModuleData::getContactInfoByContactId(personId, userType);
    if (!person) return;
    // The lambda captures person by reference, so it has to run before this method returns.
    RouteHelper::navigationToVCWithSelf(sharedController(), "PersonDetailViewController",
                                        [&](RouteParameters& p) { p["person"] = person; });
}

}  // namespace quv
