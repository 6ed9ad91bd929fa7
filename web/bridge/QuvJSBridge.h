#pragma once
// The page bridge every web view of the client carries: pages call the
// client by navigating to "nbapp://api/" addresses (QuvJSBridgeAddress.h),
// and the client answers by running a script, a call of a fixed function,
// in the same web view.
//
// A screen that hosts a web view sets itself as the bridge's presenting
// screen before the first page loads, and hands each navigation of the web
// view to `webView()` before it decides anything itself:
//
//   bool MyScreen::shouldStartLoad(platform::WebView& web, const platform::WebNavigationAction& action) {
//       if (QuvJSBridge::webView(web, action) != QuvJSBridge::kNoCommand) return false;
//       ...
//   }
//
// The bridge acts only on navigations of the main frame started by a page of
// a trusted origin or by a bundled page (`mayAct`); a command address from
// anywhere else is still taken (the host cancels it) but does nothing.
// Everything here runs on the main thread, except `answerLater`.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "helpers/BaseHelperPrompts.h"
#include "web/QuvJSBridgeAddress.h"

namespace platform {
class LocationManager;
class WebView;
struct WebNavigationAction;
namespace ui {
class Image;
class ViewController;
}  // namespace ui
}  // namespace platform

namespace quv {

class ShareToGrowTreeParams;

namespace QuvJSBridge {

// The prompts of a payload that cannot be read.
inline constexpr const char* kDecodeFailedText = "解码失败,数据内容有误（或许存在非UTF8的字符）";
inline constexpr const char* kFormatErrorText = "传送数据格式有误";
inline constexpr const char* kUserInfoFailedText = "用户数据转换字符串失败";
// "cityId" of the user-information answer when the role has no area.
inline constexpr const char* kDefaultCityId = "tz";

// What the bridge keeps per web view, made on first use and released with
// the web view. Commands keep what else they need on the web view's slots.
struct BridgeState {
    // Where the bridge presents pickers and alerts, whose navigation item it
    // changes and on whose stack it pushes; not owned.
    std::weak_ptr<platform::ui::ViewController> persentViewController;
    // Pictures picked by a picture command and waiting for upload.
    std::vector<std::shared_ptr<platform::ui::Image>> photoImages;
    // The count limit of the picture command in progress.
    int maxImgNumber = 0;
    // The manager answering the last location command.
    std::shared_ptr<platform::LocationManager> locationManager;
    // The growth-tree share being prepared.
    std::shared_ptr<ShareToGrowTreeParams> shareParams;
    // The page's window prompts: they go with the web view.
    ProgressHudSlot prompts;
};

// The bridge's state of the web view.
std::shared_ptr<BridgeState> stateOf(platform::WebView& webView);

// Every navigation of the web view, before the host looks at it: the held
// pictures are emptied, then the number of the command that takes the
// address (the host cancels the load), or kNoCommand (the host goes on).
// A command runs only when `mayAct` allows the navigation.
unsigned webView(platform::WebView& webView, const platform::WebNavigationAction& action);

void setPersentViewController(platform::WebView& webView, const std::shared_ptr<platform::ui::ViewController>& screen);
std::shared_ptr<platform::ui::ViewController> persentViewController(platform::WebView& webView);

// Empties the held pictures (making the list on first use).
void initPhotosArray(platform::WebView& webView);

// The signed-in role's data as the page receives it: "userId", "grades"
// (only when the role has a grade bank), "cityId" (kDefaultCityId when the
// role has no area), "role", "schoolId", "school" (only when the role has a
// school name), "isInstalledApp" and "classId"; zeros without a role.
nlohmann::json userInformation(bool installed);
// Answers the page "getAppUserInfo(<the user information>)"; when the
// information cannot be written as JSON the prompt kUserInfoFailedText
// instead.
void evaluatingJavaScriptForGetUserInfo(platform::WebView& webView, bool installed);

// --- Answers ---
// Every value put into an answer script goes through one of these, so that
// no value can end its literal, its statement or the page's script element.
// A text as a double-quoted string literal (platform::text::scriptStringLiteral).
std::string stringArgument(std::string_view text);
// A JSON value as pretty-printed JSON with "<", ">", "&", U+2028 and U+2029
// escaped inside its strings; nullopt when it holds text that is not UTF-8.
std::optional<std::string> jsonArgument(const nlohmann::json& value);
// "function(argument,argument...)".
std::string callScript(std::string_view function, const std::vector<std::string>& arguments);
// Runs the script in the web view (main thread).
void answer(platform::WebView& webView, const std::string& script);
// From any thread: runs the script on the main thread when the web view is
// still there, else nowhere.
void answerLater(const std::weak_ptr<platform::WebView>& webView, std::string script);

// The transient text prompt the commands show their texts with, one of the
// page's prompts.
void prompt(BridgeState& state, const std::string& text);

}  // namespace QuvJSBridge
}  // namespace quv
