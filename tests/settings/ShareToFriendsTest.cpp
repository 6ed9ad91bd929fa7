// The screen that shares the application: its QR picture, captions and
// targets per edition, the share information (100720) it asks for, what
// each target hands the sharing service, and its opening from the personal
// centre's "分享给好友", signed in and out.
#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "data/Edition.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "platform/devices/ShareSDK.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressOverlay.h"
#include "settings/web/ShareToFriendsLook.h"
#include "settings/web/ShareToFriendsViewController.h"
#include "statistics/StatisticsService.h"
#include "tests/settings/CentreFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "utilities/NSDateCategory.h"
#include "web/ShareHelper.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;
using nlohmann::json;
using platform::LocalShareSDK;
using platform::SharePlatform;

namespace {

// The two addresses differ so that a share shows its source. The download page comes from the
// settings, while the information page comes only from the 100720 reply. The query with its "&"
// must arrive unchanged, since the tests compare the whole string.
constexpr const char* kShareDownloadPage = "http://127.0.0.1:9/get-quv";
constexpr const char* kShareInfoPage = "http://127.0.0.1:9/dl?from=share&a=1";

const CentreRole kShareTeacher{.id = 5003, .type = 1, .name = "赵敏", .className = "三年级二班"};

// Looks only at the direct subviews of the middle view and matches buttons by tag. Null means the
// edition shows no such target, which the edition test uses as an answer and not just as a
// failure.
std::shared_ptr<ui::Button> shareTargetButton(ShareToFriendsViewController& screen, long tag) {
    for (const auto& view : screen.middleView()->subviews()) {
        auto button = std::dynamic_pointer_cast<ui::Button>(view);
        if (button && button->tag() == tag) return button;
    }
    return nullptr;
}

}  // namespace

