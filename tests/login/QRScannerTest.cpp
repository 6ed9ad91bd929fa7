// The QR scanners against the loopback back end and a second loopback
// server standing for the product's web site: codes read from camera frames
// (picture files) and from a photo-library picture, the classifier's kinds
// and sticky type, PC sign-in through the app token, the sign-in address
// and the confirmation's commit (foreign hosts refused), class codes looked
// up or closed, service-order codes, the camera permission, the variant
// with its tips label, and the camera code scanner's links.
#include <gtest/gtest.h>

#include "contacts/ContactModuleData.h"
#include "contacts/ContactRequestModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "login/ClassIntroductionViewController.h"
#include "login/PcLoginAuthViewController.h"
#include "login/QRAVCodeViewController.h"
#include "login/QRCodeViewController.h"
#include "login/QRNewCodeViewController.h"
#include "login/QRScanLook.h"
#include "platform/devices/CaptureSession.h"
#include "platform/devices/MediaSources.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "services/RegisterGuideViewController.h"
#include "session/LoginReqService.h"
#include "session/UserModuleData.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"
#include "tests/login/LoginFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/QrPictures.h"
#include "tests/support/Waiting.h"
#include "utilities/Encryption.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::Rect;

namespace {

// Each test hosts a screen in `nav` and works against two servers: the back end from `LoginTest`
// and `site`. Both record what they receive, so a test can check not only that a request was sent
// but also which of the two hosts got it.
class QRScanner : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        // The settings are read, changed in one key and written back whole, so the other product
        // settings keep their values. The address ends in a slash, the form the tests also use as
        // the prefix of their sign-in codes.
        json settings = platform::Bundle::main().infoValue("QuvSettings");
        settings[LoginReqService::kProductWebSiteSetting] = site.baseUrl() + "/";
        platform::Bundle::main().overrideInfo("QuvSettings", settings);
        signInTestRole();
        // `TOKEN-7` is the marker the tests look for later: it has to come back as the `t`
        // parameter of the sign-in request.
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd, {{"token", "TOKEN-7"}});
        // Each spelling of the path that the tests scan gets its own route, so a sign-in request
        // is answered however the code spelled it.
        for (const char* path : {"/scantologin.do", "/ScanToLogin.do", "/scanTOlogin.DO"})
            site.on(Route{path}, htmlReply({{"success", 1}, {"commitURL", site.baseUrl() + "/commit?c=9"}}));
        site.on(Route{"/commit"}, htmlReply({{"state", 1}}));
    }
    // The body is JSON text labelled `text/html`, so the sign-in and commit steps have to read the
    // JSON whatever content type is announced.
    static Reply htmlReply(const json& body) {
        return Reply{.contentType = "text/html", .body = body.dump(), .untransformed = true};
    }

    // Holds the stack of the screen hosted last and is empty until a test hosts one. `top()`
    // dereferences it, so a scanner or another screen must be hosted first.
    std::shared_ptr<platform::ui::NavigationController> nav;
    template <class Screen = QRCodeViewController>
    std::shared_ptr<Screen> openScanner(uint64_t type) {
        auto scanner = std::make_shared<Screen>();
        // The type is set before hosting, so the scanner already has it when its view comes up.
        scanner->setQrcodeType(type);
        nav = host(scanner);
        return scanner;
    }
    std::shared_ptr<platform::ui::ViewController> top() const { return nav->topViewController(); }
    // Gives null when another screen is on top, so it serves both as a wait condition and as a
    // lookup.
    std::shared_ptr<PcLoginAuthViewController> confirmationOnTop() const {
        return std::dynamic_pointer_cast<PcLoginAuthViewController>(top());
    }
    // An empty result means that no browser is on top. A table row that leaves its browser address
    // empty therefore asserts that no link was opened.
    std::string browserAddress() const {
        auto browser = std::dynamic_pointer_cast<BaseWebViewController>(top());
        return browser ? browser->urlString : std::string();
    }

    // A camera frame with the code in the scanner's square.
    static std::filesystem::path scannerFrame(const QRCodeViewController& scanner, const std::string& text,
                                              double squareTop) {
        // The picture gets the size of the reader's view, so positions in the picture are the same
        // as positions in the view.
        const Rect bounds = scanner.qrCodeReaderView->bounds();
        // The square has a margin of 60 on both sides, and the code sits 10 further in. At a width
        // of 320 the square is 200 wide, and the code starts at x = 70 and is 180 wide.
        const double side = bounds.width() - 120;
        // The counter gives each frame its own file name, so a new frame does not overwrite one
        // that is still queued for the camera.
        static int made = 0;
        return writeQrPicture(platform::sandbox::tmp() / ("frame" + std::to_string(++made) + ".png"), bounds.size,
                              {{.text = text, .where = {70, squareTop + 10, side - 20, side - 20}}});
    }
    // The top edge is half of height minus width, not half of height minus the square's side. For
    // a view of 320 by 504 that is (504 - 320) / 2 = 92, the same position the crop test at the
    // end uses.
    static double squareTop(const QRCodeViewController& scanner) {
        const Rect bounds = scanner.qrCodeReaderView->bounds();
        return (bounds.height() - bounds.width()) / 2;
    }
    // Shows the frame to the camera and waits until the scanner acted.
    bool showCamera(const std::filesystem::path& frame, const std::function<bool()>& acted) {
        // Queuing only offers the frame; what counts as having acted is up to the caller, such as
        // a screen on top or a recorded lookup. False means that the condition was not met, so
        // callers assert the result.
        platform::cameraFrames::queueFile(frame);
        return waitFor("acted", acted);
    }

    // Counts since the last `clearRequests()` on the back end, which is why the table tests clear
    // it before each row.
    size_t appAuthRequests() { return bodiesFor(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd).size(); }
    std::vector<json> lookups() {
        return bodiesFor(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kClassByCodeCmd);
    }
    // Waits for what the road started, then lets the prompts show.
    void untilHandled() {
        WAIT_FOR(nothingUnderWay());
        letTimePass(100);
    }

    // Stands for the web site. As a member it already exists when `SetUp` runs, so its address can
    // go into the settings before a scanner is opened.
    TestBackend site;
};

