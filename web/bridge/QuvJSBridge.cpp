/*
 * Runs the commands a page sends by navigating to special addresses. Each navigation is matched to
 * a command number, checked for its right to act, has its payload decoded as the command's table
 * row says, and is then handed to the registered handler. Handlers answer by running a script call
 * in the page, put together from arguments that were escaped beforehand. State per web view lives
 * in a slot and is made on first use, while the handler table is shared by all web views behind a
 * mutex. A command without a handler is still recognised, but has no effect.
 */
#include "web/bridge/QuvJSBridge.h"

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <mutex>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/devices/LocationManager.h"
#include "platform/devices/WebView.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Nesting.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"
#include "session/BasicModuleData.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::QuvJSBridge {

namespace {

constexpr const char* kStateSlot = "quv.bridge";

// How the dispatcher reads a command's payload before its handler runs.
enum class PayloadKind { None, Object, Array, Base64Text, PlainText };
// Applies to a payload that decoded but is not the expected object or array. With ToHandler the
// handler runs with a null json and has to test for it.
enum class BadFormat { Prompt, Silent, ToHandler };

struct PayloadRow {
    PayloadKind kind = PayloadKind::None;
    // A payload that decodes blank counts as none (the command ends).
    bool blankIsNone = false;
    BadFormat badFormat = BadFormat::Silent;
};

// Row n is command n; row 0 is unused.
constexpr std::array<PayloadRow, kCommandCount + 1> kPayloads{{
    {},                                                  // none
    {},                                                  // uploadImage
    {},                                                  // uploadImageCamera
    {},                                                  // camera
    {},                                                  // getClasses
    {PayloadKind::Object, false, BadFormat::Prompt},     // alert
    {PayloadKind::Object, false, BadFormat::ToHandler},  // share
    {PayloadKind::Array, true, BadFormat::Prompt},       // nav
    {PayloadKind::Base64Text, true, BadFormat::Silent},  // image/save
    {PayloadKind::PlainText},                            // image/saveByImgId
    {},                                                  // close
    {PayloadKind::Object, true, BadFormat::Silent},      // userinfo
    {PayloadKind::Object, true, BadFormat::Silent},      // call
    {PayloadKind::PlainText},                            // token
    {PayloadKind::Object, true, BadFormat::Silent},      // update
    {PayloadKind::Object, true, BadFormat::Silent},      // openwebview
    {},                                                  // getCurrentLocation
    {},                                                  // getWifiSSID
}};

struct Handlers {
    std::mutex mutex;
    std::map<unsigned, CommandHandler> byCommand;
};

// The table is built on the first call, so commands can be registered during static
// initialisation, whatever order the source files are initialised in.
Handlers& handlers() {
    static Handlers table;
    return table;
}

// Returns a copy, so the handler runs after the lock is released and may itself register or
// exchange commands without a deadlock. An unknown command gives an empty handler.
CommandHandler handlerOf(unsigned command) {
    auto& table = handlers();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.byCommand.find(command);
    return it == table.byCommand.end() ? CommandHandler() : it->second;
}

// One JSON object or array of the decoded text; null for anything else
// (and for documents nested past the readers' limit).
std::shared_ptr<const nlohmann::json> parsedContainer(const std::string& text) {
    if (!platform::nesting::jsonWithinLimit(text)) return nullptr;
    // The last argument turns exceptions off: broken text comes back as a discarded value, which
    // the next line turns into null.
    auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded() || !(value.is_object() || value.is_array())) return nullptr;
    return std::make_shared<const nlohmann::json>(std::move(value));
}

// Reads the payload as the command's row says; false when the command ends
// here (after its prompt, if it has one).
bool readPayload(Invocation& call) {
    // The command number is the index, so the rows must stay in the order of the command numbers,
    // and a new command needs its own row.
    const PayloadRow& row = kPayloads[call.address.command];
    if (row.kind == PayloadKind::None) return true;
    if (row.kind == PayloadKind::PlainText) {
        call.text = call.address.payload;
        return true;
    }
    auto decoded = decodePayload(call.address.payload);
    // For nav a payload that decodes to spaces ends here as none; for alert the same text goes on
    // to the parser and ends with the format prompt.
    const bool none = !decoded || (row.blankIsNone && platform::text::isBlank(*decoded));
    if (none) {
        // A command sent with no payload at all ends quietly; only one that was sent but came to
        // nothing is reported, even when the row's bad format is Silent.
        if (!call.address.payload.empty()) prompt(*call.state, kDecodeFailedText);
        return false;
    }
    if (row.kind == PayloadKind::Base64Text) {
        call.text = *decoded;
        return true;
    }
    auto json = parsedContainer(*decoded);
    // Valid JSON of the wrong shape fails as well: nav given a single {"text":"a"} instead of an
    // array gets the format prompt.
    const bool fits = json && (row.kind == PayloadKind::Object ? json->is_object() : json->is_array());
    if (fits) {
        call.json = std::move(json);
        return true;
    }
    switch (row.badFormat) {
        case BadFormat::Prompt:
            prompt(*call.state, kFormatErrorText);
            return false;
        case BadFormat::Silent:
            return false;
        case BadFormat::ToHandler:
            return true;
    }
    return false;
}

