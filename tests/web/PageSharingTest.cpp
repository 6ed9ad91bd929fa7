// Sharing from web pages, seen in the sharing service's local stand-in: the
// browser's share topic (page kind 1024) and the general web page's share
// button and menu, as tables by edition; what is shared without WeChat.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "data/Edition.h"
#include "desk/DeskItemModels.h"
#include "helpers/BaseHelperTheme.h"
#include "logic-bases/WebViewController.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/ShareSDK.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressOverlay.h"
#include "shell/base/BaseViewController.h"
#include "statistics/StatisticsService.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "web/BaseWebViewController.h"
#include "web/ShareHelper.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;
using platform::LocalShareSDK;
using platform::SharePlatform;

namespace {

// Written into every listed edition's AppDownloadURLs entry by SetUp, so the topic test can build
// the expected title and text of the award message from the same constant.
constexpr const char* kPageSharingDownload = "http://127.0.0.1:9/get-the-app";

// The button of the right bar item (the share icon), if there is one.
std::shared_ptr<ui::Button> rightShareButton(ui::ViewController& screen) {
    // Only the last of the right bar items is looked at. The cast yields null when that item has
    // no custom view or one that is not a button, so callers get one null for "no share button" in
    // all these cases.
    const auto& items = screen.navigationItem()->rightBarButtonItems();
    if (items.empty()) return nullptr;
    return std::dynamic_pointer_cast<ui::Button>(items.back()->customView());
}

// The name of the share icon's picture in the theme.
std::string shareIconName() {
    // A theme without the picture gives an empty name, so callers compare plain strings and need
    // no check of their own.
    auto icon = BaseHelperTheme::themeImageWithImageName("share");
    return icon ? icon->name() : "";
}

}  // namespace

// Fixture that pushes web screens onto a navigation controller and reads back what they share.
// SetUp prepares settings, sharing service, WeChat scheme and backend before any screen exists. A
// test then picks an edition with runAs, shows a screen, notes the number of shares, taps, and
// takes the new share from shareAfter.
class PageSharing : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // This is a copy of the settings. The entries for the editions are added to it below and
        // the whole object goes back as the override, so settings not named here keep their
        // values.
        nlohmann::json settings = platform::Bundle::main().infoValue("QuvSettings");
        // The braces build an array holding one object. The JSON library reads a list made up of
        // two-element lists that each start with a string as an object with those keys.
        const nlohmann::json wechat = nlohmann::json::array({{{"appId", "wx-page"}, {"appSecret", "sec-page"}}});
        for (const char* name : {edition::kTarsel, edition::kLunvar, edition::kOrvin, edition::kKesmar,
                                 edition::kWendaro, edition::kWendaroProvince}) {
            // Each edition gets an app key of its own, "key-" followed by its name, while all of
            // them share the same weixin entry.
            settings["SharingKeys"][name] = {{"appKey", std::string("key-") + name}, {"weixin", wechat}};
            settings["AppDownloadURLs"][name] = kPageSharingDownload;
        }
        // Handed over only once all six editions are filled in, and before any test calls runAs or
        // builds a screen.
        platform::Bundle::main().overrideInfo("QuvSettings", settings);
        sdk = std::make_shared<LocalShareSDK>();
        // The fixture keeps its own pointer to the installed service, which is how the tests read
        // the shares that screens send through ShareSDK.
        platform::ShareSDK::install(sdk);
        // Makes WeChat look installed. The application object is shared by all tests, so TearDown
        // has to take the scheme away again; otherwise it would still be registered for tests that
        // run later.
        ui::Application::shared()->registerInstalledScheme("weixin");
        // Usage events sent after a share get this ready answer. usageEvents() reads the requests
        // recorded for the same route, so the two places must name the same module and command.
        backend.on(commandRoute(DataConfig::GET_BASIC_MODULE(), StatisticsService::kUsageEventCmd),
                   Reply{.contentType = "text/plain", .body = R"({"state":1})", .untransformed = true});
        // The title matters: the Lunvar case without a forced title expects exactly this text as
        // the shared title and content.
        backend.serveFile("/topic.html", "<title>专题页</title>", "text/html");
        backend.serveFile("/article.html", "<title>文章</title>", "text/html");
        // Eight wide, against twelve for the picture put in the cache later, so the width alone
        // tells which of the two was shared.
        backend.serveFile("/thumb.png", solidImage({8, 8}, ui::Color::blue())->pngData(), "image/png");
        root = std::make_shared<BaseViewController>();
        // A plain root screen to push onto. Cases pop back to it, so a pushed screen is left
        // behind before the next one is shown.
        nav = host(root);
    }
    void TearDown() override {
        ui::Application::shared()->unregisterInstalledScheme("weixin");
        ShellTest::TearDown();
    }
    // The path brings its own leading slash, as in page("/news").
    std::string page(const std::string& path) const { return backend.baseUrl() + path; }
    // Pushes the screen and waits until its page has loaded.
    template <class Screen>
    std::shared_ptr<Screen> show(std::shared_ptr<Screen> screen) {
        // Type, address and models must already be set on the screen, because pushing it is what
        // starts its page.
        nav->pushViewController(screen, false);
        letTimePass();
        // A null web view counts as not loaded yet, so the wait also covers a screen that has not
        // built its view. EXPECT is used because ASSERT macros return without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(WAIT_FOR(screen->webView() && !screen->webView()->isLoading()));
        letTimePass();
        return screen;
    }
    // Waits for the share the service is asked for after `before` shares.
    std::optional<LocalShareSDK::Share> shareAfter(size_t before) {
        // The caller must read the count before its tap: with before at 2, this returns once there
        // are 3 shares. A count read after the tap could already include the new share, and the
        // wait would then run out. On a timeout there is no value, which the callers'
        // ASSERT_TRUE(shared) turns into a stop.
        if (!WAIT_FOR(sdk->shares().size() > before)) return std::nullopt;
        // Gives the screen time to react to the outcome, such as showing its prompt, before the
        // caller looks at the window.
        letTimePass();
        return sdk->shares().back();
    }
    // Requests that carry no JSON are skipped, so the result can be shorter than the list of
    // requests. The order of the requests is kept.
    std::vector<nlohmann::json> usageEvents() {
        std::vector<nlohmann::json> events;
        for (const auto& r :
             backend.requestsFor(commandRoute(DataConfig::GET_BASIC_MODULE(), StatisticsService::kUsageEventCmd)))
            if (r.json) events.push_back(*r.json);
        return events;
    }
    // The main label wins and the details label is read only when the main one is empty. No
    // overlay on the window gives an empty text, the same as an overlay with two empty labels.
    std::string windowText() {
        auto overlay = ui::ProgressOverlay::forView(*window);
        if (!overlay) return "";
        return overlay->labelText().empty() ? overlay->detailsLabelText() : overlay->labelText();
    }

    std::shared_ptr<LocalShareSDK> sdk;
    std::shared_ptr<BaseViewController> root;
    std::shared_ptr<BaseNavigationViewController> nav;
};

