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
#include "helpers/Encryption.h"
#include "login/PcLoginAuthViewController.h"
#include "login/QRAVCodeViewController.h"
#include "login/QRCodeViewController.h"
#include "login/QRNewCodeViewController.h"
#include "platform/devices/CaptureSession.h"
#include "platform/devices/MediaSources.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "services/RegisterGuideViewController.h"
#include "session/LoginReqService.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"
#include "tests/login/LoginFixture.h"
#include "tests/support/QrPictures.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::Rect;

namespace {

class QRScanner : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        json settings = platform::Bundle::main().infoValue("QuvSettings");
        settings[LoginReqService::kProductWebSiteSetting] = site.baseUrl() + "/";
        platform::Bundle::main().overrideInfo("QuvSettings", settings);
        signInTestRole();
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd, {{"token", "TOKEN-7"}});
        for (const char* path : {"/scantologin.do", "/ScanToLogin.do", "/scanTOlogin.DO"})
            site.on(Route{path}, htmlReply({{"success", 1}, {"commitURL", site.baseUrl() + "/commit?c=9"}}));
        site.on(Route{"/commit"}, htmlReply({{"state", 1}}));
    }
    static Reply htmlReply(const json& body) {
        return Reply{.contentType = "text/html", .body = body.dump(), .untransformed = true};
    }

    std::shared_ptr<platform::ui::NavigationController> nav;
    template <class Screen = QRCodeViewController>
    std::shared_ptr<Screen> openScanner(uint64_t type) {
        auto scanner = std::make_shared<Screen>();
        scanner->setQrcodeType(type);
        nav = host(scanner);
        return scanner;
    }
    std::shared_ptr<platform::ui::ViewController> top() const { return nav->topViewController(); }
    std::string browserAddress() const {
        auto browser = std::dynamic_pointer_cast<BaseWebViewController>(top());
        return browser ? browser->urlString : std::string();
    }

    // A camera frame with the code in the scanner's square.
    static std::filesystem::path scannerFrame(const QRCodeViewController& scanner, const std::string& text,
                                              double squareTop) {
        const Rect bounds = scanner.qrCodeReaderView->bounds();
        const double side = bounds.width() - 120;
        static int made = 0;
        return writeQrPicture(platform::sandbox::tmp() / ("frame" + std::to_string(++made) + ".png"), bounds.size,
                              {{.text = text, .where = {70, squareTop + 10, side - 20, side - 20}}});
    }
    static double squareTop(const QRCodeViewController& scanner) {
        const Rect bounds = scanner.qrCodeReaderView->bounds();
        return (bounds.height() - bounds.width()) / 2;
    }
    // Shows the frame to the camera and waits until the scanner acted.
    bool showCamera(const std::filesystem::path& frame, const std::function<bool()>& acted) {
        platform::cameraFrames::queueFile(frame);
        return waitUntil(acted);
    }

    size_t appAuthRequests() { return bodiesFor(DataConfig::GET_CP_MODULE(), CPModuleData::kAppAuthCmd).size(); }
    std::vector<json> lookups() { return bodiesFor(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kClassByCodeCmd); }
    // Waits for what the road started, then lets the prompts show.
    void settleRequests() {
        platform::dispatch::drainGlobalQueues();
        platform::RunLoop::main().runUntilIdle();
        settle(100);
    }

    TestBackend site;
};

std::string queryValue(const RecordedRequest& request, const std::string& key) {
    auto found = request.query.find(key);
    return found == request.query.end() ? "<absent>" : found->second;
}

}  // namespace