// The marker tells a parameter that was not sent from one sent with an empty value, and makes the
// difference visible in a failed comparison.
std::string queryValue(const RecordedRequest& request, const std::string& key) {
    auto found = request.query.find(key);
    return found == request.query.end() ? "<absent>" : found->second;
}

}  // namespace

// Feeds texts straight to `parseQRSymbolData`, without the camera, so one table can pair each kind
// of text with each starting type. Fields a row leaves out keep their defaults and are still
// checked: no prompt, no browser, no service form, no token request and no lookup.
TEST_F(QRScanner, TextsActByTheirKindAndTheScreensStickyType) {
    const std::string sitePrefix = site.baseUrl() + "/";
    const std::string signIn = sitePrefix + "ScanToLogin.do?uuid=u1";
    const std::string mixedCase = "HTTP://" + sitePrefix.substr(7) + "scanTOlogin.DO?uuid=U2";
    // Has the path of a sign-in code but another host. It shows that the path alone does not make
    // a sign-in: the row expects a plain link and no token request.
    const std::string foreignSignIn = quv::test::refusingAddress("/scantologin.do?uuid=u3");
    const std::string classCode = classCodeLinkOfCode("http://class.example.test/join", "20151");
    const std::string serviceCode = serviceOrderCode("order-7");
    struct Case {
        const char* name;
        uint64_t type;
        std::vector<std::string> texts;
        std::string prompt;                   // the text prompt shown
        std::string browser;                  // the address of the browser on top
        bool serviceForm = false;             // the service form on top
        size_t appAuths = 0;                  // app tokens asked for
        std::vector<std::string> signIns;     // sign-in addresses opened on the web site (path?query)
        std::vector<std::string> classCodes;  // class codes looked up
        // The type is state that the scanner carries from one text to the next. A sign-in code
        // turns it into 1 and a link into 4, while a class code or unreadable text leaves 0 or 8
        // as it was.
        uint64_t typeAfter;
    } cases[] = {
        {.name = "sign-in code",
         .type = 0,
         .texts = {signIn},
         .appAuths = 1,
         .signIns = {"/ScanToLogin.do uuid=u1 t=TOKEN-7"},
         .typeAfter = 1},
        {.name = "sign-in code in mixed case keeps its case",
         .type = 8,
         .texts = {mixedCase},
         .appAuths = 1,
         .signIns = {"/scanTOlogin.DO uuid=U2 t=TOKEN-7"},
         .typeAfter = 1},
        {.name = "sign-in address on another host is a link",
         .type = 1,
         .texts = {foreignSignIn},
         .browser = foreignSignIn,
         .typeAfter = 4},
        {.name = "class code", .type = 0, .texts = {classCode}, .classCodes = {"20151"}, .typeAfter = 0},
        {.name = "class code when joining", .type = 8, .texts = {classCode}, .classCodes = {"20151"}, .typeAfter = 8},
        {.name = "class code without a query",
         .type = 0,
         .texts = {"http://x.test/join/classcode"},
         .prompt = "解析出错",
         .typeAfter = 0},
        {.name = "class code parameter without value",
         .type = 8,
         .texts = {"http://x.test/j?classcode="},
         .prompt = "连接地址包含非法签名!",
         .typeAfter = 8},
        {.name = "class code parameter that is no Base64",
         .type = 8,
         .texts = {"x?classcode=%%%"},
         .prompt = "连接地址包含非法签名!",
         .typeAfter = 8},
        {.name = "class code spelled otherwise",
         .type = 0,
         .texts = {"http://x.test/j?ClassCode=abc"},
         .prompt = "解析出错",
         .typeAfter = 0},
        {.name = "payload that is no JSON shows nothing",
         .type = 0,
         .texts = {"x?classcode=" + NSStringBase64::encodeBase64String("bm90IGpzb24=")},
         .typeAfter = 0},
        {.name = "payload of another type shows nothing",
         .type = 0,
         .texts = {classCodeLink("x", json{{"type", 2}, {"data", "5"}})},
         .typeAfter = 0},
        {.name = "class code on the sign-in screen goes to sign-in, refused there",
         .type = 1,
         .texts = {classCode},
         .prompt = "请提供URL",
         .appAuths = 1,
         .typeAfter = 1},
        {.name = "plain text on a general scan", .type = 0, .texts = {"hello"}, .prompt = "无法解析", .typeAfter = 0},
        {.name = "plain text when joining", .type = 8, .texts = {"hello"}, .prompt = "无法解析", .typeAfter = 8},
        {.name = "link then class code: the type stays a link's",
         .type = 8,
         .texts = {quv::test::refusingAddress("/a"), classCode},
         .browser = classCode,
         .typeAfter = 4},
        {.name = "service-order code", .type = 2, .texts = {serviceCode}, .serviceForm = true, .typeAfter = 2},
        {.name = "service-order code that does not decipher",
         .type = 2,
         .texts = {"not-a-code"},
         .prompt = "二维码解析错误，请重试",
         .typeAfter = 2},
        {.name = "plain text on the link screen opens the browser",
         .type = 4,
         .texts = {"hello"},
         .browser = "hello",
         .typeAfter = 4},
    };
    // The answer lets the scanner fill its `model`, which the wait below uses as the sign that a
    // lookup has been answered.
    reply(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kClassByCodeCmd, {{"classId", 77}});
    // The service form asks for the registration details already known.
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kGetPerfectInfoCmd);
    for (const auto& c : cases) {
        // Names the row in each failure message, since the rows share the same assertions.
        SCOPED_TRACE(c.name);
        // Prompts and recorded requests would otherwise carry over into the next row, where the
        // checks compare exact counts and expect no overlay at all.
        clearOverlays();
        backend.clearRequests();
        site.clearRequests();
        auto scanner = openScanner(c.type);
        for (const auto& text : c.texts) {
            // The texts go one after another into the same scanner, and each is handled before the
            // next, so the second meets the type the first left behind. In the link row the type
            // goes from 8 to 4, and the class code that follows is then opened in the browser
            // instead of being looked up.
            scanner->parseQRSymbolData(text);
            untilHandled();
        }
        // Until every request the case expects arrived and was answered.
        ASSERT_TRUE(WAIT_FOR(appAuthRequests() >= c.appAuths && lookups().size() >= c.classCodes.size() &&
                             site.requests().size() >= c.signIns.size() &&
                             (c.prompt.empty() || overlaysShow(c.prompt)) &&
                             (c.signIns.empty() || std::dynamic_pointer_cast<PcLoginAuthViewController>(top())) &&
                             (c.classCodes.empty() || scanner->model)));
        // The wait above accepts at least the expected number of requests, while the checks below
        // want the exact number. This extra time gives a surplus request or a late prompt the
        // chance to show up and fail the row.
        untilHandled();
        letTimePass(600);
        EXPECT_EQ(scanner->qrcodeType, c.typeAfter);
        // A row without a prompt demands that no overlay is visible, which is stricter than
        // checking that one particular text is missing.
        if (c.prompt.empty()) {
            EXPECT_TRUE(overlayTexts().empty()) << ::testing::PrintToString(overlayTexts());
        } else {
            EXPECT_TRUE(overlaysShow(c.prompt)) << ::testing::PrintToString(overlayTexts());
        }
        // Compared in every row, so a class code or a sign-in that also opened a browser would
        // fail here.
        EXPECT_EQ(browserAddress(), c.browser);
        EXPECT_EQ(std::dynamic_pointer_cast<RegisterGuideViewController>(top()) != nullptr, c.serviceForm);
        // The count separates two kinds of refusal. The foreign sign-in address asks for no token
        // at all, whereas the class code on the sign-in screen asks for one and is refused
        // afterwards, without a request to the web site.
        EXPECT_EQ(appAuthRequests(), c.appAuths);
        // Each request becomes one line, such as `/ScanToLogin.do uuid=u1 t=TOKEN-7`. Every
        // request to the web site is listed, so an unexpected one, for instance a commit nobody
        // confirmed, breaks the comparison too.
        std::vector<std::string> sent;
        for (const auto& request : site.requests())
            sent.push_back(request.path + " uuid=" + queryValue(request, "uuid") + " t=" + queryValue(request, "t"));
        EXPECT_EQ(sent, c.signIns);
        std::vector<std::string> looked;
        for (const auto& body : lookups()) {
            // Read as a string, because the code is sent as text and not as a number.
            looked.push_back(body.at("classCode").get<std::string>());
            EXPECT_EQ(body.at("type"), 1);
        }
        EXPECT_EQ(looked, c.classCodes);
    }
}