// The table fixes three ways of titling. Tarsel uses a fixed collection title with no text or
// picture, except for one forced title that turns into a whole message with the download address.
// Lunvar takes the forced title, or else the page's own, for both title and text. Kesmar keeps the
// fixed collection title even when another title is forced.
TEST_F(PageSharing, TheShareTopicSendsThePageToWeChatTitledByEdition) {
    struct Case {
        const char* edition;
        std::optional<std::string> forceTitle;
        std::string title;
        std::string content;
        const char* image;  // the named picture, or nullptr for none
        bool counted;       // the share-success usage event with platform 45
    };
    // In the award case title and content look alike but differ by one character: the title has
    // "！" before "点击" and the content does not. They are therefore spelled out separately.
    const Case cases[] = {
        {.edition = edition::kTarsel,
         .forceTitle = std::nullopt,
         .title = "专家专题合集",
         .content = "",
         .image = nullptr,
         .counted = false},
        {.edition = edition::kTarsel,
         .forceTitle = "最美老师活动",
         .title =
             std::string("我参加SorvikCorvale“最美教师”评选活动获奖啦！点击") + kPageSharingDownload + "下载客户端",
         .content =
             std::string("我参加SorvikCorvale“最美教师”评选活动获奖啦点击") + kPageSharingDownload + "下载客户端",
         .image = "Icon_120",
         .counted = false},
        {.edition = edition::kLunvar,
         .forceTitle = std::nullopt,
         .title = "专题页",
         .content = "专题页",
         .image = "180",
         .counted = true},
        {.edition = edition::kLunvar,
         .forceTitle = "最美老师活动",
         .title = "最美老师活动",
         .content = "最美老师活动",
         .image = "180",
         .counted = true},
        {.edition = edition::kKesmar,
         .forceTitle = "别的活动",
         .title = "专家专题合集",
         .content = "",
         .image = nullptr,
         .counted = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.forceTitle.value_or("-"));
        runAs(c.edition);
        // Empties the record so that the count of platform 45 events below starts again for this
        // case. Two Lunvar cases are counted, and without this the second could find 2 events
        // where 1 is expected.
        backend.clearRequests();
        auto browser = std::make_shared<BaseWebViewController>();
        browser->setUrlString(page("/topic.html"));
        // The page kind and the forced title are set before show(), since the screen is built and
        // its page loaded there.
        browser->webViewType = BaseWebViewController::kShareTopicType;
        browser->forceTitle = c.forceTitle;
        show(browser);
        auto icon = rightShareButton(*browser);
        ASSERT_TRUE(icon) << "the share icon is on the right";
        // Read before the tap, as shareAfter needs. The service is not replaced between cases, so
        // the shares of earlier cases are still in its list.
        const size_t before = sdk->shares().size();
        ASSERT_TRUE(tap(*icon));
        auto shared = shareAfter(before);
        ASSERT_TRUE(shared);
        EXPECT_TRUE(shared->sheet);
        EXPECT_EQ(shared->offered,
                  (std::vector<SharePlatform>{SharePlatform::WechatSession, SharePlatform::WechatTimeline}));
        // Each platform has its own entry with its own title and address, so both are checked. The
        // count comes first because at() throws for a key that is not there.
        for (SharePlatform target : {SharePlatform::WechatSession, SharePlatform::WechatTimeline}) {
            ASSERT_TRUE(shared->targets.count(target));
            // The address shared is that of the page itself, also in the award case, whose words
            // name the download address.
            EXPECT_EQ(shared->targets.at(target).url, page("/topic.html"));
            EXPECT_EQ(shared->targets.at(target).title, c.title);
        }
        EXPECT_EQ(shared->text, c.content);
        // A null name means that no picture at all may be shared, which is stricter than leaving
        // the picture unchecked.
        if (c.image) {
            ASSERT_TRUE(shared->image);
            EXPECT_EQ(shared->image->name(), c.image);
        } else {
            EXPECT_FALSE(shared->image);
        }
        EXPECT_EQ(windowText(), BaseWebViewController::kShareSucceededText);
        // Only the counted cases look at usage events. For the others the test says nothing about
        // events.
        if (c.counted) {
            // Events of earlier shares may still arrive; this one names platform 45.
            auto topicShares = [&] {
                size_t count = 0;
                // An event without one of these keys gives the empty default and so does not
                // match. The platform number is compared as the text "45", and the true or false
                // result is added as 1 or 0.
                for (const auto& event : usageEvents())
                    count += event.value("modCode", "") == StatisticsService::kShareSuccessCode &&
                             event.value("extValue", "") == "45";
                return count;
            };
            // The event may reach the backend after the prompt is already up, so the test first
            // waits for one to arrive. The exact check afterwards catches a share that was
            // reported twice.
            ASSERT_TRUE(WAIT_FOR(topicShares() > 0));
            EXPECT_EQ(topicShares(), 1u);
        }
        // Back to the root without animation, so that the next case pushes its browser onto the
        // same starting point.
        nav->popToRootViewController(false);
        letTimePass();
    }
}