// Gives each test a configured sharing service, an installed WeChat and a backend that answers for
// pictures, usage events and share information. Tests pick the edition with runAs, then call open,
// then shareFrom. The order matters because the screen takes its look from the running edition.
class ShareToFriends : public CentreTest {
protected:
    void SetUp() override {
        CentreTest::SetUp();
        // This is a local copy, so nothing changes for the application until overrideInfo puts the
        // whole value back below.
        json settings = platform::Bundle::main().infoValue("QuvSettings");
        const json wechat = json::array({{{"appId", "wx-share"}, {"appSecret", "sec-share"}}});
        for (const auto& [name, look] : ShareToFriendsLook::table().rows()) {
            settings["SharingKeys"][name] = {{"appKey", "key-" + name}, {"weixin", wechat}};
            settings["AppDownloadURLs"][name] = kShareDownloadPage;
        }
        // These two editions are written by name as well, so they have a key and an address
        // whether or not the look table has a row for them. Writing a row twice gives the same
        // values.
        for (const char* name : {edition::kTarsel, edition::kKesmar}) {
            settings["SharingKeys"][name] = {{"appKey", std::string("key-") + name}, {"weixin", wechat}};
            settings["AppDownloadURLs"][name] = kShareDownloadPage;
        }
        platform::Bundle::main().overrideInfo("QuvSettings", settings);
        // A new service for each test starts with no recorded shares. The fixture keeps the same
        // instance it installs, so what the screen hands over can be read back from it.
        sdk = std::make_shared<LocalShareSDK>();
        platform::ShareSDK::install(sdk);
        // The moments target shares only while this scheme is registered; without it the person
        // gets an alert instead.
        ui::Application::shared()->registerInstalledScheme("weixin");
        backend.on(commandRoute(DataConfig::GET_BASIC_MODULE(), StatisticsService::kUsageEventCmd),
                   Reply{.contentType = "text/plain", .body = R"({"state":1})", .untransformed = true});
        for (const char* path : {"/share-qr.png", "/images/index/qrcode_uni.png", "/v2t/mh/images/mobile/qrcode.png",
                                 "/v2t/mh/images/parent_mobile/taizhou.png"}) {
            // The width of 24 is what showsServedPicture looks for, so the two numbers have to
            // change together.
            backend.serveFile(path, solidImage({24, 24}, ui::Color::blue())->pngData(), "image/png");
        }
    }
    void TearDown() override {
        // The application object is shared, so the scheme would otherwise stay registered for the
        // next test. One test has already removed it by the time this runs.
        ui::Application::shared()->unregisterInstalledScheme("weixin");
        CentreTest::TearDown();
    }
    // Prepares the answer to the share information request and must run before open. An empty url
    // stands for a reply without an address, which the screen does not accept as information. The
    // content carries an "&" so that any escaping on the way would show in the compared text.
    void replyShareInfo(const std::string& url) {
        json body = envelope(1, "ok", MainIndexModuleData::kShareInfoCmd);
        body["content"] = "一起来用 & 试试";
        body["url"] = url;
        body["icon"] = backend.baseUrl() + "/share-qr.png";
        backend.on(commandRoute(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kShareInfoCmd),
                   Reply{.body = body.dump()});
    }
    // The share-success usage events received that name the platform.
    size_t sharesReportedFor(const std::string& platformType) {
        // Counts over everything the backend has recorded, so a test that expects exactly one must
        // clear the requests first. A request without a JSON body is passed over before its fields
        // are read, and each match adds one to the sum.
        size_t count = 0;
        for (const auto& r :
             backend.requestsFor(commandRoute(DataConfig::GET_BASIC_MODULE(), StatisticsService::kUsageEventCmd))) {
            count += r.json && r.json->value("modCode", "") == StatisticsService::kShareSuccessCode &&
                     r.json->value("extValue", "") == platformType;
        }
        return count;
    }
    std::vector<json> shareInfoRequests() {
        return bodiesFor(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kShareInfoCmd);
    }
    // The navigation controller is kept in the fixture so that the hosted screen outlives this
    // call. The pause lets the screen start its first requests before the caller looks at it.
    std::shared_ptr<ShareToFriendsViewController> open() {
        auto screen = std::make_shared<ShareToFriendsViewController>();
        shown = host(screen);
        letTimePass();
        return screen;
    }
    // The QR view shows a downloaded picture (the served ones are blue).
    static bool showsServedPicture(ShareToFriendsViewController& screen) {
        // The width alone decides; the colour is not looked at. A missing picture counts as not
        // served.
        auto picture = screen.qrCodeImageView()->image();
        return picture && picture->pixelSize().width == 24;
    }
    // Where a target is tapped: the whole target, its icon or its name.
    enum class Part { Target, Icon, Name };
    // Taps one target and returns the share that the tap produced. It notes the number of recorded
    // shares, taps, and waits for the number to grow. The result is empty when the target is
    // missing, takes no tap, or leads to no new share before the wait ends. A share is recorded
    // even when the service has no key, so a result does not prove that sharing succeeded.
    std::optional<LocalShareSDK::Share> shareFrom(ShareToFriendsViewController& screen, long tag,
                                                  Part part = Part::Target) {
        // A prompt of an earlier share goes first.
        EXPECT_TRUE(WAIT_FOR(windowText().empty()));
        const size_t before = sdk->shares().size();
        auto button = shareTargetButton(screen, tag);
        if (!button) {
            ADD_FAILURE() << "no target " << tag;
            return std::nullopt;
        }
        if (part != Part::Target) {
            // The middle of the icon or of the name, where a finger lands.
            const ui::View& at = part == Part::Icon ? static_cast<const ui::View&>(*button->imageView())
                                                    : static_cast<const ui::View&>(*button->titleLabel());
            // The tap goes to a point and not to a view, so the frames must be up to date before
            // the middle is worked out. Whatever lies at that point receives the touch, which is
            // how the icon and the name are tested separately.
            layOutWindows();
            const ui::Rect frame = at.convertRect(at.bounds(), nullptr);
            input.tap(frame.center());
        } else if (!tap(*button)) {
            ADD_FAILURE() << "target " << tag << " takes no tap";
            return std::nullopt;
        }
        if (!WAIT_FOR(sdk->shares().size() > before)) return std::nullopt;
        letTimePass();
        // Since the number has grown, the last entry is the new share.
        return sdk->shares().back();
    }