// Follows one sign-in through all its stages: camera frame, app token from the back end, sign-in
// request to the web site, confirmation screen and commit. Only here is the content of each
// request checked closely.
TEST_F(QRScanner, APcSignInCodeFromTheCameraLeadsThroughTheTokenAndTheConfirmationToTheCommit) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // The role is copied and the copy is made current, so the name changes without altering the
    // role object that other code may still hold.
    auto named = std::make_shared<RoleModel>(*role);
    named->roleName = "王老师";
    QuvGlobal::sharedQuvGlobal()->setCurrentRole(named);
    auto scanner = openScanner(QRCodeViewController::kGeneralScan);
    // The reader has to exist and run before a frame is queued; its bounds also decide the size of
    // the frame.
    ASSERT_TRUE(scanner->qrCodeReaderView && scanner->qrCodeReaderView->isRunning());
    const std::string code = site.baseUrl() + "/scantologin.do?uuid=pc-1";
    ASSERT_TRUE(showCamera(scannerFrame(*scanner, code, squareTop(*scanner)),
                           [&] { return std::dynamic_pointer_cast<PcLoginAuthViewController>(top()) != nullptr; }));
    // The app token: command 10084 with empty ids.
    auto auth = bodiesFor(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd);
    // The size is asserted first, because the next lines index the first element.
    ASSERT_EQ(auth.size(), 1u);
    EXPECT_EQ(auth[0].at("id"), "");
    EXPECT_EQ(auth[0].at("appId"), "");
    EXPECT_EQ(auth[0].at("cmd"), CPModuleData::kAppAuthCmd);
    // The sign-in address as scanned, with "&t=" and the token.
    auto signIns = site.requestsFor(Route{"/scantologin.do"});
    ASSERT_EQ(signIns.size(), 1u);
    EXPECT_EQ(signIns[0].method, "GET");
    EXPECT_EQ(queryValue(signIns[0], "uuid"), "pc-1");
    EXPECT_EQ(queryValue(signIns[0], "t"), "TOKEN-7");
    // The same path is looked for on the back end, since a sign-in sent there by mistake would not
    // show in the web site's record.
    EXPECT_TRUE(backend.requestsFor(Route{"/scantologin.do"}).empty()) << "the token goes to the web site only";

    const std::shared_ptr<PcLoginAuthViewController> confirmation = confirmationOnTop();
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->title(), "授权登录");
    EXPECT_EQ(confirmation->userNameLbl->text(), "王老师");
    // This is the `commitURL` of the sign-in reply set up in `SetUp`, taken over with its query
    // unchanged.
    EXPECT_EQ(confirmation->commitUrlString, site.baseUrl() + "/commit?c=9");
    // Authorising twice sends the commit twice; the first reply leaves, the
    // second finds the screen gone and leaves the scanner in place.
    auto hold = site.hold(Route{"/commit"});
    ASSERT_TRUE(tap(*confirmation->accessBtn));
    ASSERT_TRUE(tap(*confirmation->accessBtn));
    // Both requests have arrived but neither is answered yet, so the release below lets two
    // replies meet one screen.
    ASSERT_TRUE(WAIT_FOR(site.requestsFor(Route{"/commit"}).size() == 2));
    EXPECT_EQ(queryValue(site.requestsFor(Route{"/commit"})[0], "c"), "9");
    hold.release();
    ASSERT_TRUE(WAIT_FOR(top() == scanner));
    // The scanner is on top as soon as the first reply is handled. The test waits on, so that the
    // second reply is handled as well before the stack is checked.
    untilHandled();
    letTimePass();
    EXPECT_EQ(top(), scanner);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_TRUE(scanner->qrCodeReaderView->isRunning()) << "the reader runs again when the scanner shows";
}

