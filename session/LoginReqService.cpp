/*
 * Sends the account requests through ExecuteCallback, which turns the delegate's method name into
 * an optional selector; a reply is later handed to that method by performSelector. The two calls
 * for screens send nothing themselves: each makes a RequestDelegate, registers its block on it
 * under one fixed name and goes through requestForPcLoginWithUrl. The address check made there
 * therefore covers both the sign-in and its commit.
 */
#include "session/LoginReqService.h"

#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "data/NetworkHelper.h"
#include "data/TrustedOrigins.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

std::shared_ptr<LoginReqService> LoginReqService::sharedLoginReqService() {
    static platform::SharedSlot<LoginReqService> slot;
    return slot.get();
}

bool LoginReqService::isOwnServerAddress(const std::string& url) {
    return TrustedOrigins::isTrusted(url);
}

std::string LoginReqService::productWebSiteAddress() {
    return platform::text::toLower(platform::Bundle::main().settingString(kProductWebSiteSetting));
}

bool LoginReqService::isPcSignInAddress(const std::string& url) {
    if (isOwnServerAddress(url)) return true;
    auto origin = TrustedOrigins::originOf(url);
    auto site = TrustedOrigins::originOf(productWebSiteAddress());
    // Both origins must exist before they are compared: two empty optionals are equal in C++, so
    // without the tests an address without an origin would match a web site without one.
    return origin && site && *origin == *site;
}

void LoginReqService::requestForPcLoginWithUrl(const std::string& url, const Delegate& delegate,
                                               const std::string& successCallbackName, Failure failure) {
    ExecuteCallback(
        successCallbackName, delegate,
        [this, url, delegate, failure](const std::optional<std::string>& selector) {
            // Checked before anything is sent. An empty address and a refused one end alike, with
            // kNoUrlText and code 5, so the caller cannot tell them apart.
            if (url.empty() || !isPcSignInAddress(url)) {
                if (failure) failure(kNoUrlText, kNoUrlCode);
                return;
            }
            getObjectWithcontentType(
                contentFlags::kHtmlTypes, url, nlohmann::json::object(), delegate,
                [delegate, selector](const nlohmann::json& reply) {
                    // Without a selector or a delegate the reply is dropped, and `failure` is not
                    // called for it either.
                    if (selector && delegate) delegate->performSelector(*selector, reply);
                },
                [failure](const std::string& text, int64_t code) {
                    if (failure) failure(text, code);
                });
        },
        failure);
}

namespace {

// The method name of the PC sign-in's own delegate.
constexpr const char* kPcSignInReply = "pcSignInReply:";

}  // namespace

void LoginReqService::requestPcSignIn(const std::string& url, std::function<void(const std::string& commitUrl)> confirm,
                                      Failure failure) {
    auto receiver = std::make_shared<RequestDelegate>();
    receiver->registerCallback(kPcSignInReply, [confirm = std::move(confirm)](const nlohmann::json& reply) {
        // A reply that is no object, or whose "success" is 0, stops here without reaching
        // `failure`: that block hears of refused addresses and failed requests, not of the reply's
        // content.
        if (!reply.is_object() || NSDictionaryCategory::getLongLongValueWithKey(reply, "success") != 1) return;
        if (confirm) confirm(NSDictionaryCategory::getNSStringValueWithKey(reply, "commitURL"));
    });
    requestForPcLoginWithUrl(url, receiver, kPcSignInReply, std::move(failure));
}

// The commit address came out of a server reply, yet it passes the same isPcSignInAddress check as
// the scanned one. The reply's content is not read: its arrival runs `confirmed`.
void LoginReqService::requestPcSignInCommit(const std::string& commitUrl, std::function<void()> confirmed,
                                            Failure failure) {
    auto receiver = std::make_shared<RequestDelegate>();
    receiver->registerCallback(kPcSignInReply, [confirmed = std::move(confirmed)](const nlohmann::json&) {
        if (confirmed) confirmed();
    });
    requestForPcLoginWithUrl(commitUrl, receiver, kPcSignInReply, std::move(failure));
}

void LoginReqService::requestFor3rdAuthWithAppId(const std::optional<std::string>& appId, const Delegate& delegate,
                                                 const std::string& successCallbackName, Failure failure) {
    ExecuteCallback(
        successCallbackName, delegate,
        [this, appId, delegate, failure](const std::optional<std::string>& selector) {
            // A missing app id goes out as an empty text, so the "id" key is present in every
            // request.
            nlohmann::json params = {{"id", appId.value_or(std::string())}};
            NetworkHelper::insertUserInfoToDictionary(params, kThirdPartyAuthCmd);
            // This address is built from the deployment's configuration and not from a caller's
            // text, so it does not go through isPcSignInAddress.
            std::string url = DataConfig::GET_BASE_URL() + DataConfig::GET_BASE_PATH() + "/modules";
            getObjectWithcontentType(
                contentFlags::kDefault, url, params, delegate,
                [delegate, selector](const nlohmann::json& reply) {
                    if (selector && delegate) delegate->performSelector(*selector, reply);
                },
                [failure](const std::string& text, int64_t code) {
                    if (failure) failure(text, code);
                });
        },
        failure);
}

}  // namespace quv
