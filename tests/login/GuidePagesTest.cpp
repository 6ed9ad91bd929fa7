// The first-start guides: offered once per installation at start-up and on
// every request from the settings, their pictures by screen size and
// edition, the enter and skip buttons with their usage events, paging, and
// the teacher-call contact that leaving puts into the device's address book.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "helpers/BaseHelperTheme.h"
#include "helpers/TzDeviceHelper.h"
#include "login/FirstLoginStartPageView.h"
#include "login/GuideLook.h"
#include "login/GuideSupport.h"
#include "login/IntroduceView.h"
#include "login/PageControlView.h"
#include "login/SLCoverFlowView.h"
#include "platform/devices/AddressBook.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/MemoryCache.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/ScrollView.h"
#include "statistics/StatisticsService.h"
#include "tests/platform_ui/UiFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/Waiting.h"

using platform::ui::Color;
using platform::ui::Point;
using platform::ui::Rect;
using quv::FirstLoginStartPageView;
using quv::IntroduceView;
using quv::test::nothingUnderWay;

namespace guide_pages_test {

// Skipping and entering are reported under different codes. The tests compare the whole list of
// received codes, so an additional or repeated event fails just as a missing one does.
constexpr const char* kSkipEvent = "jump_introduce_app_pyxlin";
constexpr const char* kEnterEvent = "access_app_pyxlin";

// Replaces the device facts the client reads, with the size in points and the scale in pixels per
// point: 320 x 568 at scale 2 is a screen of 640 x 1136 pixels. The test window does not follow by
// itself, so a test that changes the size also sets the window's frame.
void playScreen(double width, double height, double scale) {
    platform::DeviceFacts facts;
    facts.screenSize = {width, height};
    facts.screenScale = scale;
    platform::Device::setProviderForTesting(std::make_shared<platform::FixedDevice>(facts));
}

// Holds what the tests share: the window marked as the client's main one, a log of usage events
// and helpers for the work that leaving a guide starts in the background. A test picks its edition
// before it makes a guide, then acts on it, waits for the background work and checks.
class GuidePages : public quv::test::UiTest {
protected:
    // The base comes first because it provides the window that is tagged here. Address book access
    // is granted by default so that leaving a guide can write its contact, and the test of refused
    // access takes the permission away itself.
    void SetUp() override {
        UiTest::SetUp();
        window->setTag(quv::UIApplicationAppInfo::kMainWindowTag);
        platform::AddressBook::setAuthorizationStatus(platform::AddressBookAuthorization::Authorized);
        listenToUsageEvents();
    }
    // Leaving a guide starts work that can outlast the test body. It has to end while the fixture
    // still exists, since the usage listener writes into this object.
    void TearDown() override {
        WAIT_FOR(nothingUnderWay());
        UiTest::TearDown();
    }

    // Sets the edition by overriding the bundle's name, so it has to come before the guide is
    // made. A guide already on the window keeps the pictures and buttons it was built with.
    static void runAs(const char* edition) { platform::Bundle::main().overrideInfo("CFBundleName", edition); }
    void listenToUsageEvents() {
        // The listener may be called on another thread than the test's, so the log is written
        // under the lock. It captures this object, which is why TearDown waits for outstanding
        // work first.
        quv::StatisticsService::sharedStatisticsService()->setEventListener([this](const std::string& code) {
            std::lock_guard<std::mutex> lock(eventsMutex);
            events.push_back(code);
        });
    }
    // Returns a copy made under the lock, so that the caller can compare it while further events
    // arrive.
    std::vector<std::string> usageEvents() {
        std::lock_guard<std::mutex> lock(eventsMutex);
        return events;
    }
    // The default of three seconds is meant to outlast a page settling after a drag, so that
    // offsets read afterwards are final.
    void letTimePass(int ms = 3000) { input.wait(platform::Duration(ms)); }

    // Every person of the device's address book with the teacher-call number.
    static std::vector<platform::AddressBookPerson> teacherCallContacts() {
        // Opens the address book anew on each call, so it sees what was saved and not changes
        // pending in some other handle. The inner loop stops at the first match, so a person who
        // has the number twice counts as one contact.
        std::vector<platform::AddressBookPerson> found;
        for (const auto& person : platform::AddressBook::create()->allPeople()) {
            for (const auto& phone : person.phones) {
                if (phone.value == quv::guide::teacherCallNumber()) {
                    found.push_back(person);
                    break;
                }
            }
        }
        return found;
    }
    // Waits for the background contact step(s) to finish.
    static void finishContactSteps() { WAIT_FOR(nothingUnderWay()); }
    // Collects the message of each progress overlay on the window. An empty list means that
    // nothing is being told to the user.
    std::vector<std::string> promptTexts() {
        std::vector<std::string> texts;
        for (const auto& overlay : platform::ui::ProgressOverlay::allForView(*window)) {
            texts.push_back(overlay->detailsLabelText());
        }
        return texts;
    }
    // Drags the cover flow page by page (right to left) to its last cover.
    void leafToTheEnd(IntroduceView& guide) {
        // Expects a guide at its first page on a 320 wide window. Each drag moves 240 points,
        // three quarters of a page, which settles on the next one. Four pictures take three drags,
        // ending at offset 960.
        auto scroll = guide.coverFlowView()->scrollView();
        for (size_t page = 1; page < guide.pictureViews().size(); ++page) {
            input.pan({280, 300}, {40, 300}, platform::Duration(500), 20);
            letTimePass();
            EXPECT_EQ(scroll->contentOffset(), (Point{320.0 * static_cast<double>(page), 0}));
        }
    }
    bool onWindow(const platform::ui::View& view) const { return view.superview() == window.get(); }
    template <class Guide>
    size_t guidesOnWindow() const {
        // Counts by actual type among the window's direct subviews, so the two kinds of guide can
        // be on the window together and still be counted apart.
        return static_cast<size_t>(std::count_if(window->subviews().begin(), window->subviews().end(), [](auto& v) {
            return std::dynamic_pointer_cast<Guide>(v) != nullptr;
        }));
    }

    // Guards events, which the usage listener fills and the tests read and clear.
    std::mutex eventsMutex;
    std::vector<std::string> events;
};

}  // namespace guide_pages_test

using guide_pages_test::GuidePages;
using guide_pages_test::kEnterEvent;
using guide_pages_test::kSkipEvent;
using guide_pages_test::playScreen;