// The commit address comes from a server's reply, so its host is checked when the user confirms,
// not when the screen opens: the refused rows still show the confirmation. In the user-part row
// the web site's name stands before an `@`, so the real host is the one after it, and comparing
// only the start of the address would accept it.
TEST_F(QRScanner, TheConfirmationOpensOnlyACommitAddressOnTheWebSiteOrOurServers) {
    struct Case {
        const char* name;
        json signInReply;
        bool confirmation;   // the confirmation screen opens
        std::string commit;  // the path the commit reaches, "" when refused
        std::string prompt;
    } cases[] = {
        {.name = "on the web site",
         .signInReply = {{"success", 1}, {"commitURL", site.baseUrl() + "/commit"}},
         .confirmation = true,
         .commit = "site"},
        {.name = "on our own server",
         .signInReply = {{"success", true}, {"commitURL", backend.baseUrl() + "/commit"}},
         .confirmation = true,
         .commit = "server"},
        {.name = "on a foreign host",
         .signInReply = {{"success", 1}, {"commitURL", quv::test::refusingAddress("/commit")}},
         .confirmation = true,
         .prompt = "请提供URL"},
        {.name = "the web site's name as a user part",
         .signInReply = {{"success", 1},
                         {"commitURL",
                          "http://" + site.baseUrl().substr(7) + "@" + quv::test::refusingAddress("/c").substr(7)}},
         .confirmation = true,
         .prompt = "请提供URL"},
        {.name = "no commit address", .signInReply = {{"success", 1}}, .confirmation = true, .prompt = "请提供URL"},
        // A refusal without words still tells the user that it failed.
        {.name = "not accepted",
         .signInReply = {{"success", 0}, {"commitURL", site.baseUrl() + "/commit"}},
         .confirmation = false,
         .prompt = BaseHelperPrompts::kDefaultFailText},
    };
    // `SetUp` gives only the web site a commit route; the row for our own server needs one here as
    // well.
    backend.on(Route{"/commit"}, htmlReply({{"state", 1}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearOverlays();
        site.clearRequests();
        backend.clearRequests();
        // Replaces the sign-in reply from `SetUp` for this row, before the scanner asks for it.
        site.on(Route{"/scantologin.do"}, htmlReply(c.signInReply));
        auto scanner = openScanner(QRCodeViewController::kPcSignIn);
        scanner->parseQRSymbolData(site.baseUrl() + "/scantologin.do?u=1");
        // Passing this wait shows that the sign-in request went out, so what follows is the effect
        // of the reply and not of a code refused earlier.
        ASSERT_TRUE(WAIT_FOR(!site.requestsFor(Route{"/scantologin.do"}).empty()));
        if (c.confirmation) {
            ASSERT_TRUE(WAIT_FOR(confirmationOnTop() != nullptr));
        } else {
            ASSERT_TRUE(WAIT_FOR(overlaysShow(c.prompt)));
        }
        untilHandled();
        auto confirmation = std::dynamic_pointer_cast<PcLoginAuthViewController>(top());
        ASSERT_EQ(confirmation != nullptr, c.confirmation);
        // A sign-in that was not accepted has no confirmation screen, so there is no button to
        // tap.
        if (!confirmation) continue;
        ASSERT_TRUE(tap(*confirmation->accessBtn));
        if (!c.commit.empty()) {
            // `site` in the table selects the web site and any other non-empty value the back end;
            // an empty value means that the commit is refused.
            auto& server = c.commit == "site" ? site : backend;
            ASSERT_TRUE(WAIT_FOR(top() == scanner));
            EXPECT_EQ(server.requestsFor(Route{"/commit"}).size(), 1u);
        } else {
            ASSERT_TRUE(WAIT_FOR(overlaysShow(c.prompt)));
            untilHandled();
            // A refusal must leave the confirmation open and reach neither loopback server, which
            // the two checks after this one confirm.
            EXPECT_EQ(top(), confirmation) << "the screen stays for another try";
            EXPECT_TRUE(site.requestsFor(Route{"/commit"}).empty());
            EXPECT_TRUE(backend.requestsFor(Route{"/commit"}).empty());
        }
    }
    // Refusing and going back send nothing.
    clearOverlays();
    site.clearRequests();
    auto scanner = openScanner(QRCodeViewController::kPcSignIn);
    auto confirmation = std::make_shared<PcLoginAuthViewController>();
    // The screen gets an address that would be accepted, so an empty record at the end shows that
    // denying sends nothing, not merely that there was nothing to send.
    confirmation->setCommitUrlString(site.baseUrl() + "/commit");
    nav->pushViewController(confirmation, false);
    letTimePass();
    ASSERT_TRUE(tap(*confirmation->denyBtn));
    letTimePass();
    EXPECT_EQ(top(), scanner);
    untilHandled();
    EXPECT_TRUE(site.requests().empty());
}

// The code has leading zeros to show its two forms: the lookup sends the text `0020151` unchanged,
// while the introduction screen receives the integer 20151.
TEST_F(QRScanner, AClassCodeIsLookedUpOrShowsTheClosedStateOrTheFailure) {
    const std::string code = classCodeLinkOfCode("http://class.example.test/join", "0020151");
    struct Case {
        const char* name;
        int state;
        bool closed;
        std::string prompt;
    } cases[] = {
        {.name = "found", .state = 1},
        {.name = "closed", .state = 13, .closed = true},
        {.name = "another failure", .state = 3, .prompt = "班级不存在"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearOverlays();
        backend.clearRequests();
        // State 1 is answered as a success with class data; the other states are failures. The
        // closed row has no prompt of its own, so its failure carries a fixed text instead.
        if (c.state == 1) {
            reply(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kClassByCodeCmd,
                  {{"classId", 77}, {"schoolName", "实验小学"}, {"teacherName", "李老师"}});
        } else {
            replyFailure(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kClassByCodeCmd, c.state,
                         c.prompt.empty() ? "已关闭" : c.prompt);
        }
        auto scanner = openScanner(QRCodeViewController::kJoinClass);
        // This wait ends once the lookup has been sent. The next one covers the answer, which
        // shows as a filled model, a changed title or a prompt, depending on the row.
        ASSERT_TRUE(showCamera(scannerFrame(*scanner, code, squareTop(*scanner)), [&] { return !lookups().empty(); }));
        ASSERT_TRUE(
            WAIT_FOR(scanner->model || scanner->title() == "已关闭" || (!c.prompt.empty() && overlaysShow(c.prompt))));
        letTimePass();
        auto bodies = lookups();
        // One frame must cause exactly one lookup, even though the reader may go on running.
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0].at("classCode"), "0020151");
        EXPECT_EQ(bodies[0].at("type"), 1);
        EXPECT_TRUE(inViewPromptGone(*scanner->view()));
        // The closed notice is found by its view tag. It has to be absent in the other rows, so
        // the comparison works in both directions.
        const bool closedPrompt = scanner->view()->viewWithTag(TzUIViewHelper::kPromptViewTag) != nullptr;
        EXPECT_EQ(closedPrompt, c.closed);
        // The scanning square and the bottom bar are hidden exactly when the notice takes their
        // place; after any other result they stay visible.
        EXPECT_EQ(scanner->qrView->isHidden(), c.closed);
        EXPECT_EQ(scanner->bottomView->isHidden(), c.closed);
        if (c.closed) {
            EXPECT_EQ(scanner->title(), "已关闭");
            EXPECT_TRUE(showsText("您扫描的二维码已关闭\n请联系老师或者家长重新打开"));
            EXPECT_TRUE(scanner->qrCodeReaderView->isRunning()) << "the closed state does not stop the reader";
        }
        if (!c.prompt.empty()) {
            EXPECT_TRUE(overlaysShow(c.prompt)) << ::testing::PrintToString(overlayTexts());
        }
        if (c.state == 1) {
            // Asserted before use, as the wait above may also have ended on one of its other
            // conditions.
            ASSERT_TRUE(scanner->model);
            EXPECT_EQ(scanner->model->classId, 77);
            auto introduction = std::dynamic_pointer_cast<ClassIntroductionViewController>(top());
            ASSERT_TRUE(introduction) << "the class found is introduced";
            EXPECT_EQ(introduction->classCode, 20151) << "the code's integer value";
            EXPECT_EQ(introduction->type, ClassIntroductionViewController::kScannedCode);
            ASSERT_TRUE(introduction->groupInfoModel);
            EXPECT_EQ(introduction->teacherNameLabel()->text(), "班主任:  李老师");
            EXPECT_EQ(introduction->schoolNameLabel()->text(), "学校:    实验小学");
            introduction->popViewController();
            letTimePass();
        }
    }
}

// Takes the album road from the bar button through the picker to the scanned result. The row
// without a code must give a prompt and open no browser.
TEST_F(QRScanner, AlbumPicturesAreScannedAndOneWithoutACodeSaysSo) {
    struct Case {
        const char* name;
        std::vector<PlacedCode> codes;
        std::string browser;
        std::string prompt;
    } cases[] = {
        {.name = "a link",
         .codes = {{.text = quv::test::refusingAddress("/page"), .where = {40, 40, 240, 240}}},
         .browser = quv::test::refusingAddress("/page")},
        {.name = "no code", .codes = {}, .prompt = "未发现二维码"},
    };
    const auto roll = platform::PhotoLibrary::sharedPhotoLibrary()->cameraRoll();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearOverlays();
        // The folder is emptied for each row, so index 0 in the picker is certain to be the
        // picture written next.
        std::filesystem::remove_all(roll);
        writeQrPicture(roll / "IMG_0001.png", {320, 320}, c.codes);
        auto scanner = openScanner(QRCodeViewController::kGeneralScan);
        // The "相册" button of the navigation bar opens the album picker.
        auto albumItem = byText("相册");
        ASSERT_TRUE(albumItem);
        ASSERT_TRUE(tap(*albumItem));
        letTimePass();
        // The picker may be presented by the scanner or by its navigation controller; the test
        // accepts either and later checks that both have let it go.
        auto presented =
            scanner->presentedViewController() ? scanner->presentedViewController() : nav->presentedViewController();
        auto picker = std::dynamic_pointer_cast<platform::ImagePickerController>(presented);
        ASSERT_TRUE(picker);
        EXPECT_TRUE(picker->allowsEditing);
        // Choosing a picture and using it are two steps, because the picker allows editing in
        // between.
        picker->choosePhotoAtIndex(0);
        picker->usePhoto();
        letTimePass();
        EXPECT_EQ(scanner->presentedViewController(), nullptr) << "the picker is dismissed";
        EXPECT_EQ(nav->presentedViewController(), nullptr) << "the picker is dismissed";
        EXPECT_EQ(browserAddress(), c.browser);
        if (!c.prompt.empty()) {
            EXPECT_TRUE(overlaysShow(c.prompt)) << ::testing::PrintToString(overlayTexts());
        }
    }
}