    // The text of the prompt over the window ("" when none).
    std::string windowText() {
        // The main label wins; the details label is read only when the main one is empty. An
        // overlay with neither text therefore looks the same as no overlay.
        auto overlay = ui::ProgressOverlay::forView(*window);
        if (!overlay) return "";
        return overlay->labelText().empty() ? overlay->detailsLabelText() : overlay->labelText();
    }

    std::shared_ptr<LocalShareSDK> sdk;
    std::shared_ptr<BaseNavigationViewController> shown;
};

TEST_F(ShareToFriends, EachEditionSharesItsTextAddressAndPicture) {
    // An edition with two targets leaves smsText empty because it is never read there. A false
    // reportsPlatform means the usage events are not checked, not that none are sent.
    struct Case {
        const char* edition;
        const char* caption;
        bool asks;
        bool qrServed;  // a downloaded QR picture rather than the grey square
        long targets;
        std::string momentsText, momentsUrl, smsText;
        // The usage event of a share names its platform (1 moments, 2 a friend).
        bool reportsPlatform = false;
    };
    // Must equal the content that replyShareInfo sends.
    const std::string info = "一起来用 & 试试";
    const std::string defaultText = "我正在使用KesmarSelvane手机版，感觉不错，你也来试试吧，点击这里进行下载吧！";
    // Editions that ask share the text and address of the reply. The others share a built-in text
    // with the download page from the settings. SMS has no separate address field to compare here:
    // Lunvar, for example, is expected to send text, space and address as one string, while Sorvik
    // sends the text alone.
    const Case cases[] = {
        {.edition = edition::kLunvar,
         .caption = "扫描二维码，下载LunvarCorvale客户端",
         .asks = true,
         .qrServed = true,
         .targets = 3,
         .momentsText = info,
         .momentsUrl = kShareInfoPage,
         .smsText = info + " " + kShareInfoPage,
         .reportsPlatform = true},
        {.edition = edition::kSorvik,
         .caption = "扫描二维码，下载SorvikTessivo客户端",
         .asks = true,
         .qrServed = true,
         .targets = 3,
         .momentsText = info,
         .momentsUrl = kShareInfoPage,
         .smsText = info},
        {.edition = edition::kWendaroProvince,
         .caption = "扫描二维码，下载WendaroSelvane客户端",
         .asks = true,
         .qrServed = true,
         .targets = 3,
         .momentsText = info,
         .momentsUrl = kShareInfoPage,
         .smsText = info + " " + kShareInfoPage},
        {.edition = edition::kWendaro,
         .caption = "扫描二维码，下载台州Maroset客户端",
         .asks = true,
         .qrServed = true,
         .targets = 3,
         .momentsText = info,
         .momentsUrl = kShareInfoPage,
         .smsText = info + " " + kShareInfoPage},
        {.edition = edition::kKesmar,
         .caption = "扫描二维码，下载KesmarSelvane客户端",
         .asks = false,
         .qrServed = true,
         .targets = 2,
         .momentsText = defaultText,
         .momentsUrl = kShareDownloadPage},
        {.edition = edition::kTarsel,
         .caption = "扫描二维码，下载客户端",
         .asks = false,
         .qrServed = false,
         .targets = 2,
         .momentsText = "我正在使用手机版，感觉不错，你也来试试吧，点击这里进行下载吧！",
         .momentsUrl = kShareDownloadPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        runAs(c.edition);
        // Drops the requests of the previous edition, so the checks below for no request and for
        // exactly one event concern this screen only.
        backend.clearRequests();
        // The reply is offered to every edition, so one that does not ask differs by its own
        // choice and not for want of an answer.
        replyShareInfo(kShareInfoPage);
        auto screen = open();
        EXPECT_TRUE(ui::EventInjector::findByText(c.caption, screen->view().get()));
        // Checks presence and absence together. With two targets, tags 0 and 1 must be found and
        // tag 2 must not, because 2 < 2 is false.
        for (long tag = 0; tag < 3; ++tag) EXPECT_EQ(shareTargetButton(*screen, tag) != nullptr, tag < c.targets);
        if (c.asks) {
            // The information arrives after the screen opens. A share made too early would carry
            // empty texts.
            ASSERT_TRUE(WAIT_FOR(screen->infoModel() != nullptr));
        }
        if (c.qrServed) {
            EXPECT_TRUE(WAIT_FOR(showsServedPicture(*screen)));
        } else {
            // An absence cannot be waited for, so a wrong picture first gets time to arrive.
            letTimePass();
            EXPECT_FALSE(showsServedPicture(*screen));
        }
        EXPECT_EQ(shareInfoRequests().empty(), !c.asks);
        auto moments = shareFrom(*screen, 0);
        ASSERT_TRUE(moments);
        EXPECT_EQ(moments->text, c.momentsText);
        ASSERT_TRUE(moments->targets.count(SharePlatform::WechatTimeline));
        EXPECT_EQ(moments->targets.at(SharePlatform::WechatTimeline).url, c.momentsUrl);
        // The std::string makes this a comparison of the characters and not of two pointers.
        EXPECT_EQ(moments->image != nullptr, c.edition != std::string(edition::kTarsel));
        EXPECT_TRUE(WAIT_FOR(windowText() == ShareToFriendsViewController::kSharedText));
        if (c.reportsPlatform) {
            // The event is sent apart from the share itself, so it needs its own wait. Tag 0
            // reports "1" and tag 1 reports "2".
            ASSERT_TRUE(WAIT_FOR(sharesReportedFor("1") == 1)) << "moments";
            auto friendShare = shareFrom(*screen, 1);
            ASSERT_TRUE(friendShare);
            EXPECT_TRUE(friendShare->targets.count(SharePlatform::WechatSession));
            ASSERT_TRUE(WAIT_FOR(sharesReportedFor("2") == 1)) << "a friend";
        }
        if (c.targets == 3) {
            auto sms = shareFrom(*screen, 2);
            ASSERT_TRUE(sms);
            EXPECT_EQ(sms->text, c.smsText);
        }
        // Takes the old screen out of the window and lets go of it, so the next edition starts
        // with nothing of this one on display.
        window->setRootViewController(nullptr);
        shown.reset();
        letTimePass();
    }
}

TEST_F(ShareToFriends, ATargetsNameSharesAsItsIconDoes) {
    // A three-target edition and one of two targets.
    for (const char* name : {edition::kKesmar, edition::kTarsel}) {
        SCOPED_TRACE(name);
        runAs(name);
        replyShareInfo(kShareInfoPage);
        auto screen = open();
        // The result is not checked: the wait only lets loading finish for the screenshot, which
        // is taken before a prompt can cover the screen.
        WAIT_FOR(nothingUnderWay());
        keepScreenshot(std::string("share-to-friends-") + name);
        const long count = ShareToFriendsLook::of(name).threeTargets ? 3 : 2;
        for (long tag = 0; tag < count; ++tag) {
            // A target's tag is also its index in kTargets.
            SCOPED_TRACE(ShareToFriendsViewController::kTargets[tag].title);
            auto target = shareTargetButton(*screen, tag);
            ASSERT_TRUE(target);
            EXPECT_EQ(target->titleLabel()->text(), ShareToFriendsViewController::kTargets[tag].title);
            EXPECT_TRUE(showsText(ShareToFriendsViewController::kTargets[tag].title));
            auto byIcon = shareFrom(*screen, tag, Part::Icon);
            auto byName = shareFrom(*screen, tag, Part::Name);
            ASSERT_TRUE(byIcon && byName);
            EXPECT_EQ(byName->offered, byIcon->offered);
            EXPECT_EQ(byName->text, byIcon->text);
            // Exactly one platform must be offered, and this must stop the test on failure,
            // because the next line reads the first entry of both lists. That line then asks
            // whether the two shares agree on having content for this platform.
            ASSERT_EQ(byName->offered.size(), 1u);
            EXPECT_EQ(byName->targets.count(byName->offered[0]), byIcon->targets.count(byIcon->offered[0]));
        }
    }
}

TEST_F(ShareToFriends, KesmarFetchesTodaysQrPictureForEachShare) {
    runAs(edition::kKesmar);
    auto screen = open();
    ASSERT_TRUE(shareFrom(*screen, 1));
    bool fetched = false;
    // Other requests may come before or after the picture's, so one match anywhere is enough. The
    // end check guards requests without a "v" parameter.
    for (const auto& request : backend.requests()) {
        auto v = request.query.find("v");
        fetched = fetched || (request.path == "/images/index/qrcode_uni.png" && v != request.query.end() &&
                              v->second == NSDateCategory::NowShortDateString());
    }
    EXPECT_TRUE(fetched);
}

TEST_F(ShareToFriends, WithoutShareInformationTheToolEditionsShareEmptyTexts) {
    runAs(edition::kLunvar);
    // An address-less reply leaves the information unset and the square grey.
    replyShareInfo("");
    auto screen = open();
    // The information never becomes set here, so there is no model to wait for; the request itself
    // is the sign that the screen has asked.
    ASSERT_TRUE(
        backend.waitForRequests(commandRoute(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kShareInfoCmd), 1,
                                std::chrono::seconds(20)));
    auto moments = shareFrom(*screen, 0);
    ASSERT_TRUE(moments);
    EXPECT_EQ(moments->text, "");
    EXPECT_EQ(moments->targets.at(SharePlatform::WechatTimeline).url, "");
    EXPECT_TRUE(moments->image) << "the local picture still goes";
    EXPECT_FALSE(screen->infoModel());
    EXPECT_FALSE(showsServedPicture(*screen));
    // Without WeChat the moments target shares nothing; SMS needs no WeChat.
    ui::Application::shared()->unregisterInstalledScheme("weixin");
    // This tap does not go through shareFrom, which would wait for a share that must not come. The
    // count before and after shows that nothing was handed over.
    const size_t before = sdk->shares().size();
    ASSERT_TRUE(WAIT_FOR(windowText().empty()));
    ASSERT_TRUE(tap(*shareTargetButton(*screen, 0)));
    letTimePass();
    EXPECT_EQ(sdk->shares().size(), before);
    auto alerts = ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u) << "the offer to install WeChat";
    // The alert is answered first so that it does not stand over the SMS target.
    ASSERT_TRUE(tap(*alerts[0]->buttonAtIndex(0)));
    letTimePass();
    auto sms = shareFrom(*screen, 2);
    ASSERT_TRUE(sms);
    // Lunvar joins text, space and address. With both empty, "" + " " + "" leaves the single
    // space.
    EXPECT_EQ(sms->text, " ");
}

