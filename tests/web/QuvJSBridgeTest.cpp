// The bridge's dispatcher as web views hand it their navigations: which
// command takes an address, what the command's handler receives, the
// prompts of payloads that cannot be read, who may call the bridge at all,
// and the answers it writes back into the page.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <thread>

#include "core-session/QuvGlobal.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/devices/HeadlessWebEngine.h"
#include "platform/devices/WebView.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressOverlay.h"
#include "tests/platform_ui/UiFixture.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"
#include "web/BaseH5TempViewController.h"
#include "web/BaseWebViewController.h"
#include "web/bridge/QuvJSBridgeCommand.h"

using namespace quv;
namespace bridge = quv::QuvJSBridge;
using platform::WebNavigationAction;
using platform::WebView;

namespace {

std::string b64(const std::string& text) {
    return platform::base64::encode(text);
}

// What one handler heard.
struct HeardBridge {
    // Plain values copied out of the call, so a test can check them after the dispatcher has
    // returned. The presenter is noted only as there or not.
    unsigned command = 0;
    int count = 0;
    int destination = 0;
    std::string text;
    std::string json;  // dumped, "null" when none
    bool hadPresenter = false;
};

// A host that hands every navigation to the bridge first, as screens do.
struct BridgeHost : platform::WebViewDelegate {
    std::vector<unsigned> results;
    // The answer tells the engine whether to load, so only an address the bridge did not take goes
    // ahead. The result is stored first, which lets a test see that an address was taken even when
    // no handler ran for it.
    bool shouldStartLoad(WebView& web, const WebNavigationAction& action) override {
        results.push_back(bridge::webView(web, action));
        return results.back() == bridge::kNoCommand;
    }
};

// Puts a recorder in place of every command handler, so tests see what the dispatcher would hand
// over without the real commands running. The web view sits in a tagged window, has BridgeHost as
// its delegate and opens pages from the test backend.
class QuvJSBridgeTest : public quv::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Marks the window as the main one, which is where takePrompt looks for the bridge's
        // messages.
        window->setTag(UIApplicationAppInfo::kMainWindowTag);
        // Makes the backend count as the application's own server. Pages opened from it may then
        // call the bridge, which most tests here depend on.
        platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
        backend.serveFile("/page.html", "<title>page</title>", "text/html");
        for (unsigned command = 1; command <= bridge::kCommandCount; ++command) {
            // The exchange returns the handler that was there, and saved_ keeps it at position
            // command - 1. The recorder holds a pointer to this fixture, so it must be taken out
            // again before the fixture goes away.
            saved_.push_back(bridge::exchangeCommand(command, [this](const bridge::Invocation& call) {
                // The address fields are recorded as parsed, next to the text and JSON made from
                // the payload. The JSON is dumped to text so that rows can compare it as a plain
                // string.
                heard.push_back({.command = call.address.command,
                                 .count = call.address.count,
                                 .destination = call.address.destination,
                                 .text = call.text,
                                 .json = call.json ? call.json->dump() : "null",
                                 .hadPresenter = call.presenter() != nullptr});
            }));
        }
        web->delegate = host;
        window->addSubview(web);
    }
    void TearDown() override {
        // Puts each handler back under its own number: command 1 from position 0, and so on. The
        // handlers and the server setting go back before the base fixture takes down the window.
        for (unsigned command = 1; command <= bridge::kCommandCount; ++command)
            bridge::exchangeCommand(command, saved_[command - 1]);
        platform::Bundle::setServerOverrideForTesting(std::nullopt);
        UiTest::TearDown();
    }
    // ASSERT in a helper leaves only the helper. After a timeout the failure is recorded, but the
    // calling test carries on.
    void untilLoaded() { ASSERT_TRUE(WAIT_FOR(!web->isLoading())); }
    void openTrustedPage() {
        web->loadRequest(backend.baseUrl() + "/page.html");
        untilLoaded();
    }
    platform::HeadlessWebEngine& page() { return *platform::HeadlessWebEngine::of(*web); }
    // The text prompt on the main window, "" when none; clears it.
    std::string takePrompt() {
        // Removes every overlay it reads, so the next call sees only prompts that came afterwards.
        // With several overlays the text of the last one is returned.
        std::string text;
        for (const auto& overlay : platform::ui::ProgressOverlay::allForView(*window)) {
            text = overlay->detailsLabelText();
            overlay->removeFromSuperview();
        }
        return text;
    }

    quv::test::TestBackend backend;
    // Built with the fixture object, so it exists before SetUp gives it its delegate and adds it
    // to the window. From then on the window holds it as well as this pointer, which the test
    // about late answers has to undo.
    std::shared_ptr<WebView> web = platform::ui::View::make<WebView>(platform::ui::Rect{0, 0, 320, 480});
    std::shared_ptr<BridgeHost> host = std::make_shared<BridgeHost>();
    std::vector<HeardBridge> heard;