// Each row of the scanner's look on its edition's scanner: the album item
// of the bar, the cancel button, the corner marks.
TEST_F(QRScanner, EveryScannerLookShowsOnItsEditionsScanner) {
    // Access is granted explicitly, since a refused camera would build no reader and raise an
    // alert over the look under test.
    platform::MediaSources::setCameraAuthorization(platform::MediaAuthorization::Authorized);
    const double width = platform::ui::Screen::main().bounds.width();
    for (const auto& [edition, row] : editionRows(QRScanLook::table())) {
        const QRScanLook& look = *row;
        SCOPED_TRACE(edition);
        // The edition is switched before the scanner is opened, so the screen is built with the
        // look of this row.
        runAs(edition);
        auto scanner = openScanner(QRCodeViewController::kGeneralScan);
        const auto& right = scanner->navigationItem()->rightBarButtonItems();
        // Compares presence with the flag, so an album item shown in an edition without one fails
        // just like a missing one.
        EXPECT_EQ(!right.empty(), look.albumBarItem);
        if (!right.empty()) {
            auto album = std::dynamic_pointer_cast<platform::ui::Button>(right.back()->customView());
            ASSERT_TRUE(album);
            EXPECT_EQ(album->currentTitle(), QRCodeViewController::kAlbumTitle);
        }
        // Both sides are plain truth values, so each row checks either that the button is wide and
        // coloured or that it is neither. The width is compared exactly: at a screen width of 320
        // the wide button must be 256.
        EXPECT_EQ(scanner->cancelBtn->frame().width() == width * 0.8, look.wideCancel);
        EXPECT_EQ(scanner->cancelBtn->backgroundColor() == platform::ui::Color::fromHexString("F77F21"),
                  look.wideCancel);
        // The corner marks show the blue pictures or the plain ones.
        std::vector<std::shared_ptr<platform::ui::Image>> shown;
        // Walks the whole view tree and gathers every picture a layer shows. It is a
        // `std::function` captured by reference because it has to call itself.
        std::function<void(const platform::ui::View&)> collect = [&](const platform::ui::View& view) {
            if (auto picture = view.layer().contents()) shown.push_back(picture);
            for (const auto& sub : view.subviews()) collect(*sub);
        };
        collect(*scanner->view());
        auto shows = [&](const std::string& name) {
            auto picture = BaseHelperTheme::themeImageWithImageName(name);
            // Pictures are compared by pointer, so this relies on the theme handing out the same
            // object for the same name. A name without a picture counts as not shown.
            return picture && std::find(shown.begin(), shown.end(), picture) != shown.end();
        };
        // Both variants of each corner are checked, so a scanner that showed the blue and the
        // plain picture together would fail.
        for (const char* corner : {"qr.pics/qr_left_top", "qr.pics/qr_right_bottom"}) {
            EXPECT_EQ(shows(std::string(corner) + "_blue"), look.blueCorners) << corner;
            EXPECT_EQ(shows(corner), !look.blueCorners) << corner;
        }
        // Takes the scanner off the stack before the next row switches the edition.
        nav->setViewControllers({}, false);
        letTimePass();
    }
}