// Two stored values decide. A true showGuidance ends the matter at once and leaves the mark
// untouched, so the last row still has none. Otherwise any mark that isn't empty suppresses the
// guide, even "no", while a missing or empty one lets it show. In both of these cases the offer is
// recorded and the mark becomes "yes".
TEST_F(GuidePages, TheStartUpOfferShowsTheGuideOnlyOnAFreshInstallation) {
    struct Case {
        const char* name;
        std::optional<bool> showGuidance;
        std::optional<std::string> mark;
        bool shown;
        std::optional<std::string> markAfter;
    } cases[] = {
        {.name = "empty defaults", .shown = true, .markAfter = "yes"},
        {.name = "an empty mark", .mark = "", .shown = true, .markAfter = "yes"},
        {.name = "offer not yet made", .showGuidance = false, .shown = true, .markAfter = "yes"},
        {.name = "signed in before the offer existed", .mark = "yes", .shown = false, .markAfter = "yes"},
        {.name = "any mark", .mark = "no", .shown = false, .markAfter = "yes"},
        {.name = "offered before", .showGuidance = true, .shown = false, .markAfter = std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto defaults = platform::UserDefaults::standard();
        // An offer writes both values, so they are removed before each row. Otherwise every row
        // after the first would count as offered before.
        defaults->removeObjectForKey(quv::guide::kShowGuidanceKey);
        defaults->removeObjectForKey(quv::guide::kAccountFirstLoginKey);
        if (c.showGuidance) defaults->setBool(*c.showGuidance, quv::guide::kShowGuidanceKey);
        if (c.mark) defaults->setString(*c.mark, quv::guide::kAccountFirstLoginKey);

        auto guide = IntroduceView::ShowIntroduceViewIsStart(true);
        EXPECT_EQ(guide != nullptr, c.shown);
        EXPECT_TRUE(defaults->boolForKey(quv::guide::kShowGuidanceKey));
        EXPECT_EQ(defaults->stringForKey(quv::guide::kAccountFirstLoginKey), c.markAfter);
        if (guide) {
            EXPECT_TRUE(onWindow(*guide));
            EXPECT_EQ(guide->frame(), window->frame());
            // A guide offered at start-up is not the one opened from the settings: it can't be
            // skipped, so its skip button exists but stays hidden.
            EXPECT_FALSE(guide->isNew);
            EXPECT_FALSE(guide->isCanJumpIntroduceView());
            EXPECT_TRUE(guide->crossIntrButton()->isHidden()) << "left only from its last picture";
            EXPECT_EQ(guide->coverFlowView()->numberOfCoverViews(), 4) << "loaded at once";
            guide->removeFromSuperview();
        }
        // The first call has recorded the offer whether or not it showed a guide, so a second one
        // has to come back empty in every row.
        EXPECT_FALSE(IntroduceView::ShowIntroduceViewIsStart(true)) << "a second offer shows nothing";
        EXPECT_EQ(guidesOnWindow<IntroduceView>(), 0u);
    }
}

// Shows that the offer is remembered in the stored defaults and not just in memory, and that both
// kinds of guide respect the same record.
TEST_F(GuidePages, StartingTwiceWithOneSandboxShowsTheGuideOnce) {
    ASSERT_TRUE(IntroduceView::ShowIntroduceViewIsStart(true));
    EXPECT_EQ(guidesOnWindow<IntroduceView>(), 1u);
    // The client ends and starts again: every shared instance (the user
    // defaults among them) is made anew from the same sandbox.
    window->setHidden(true);
    // Drops the instances held in memory while the sandbox stays. A new window is made afterwards,
    // and its empty list of subviews is the proof that neither guide was added.
    platform::SharedInstances::resetAll();
    auto second = platform::ui::View::make<platform::ui::Window>();
    second->makeKeyAndVisible();
    EXPECT_FALSE(IntroduceView::ShowIntroduceViewIsStart(true));
    EXPECT_FALSE(FirstLoginStartPageView::ShowIntroduceViewIsStart(true));
    EXPECT_TRUE(second->subviews().empty());
    second->setHidden(true);
}

// Opening from the settings goes past the start-up rule and neither reads as used up nor records
// anything. The guides are left on the window in both rounds, which is why two of each kind are
// counted at the end.
TEST_F(GuidePages, FromTheSettingsTheGuideShowsEveryTimeWithTheSkipButton) {
    const auto keysBefore = platform::UserDefaults::standard()->allKeys();
    for (int i = 0; i < 2; ++i) {
        auto guide = IntroduceView::ShowIntroduceViewIsStart(false);
        ASSERT_TRUE(guide);
        EXPECT_TRUE(guide->isCanJumpIntroduceView());
        auto skip = guide->crossIntrButton();
        EXPECT_FALSE(skip->isHidden());
        EXPECT_EQ(skip->tag(), IntroduceView::kSkipButtonTag);
        EXPECT_EQ(skip->frame(), Rect(20, 10, 60.5, 44));
        // The last subview is drawn on top and receives touches first. Were the skip button below
        // the cover flow, the full-screen pages would cover it.
        EXPECT_EQ(guide->subviews().back(), skip) << "above the cover flow";
        ASSERT_TRUE(skip->currentImage());
        EXPECT_FALSE(skip->currentImage()->isPlaceholder());
        auto pages = FirstLoginStartPageView::ShowIntroduceViewIsStart(false);
        ASSERT_TRUE(pages);
        EXPECT_FALSE(pages->crossIntrButton()->isHidden());
        EXPECT_EQ(pages->imageCount(), 5);
    }
    EXPECT_EQ(guidesOnWindow<IntroduceView>(), 2u);
    EXPECT_EQ(guidesOnWindow<FirstLoginStartPageView>(), 2u);
    EXPECT_EQ(platform::UserDefaults::standard()->allKeys(), keysBefore) << "the defaults are not touched";
}

// Covers how the edition and the screen together choose the pictures and the enter button. On 414
// x 736 at scale 3, which is 1242 x 2208 pixels, QuvSorvik has pictures of that size while
// QuvTarsel stays with the 640_1136 series. Most enter buttons are centred, as in (320 - 160) / 2
// = 80 and (414 - 160) / 2 = 127, but QuvLunvar's begins at 100.
TEST_F(GuidePages, EachEditionAndScreenGetsItsPicturesAndEnterButton) {
    const Color tarselGround = Color::withRGB255(255, 177, 19);
    const Color commonGround = Color::withRGB255(50, 135, 206);
    struct Case {
        const char* edition;
        platform::ScreenSize screen{320, 568};
        double scale = 2;
        const char* firstPicture;
        size_t pictures;
        Rect enter;
        const char* background;  // nullptr: none
        std::optional<Color> ground;
        bool dots = false;
        // The enter button has no picture of its own: the edition's last page draws it where it lies.
        bool drawnEnter = false;
    } cases[] = {
        {.edition = "QuvTarsel",
         .firstPicture = "640_1136_1",
         .pictures = 4,
         .enter = {80, 463, 160, 40},
         .background = "welcome_go",
         .ground = tarselGround},
        {.edition = "QuvTarsel",
         .screen = {320, 480},
         .firstPicture = "640_960_1",
         .pictures = 4,
         .enter = {80, 420, 160, 40},
         .background = "welcome_go",
         .ground = tarselGround},
        {.edition = "QuvTarsel",
         .screen = {414, 736},
         .scale = 3,
         .firstPicture = "640_1136_1",
         .pictures = 4,
         .enter = {127, 631, 160, 40},
         .background = "welcome_go"},
        {.edition = "QuvSorvik",
         .screen = {414, 736},
         .scale = 3,
         .firstPicture = "1242_2208_1",
         .pictures = 4,
         .enter = {127, 631, 160, 40},
         .background = "welcome_go",
         .ground = commonGround},
        {.edition = "QuvPomra",
         .firstPicture = "640_1136_1",
         .pictures = 4,
         .enter = {80, 463, 160, 40},
         .background = "welcome_go"},
        {.edition = "QuvKesmar",
         .firstPicture = "640_1136_1",
         .pictures = 5,
         .enter = {84.5, 443, 151, 36.5},
         .background = "goto_veltra_icon.png",
         .dots = true},
        {.edition = "QuvKesmar",
         .screen = {320, 480},
         .firstPicture = "640_960_1",
         .pictures = 5,
         .enter = {84.5, 365, 151, 36.5},
         .background = "goto_veltra_icon.png",
         .dots = true},
        {.edition = "QuvLunvar",
         .firstPicture = "640_1136_1",
         .pictures = 4,
         .enter = {100, 463, 140, 100},
         .drawnEnter = true},
        {.edition = "QuvOrvin",
         .firstPicture = "640_1136_1",
         .pictures = 4,
         .enter = {72.5, 463, 175, 42},
         .background = "cross_home_page"},
        {.edition = "PennarollForKm",
         .firstPicture = "640_1136_1",
         .pictures = 4,
         .enter = {109, 510, 102, 35},
         .drawnEnter = true},
        {.edition = "PennarollForKm",
         .screen = {320, 480},
         .firstPicture = "640_960_1",
         .pictures = 4,
         .enter = {109, 422, 102, 35},
         .drawnEnter = true},
    };
    // Named pictures are kept by name for the process (whose edition never
    // changes), so only the first row asking for a name sees its edition's.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " on " + std::to_string(c.screen.width) + " x " +
                     std::to_string(c.screen.height));
        // Edition, device and window are all set before the guide is made, because it chooses its
        // pictures and lays out its button while being built.
        runAs(c.edition);
        playScreen(c.screen.width, c.screen.height, c.scale);
        window->setFrame(Rect(0, 0, c.screen.width, c.screen.height));
        auto guide = IntroduceView::ShowIntroduceViewIsStart(false);
        ASSERT_TRUE(guide);
        const auto& pictures = guide->pictureViews();
        ASSERT_EQ(pictures.size(), c.pictures);
        EXPECT_EQ(guide->imageCount(), static_cast<int64_t>(c.pictures));
        EXPECT_EQ(guide->numberOfCovers(*guide->coverFlowView()), static_cast<int64_t>(c.pictures));
        for (size_t i = 0; i < pictures.size(); ++i) {
            ASSERT_TRUE(pictures[i]->image());
            EXPECT_FALSE(pictures[i]->image()->isPlaceholder());
            const std::string name = c.firstPicture;
            // Replaces the last character of the first name by the page number, so 640_1136_1
            // gives 640_1136_2 for the second page. This holds for series of up to nine pictures.
            EXPECT_EQ(pictures[i]->image()->name(), name.substr(0, name.size() - 1) + std::to_string(i + 1));
        }
        // Rows carry a ground colour only where the picture is sure to be the edition's own. The
        // others may be given a picture of the same name that an earlier row loaded.
        if (c.ground) {
            EXPECT_TRUE(quv::test::near(pictures[0]->image()->pixel(4, 4), *c.ground))
                << quv::test::describe(pictures[0]->image()->pixel(4, 4));
        }
        auto enter = guide->jumpButton();
        ASSERT_TRUE(enter);
        EXPECT_EQ(enter->tag(), IntroduceView::kEnterButtonTag);
        EXPECT_EQ(enter->frame(), c.enter);
        // The enter button is a child of the last picture, so it scrolls with that page. Touches
        // reach it only while the picture itself accepts interaction, hence the second check.
        EXPECT_EQ(enter->superview(), pictures.back().get());
        EXPECT_TRUE(pictures.back()->isUserInteractionEnabled());
        auto background = enter->backgroundImageForState(platform::ui::StateNormal);
        if (c.background) {
            ASSERT_TRUE(background);
            EXPECT_FALSE(background->isPlaceholder()) << "our own picture for " << c.background;
        } else {
            EXPECT_FALSE(background);
        }
        if (c.drawnEnter) {
            // The edition's own last page (named pictures are kept by name, so read from its file):
            // the button's colour inside the button's frame, the page's light ground beside it.
            const std::string first = c.firstPicture;
            // Finds the file of the last page by name for the edition now set: for QuvLunvar,
            // 640_1136_ with 4 added. The folder is checked next, so that a shared picture of the
            // same name can't pass for the edition's own.
            const auto path =
                platform::ui::resolveNamedImage(first.substr(0, first.size() - 1) + std::to_string(c.pictures));
            ASSERT_TRUE(path);
            EXPECT_NE(path->string().find("ResourcesFor" + std::string(c.edition)), std::string::npos) << *path;
            auto page = platform::ui::Image::fromFile(*path);
            ASSERT_TRUE(page);
            // Pixels of the picture per point of the screen, 2 for a 640 pixel page on a 320 point
            // screen. For PennarollForKm the button begins at 109, so the inner sample is taken at
            // x (109 + 6) x 2 = 230 and the outer one at (109 - 10) x 2 = 198, both at the
            // button's middle height.
            const double s = page->pixelSize().width / c.screen.width;
            const auto inside =
                page->pixel(static_cast<int>((c.enter.minX() + 6) * s), static_cast<int>(c.enter.midY() * s));
            const auto beside =
                page->pixel(static_cast<int>((c.enter.minX() - 10) * s), static_cast<int>(c.enter.midY() * s));
            EXPECT_TRUE(quv::test::near(inside, commonGround)) << quv::test::describe(inside);
            EXPECT_FALSE(quv::test::near(beside, commonGround)) << quv::test::describe(beside);
        }
        auto flow = guide->coverFlowView();
        EXPECT_EQ(flow->frame(), Rect(0, 0, c.screen.width, c.screen.height));
        // Covers as large as the screen with no space between them make one slot exactly one page.
        // That is what lets the flow settle on whole pages.
        EXPECT_EQ(flow->coverSize(), (platform::ui::Size{c.screen.width, c.screen.height}));
        EXPECT_EQ(flow->coverSpace(), 0);
        EXPECT_EQ(flow->coverScale(), 1);
        EXPECT_EQ(flow->backgroundColor(), Color::white());
        // Looks for the dots among the guide's subviews, since what counts is whether they are
        // shown there. The page control itself is only read in rows that expect them.
        const bool hasDots = std::any_of(guide->subviews().begin(), guide->subviews().end(), [](auto& v) {
            return std::dynamic_pointer_cast<platform::ui::PageControl>(v) != nullptr;
        });
        EXPECT_EQ(hasDots, c.dots);
        if (c.dots) {
            EXPECT_EQ(guide->pageControl()->frame(), Rect(0, c.screen.height - 30, c.screen.width, 30));
            EXPECT_EQ(guide->pageControl()->numberOfPages(), 5);
            EXPECT_TRUE(enter->backgroundImageForState(platform::ui::StateHighlighted));
        }
        guide->removeFromSuperview();
    }
}