// Two separate conditions are covered: the right page kind without WeChat, where the icon is there
// but a tap only brings a prompt, and other page kinds, where the icon itself must be absent.
TEST_F(PageSharing, NothingIsSharedWithoutWeChatOrOnOtherPageKinds) {
    runAs(edition::kLunvar);
    // Undoes the registration made in SetUp, before the browser is built and tapped.
    ui::Application::shared()->unregisterInstalledScheme("weixin");
    auto browser = std::make_shared<BaseWebViewController>();
    browser->setUrlString(page("/topic.html"));
    browser->webViewType = BaseWebViewController::kShareTopicType;
    show(browser);
    auto icon = rightShareButton(*browser);
    ASSERT_TRUE(icon);
    ASSERT_TRUE(tap(*icon));
    letTimePass();
    // SetUp installs a new service for each test, so an empty list means that nothing was shared
    // since this test began.
    EXPECT_TRUE(sdk->shares().empty());
    EXPECT_TRUE(showsText("您的客户端还没有安装微信")) << "the helper offers WeChat instead";

    // 1024 | 8 is 1032, which contains the bit of the share topic but is not equal to it. That
    // kind must show no icon either, so the page kind has to match as a whole and not just by one
    // bit.
    for (uint64_t kind : {uint64_t{0}, uint64_t{1024 | 8}, uint64_t{2}}) {
        SCOPED_TRACE(kind);
        auto other = std::make_shared<BaseWebViewController>();
        other->setUrlString(page("/topic.html"));
        other->webViewType = kind;
        show(other);
        // All right bar items are searched, not only the last as in rightShareButton, because
        // these kinds may have other buttons there. A button fails the check only when it carries
        // the share picture.
        for (const auto& item : other->navigationItem()->rightBarButtonItems()) {
            auto button = std::dynamic_pointer_cast<ui::Button>(item->customView());
            EXPECT_FALSE(button && button->currentImage() && button->currentImage()->name() == shareIconName())
                << "no share icon";
        }
    }
}