// "<", ">", "&" and the line and paragraph separators written as escapes;
// outside strings JSON text has none of them, so the whole text is scanned.
std::string scriptSafeJson(const std::string& json) {
    std::string out;
    out.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        // The escapes stand inside JSON strings and read back as the same characters, so the page
        // receives an unchanged value while the script text holds no markup.
        if (c == '<') {
            out += "\\u003c";
        } else if (c == '>') {
            out += "\\u003e";
        } else if (c == '&') {
            out += "\\u0026";
        } else if (c == '\xE2' && i + 2 < json.size() && json[i + 1] == '\x80' &&
                   (json[i + 2] == '\xA8' || json[i + 2] == '\xA9')) {
            out += json[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            // The separator takes three bytes; the loop's own step covers the first, this the
            // other two.
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<platform::ui::ViewController> Invocation::presenter() const {
    // The screen is held weakly, so the result is null when none was set or it has gone, and
    // callers have to test it.
    return state ? state->persentViewController.lock() : nullptr;
}

// The constant result lets a registration serve as the initialiser of a variable.
bool registerCommand(unsigned command, CommandHandler handler) {
    exchangeCommand(command, std::move(handler));
    return true;
}

// Hands back the handler it replaces, so a caller can put it back later. The result is empty at
// the first registration, and exchanging in an empty handler switches the command off.
CommandHandler exchangeCommand(unsigned command, CommandHandler handler) {
    auto& table = handlers();
    std::lock_guard<std::mutex> lock(table.mutex);
    CommandHandler previous = table.byCommand[command];
    table.byCommand[command] = std::move(handler);
    return previous;
}

// Made on first use and never null; later calls for the same web view share that one object.
std::shared_ptr<BridgeState> stateOf(platform::WebView& webView) {
    if (const auto* state = webView.slotAs<std::shared_ptr<BridgeState>>(kStateSlot)) return *state;
    auto state = std::make_shared<BridgeState>();
    webView.setSlot(kStateSlot, state);
    return state;
}

// The number is returned even when the page may not act, the payload is bad or no handler exists,
// so the caller can tell a command address from an ordinary one. kNoCommand means the address is
// not a command.
unsigned webView(platform::WebView& webView, const platform::WebNavigationAction& action) {
    // Comes before the address is looked at, so any navigation passed in here, command or not,
    // drops the pictures held so far.
    initPhotosArray(webView);
    if (platform::text::isBlank(action.url)) return kNoCommand;
    Invocation call;
    call.address = recognise(action.url);
    const unsigned command = call.address.command;
    if (command == kNoCommand) return kNoCommand;
    // Judged by the page that sent the command and its frame, and ahead of readPayload, so a
    // refused page cannot even cause a prompt.
    if (!mayAct(action.sourceURL, action.mainFrame)) return command;
    // Handlers get a shared reference, which keeps the web view alive while they run and lets them
    // take weak ones for later answers.
    call.webView = std::static_pointer_cast<platform::WebView>(webView.sharedView());
    call.state = stateOf(webView);
    if (!readPayload(call)) return command;
    if (auto handler = handlerOf(command)) handler(call);
    return command;
}

void setPersentViewController(platform::WebView& webView, const std::shared_ptr<platform::ui::ViewController>& screen) {
    // Stored as a weak reference, so the bridge does not keep a closed screen alive.
    stateOf(webView)->persentViewController = screen;
}

std::shared_ptr<platform::ui::ViewController> persentViewController(platform::WebView& webView) {
    return stateOf(webView)->persentViewController.lock();
}

void initPhotosArray(platform::WebView& webView) {
    stateOf(webView)->photoImages.clear();
}

nlohmann::json userInformation(bool installed) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // A default role stands in when there is no current one, so the page still gets the ids and
    // the role, with their default values.
    const RoleModel none;
    const RoleModel& r = role ? *role : none;
    nlohmann::json info = nlohmann::json::object();
    info["userId"] = r.roleId;
    // Grades and school are left out when empty, so the page may find these keys missing; the
    // other keys are always present.
    if (r.gradebank && !r.gradebank->empty()) info["grades"] = *r.gradebank;
    info["cityId"] = platform::text::isBlank(r.areaAbb) ? std::string(kDefaultCityId) : r.areaAbb;
    info["role"] = r.roleType;
    info["schoolId"] = r.schoolId;
    if (!r.schoolName.empty()) info["school"] = r.schoolName;
    info["isInstalledApp"] = installed;
    info["classId"] = r.classId;
    return info;
}

void evaluatingJavaScriptForGetUserInfo(platform::WebView& webView, bool installed) {
    auto argument = jsonArgument(userInformation(installed));
    // Happens when a text of the role is not valid UTF-8; the page then gets no answer, only the
    // user a prompt.
    if (!argument) {
        prompt(*stateOf(webView), kUserInfoFailedText);

        return;
    }
    answer(webView, callScript("getAppUserInfo", {*argument}));
}

std::string stringArgument(std::string_view text) {
    return platform::text::scriptStringLiteral(text);
}

std::optional<std::string> jsonArgument(const nlohmann::json& value) {
    try {
        // The strict handler throws on invalid UTF-8 instead of replacing it, and the catch below
        // turns that into an empty result.
        return scriptSafeJson(value.dump(2, ' ', false, nlohmann::json::error_handler_t::strict));
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// Joins the arguments exactly as given, so each must already be script text from stringArgument or
// jsonArgument: f with "1" and "2", quotes included, gives f("1","2").
std::string callScript(std::string_view function, const std::vector<std::string>& arguments) {
    std::string script(function);
    script += "(";
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i) script += ",";
        script += arguments[i];
    }
    script += ")";
    return script;
}

void answer(platform::WebView& webView, const std::string& script) {
    webView.stringByEvaluatingJavaScriptFromString(script);
}

void answerLater(const std::weak_ptr<platform::WebView>& webView, std::string script) {
    // The script moves into the queued block and the web view is held weakly, so an answer whose
    // web view has gone by then is dropped.
    platform::dispatch::main().async([webView, script = std::move(script)] {
        if (auto web = webView.lock()) answer(*web, script);
    });
}

void prompt(BridgeState& state, const std::string& text) {
    state.prompts.showProgressHudWithText(text);
}

}  // namespace quv::QuvJSBridge