TEST_F(QRScanner, RefusedCameraAccessAsksToOpenTheSettingsAndBuildsNoReader) {
    platform::MediaSources::setCameraAuthorization(platform::MediaAuthorization::Denied);
    auto scanner = openScanner(QRCodeViewController::kGeneralScan);
    // Without access there is no reader at all, so code that uses `qrCodeReaderView` has to expect
    // null.
    EXPECT_EQ(scanner->qrCodeReaderView, nullptr);
    auto alerts = platform::ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "提示");
    EXPECT_EQ(alerts[0]->message(), "请在设备的\"设置-隐私-相机\"中允许访问相机");
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "取消");
    // Button 0 cancels and button 1 opens the settings.
    ASSERT_TRUE(tap(*alerts[0]->buttonAtIndex(1)));
    letTimePass();
    // Asserted first, because calling `back()` on an empty list is undefined.
    ASSERT_FALSE(platform::ui::Application::shared()->openedURLs().empty());
    EXPECT_EQ(platform::ui::Application::shared()->openedURLs().back(), "prefs:root=CAMERA");
    // The album still works, and the cancel button leaves.
    EXPECT_TRUE(byText("相册"));
    // The scanner was hosted as the root of its stack, so another screen is placed beneath it to
    // give the cancel button somewhere to return to.
    auto other = std::make_shared<BaseViewController>();
    nav->setViewControllers({other, scanner}, false);
    letTimePass();
    ASSERT_TRUE(tap(*scanner->cancelBtn));
    letTimePass();
    EXPECT_EQ(top(), other);
}