// A button picture with rounded or otherwise cut corners must let the page show through there. The
// test compares colours in a real screenshot, because the button's properties can't tell a
// transparent corner from one filled with a solid colour.
TEST_F(GuidePages, TheGuidesButtonsShowThePageAroundTheirShapes) {
    // The screen's pixel at a point, and whether a button's corner shows the page beside it.
    auto pixelAt = [](const platform::ui::Image& shot, Point p) {
        // The screenshot has two pixels per point on the 320 x 568 screen at scale 2 played here.
        // Another scale would need another factor.
        return shot.pixel(static_cast<int>(p.x * 2), static_cast<int>(p.y * 2));
    };
    auto expectPageAtCorner = [&](const std::string& what, const platform::ui::Button& button, const char* keep) {
        // Converted to window coordinates, because the enter button sits inside a picture in a
        // scrolled container and its own frame says nothing about its place on the screen.
        const Rect at = button.convertRect(button.bounds(), nullptr);
        auto shot = platform::ui::render::screenshot();
        ASSERT_TRUE(shot);
        // Keeps the screenshot in the given folder for looking at by eye. Without the variable
        // nothing is written, and the checks are the same.
        if (const char* folder = std::getenv("QUV_KEEP_SCREENSHOTS"))
            shot->writePNG(std::filesystem::path(folder) / keep);
        // One point inside the button's corner against a point two to its left at the same height.
        // For the skip button at 20, 10 these are 21, 11 and 18, 11, or pixels 42, 22 and 36, 22.
        // The page has to be nearly even in colour across that short distance.
        const Color corner = pixelAt(*shot, {at.minX() + 1, at.minY() + 1});
        const Color beside = pixelAt(*shot, {at.minX() - 2, at.minY() + 1});
        EXPECT_TRUE(quv::test::near(corner, beside))
            << what << ": " << quv::test::describe(corner) << " over " << quv::test::describe(beside);
    };
    for (const char* edition : {"QuvTarsel", "QuvKesmar", "QuvOrvin"}) {
        SCOPED_TRACE(edition);
        runAs(edition);
        playScreen(320, 568, 2);
        window->setFrame(Rect(0, 0, 320, 568));
        auto guide = IntroduceView::ShowIntroduceViewIsStart(false);
        ASSERT_TRUE(guide);
        letTimePass();
        // The file name is a temporary string that lives until the call has returned, so the
        // pointer passed along stays valid while it is used.
        expectPageAtCorner("the skip button", *guide->crossIntrButton(),
                           (std::string("guide-skip-") + edition + ".png").c_str());
        // The enter button is on the last page, so it must be scrolled into view before the
        // screenshot. The skip button stays in place over the pages and is checked first.
        leafToTheEnd(*guide);
        expectPageAtCorner("the enter button", *guide->jumpButton(),
                           (std::string("guide-enter-") + edition + ".png").c_str());
        guide->removeFromSuperview();
    }
}