TEST_F(QRScanner, TextsActByTheirKindAndTheScreensStickyType) {
    const std::string sitePrefix = site.baseUrl() + "/";
    const std::string signIn = sitePrefix + "ScanToLogin.do?uuid=u1";
    const std::string mixedCase = "HTTP://" + sitePrefix.substr(7) + "scanTOlogin.DO?uuid=U2";
    const std::string foreignSignIn = "http://127.0.0.1:1/scantologin.do?uuid=u3";
    const std::string classCode = classCodeLinkOfCode("http://class.example.test/join", "20151");
    const std::string serviceCode = serviceOrderCode("order-7");
    struct Case {
        const char* name;
        uint64_t type;
        std::vector<std::string> texts;
        std::string prompt;                  // the text prompt shown
        std::string browser;                 // the address of the browser on top
        bool serviceForm = false;            // the service form on top
        size_t appAuths = 0;                 // app tokens asked for
        std::vector<std::string> signIns;    // sign-in addresses opened on the web site (path?query)
        std::vector<std::string> classCodes; // class codes looked up
        uint64_t typeAfter;
    } cases[] = {
        {.name = "sign-in code", .type = 0, .texts = {signIn}, .appAuths = 1,
         .signIns = {"/ScanToLogin.do uuid=u1 t=TOKEN-7"}, .typeAfter = 1},
        {.name = "sign-in code in mixed case keeps its case", .type = 8, .texts = {mixedCase}, .appAuths = 1,
         .signIns = {"/scanTOlogin.DO uuid=U2 t=TOKEN-7"}, .typeAfter = 1},
        {.name = "sign-in address on another host is a link", .type = 1, .texts = {foreignSignIn},
         .browser = foreignSignIn, .typeAfter = 4},
        {.name = "class code", .type = 0, .texts = {classCode}, .classCodes = {"20151"}, .typeAfter = 0},
        {.name = "class code when joining", .type = 8, .texts = {classCode}, .classCodes = {"20151"},
         .typeAfter = 8},
        {.name = "class code without a query", .type = 0, .texts = {"http://x.test/join/classcode"},
         .prompt = "解析出错", .typeAfter = 0},
        {.name = "class code parameter without value", .type = 8, .texts = {"http://x.test/j?classcode="},
         .prompt = "连接地址包含非法签名!", .typeAfter = 8},
        {.name = "class code parameter that is no Base64", .type = 8, .texts = {"x?classcode=%%%"},
         .prompt = "连接地址包含非法签名!", .typeAfter = 8},
        {.name = "class code spelled otherwise", .type = 0, .texts = {"http://x.test/j?ClassCode=abc"},
         .prompt = "解析出错", .typeAfter = 0},
        {.name = "payload that is no JSON shows nothing", .type = 0,
         .texts = {"x?classcode=" + NSStringBase64::encodeBase64String("bm90IGpzb24=")}, .typeAfter = 0},
        {.name = "payload of another type shows nothing", .type = 0,
         .texts = {classCodeLink("x", json{{"type", 2}, {"data", "5"}})}, .typeAfter = 0},
        {.name = "class code on the sign-in screen goes to sign-in, refused there", .type = 1,
         .texts = {classCode}, .prompt = "请提供URL", .appAuths = 1, .typeAfter = 1},
        {.name = "plain text on a general scan", .type = 0, .texts = {"hello"}, .prompt = "无法解析",
         .typeAfter = 0},
        {.name = "plain text when joining", .type = 8, .texts = {"hello"}, .prompt = "无法解析", .typeAfter = 8},
        {.name = "link then class code: the type stays a link's", .type = 8,
         .texts = {"http://127.0.0.1:1/a", classCode}, .browser = classCode, .typeAfter = 4},
        {.name = "service-order code", .type = 2, .texts = {serviceCode}, .serviceForm = true, .typeAfter = 2},
        {.name = "service-order code that does not decipher", .type = 2, .texts = {"not-a-code"},
         .prompt = "二维码解析错误，请重试", .typeAfter = 2},
        {.name = "plain text on the link screen opens the browser", .type = 4, .texts = {"hello"},
         .browser = "hello", .typeAfter = 4},
    };
    reply(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kClassByCodeCmd, {{"classId", 77}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearOverlays();
        backend.clearRequests();
        site.clearRequests();
        auto scanner = openScanner(c.type);
        for (const auto& text : c.texts) {
            scanner->parseQRSymbolData(text);
            settleRequests();
        }
        // Until every request the case expects arrived and was answered.
        ASSERT_TRUE(waitUntil([&] {
            return appAuthRequests() >= c.appAuths && lookups().size() >= c.classCodes.size() &&
                   site.requests().size() >= c.signIns.size() && (c.prompt.empty() || overlaysShow(c.prompt)) &&
                   (c.signIns.empty() || std::dynamic_pointer_cast<PcLoginAuthViewController>(top())) &&
                   (c.classCodes.empty() || scanner->model);
        }));
        settleRequests();
        settle(600);
        EXPECT_EQ(scanner->qrcodeType, c.typeAfter);
        if (c.prompt.empty()) {
            EXPECT_TRUE(overlayTexts().empty()) << ::testing::PrintToString(overlayTexts());
        } else {
            EXPECT_TRUE(overlaysShow(c.prompt)) << ::testing::PrintToString(overlayTexts());
        }
        EXPECT_EQ(browserAddress(), c.browser);
        EXPECT_EQ(std::dynamic_pointer_cast<RegisterGuideViewController>(top()) != nullptr, c.serviceForm);
        EXPECT_EQ(appAuthRequests(), c.appAuths);
        std::vector<std::string> sent;
        for (const auto& request : site.requests())
            sent.push_back(request.path + " uuid=" + queryValue(request, "uuid") + " t=" + queryValue(request, "t"));
        EXPECT_EQ(sent, c.signIns);
        std::vector<std::string> looked;
        for (const auto& body : lookups()) {
            looked.push_back(body.at("classCode").get<std::string>());
            EXPECT_EQ(body.at("type"), 1);
        }
        EXPECT_EQ(looked, c.classCodes);
    }
}