private:
    std::vector<bridge::CommandHandler> saved_;
};

}  // namespace

// Every row is a click on a link in one open page. It follows the address through all stages:
// which command takes it, whether its payload can be read, which prompt appears if not, and what
// the handler receives.
TEST_F(QuvJSBridgeTest, EachAddressIsTakenReadAndHandedToItsCommand) {
    // A hundred thousand opening brackets and no closing one. This is not valid JSON, and a reader
    // that calls itself for every level could run out of stack on it. The row expects the address
    // to be taken and nothing to run.
    const std::string nested(100000, '[');
    struct Case {
        std::string address;
        // Result and runs are separate. An address can be taken by a command, which cancels the
        // navigation, while its handler does not run because the payload is of the wrong kind.
        unsigned result;
        bool runs;
        // Empty means that no prompt may appear. Commands differ here: alert shows the format
        // message for an array, while update drops the same payload without a word.
        std::string prompt = "";
        int count = 0;
        int destination = 0;
        std::string text = "";
        std::string json = "null";
    } cases[] = {
        // Which command takes the address.
        {.address = "nbapp://api/uploadImage", .result = 1, .runs = true},
        {.address = "nbapp://api/uploadImage/123", .result = 1, .runs = true, .count = 12},
        {.address = "nbapp://api/uploadImageCamera/3", .result = 2, .runs = true, .count = 3},
        {.address = "nbapp://api/camera/7", .result = 3, .runs = true, .count = 7},
        {.address = "nbapp://api/getClasses/anything", .result = 4, .runs = true},
        {.address = "nbapp://api/image/saveByImgId/x", .result = 9, .runs = true, .text = "x"},
        {.address = "nbapp://api/close#", .result = 10, .runs = true},
        {.address = "nbapp://api/getCurrentLocation", .result = 16, .runs = true},
        {.address = "nbapp://api/getWifiSSID", .result = 17, .runs = true},
        {.address = "nbapp://api/alert", .result = 0, .runs = false},
        {.address = "nbapp://api/getWifiSSID?x=1", .result = 0, .runs = false},
        {.address = "NBAPP://API/close", .result = 0, .runs = false},
        {.address = "nbapp://api/share/12/" + b64("{}"), .result = 0, .runs = false},
        // Object payloads.
        {.address = "nbapp://api/alert/" + b64(R"({"title":"标题","msg":"m"})"),
         .result = 5,
         .runs = true,
         .json = R"({"msg":"m","title":"标题"})"},
        {.address = "nbapp://api/alert/", .result = 5, .runs = false, .prompt = bridge::kFormatErrorText},
        {.address = "nbapp://api/alert/" + b64("[1]"), .result = 5, .runs = false, .prompt = bridge::kFormatErrorText},
        {.address = "nbapp://api/alert/" + b64("  "), .result = 5, .runs = false, .prompt = bridge::kFormatErrorText},
        {.address = "nbapp://api/alert/%%%", .result = 5, .runs = false, .prompt = bridge::kDecodeFailedText},
        {.address = "nbapp://api/alert/" + b64("{\"t\":\"\xFF\"}"),
         .result = 5,
         .runs = false,
         .prompt = bridge::kDecodeFailedText},
        {.address = "nbapp://api/update/" + b64("[1]"), .result = 14, .runs = false},
        {.address = "nbapp://api/update/" + b64(R"({"navigationTitle":"t"})"),
         .result = 14,
         .runs = true,
         .json = R"({"navigationTitle":"t"})"},
        {.address = "nbapp://api/userinfo/" + b64("\"just text\""), .result = 11, .runs = false},
        {.address = "nbapp://api/call/" + b64("12"), .result = 12, .runs = false},
        {.address = "nbapp://api/call/", .result = 12, .runs = false},
        {.address = "nbapp://api/call/" + b64(" \n"), .result = 12, .runs = false, .prompt = bridge::kDecodeFailedText},
        {.address = "nbapp://api/openwebview/" + b64(nested), .result = 15, .runs = false},
        // share reads its destination and leaves a bad payload to its handler.
        {.address = "nbapp://api/share/0/" + b64("not json"), .result = 6, .runs = true},
        {.address = "nbapp://api/share/3/" + b64(R"({"title":"t"})"),
         .result = 6,
         .runs = true,
         .destination = 3,
         .json = R"({"title":"t"})"},
        {.address = "nbapp://api/share/2/%%%", .result = 6, .runs = false, .prompt = bridge::kDecodeFailedText},
        // Arrays.
        {.address = "nbapp://api/nav/" + b64("[]"), .result = 7, .runs = true, .json = "[]"},
        {.address = "nbapp://api/nav/" + b64("{}"), .result = 7, .runs = false, .prompt = bridge::kFormatErrorText},
        {.address = "nbapp://api/nav/", .result = 7, .runs = false},
        {.address = "nbapp://api/nav/" + b64("\t"), .result = 7, .runs = false, .prompt = bridge::kDecodeFailedText},
        // Texts.
        {.address = "nbapp://api/image/save/" + b64("http://x.invalid/a.png"),
         .result = 8,
         .runs = true,
         .text = "http://x.invalid/a.png"},
        {.address = "nbapp://api/image/save/" + b64(" "),
         .result = 8,
         .runs = false,
         .prompt = bridge::kDecodeFailedText},
        {.address = "nbapp://api/token/", .result = 13, .runs = true},
        {.address = "nbapp://api/token/app%201", .result = 13, .runs = true, .text = "app%201"},
    };
    openTrustedPage();
    auto screen = std::make_shared<platform::ui::ViewController>();
    // Gives the bridge a presenter to pass on, which hadPresenter checks. The local pointer keeps
    // the screen alive for the whole loop.
    bridge::setPersentViewController(*web, screen);
    for (const auto& c : cases) {
        // Cut to 80 characters because the nested row's payload alone is 133336 characters long in
        // Base64. Shorter addresses are shown whole.
        SCOPED_TRACE(c.address.substr(0, 80));
        heard.clear();
        host->results.clear();
        // One picture is put in before every click, so the empty list afterwards must be the work
        // of that navigation, including those that name no command.
        bridge::stateOf(*web)->photoImages.push_back(platform::ui::Image::placeholder({1, 1}));
        // The click returns whether the engine went ahead. That must be the case exactly when the
        // bridge answered 0.
        const bool loads = page().clickLink(c.address);
        // One click must ask the host once. A second question would mean that the command could
        // run twice.
        ASSERT_EQ(host->results.size(), 1u);
        EXPECT_EQ(host->results[0], c.result);
        EXPECT_EQ(loads, c.result == 0) << "the host cancels what the bridge took";
        EXPECT_TRUE(bridge::stateOf(*web)->photoImages.empty()) << "every navigation empties the held pictures";
        // Reading the prompt also clears it, so one row's message cannot be taken for the next
        // row's.
        EXPECT_EQ(takePrompt(), c.prompt);
        // ASSERT on the count, since the checks below read heard[0]. It also catches a handler
        // that ran twice.
        ASSERT_EQ(heard.size(), c.runs ? 1u : 0u);
        if (!c.runs) continue;
        EXPECT_EQ(heard[0].command, c.result);
        EXPECT_EQ(heard[0].count, c.count);
        EXPECT_EQ(heard[0].destination, c.destination);
        EXPECT_EQ(heard[0].text, c.text);
        EXPECT_EQ(heard[0].json, c.json);
        EXPECT_TRUE(heard[0].hadPresenter);
        if (loads) untilLoaded();
    }
}