// Two promises about the guide's pictures: one is decoded only when its page is first drawn, which
// spreads the cost over the paging, and each page draws its own picture. The second is tested
// against all the other pages as well, so swapped or repeated pictures are noticed.
TEST_F(GuidePages, AFrameDecodesOnlyThePagesShownSoFarAndEachPageShowsItsOwnPicture) {
    struct Case {
        const char* edition;
        bool pagesGuide;  // FirstLoginStartPageView (from the settings), else IntroduceView at start-up
        size_t pages;
    } cases[] = {
        {.edition = "QuvTarsel", .pagesGuide = false, .pages = 4},
        {.edition = "QuvPomra", .pagesGuide = false, .pages = 4},
        {.edition = "QuvKesmar", .pagesGuide = false, .pages = 5},
        {.edition = "QuvKesmar", .pagesGuide = true, .pages = 5},
        {.edition = "QuvLunvar", .pagesGuide = false, .pages = 4},
        {.edition = "QuvOrvin", .pagesGuide = false, .pages = 4},
        {.edition = "QuvSorvik", .pagesGuide = false, .pages = 4},
        {.edition = "QuvWendaro", .pagesGuide = false, .pages = 4},
        {.edition = "QuvWendaroProvince", .pagesGuide = false, .pages = 4},
        {.edition = "PennarollForKm", .pagesGuide = false, .pages = 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + (c.pagesGuide ? ", pages guide" : ", start-up guide"));
        // Named pictures are kept for the process: each row starts from the files.
        WAIT_FOR(nothingUnderWay());
        platform::MemoryCache::purgeAll();
        runAs(c.edition);
        std::shared_ptr<platform::ui::View> guide;
        std::vector<std::shared_ptr<platform::ui::ImageView>> pages;
        if (c.pagesGuide) {
            auto shown = FirstLoginStartPageView::ShowIntroduceViewIsStart(false);
            ASSERT_TRUE(shown);
            for (const auto& v : shown->mainScrollView()->subviews()) {
                // The scroll view also contains other views, so only picture views are taken. They
                // are collected in subview order, which the checks below use as page order.
                if (auto page = std::dynamic_pointer_cast<quv::guide::PictureView>(v)) pages.push_back(page);
            }
            guide = shown;
        } else {
            auto defaults = platform::UserDefaults::standard();
            // Clearing the two stored values makes this count as a fresh installation again, since
            // the row before has already used up the start-up offer.
            defaults->removeObjectForKey(quv::guide::kShowGuidanceKey);
            defaults->removeObjectForKey(quv::guide::kAccountFirstLoginKey);
            auto shown = IntroduceView::ShowIntroduceViewIsStart(true);
            ASSERT_TRUE(shown);
            pages = shown->pictureViews();
            guide = shown;
        }
        ASSERT_EQ(pages.size(), c.pages);
        // Reads the state at the moment of the call, in page order, and does not itself cause any
        // decoding.
        auto decodedPages = [&] {
            std::vector<bool> decoded;
            for (const auto& page : pages) decoded.push_back(page->image()->isDecoded());
            return decoded;
        };
        EXPECT_EQ(decodedPages(), std::vector<bool>(c.pages, false)) << "nothing decoded before the first frame";
        std::vector<std::shared_ptr<platform::ui::Image>> frames;
        // The first page is already in view, so dragging starts with the second. Taking the frame
        // is what draws the page, and the decoded state is read right after it.
        for (size_t shown = 0; shown < c.pages; ++shown) {
            SCOPED_TRACE("page " + std::to_string(shown + 1));
            if (shown > 0) {
                input.pan({280, 300}, {40, 300}, platform::Duration(500), 20);
                letTimePass();
            }
            frames.push_back(screen());
            ASSERT_TRUE(frames.back());
            std::vector<bool> expected(c.pages, false);
            // Pages seen so far remain decoded and later ones are untouched. With the second of
            // four pages in view, shown is 1, the first two entries are true and the last two
            // false.
            std::fill(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(shown) + 1, true);
            EXPECT_EQ(decodedPages(), expected);
            if (const char* dir = std::getenv("QUV_KEEP_SCREENSHOTS")) {
                frames.back()->writePNG(std::string(dir) + "/guide-" + c.edition + (c.pagesGuide ? "-pages-" : "-") +
                                        std::to_string(shown + 1) + ".png");
            }
        }
        // Every page's frame shows that page's picture and no other's: the
        // share of points of a fine grid (clear of the buttons and the dots)
        // where the frame and the picture differ.
        auto differingShare = [](const platform::ui::Image& frame, const platform::ui::Image& picture) {
            // Scales a frame position to the picture's own pixels, so pictures of another size
            // than the frame can still be compared point by point.
            const double sx = picture.pixelSize().width / frame.pixelSize().width;
            const double sy = picture.pixelSize().height / frame.pixelSize().height;
            int points = 0, differing = 0;
            // In a frame of 640 x 1136 pixels, rows 120 to 859 are 60 to 430 points down. That is
            // below the skip button, which ends at 54, and above the highest enter button, which
            // begins at 443. The grid has 185 rows of 160 points, 29600 in all.
            for (int y = 120; y < 860; y += 4) {
                for (int x = 0; x < 640; x += 4) {
                    ++points;
                    const Color own = picture.pixel(static_cast<int>(x * sx), static_cast<int>(y * sy));
                    if (!quv::test::near(frame.pixel(x, y), own)) ++differing;
                }
            }
            return static_cast<double>(differing) / points;
        };
        // Compares each frame with each picture, 16 pairs for four pages. Less than one percent
        // may differ, under 296 grid points, exactly where frame and page number agree. In all
        // other pairs the difference has to be larger, so two look-alike pages would fail too.
        for (size_t frame = 0; frame < frames.size(); ++frame) {
            for (size_t page = 0; page < pages.size(); ++page) {
                const double share = differingShare(*frames[frame], *pages[page]->image());
                EXPECT_EQ(share < 0.01, frame == page)
                    << "frame of page " << frame + 1 << " against the picture of page " << page + 1 << ": " << share;
            }
        }
        guide->removeFromSuperview();
    }
}

