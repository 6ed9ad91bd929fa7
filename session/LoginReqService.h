#pragma once
// The two account requests of the older request road: confirming a PC
// sign-in by opening the address read from the PC's QR code, and asking the
// server to authorise another app. Replies go to the delegate's method
// named by text.
//
// The address of a PC sign-in comes from a picture anyone can show the
// camera, so only addresses of the deployment's own servers and of the
// product's web site (where the PC sign-in codes point), over the scheme
// they use, are opened; any other is refused like a missing one. The web
// site is trusted for PC sign-in only: it never joins the allow list of the
// identity query and the page bridge.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/BaseRequest.h"

namespace quv {

class LoginReqService : public BaseRequest {
public:
    static constexpr int64_t kThirdPartyAuthCmd = 10084;
    static constexpr const char* kNoUrlText = "请提供URL";
    static constexpr int64_t kNoUrlCode = 5;
    // The deployment setting ("QuvSettings") of the product's web site:
    // scheme, host (and port) and "/".
    static constexpr const char* kProductWebSiteSetting = "ProductWebSiteURL";

    static std::shared_ptr<LoginReqService> sharedLoginReqService();
    LoginReqService() = default;
    LoginReqService(const LoginReqService&) = delete;
    LoginReqService& operator=(const LoginReqService&) = delete;

    void requestForPcLoginWithUrl(const std::string& url, const Delegate& delegate,
                                  const std::string& successCallbackName, Failure failure);
    // The PC sign-in of a screen, through requestForPcLoginWithUrl: when the
    // reply says "success" 1, `confirm` gets the address that confirms it
    // ("commitURL"); any other reply runs nothing. Main thread.
    void requestPcSignIn(const std::string& url, std::function<void(const std::string& commitUrl)> confirm,
                         Failure failure);
    // The confirmation of a PC sign-in: `confirmed` runs on the reply.
    void requestPcSignInCommit(const std::string& commitUrl, std::function<void()> confirmed, Failure failure);
    void requestFor3rdAuthWithAppId(const std::optional<std::string>& appId, const Delegate& delegate,
                                    const std::string& successCallbackName, Failure failure);

    // Whether the address is on a trusted origin (TrustedOrigins: by
    // default the deployment's servers) and has no user part.
    static bool isOwnServerAddress(const std::string& url);
    // The product's web site address, lower-cased; "" when not configured.
    static std::string productWebSiteAddress();
    // Whether a PC sign-in may open the address: one of our own servers, or
    // the product's web site (same scheme, host and port).
    static bool isPcSignInAddress(const std::string& url);
};

}  // namespace quv