TEST_F(QRScanner, TheVariantPlacesItsSquareByTheScreenHeightShowsItsTipsAndOpensEveryTextAsALink) {
    auto scanner = openScanner<QRNewCodeViewController>(QRCodeViewController::kWebLink);
    ASSERT_TRUE(scanner->lblTips);
    EXPECT_EQ(scanner->lblTips->text(), "将取景框对准二维码即可自动扫描");
    EXPECT_EQ(scanner->lblTips->frame().y(), 30);
    const double screenHeight = platform::ui::Screen::main().bounds.height();
    // The square's top scales with the screen: 100 at a height of 480, about 118.3 at 568. The
    // frames below must use this value and not `squareTop()`, or the code would not sit where this
    // scanner looks.
    const double squareY = screenHeight * 100 / 480;
    const Rect crop = scanner->qrCodeReaderView->scanCrop();
    // The crop has its axes swapped and is given as fractions, so its x is the square's top
    // divided by the view's height. Multiplying by that height gives the position in points again.
    EXPECT_DOUBLE_EQ(crop.x() * scanner->qrCodeReaderView->bounds().height(), squareY);
    // The text is no address at all, yet on the link type it goes to the browser as it is.
    ASSERT_TRUE(showCamera(scannerFrame(*scanner, "plain words", squareY), [&] { return !browserAddress().empty(); }));
    EXPECT_EQ(browserAddress(), "plain words");
    auto browser = std::dynamic_pointer_cast<BaseWebViewController>(top());
    letTimePass();
    EXPECT_EQ(browser->navigationItem()->title(), BaseWebViewController::kLoadFailedTitle)
        << "the browser loads no such address";
    // Back on the scanner, a sign-in code still signs in.
    nav->popViewController(false);
    letTimePass();
    ASSERT_TRUE(showCamera(scannerFrame(*scanner, site.baseUrl() + "/scantologin.do?v=1", squareY),
                           [&] { return std::dynamic_pointer_cast<PcLoginAuthViewController>(top()) != nullptr; }));
    // A sign-in code is recognised even on the link type and changes it, whereas the table above
    // shows a class code on that type being opened as a link.
    EXPECT_EQ(scanner->qrcodeType, QRCodeViewController::kPcSignIn);
}