// Calls the bridge directly with a hand-made navigation from the main frame of a page on the
// backend. Nothing but the blank address can then be the reason for the answer.
TEST_F(QuvJSBridgeTest, BlankAddressesAreNoCommandsAndStillEmptyThePictures) {
    for (const std::string address : {"", " ", " \n\t"}) {
        auto state = bridge::stateOf(*web);
        state->photoImages.push_back(platform::ui::Image::placeholder({1, 1}));
        EXPECT_EQ(bridge::webView(*web, {.url = address, .mainFrame = true, .sourceURL = backend.baseUrl()}),
                  bridge::kNoCommand);
        EXPECT_TRUE(state->photoImages.empty());
    }
    EXPECT_TRUE(heard.empty());
}

// All rows send the same command and differ in who sends it. A sender that is not accepted still
// gets the command's number back and no load; only the handler stays unrun.
TEST_F(QuvJSBridgeTest, OnlyTheMainFrameOfATrustedOrBundledPageMayCallTheBridge) {
    const std::string resources = "file://" + platform::Bundle::main().resourcePath().string() + "/";
    // The same backend and port under another host name. The source is compared by its address as
    // written, not by the machine it leads to, so this page may not call the bridge.
    const std::string localhostPage = "http://localhost:" + std::to_string(backend.port()) + "/page.html";
    // The steps are stored as functions because they must run inside the loop, each page being
    // opened just before its navigation. What navigate returns is whether the engine went ahead.
    struct Case {
        std::string name;
        std::function<void()> openPage;
        std::function<bool()> navigate;  // whether the engine went ahead
        bool acts;
    } cases[] = {
        {.name = "the trusted page's link",
         .openPage = [&] { openTrustedPage(); },
         .navigate = [&] { return page().clickLink("nbapp://api/close"); },
         .acts = true},
        {.name = "the trusted page's script",
         .openPage = [&] { openTrustedPage(); },
         .navigate = [&] { return page().scriptNavigate("nbapp://api/close"); },
         .acts = true},
        {.name = "a bundled page",
         .openPage =
             [&] {
                 // The page's text is given directly, and the base address stands for where it
                 // comes from. With the resource folder as its base it counts as a bundled page.
                 web->loadHTMLString("<p>local</p>", resources);
                 untilLoaded();
             },
         .navigate = [&] { return page().clickLink("nbapp://api/close"); },
         .acts = true},
        {.name = "a frame of the trusted page",
         .openPage = [&] { openTrustedPage(); },
         .navigate = [&] { return page().frameNavigate("nbapp://api/close", backend.baseUrl() + "/frame.html"); },
         .acts = false},
        {.name = "a foreign frame moving the whole page",
         .openPage = [&] { openTrustedPage(); },
         .navigate =
             [&] {
                 // Source and frame are set by hand here. The navigation moves the main frame but
                 // was started by a frame from another host, so the main frame flag alone must not
                 // be enough.
                 return page().navigate(
                     {.url = "nbapp://api/close", .mainFrame = true, .sourceURL = "http://ads.invalid/banner"});
             },
         .acts = false},
        {.name = "the test back end reached as localhost",
         .openPage =
             [&] {
                 web->loadRequest(localhostPage);
                 untilLoaded();
             },
         .navigate = [&] { return page().clickLink("nbapp://api/close"); },
         .acts = false},
        {.name = "a page given as text with a foreign base",
         .openPage =
             [&] {
                 web->loadHTMLString("<p>x</p>", "http://ads.invalid/");
                 untilLoaded();
             },
         .navigate = [&] { return page().clickLink("nbapp://api/close"); },
         .acts = false},
        {.name = "an address the application loads",
         .openPage = [&] { openTrustedPage(); },
         .navigate =
             [&] {
                 // Here no page asks: the application itself loads the address. loadRequest is not
                 // checked for an answer, so the loading state shows whether the engine went
                 // ahead.
                 web->loadRequest("nbapp://api/close");
                 return web->isLoading();
             },
         .acts = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.openPage();
        // A load still under way could hand the host another navigation and spoil the count of one
        // below.
        ASSERT_FALSE(web->isLoading());
        // Cleared after the page was opened, because loads started by the application pass through
        // the host as well and leave a result of their own.
        heard.clear();
        host->results.clear();
        const std::string before = web->url();
        EXPECT_FALSE(c.navigate()) << "a command address never loads";
        EXPECT_EQ(heard.size(), c.acts ? 1u : 0u);
        ASSERT_EQ(host->results.size(), 1u);
        // The result is kClose even for refused senders. With kNoCommand the host would let the
        // engine try to load the command address.
        EXPECT_EQ(host->results[0], bridge::kClose);
        EXPECT_EQ(web->url(), before);
    }
}

// Answers are written into the page as script text, so each value must read back unchanged while
// its written form holds nothing that could end the script early. Both forms of argument are
// tested with the same values.
TEST_F(QuvJSBridgeTest, AnswerArgumentsReadBackExactAndCannotLeaveTheirScript) {
    // The "sep" value holds the line and paragraph separators U+2028 and U+2029 as UTF-8 bytes,
    // which older JavaScript treats as line ends inside a string. The last value needs its length
    // of 8, since without it the text would stop at the zero byte after three characters.
    const std::string hostile[] = {
        "plain",
        "王老师",
        "quote \" and ' apostrophe",
        "</script><script>alert(1)</script>",
        "back\\slash\\",
        "line\nbreak\rand\ttab",
        "sep\xE2\x80\xA8para\xE2\x80\xA9",
        "<!-- & -->",
        std::string("nul\0byte", 8),
    };
    for (const std::string& value : hostile) {
        SCOPED_TRACE(value);
        const std::string asString = bridge::stringArgument(value);
        // The value is placed both directly under a key and inside a list, so the escaping has to
        // reach nested text as well.
        const auto asJson = bridge::jsonArgument(nlohmann::json{{"name", value}, {"list", {value, 1}}});
        ASSERT_TRUE(asJson);
        // The angle brackets must be written as escapes, since a literal closing script tag could
        // end a script element even inside a string.
        for (const std::string& argument : {asString, *asJson}) {
            EXPECT_EQ(argument.find('<'), std::string::npos);
            EXPECT_EQ(argument.find('>'), std::string::npos);
            EXPECT_EQ(argument.find("\xE2\x80\xA8"), std::string::npos);
            EXPECT_EQ(argument.find("\xE2\x80\xA9"), std::string::npos);
        }
        // Only the string form is checked for line breaks. A JSON argument may be spread over
        // several lines, where a break between values does no harm.
        EXPECT_EQ(asString.find('\n'), std::string::npos);
        // Parsing gives the value back, which shows that escaping changed only the spelling and
        // not the content.
        EXPECT_EQ(nlohmann::json::parse(asString), value);
        const auto back = nlohmann::json::parse(*asJson);
        EXPECT_EQ(back.at("name"), value);
        EXPECT_EQ(back.at("list").at(0), value);
        // callScript joins the name and the arguments as they are. Escaping is the task of the
        // argument functions, so raw text must not be passed to it.
        const std::string script = bridge::callScript("getAppToken", {asString});
        EXPECT_EQ(script, "getAppToken(" + asString + ")");
    }
    EXPECT_EQ(bridge::stringArgument("token-1"), "\"token-1\"") << "ordinary values as the page expects them";
    // Several arguments are joined by a comma without a space, and an empty list still gives the
    // pair of brackets, as in close().
    EXPECT_EQ(bridge::callScript("uploadImage", {"[\"a\"]", "[\"b\"]"}), "uploadImage([\"a\"],[\"b\"])");
    EXPECT_EQ(bridge::callScript("close", {}), "close()");
    // "\xFF" can never occur in UTF-8. The function answers with no value here, so callers have to
    // check before building a script.
    EXPECT_FALSE(bridge::jsonArgument(nlohmann::json{{"bad", "\xFF"}})) << "text that is not UTF-8 cannot be written";
}

// The answer is read back from the script run in the page. Ids are always present and fall back to
// 0, while school and grades are left out when the role has none.
TEST_F(QuvJSBridgeTest, TheUserInformationAnswerCarriesTheRole) {
    struct Case {
        std::string name;
        std::function<void()> signIn;
        bool installed;
        nlohmann::json expected;
    } cases[] = {
        {.name = "signed out",
         .signIn = [] { QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr); },
         .installed = false,
         .expected = {{"userId", 0},
                      {"cityId", bridge::kDefaultCityId},
                      {"role", 0},
                      {"schoolId", 0},
                      {"isInstalledApp", false},
                      {"classId", 0}}},
        {.name = "a parent with a school and a grade",
         .signIn =
             [] {
                 // Changes are made on a copy of the signed-in role, which then becomes the
                 // current one. The user id is 2 to the power of 53 plus 1, which a double cannot
                 // hold: a detour through one would turn the final 3 into a 2.
                 auto role = std::make_shared<RoleModel>(*quv::test::signInTestRole(9007199254740993));
                 // The quote and the closing tag in the name check that this answer is escaped
                 // like any other argument.
                 role->schoolName = "实验\"小学</script>";
                 QuvGlobal::sharedQuvGlobal()->setCurrentRole(role);
             },
         .installed = true,
         .expected = {{"userId", 9007199254740993},
                      {"grades", "g3"},
                      {"cityId", "tz"},
                      {"role", 2},
                      {"schoolId", 3001},
                      {"school", "实验\"小学</script>"},
                      {"isInstalledApp", true},
                      {"classId", 4001}}},
        {.name = "a role without area or grade",
         .signIn =
             [] {
                 auto role = std::make_shared<RoleModel>(*quv::test::signInTestRole(5));
                 // An area of one blank counts as none and gives the default city. An empty grade
                 // leaves the grades key out altogether instead of sending an empty text.
                 role->areaAbb = " ";
                 role->gradebank = "";
                 QuvGlobal::sharedQuvGlobal()->setCurrentRole(role);
             },
         .installed = false,
         .expected = {{"userId", 5},
                      {"cityId", bridge::kDefaultCityId},
                      {"role", 2},
                      {"schoolId", 3001},
                      {"isInstalledApp", false},
                      {"classId", 4001}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.signIn();
        // The scripts of earlier cases stay in the list, so the check is for exactly one more and
        // then reads the last.
        const size_t before = web->evaluatedScripts().size();
        bridge::evaluatingJavaScriptForGetUserInfo(*web, c.installed);
        ASSERT_EQ(web->evaluatedScripts().size(), before + 1);
        const std::string script = web->evaluatedScripts().back();
        ASSERT_TRUE(script.starts_with("getAppUserInfo(") && script.ends_with(")")) << script;
        // "getAppUserInfo(" has 15 characters, and the closing bracket makes 16 that are not part
        // of the argument. A script of 20 characters would leave 4. The check above makes sure
        // that both ends are there before they are cut off.
        const std::string argument = script.substr(15, script.size() - 16);
        EXPECT_EQ(argument.find('<'), std::string::npos);
        EXPECT_NE(argument.find("\n  \""), std::string::npos) << "pretty-printed";
        // Compared as JSON and not as text, so the order of keys and the line breaks do not
        // matter.
        EXPECT_EQ(nlohmann::json::parse(argument), c.expected);
        EXPECT_EQ(takePrompt(), "");
    }
    // A name that cannot be written as JSON: the prompt, and no answer.
    auto role = std::make_shared<RoleModel>(*quv::test::signInTestRole());
    // This byte opens a two-byte UTF-8 character whose second byte never comes, so the name cannot
    // be written as JSON.
    role->schoolName = "\xC3";
    QuvGlobal::sharedQuvGlobal()->setCurrentRole(role);
    const size_t before = web->evaluatedScripts().size();
    bridge::evaluatingJavaScriptForGetUserInfo(*web, false);
    // No script at all may run: the page gets no half answer, and the user sees the prompt.
    EXPECT_EQ(web->evaluatedScripts().size(), before);
    EXPECT_EQ(takePrompt(), bridge::kUserInfoFailedText);
}

// An answer may be ready on another thread long after its question. It is passed along with a weak
// pointer, so waiting for it does not keep the web view alive, and it is dropped when the view has
// gone.
TEST_F(QuvJSBridgeTest, LateAnswersReachOnlyAWebViewThatIsStillThere) {
    std::weak_ptr<WebView> weak = web;
    // Joining ends the thread, but the script runs only when the main loop gets its turn, which is
    // why runUntilIdle must come before the check.
    std::thread([weak] { bridge::answerLater(weak, "late('kept')"); }).join();
    platform::RunLoop::main().runUntilIdle();
    ASSERT_FALSE(web->evaluatedScripts().empty());
    EXPECT_EQ(web->evaluatedScripts().back(), "late('kept')");

    std::thread([weak] { bridge::answerLater(weak, "late('lost')"); }).join();
    // The window and the fixture both hold the web view, so both must let go before the weak
    // pointer expires. This happens after the answer was queued and before the main loop runs it.
    web->removeFromSuperview();
    web.reset();
    EXPECT_TRUE(weak.expired());
    // Runs the queued answer with its web view gone. There is nothing left to inspect, so the test
    // passes if this line simply returns.
    platform::RunLoop::main().runUntilIdle();
}

// Uses two real screens in place of BridgeHost, to show that each passes its navigations on to the
// bridge and has registered itself as the presenter.
TEST_F(QuvJSBridgeTest, TheBrowserAndTheLocalPagesHandTheirNavigationsToTheBridge) {
    auto browser = std::make_shared<BaseWebViewController>();
    browser->setUrlString(backend.baseUrl() + "/page.html");
    window->setRootViewController(browser);
    auto browserWeb = browser->webView();
    ASSERT_TRUE(browserWeb);
    // Waits for the final address and not just for loading to stop, since a load that has not
    // begun would also look finished.
    ASSERT_TRUE(WAIT_FOR(browserWeb->url() == backend.baseUrl() + "/page.html"));
    EXPECT_EQ(bridge::persentViewController(*browserWeb), browser);
    heard.clear();
    EXPECT_FALSE(platform::HeadlessWebEngine::of(*browserWeb)->clickLink("nbapp://api/getClasses"));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].command, bridge::kGetClasses);
    EXPECT_TRUE(heard[0].hadPresenter);

    auto local = std::make_shared<BaseH5TempViewController>();
    // Set before the screen goes into the window, because the page to load is found in this
    // folder.
    local->directory = "H5/notice";
    window->setRootViewController(local);
    auto localWeb = local->webView();
    ASSERT_TRUE(localWeb);
    ASSERT_TRUE(WAIT_FOR(!localWeb->isLoading()));
    EXPECT_EQ(bridge::persentViewController(*localWeb), local);
    heard.clear();
    // The recorder from SetUp takes the close command, so the screen stays in place and its call
    // can be checked. False shows that the screen cancelled the navigation.
    EXPECT_FALSE(platform::HeadlessWebEngine::of(*localWeb)->clickLink("nbapp://api/close"));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].command, bridge::kClose);
}