// A deployment without the sharing service's key: each target tells the
// person that sharing is not available instead of ending silently.
TEST_F(ShareToFriends, WithoutTheSharingKeyEachTargetSaysSharingIsNotAvailable) {
    json settings = platform::Bundle::main().infoValue("QuvSettings");
    // SetUp has already written the keys, so they are removed again here, before the edition
    // starts and the screen opens.
    settings.erase("SharingKeys");
    platform::Bundle::main().overrideInfo("QuvSettings", settings);
    runAs(edition::kLunvar);
    replyShareInfo(kShareInfoPage);
    auto screen = open();
    for (long tag : {0L, 1L, 2L}) {
        SCOPED_TRACE(tag);
        auto share = shareFrom(*screen, tag);
        ASSERT_TRUE(share);
        EXPECT_FALSE(sdk->isConfigured());
        // shareFrom waits for the previous prompt to go, so each target has to bring up this
        // message itself.
        EXPECT_TRUE(WAIT_FOR(windowText() == ShareHelper::kNotConfiguredText)) << windowText();
    }
}

TEST_F(ShareToFriends, TheCentresRowOpensTheScreenSignedInAndOut) {
    runAs(edition::kKesmar);
    // Signed out comes first because the loop never signs out again.
    for (bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "signed in" : "signed out");
        if (signedIn) signIn({kShareTeacher});
        auto panel = mountPanel();
        ASSERT_TRUE(tapIn(*panel.centre->view(), "分享给好友"));
        EXPECT_FALSE(loginWindowShown());
        // The screen is presented over the drawer and not pushed, so it is looked up there and
        // dismissed there before the next panel is mounted.
        auto opened = std::dynamic_pointer_cast<ShareToFriendsViewController>(presentedBy(panel.drawer));
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->title(), "分享给好友");
        panel.drawer->dismissViewController(false);
        letTimePass();
    }
}