// This scanner works with a capture session and takes no type, so it is hosted directly and not
// through `openScanner`.
TEST_F(QRScanner, TheCameraScannerOpensLinksOnlyStopsAtACodeAndRunsAgainWhenShownAgain) {
    auto scanner = std::make_shared<QRAVCodeViewController>();
    nav = host(scanner);
    ASSERT_TRUE(scanner->session);
    ASSERT_TRUE(scanner->session->isRunning());
    const Rect window = scanner->scanWindow->frame();
    // The frame is made as large as the view, so the scan window's coordinates can be used in the
    // picture without conversion.
    const platform::ui::Size canvas = scanner->view()->bounds().size;
    auto frameWith = [&](const std::string& name, std::vector<PlacedCode> codes) {
        return writeQrPicture(platform::sandbox::tmp() / (name + ".png"), canvas, codes);
    };
    // The margin of 10 keeps the code wholly inside the window on all sides.
    const Rect inside = window.insetBy(10, 10);
    // A text that is no link, and a link in upper case: ignored, capture stopped.
    for (const std::string& text : {std::string("plain"), std::string(quv::test::refusingAddress("/upper", "HTTP"))}) {
        SCOPED_TRACE(text);
        // The count before the frame is kept, so the later check for exactly one more shows that
        // capture stopped at the first frame with a code.
        const size_t before = scanner->session->framesDelivered();
        platform::cameraFrames::queueFile(frameWith("ignored", {{.text = text, .where = inside}}));
        ASSERT_TRUE(WAIT_FOR(!scanner->session->isRunning()));
        untilHandled();
        EXPECT_EQ(top(), scanner);
        EXPECT_EQ(scanner->session->framesDelivered(), before + 1);
        // Another screen over it and back: capture runs again.
        nav->pushViewController(std::make_shared<BaseViewController>(), false);
        letTimePass();
        nav->popViewController(false);
        letTimePass();
        EXPECT_TRUE(scanner->session->isRunning());
    }
    // Two links in one frame: each opens a browser.
    const double half = inside.width() / 2;
    platform::cameraFrames::queueFile(frameWith(
        "two",
        {{.text = quv::test::refusingAddress("/one"), .where = {inside.x(), inside.y(), half - 2, half - 2}},
         {.text = quv::test::refusingAddress("/two"), .where = {inside.x() + half, inside.y(), half - 2, half - 2}}}));
    // Three screens are the scanner and one browser for each link.
    ASSERT_TRUE(WAIT_FOR(nav->viewControllers().size() == 3));
    std::vector<std::string> opened;
    for (const auto& screen : nav->viewControllers())
        if (auto browser = std::dynamic_pointer_cast<BaseWebViewController>(screen))
            opened.push_back(browser->urlString);
    // The order in which two codes in one frame are reported is not what is tested, so the
    // addresses are sorted before they are compared.
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened,
              (std::vector<std::string>{quv::test::refusingAddress("/one"), quv::test::refusingAddress("/two")}));
    // Back from the browsers, capture runs again; the cancel button stops it and leaves.
    nav->popToViewController(scanner.get(), false);
    letTimePass();
    EXPECT_TRUE(scanner->session->isRunning());
    EXPECT_EQ(scanner->cancelBtn->currentTitle(), "取 消");
    auto other = std::make_shared<BaseViewController>();
    nav->setViewControllers({other, scanner}, false);
    letTimePass();
    ASSERT_TRUE(tap(*scanner->cancelBtn));
    letTimePass();
    EXPECT_FALSE(scanner->session->isRunning());
    EXPECT_EQ(top(), other);
}

// Tells two reasons for having no picture apart: a missing camera is passed over without an alert,
// while missing access raises one.
TEST_F(QRScanner, TheCameraScannerWithoutACameraOrAccessCapturesNothing) {
    platform::MediaSources::setCameraDeviceAvailable(platform::CameraDevice::Rear, false);
    auto scanner = std::make_shared<QRAVCodeViewController>();
    nav = host(scanner);
    EXPECT_EQ(scanner->session, nullptr);
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    // The rear camera stays switched off from the first half, so the alert now expected is due to
    // the access setting alone.
    platform::MediaSources::setCameraAuthorization(platform::MediaAuthorization::Restricted);
    auto refused = std::make_shared<QRAVCodeViewController>();
    auto other = std::make_shared<BaseViewController>();
    nav = host(other);
    // The scanner is pushed over another screen because the alert's first button leaves it, which
    // needs a screen underneath.
    nav->pushViewController(refused, false);
    letTimePass();
    auto alerts = platform::ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message(), QRCodeViewController::kPermissionMessage);
    ASSERT_TRUE(tap(*alerts[0]->buttonAtIndex(0)));
    letTimePass();
    EXPECT_EQ(top(), other) << "the first button leaves the screen";
}

// These are static calculations, so the test needs neither the fixture nor a server.
TEST(QRCodeTexts, CropsAndClassCodeValues) {
    // The crop swaps the axes: x comes from the square's top, 92 of 504, and y from its left edge,
    // 60 of 320. The expected width is divided by 484, which is 504 less 20, while the height is
    // 200 of 320.
    EXPECT_EQ(QRCodeViewController::getScanCrop(Rect(60, 92, 200, 200), Rect(0, 0, 320, 504)),
              Rect(92.0 / 504, 60.0 / 320, 200.0 / 484, 200.0 / 320));
    struct Case {
        std::string code;
        int64_t value;
    } cases[] = {
        {.code = "20151", .value = 20151},
        {.code = "0020151", .value = 20151},
        {.code = "12ab", .value = 12},
        {.code = "ab12", .value = 0},
        {.code = "", .value = 0},
        {.code = "-42", .value = -42},
        {.code = "99999999999999999999999", .value = INT64_MAX},
        {.code = "-99999999999999999999999", .value = INT64_MIN},
        {.code = "  7", .value = 7},
    };
    // The value is read from the front: leading spaces are skipped, a sign is accepted, and
    // reading stops at the first other character, so `12ab` gives 12 and `ab12` gives 0. Numbers
    // too large for 64 bits stop at the nearest limit and do not wrap round.
    for (const auto& c : cases) EXPECT_EQ(ClassIntroductionViewController::classCodeValue(c.code), c.value) << c.code;
}