// The dots have no scrolling of their own and must be moved on by the cover flow as it settles.
// The edition is chosen because its guide has them.
TEST_F(GuidePages, TheCoverFlowSettlesOnWholePagesAndTheDotsFollow) {
    runAs("QuvKesmar");
    auto guide = IntroduceView::ShowIntroduceViewIsStart(false);
    ASSERT_TRUE(guide);
    window->layoutIfNeeded();
    EXPECT_EQ(guide->pageControl()->currentPage(), 0);
    auto scroll = guide->coverFlowView()->scrollView();
    // Five drags over five pages: four lead to the last one at 4 x 320 = 1280, and the fifth has
    // nowhere to go and must leave both offset and dots as they are.
    const int expectedPages[] = {1, 2, 3, 4, 4};
    for (int page : expectedPages) {
        input.pan({280, 300}, {40, 300}, platform::Duration(500), 20);
        letTimePass();
        EXPECT_EQ(scroll->contentOffset(), (Point{320.0 * page, 0}));
        EXPECT_EQ(guide->pageControl()->currentPage(), page);
    }
    // Half a page back, released slowly: back on the last whole page.
    input.pan({100, 300}, {250, 300}, platform::Duration(900), 30);
    letTimePass();
    EXPECT_EQ(scroll->contentOffset(), (Point{1280, 0}));
}

