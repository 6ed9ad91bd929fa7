#pragma once
// The process-wide notifications around signing in (all posted with no object).
namespace quv::notification {

// After every successful sign-in on the login screen.
constexpr const char* kJoinClassWayLogin = "joinClassWayLogin";
// When quick registration brought the login screen up; it hides its register link.
constexpr const char* kJoinClassAction = "joinClassAction";
// When a web page's sign-in request brought the login screen up; the tabs
// under the login window then stay as they are after the sign-in.
constexpr const char* kNoPopToRootVCAction = "noPopToRootVCAction";
// After the login window closed on a sign-in, when another app waits for its authorisation.
constexpr const char* kThirdPartyLoginSuccess = "cn.nerbo.quv.kThirdPartyLoginSuccessNotifyKey";

// Posts kThirdPartyLoginSuccess when another app waits for its authorisation
// (the session's isThirdPartyNotLogin); nothing otherwise.
void postThirdPartyLoginSuccessIfWaiting();

}  // namespace quv::notification
