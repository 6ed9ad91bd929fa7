#pragma once
// Signing in to another app with this client's account. The other app opens
// the client through the edition's own URL scheme with a request
// ("<own scheme>://...&<type>&<app id>"); the client keeps the request in
// the user defaults, makes sure a user is signed in, fetches the app's
// detail from the server (command 10083), asks the user to allow the app
// by name, fetches the app's token (command 10084) and opens the app again
// through the URL scheme the server gave for it, with the token.
//
// Safety: a request that does not say which application sent it is
// refused; no token leaves before the user allowed the named app; the
// token goes only to the scheme of the server's app detail, never to an
// address from the request; a stored request is answered once and then
// removed. In an edition without its own URL (QuvTarsel) every opened URL
// answers 0 and nothing is observed, so all of this stays inert.
//
// Main thread only.
#include <cstdint>
#include <string>

namespace quv {

// Posted when another app's request may be answered (after it arrived, and
// after a sign-in made for it).
inline constexpr const char* kThirdPartyLoginSuccessNotifyKey = "cn.nerbo.quv.kThirdPartyLoginSuccessNotifyKey";

class CPAuthHelper {
public:
    CPAuthHelper() = delete;

    // Global user defaults of the stored request.
    static constexpr const char* kThirdRequestTypeKey = "thirdRequestType";
    static constexpr const char* kThirdAppIdKey = "thirdAppId";
    // A request type that only stores the request.
    static constexpr int64_t kStoreOnlyRequestType = -1;

    // Observes kThirdPartyLoginSuccessNotifyKey with thirdAuth where the
    // edition has its own URL; once at start-up.
    static void registerNotify();
    // Reads a request from an opened URL: 1 when it was stored, 0 when the
    // URL is not addressed to the edition's own scheme, -1 when there is no
    // URL, no sending application or too few parts.
    static int64_t application(const std::string& url, const std::string& sourceApplication);
    // Answers the stored request: signed out, the login screen comes up
    // (the sign-in posts the notification again); signed in, the request is
    // taken out of the defaults and answered.
    static void thirdAuth();
};

}  // namespace quv