// Whether entering is reported depends on the edition, as QuvTarsel and QuvKesmar show, while
// skipping is reported in both. The guide has to be off the window immediately after the tap,
// before the background work has run.
TEST_F(GuidePages, EachWayOutAsksForItsUsageEventAndTheGuideGoesAtOnce) {
    struct Case {
        const char* name;
        const char* edition;
        bool pagesGuide;  // FirstLoginStartPageView, else IntroduceView
        bool skip;        // the skip button, else the enter button
        std::vector<std::string> events;
    } cases[] = {
        {.name = "enter in QuvTarsel", .edition = "QuvTarsel", .pagesGuide = false, .skip = false, .events = {}},
        {.name = "skip in QuvTarsel",
         .edition = "QuvTarsel",
         .pagesGuide = false,
         .skip = true,
         .events = {kSkipEvent}},
        {.name = "enter in QuvKesmar",
         .edition = "QuvKesmar",
         .pagesGuide = false,
         .skip = false,
         .events = {kEnterEvent}},
        {.name = "skip of the pages guide",
         .edition = "QuvKesmar",
         .pagesGuide = true,
         .skip = true,
         .events = {kSkipEvent}},
        {.name = "enter of the pages guide",
         .edition = "QuvKesmar",
         .pagesGuide = true,
         .skip = false,
         .events = {kEnterEvent}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runAs(c.edition);
        {
            // Cleared under the lock, because the listener writes to the same list. Events of the
            // row before would otherwise count towards this one.
            std::lock_guard<std::mutex> lock(eventsMutex);
            events.clear();
        }
        // Held by their base types, so that the tap and the checks below are written once for both
        // kinds of guide and both buttons.
        std::shared_ptr<platform::ui::View> guide;
        std::shared_ptr<platform::ui::Button> control;
        if (c.pagesGuide) {
            auto pages = FirstLoginStartPageView::ShowIntroduceViewIsStart(false);
            ASSERT_TRUE(pages);
            guide = pages;
            if (c.skip) {
                control = pages->crossIntrButton();
            } else {
                // Four drags for five pages, which brings the enter button at the end into view.
                // It can't be tapped while its page is outside the window.
                for (int i = 0; i < 4; ++i) {
                    input.pan({280, 300}, {40, 300}, platform::Duration(500), 20);
                    letTimePass();
                }
                control = std::dynamic_pointer_cast<platform::ui::Button>(
                    pages->mainScrollView()->viewWithTag(FirstLoginStartPageView::kEnterButtonTag));
            }
        } else {
            auto cover = IntroduceView::ShowIntroduceViewIsStart(false);
            ASSERT_TRUE(cover);
            guide = cover;
            if (c.skip) {
                control = cover->crossIntrButton();
            } else {
                leafToTheEnd(*cover);
                control = cover->jumpButton();
            }
        }
        ASSERT_TRUE(control);
        window->layoutIfNeeded();
        // The tap goes through touch handling at the button's place on the screen, so a button
        // that is covered or has no action fails here. The layout pass before it makes sure that
        // place is current.
        ASSERT_TRUE(input.tap(*control));
        EXPECT_EQ(guide->superview(), nullptr) << "off the window without waiting for the fade";
        // Events are read only after the background work has ended. This matters most for the row
        // that expects none, where reading too early would pass without proving anything.
        WAIT_FOR(nothingUnderWay());
        EXPECT_EQ(usageEvents(), c.events);
        letTimePass();
    }
}

// Each row of the guides' look on its edition's start-up guide: how many
// pictures, the tall screens' own, the dots, the enter button and what its
// tap reports.
TEST_F(GuidePages, EveryGuideLookShowsOnItsEditionsGuide) {
    using Enter = quv::GuideLook::Enter;
    struct Button {
        platform::ui::Size size;
        const char* background;  // the named picture, or nullptr for a drawn button
    };
    // What each kind of enter button looks like. It is read with at(), which throws for a kind
    // that isn't listed, so adding a kind to the looks without a row here fails the test.
    const std::map<Enter, Button> buttons = {
        {Enter::Small, {.size = {102, 35}, .background = nullptr}},
        {Enter::Large, {.size = {140, 100}, .background = nullptr}},
        {Enter::WelcomeGo, {.size = {160, 40}, .background = "welcome_go"}},
        {Enter::CrossHome, {.size = {175, 42}, .background = "cross_home_page"}},
        {Enter::Veltra, {.size = {151, 36.5}, .background = "goto_veltra_icon.png"}},
    };
    // Takes its cases from the client's own table, so an edition added there is tested without a
    // change here. The expected values come from the same row that the guide is built from.
    for (const auto& [edition, row] : quv::test::editionRows(quv::GuideLook::table())) {
        const quv::GuideLook& look = *row;
        SCOPED_TRACE(edition);
        runAs(edition.c_str());
        {
            std::lock_guard<std::mutex> lock(eventsMutex);
            events.clear();
        }
        // Asked with the pixel size of the tall screen directly, without playing such a device.
        // Editions without tall pictures fall back to the 640_1136 series.
        EXPECT_EQ(quv::guide::pictureSizePrefix(platform::ui::Size{1242, 2208}),
                  look.tallPictures ? "1242_2208" : "640_1136");
        auto defaults = platform::UserDefaults::standard();
        // The start-up offer is made once per installation, so its record is cleared for each
        // edition. Without this only the first would get a guide.
        defaults->removeObjectForKey(quv::guide::kShowGuidanceKey);
        defaults->removeObjectForKey(quv::guide::kAccountFirstLoginKey);
        auto guide = IntroduceView::ShowIntroduceViewIsStart(true);
        ASSERT_TRUE(guide);
        EXPECT_EQ(guide->imageCount(), look.pictureCount);
        EXPECT_EQ(guide->pictureViews().size(), static_cast<size_t>(look.pictureCount));
        const bool hasDots = std::any_of(guide->subviews().begin(), guide->subviews().end(), [](auto& v) {
            return std::dynamic_pointer_cast<platform::ui::PageControl>(v) != nullptr;
        });
        EXPECT_EQ(hasDots, look.pageDots);

        auto enter = guide->jumpButton();
        ASSERT_TRUE(enter);
        const Button& button = buttons.at(look.enter);
        EXPECT_EQ(enter->frame().size, button.size);
        auto background = enter->backgroundImageForState(platform::ui::StateNormal);
        // The CrossHome picture comes through the theme, so it must equal the image the theme
        // returns. The other pictures are compared by name, with an empty name on both sides
        // standing for a drawn button that has no background.
        if (look.enter == Enter::CrossHome) {
            EXPECT_EQ(background, quv::BaseHelperTheme::themeImageWithImageName(button.background)) << "the theme's";
        } else {
            EXPECT_EQ(background ? background->name() : "", button.background ? button.background : "");
        }

        leafToTheEnd(*guide);
        window->layoutIfNeeded();
        ASSERT_TRUE(input.tap(*enter));
        EXPECT_EQ(guide->superview(), nullptr);
        WAIT_FOR(nothingUnderWay());
        // The expected list is either the single enter event or nothing, as the look says. The
        // exact comparison also rules out a skip event from this way out.
        EXPECT_EQ(usageEvents(),
                  look.enterReported ? std::vector<std::string>{kEnterEvent} : std::vector<std::string>{});
        letTimePass();
    }
}

// Leaving a guide replaces any contact with the teacher-call number by a new one and leaves
// everybody else in place. Looking up by number and not by name is what lets it find an old entry
// that was stored under another name.
TEST_F(GuidePages, LeavingAddsExactlyOneFreshTeacherCallContact) {
    runAs("QuvTarsel");
    const std::string number = quv::guide::teacherCallNumber();
    ASSERT_FALSE(number.empty()) << "a deployment setting";
    // An old contact with the number, and somebody else.
    auto book = platform::AddressBook::create();
    platform::AddressBookPerson stale{0, "旧号码", "", {{"mobile", number}}, ""};
    platform::AddressBookPerson colleague{0, "王老师", "", {{"mobile", "13700000000"}}, ""};
    ASSERT_TRUE(book->addRecord(stale));
    ASSERT_TRUE(book->addRecord(colleague));
    // Saved before any guide is left, because the contact step works with its own view of the
    // address book and would not see pending records.
    ASSERT_TRUE(book->save());

    // The first round replaces the old entry, the second the contact made by the first. A step
    // that only added would have two after the second round.
    for (int i = 0; i < 2; ++i) {
        auto guide = IntroduceView::ShowIntroduceViewIsStart(false);
        ASSERT_TRUE(guide);
        ASSERT_TRUE(input.tap(*guide->crossIntrButton()));
        finishContactSteps();
        auto contacts = teacherCallContacts();
        ASSERT_EQ(contacts.size(), 1u) << "after leaving " << i + 1 << " time(s)";
        EXPECT_EQ(contacts[0].firstName, "Corvale老师来电");
        EXPECT_EQ(contacts[0].phones, (std::vector<platform::AddressBookPhone>{{"Corvale号码", number}}));
    }
    // Two guides left one right after the other still leave one.
    auto first = IntroduceView::ShowIntroduceViewIsStart(false);
    auto second = FirstLoginStartPageView::ShowIntroduceViewIsStart(false);
    first->dismissView();
    second->dismissView();
    finishContactSteps();
    EXPECT_EQ(teacherCallContacts().size(), 1u);
    const auto people = platform::AddressBook::create()->allPeople();
    // Two people in all: the new contact and the other person. Counting the whole book also
    // notices a leftover that no longer carries the number.
    EXPECT_EQ(people.size(), 2u);
    EXPECT_TRUE(std::any_of(people.begin(), people.end(), [](auto& p) { return p.firstName == "王老师"; }));
    EXPECT_TRUE(promptTexts().empty());
}

// Both the contact's name and the label of its number begin with the edition's brand word. The
// rows share one address book, so each also replaces the contact of the edition before it, and
// there is still just one.
TEST_F(GuidePages, TheContactCarriesTheEditionsBrandWord) {
    struct Case {
        const char* edition;
        const char* name;
        const char* label;
    } cases[] = {
        {.edition = "QuvKesmar", .name = "KesmarSelvane老师来电", .label = "KesmarSelvane号码"},
        {.edition = "QuvSorvik", .name = "Tessivo老师来电", .label = "Tessivo号码"},
        {.edition = "PennarollForKm", .name = "Pyxlin老师来电", .label = "Pyxlin号码"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        runAs(c.edition);
        auto guide = FirstLoginStartPageView::ShowIntroduceViewIsStart(false);
        ASSERT_TRUE(guide);
        guide->dismissView();
        finishContactSteps();
        auto contacts = teacherCallContacts();
        ASSERT_EQ(contacts.size(), 1u);
        EXPECT_EQ(contacts[0].firstName, c.name);
        ASSERT_EQ(contacts[0].phones.size(), 1u);
        EXPECT_EQ(contacts[0].phones[0].label, c.label);
    }
}

// Without permission the guide still closes at once, so the contact step can't hold the user back.
// Only afterwards does a prompt say where access can be granted.
TEST_F(GuidePages, RefusedAddressBookAccessLeavesTheBookAloneAndPointsToThePrivacySettings) {
    platform::AddressBook::setAuthorizationStatus(platform::AddressBookAuthorization::Denied);
    auto guide = IntroduceView::ShowIntroduceViewIsStart(false);
    ASSERT_TRUE(guide);
    ASSERT_TRUE(input.tap(*guide->crossIntrButton()));
    EXPECT_EQ(guide->superview(), nullptr);
    finishContactSteps();
    // The prompt belongs to the work after the guide has gone, so it is waited for and not
    // expected right after the tap.
    ASSERT_TRUE(WAIT_FOR(!promptTexts().empty()));
    EXPECT_EQ(promptTexts().front(), quv::guide::kAddressBookPrivacyPrompt);
    // Access is granted again just for the check, so that the book can be read. Its being empty
    // shows that nothing was written while access was refused.
    platform::AddressBook::setAuthorizationStatus(platform::AddressBookAuthorization::Authorized);
    EXPECT_TRUE(platform::AddressBook::create()->allPeople().empty());
}

// Calls the action directly with the enter button as its sender. It may write one line to the
// console and do nothing else: no address opened, no event, and the guide stays where it is.
TEST_F(GuidePages, TheSiblingInstallLinkIsNeverOpenedNorCounted) {
    runAs("QuvKesmar");
    auto guide = IntroduceView::ShowIntroduceViewIsStart(false);
    ASSERT_TRUE(guide);
    // The setting must have a value. If it were empty, the action might do nothing for that reason
    // alone, and the checks below would prove little.
    ASSERT_FALSE(platform::Bundle::main().settingString(quv::guide::kSiblingAppManifestSetting).empty());
    // Set up after the guide is shown, so that only output from the action onwards is counted.
    platform::console::Capture console;
    guide->jumpVeltraAction(*guide->jumpButton());
    WAIT_FOR(nothingUnderWay());
    letTimePass();
    const std::string text = console.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_TRUE(platform::ui::Application::shared()->openedURLs().empty());
    EXPECT_TRUE(usageEvents().empty()) << "no download event";
    EXPECT_EQ(guide->superview(), window.get()) << "the guide stays";
}

// The two kinds of guide treat a gap in the series differently. The cover flow is built from the
// pictures found and gets shorter, while the pages guide keeps the size and dots of the full
// count. In both, the enter button moves to the last picture found, so the guide can still be
// left.
TEST_F(GuidePages, TheSeriesStopsAtTheFirstMissingPicture) {
    quv::guide::installPictureSource([](const std::string& name) {
        // Matches any name ending in _3, whatever the screen size in front of it, and asks for a
        // picture that doesn't exist in its place. Pictures 4 and 5 could still be found, so this
        // also shows that the guide stops at the gap and doesn't skip it.
        const bool missing = name.size() > 2 && name.compare(name.size() - 2, 2, "_3") == 0;
        return platform::ui::Image::named(missing ? "no-such-guide-picture" : name);
    });
    runAs("QuvKesmar");
    auto cover = IntroduceView::ShowIntroduceViewIsStart(false);
    ASSERT_TRUE(cover);
    ASSERT_EQ(cover->pictureViews().size(), 2u);
    EXPECT_EQ(cover->jumpButton()->superview(), cover->pictureViews()[1].get()) << "on the last picture found";
    EXPECT_EQ(cover->coverFlowView()->numberOfCoverViews(), 2);
    // Two covers of 320 without space or margins, so nobody can scroll on to an empty page.
    EXPECT_EQ(cover->coverFlowView()->scrollView()->contentSize().width, 640);
    cover->removeFromSuperview();

    auto pages = FirstLoginStartPageView::ShowIntroduceViewIsStart(false);
    ASSERT_TRUE(pages);
    auto scroll = pages->mainScrollView();
    // Five pages of 320, though only two pictures were found.
    EXPECT_EQ(scroll->contentSize(), (platform::ui::Size{1600, 568})) << "the full count";
    EXPECT_EQ(pages->pageConteolView()->numberOfPages(), 5);
    size_t pictureViews = 0;
    for (const auto& v : scroll->subviews()) {
        // Counts only image views of full page height, which leaves out smaller ones that aren't
        // pages.
        if (std::dynamic_pointer_cast<platform::ui::ImageView>(v) && v->frame().height() == 568) ++pictureViews;
    }
    EXPECT_EQ(pictureViews, 2u);
    auto enter = scroll->viewWithTag(FirstLoginStartPageView::kEnterButtonTag);
    ASSERT_TRUE(enter);
    // Shifted by one page of 320, then centred on it: (320 - 151) / 2 = 84.5.
    EXPECT_EQ(enter->frame(), Rect(320 + 84.5, 443, 151, 36.5)) << "on the second page";
}

// This guide turns pages with the scroll view's own paging and not with a cover flow, so its rules
// are checked separately: the content of 5 x 320 = 1600, the dots, the enter button on the fifth
// page and the way it closes.
TEST_F(GuidePages, ThePagesGuidePagesWithDotsAndFadesOut) {
    runAs("QuvKesmar");
    auto guide = FirstLoginStartPageView::ShowIntroduceViewIsStart(false);
    ASSERT_TRUE(guide);
    auto scroll = guide->mainScrollView();
    EXPECT_TRUE(scroll->pagingEnabled);
    EXPECT_FALSE(scroll->bounces);
    EXPECT_TRUE(scroll->directionalLockEnabled);
    EXPECT_EQ(scroll->contentSize(), (platform::ui::Size{1600, 568}));
    auto dots = guide->pageConteolView();
    EXPECT_EQ(dots->frame(), Rect(0, 538, 320, 30));
    EXPECT_TRUE(quv::test::near(dots->dotColorCurrentPage, Color::withRGBA(0.8667, 0.1882, 0.3922)));
    EXPECT_TRUE(quv::test::near(dots->dotColorOtherPage, Color::withWhite(0.6647)));
    auto enter =
        std::dynamic_pointer_cast<platform::ui::Button>(scroll->viewWithTag(FirstLoginStartPageView::kEnterButtonTag));
    ASSERT_TRUE(enter);
    EXPECT_EQ(enter->frame(), Rect(4 * 320 + 84.5, 443, 151, 36.5));
    EXPECT_EQ(enter->currentTitleColor(), Color::white());
    EXPECT_TRUE(enter->backgroundImageForState(platform::ui::StateHighlighted));
    EXPECT_EQ(guide->crossIntrButton()->frame(), Rect(20, 10, 60.5, 44));

    struct Offset {
        double x;
        int64_t page;
    } offsets[] = {{.x = 0, .page = 0},
                   {.x = 319, .page = 0},
                   {.x = 320, .page = 1},
                   {.x = 959, .page = 2},
                   {.x = 1280, .page = 4}};
    // The page is the offset divided by 320 and rounded down, not to the nearest as in the cover
    // flow. At 319 it is still page 0, and 959 / 320 = 2.997 gives 2. The dots follow the offset
    // directly, without a drag.
    for (const auto& o : offsets) {
        scroll->setContentOffset({o.x, 0});
        EXPECT_EQ(dots->currentPage(), o.page) << o.x;
    }
    // Back to the first page, because the drag below expects to end on the second.
    scroll->setContentOffset({0, 0});
    input.pan({280, 300}, {120, 300}, platform::Duration(400), 15);
    letTimePass();
    EXPECT_EQ(scroll->contentOffset(), (Point{320, 0}));
    EXPECT_EQ(dots->currentPage(), 1);

    // Closing takes the guide off the window straight away, and the guide, its pages and its dots
    // already have their final transparency when the call returns. Nothing has to be waited for
    // here.
    guide->dismissView();
    EXPECT_EQ(guide->superview(), nullptr);
    EXPECT_EQ(guide->alpha(), 0);
    EXPECT_EQ(scroll->alpha(), 0);
    EXPECT_EQ(dots->alpha(), 0);
}

// A name gets the suffix of the screen's height if the flag for that screen is set, and stays
// plain otherwise. Flags for other screens have no effect: at 375 x 667 the name is bg-667h
// although the third flag is off. The 480 point screen has no flag and always gets the plain name.
TEST_F(GuidePages, PictureNamesForAdaptationFollowTheScreenMode) {
    struct Case {
        platform::ScreenSize screen;
        double scale;
        bool iphone5, iphone6, iphone6p;
        const char* name;
    } cases[] = {
        {.screen = {320, 568}, .scale = 2, .iphone5 = true, .iphone6 = true, .iphone6p = true, .name = "bg-568h"},
        {.screen = {320, 568}, .scale = 2, .iphone5 = false, .iphone6 = true, .iphone6p = true, .name = "bg"},
        {.screen = {375, 667}, .scale = 2, .iphone5 = true, .iphone6 = true, .iphone6p = false, .name = "bg-667h"},
        {.screen = {414, 736}, .scale = 3, .iphone5 = true, .iphone6 = true, .iphone6p = true, .name = "bg-736h"},
        {.screen = {414, 736}, .scale = 3, .iphone5 = true, .iphone6 = true, .iphone6p = false, .name = "bg"},
        {.screen = {320, 480}, .scale = 2, .iphone5 = true, .iphone6 = true, .iphone6p = true, .name = "bg"},
    };
    for (const auto& c : cases) {
        // The screen is read when the name is asked for, so changing the device between calls is
        // enough and no guide has to be made.
        playScreen(c.screen.width, c.screen.height, c.scale);
        EXPECT_EQ(FirstLoginStartPageView::imageNamedForAdaptation("bg", c.iphone5, c.iphone6, c.iphone6p), c.name)
            << c.screen.width << " x " << c.screen.height;
    }
}