// Each case gives the screen a type and an edition, taps the icon if there is one, and checks
// which item, address and picture reached the service. Types 3 and 4 share the education aid in
// Orvin and type 5 shares the news in Lunvar. Tarsel shows the icon for type 5 but shares an empty
// title and address with the local picture.
TEST_F(PageSharing, TheGeneralPageSharesItsItemByEdition) {
    // A picture already in the cache is shared without asking the server.
    const std::string cachedPicture = page("/cached.png");
    // Stored under the full address, the same string that the "picture cached" case uses. The
    // backend serves no file at that path, so a shared picture 12 wide can only have come from the
    // cache.
    platform::ImageCache::sharedImageCache()->storeImage(solidImage({12, 12}, ui::Color::red()), cachedPicture);
    struct Case {
        const char* name;
        const char* edition;
        int32_t type;
        std::string picture;  // the item's picture address
        bool button;          // the share icon is there
        std::string title;    // shared title and address ("" for none)
        std::string url;
        const char* namedImage;  // the local picture shared, or nullptr
        // Read only when namedImage is null. Cases that leave it out have a local picture or no
        // button, so their 0 is never compared.
        double imageWidth;       // else the width of the picture shared
    };
    // The four cases without a button come last and leave the fields after it empty, since the
    // loop stops at the icon check for them.
    const Case cases[] = {
        {.name = "education aid",
         .edition = edition::kOrvin,
         .type = 3,
         .picture = page("/thumb.png"),
         .button = true,
         .title = "助学文章",
         .url = page("/aid"),
         .namedImage = nullptr,
         .imageWidth = 8},
        {.name = "education aid, picture cached",
         .edition = edition::kOrvin,
         .type = 4,
         .picture = cachedPicture,
         .button = true,
         .title = "助学文章",
         .url = page("/aid"),
         .namedImage = nullptr,
         .imageWidth = 12},
        {.name = "education aid, picture missing",
         .edition = edition::kOrvin,
         .type = 3,
         .picture = page("/missing.png"),
         .button = true,
         .title = "助学文章",
         .url = page("/aid"),
         .namedImage = "80"},
        {.name = "news",
         .edition = edition::kLunvar,
         .type = 5,
         .picture = page("/thumb.png"),
         .button = true,
         .title = "校园新闻",
         .url = page("/news"),
         .namedImage = nullptr,
         .imageWidth = 8},
        {.name = "news, no picture",
         .edition = edition::kLunvar,
         .type = 5,
         .picture = "",
         .button = true,
         .title = "校园新闻",
         .url = page("/news"),
         .namedImage = "80"},
        {.name = "another edition",
         .edition = edition::kTarsel,
         .type = 5,
         .picture = page("/thumb.png"),
         .button = true,
         .title = "",
         .url = "",
         .namedImage = "80"},
        {.name = "no sharing there", .edition = edition::kWendaro, .type = 5, .button = false},
        {.name = "no sharing there either", .edition = edition::kWendaroProvince, .type = 3, .button = false},
        {.name = "introduction page", .edition = edition::kOrvin, .type = 0, .button = false},
        {.name = "update record", .edition = edition::kTarsel, .type = 6, .button = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runAs(c.edition);
        auto screen = std::make_shared<WebViewController>();
        screen->webViewType = c.type;
        screen->webViewUrl = page("/article.html");
        // Both models are filled in for every case, with different titles and addresses. The
        // shared values therefore show which of the two the screen read for its type and edition.
        screen->educationAidModel = std::make_shared<EducationAidModel>();
        screen->educationAidModel->title = "助学文章";
        screen->educationAidModel->url = page("/aid");
        // The same address goes into the thumb of one model and the image of the other, so a case
        // needs only one picture field whichever model is used.
        screen->educationAidModel->thumb = c.picture;
        screen->newsModel = std::make_shared<CampusNewsModel>();
        screen->newsModel->title = "校园新闻";
        screen->newsModel->url = page("/news");
        screen->newsModel->image = c.picture;
        show(screen);
        auto icon = rightShareButton(*screen);
        // Compares presence in both directions: an icon where none belongs fails just as an absent
        // one does.
        ASSERT_EQ(icon != nullptr, c.button);
        if (!c.button) continue;
        EXPECT_EQ(icon->currentImage() ? icon->currentImage()->name() : "", shareIconName());
        const size_t before = sdk->shares().size();
        ASSERT_TRUE(tap(*icon));
        auto shared = shareAfter(before);
        ASSERT_TRUE(shared);
        EXPECT_TRUE(shared->sheet);
        EXPECT_EQ(shared->offered,
                  (std::vector<SharePlatform>{SharePlatform::WechatSession, SharePlatform::WechatTimeline}));
        ASSERT_TRUE(shared->targets.count(SharePlatform::WechatSession));
        EXPECT_EQ(shared->targets.at(SharePlatform::WechatSession).title, c.title);
        EXPECT_EQ(shared->targets.at(SharePlatform::WechatSession).url, c.url);
        EXPECT_EQ(shared->text, "") << "the item's text is not shared";
        // Every case with a button expects some picture: the item's own when it can be had,
        // otherwise the local one named "80". That holds for an empty address as well as for one
        // the backend has no file for.
        ASSERT_TRUE(shared->image);
        if (c.namedImage) {
            EXPECT_EQ(shared->image->name(), c.namedImage);
        } else {
            // Pictures from an address are told apart by width, 8 for the served one and 12 for
            // the cached one. The placeholder check makes sure that the width is not merely that
            // of a picture still to be filled in.
            EXPECT_FALSE(shared->image->isPlaceholder());
            EXPECT_EQ(shared->image->size().width, c.imageWidth);
        }
        EXPECT_EQ(nav->topViewController(), screen) << "the page stays";
        nav->popToRootViewController(false);
        letTimePass();
    }
    // Checked once after the loop. The loop itself never clears the recorded requests, so a fetch
    // in any of the cases would show up here.
    EXPECT_TRUE(backend.requestsFor(Route("/cached.png")).empty()) << "the cached picture was not fetched";
}

// The menu is a second way to the same share: its only entry must send the news item just as the
// icon does, and must close the menu.
TEST_F(PageSharing, TheGeneralPagesMenuOffersOneShareEntry) {
    runAs(edition::kLunvar);
    auto screen = std::make_shared<WebViewController>();
    screen->webViewType = 5;
    screen->webViewUrl = page("/article.html");
    screen->newsModel = std::make_shared<CampusNewsModel>();
    screen->newsModel->title = "校园新闻";
    screen->newsModel->url = page("/news");
    show(screen);
    auto anchor = rightShareButton(*screen);
    ASSERT_TRUE(anchor);
    // The action is called directly with the share button as the view to hang the menu on. The
    // same button is used below to check where the menu appears.
    screen->popMenuTouchAction(*anchor);
    letTimePass();
    auto menu = ui::PopupMenu::shownIn(*window);
    ASSERT_TRUE(menu) << "shown in the screen's window";
    // ASSERT, because the lines below read the first item and the first button and would go past
    // the end of an empty menu.
    ASSERT_EQ(menu->itemButtons().size(), 1u);
    EXPECT_EQ(menu->items()[0].title, WebViewController::kShareMenuTitle);
    EXPECT_FALSE(menu->items()[0].image);
    EXPECT_EQ(menu->style().tint, ui::Color::white());
    EXPECT_EQ(menu->style().minimumItemHeight, 22);
    // The anchor's bounds are converted to the window's coordinates before comparing. With the
    // anchor's top at 20, the menu's box has to start at 50 or lower.
    EXPECT_GE(menu->box()->frame().minY(), anchor->convertRect(anchor->bounds(), window.get()).minY() + 30)
        << "below the view, 30 points down";
    // Taken after the menu is open and before its entry is tapped, so merely opening the menu
    // cannot be mistaken for the share.
    const size_t before = sdk->shares().size();
    ASSERT_TRUE(tap(*menu->itemButtons()[0]));
    auto shared = shareAfter(before);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->targets.at(SharePlatform::WechatTimeline).title, "校园新闻");
    EXPECT_EQ(shared->targets.at(SharePlatform::WechatTimeline).url, page("/news"));
    EXPECT_FALSE(ui::PopupMenu::shownIn(*window)) << "the menu closed";
}
