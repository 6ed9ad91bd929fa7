/*
 * Checks which beginner guide pages an edition, role and screen get, how the overlay leads through
 * them, and what their pictures hold. The helpers edition(), signIn() and device() set
 * process-wide state that the shared manager reads, so they have to run before the pages are asked
 * for. The overlay tests then show a guide in a real window, tap through it and move a virtual
 * clock to let the fade finish. A guide counts as seen only through a stored flag, whose key
 * depends on the screen, the app version and, by edition, the role. The last test measures the
 * pixels of each picture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/DataDefault.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/BeginnerGuideManager.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"

using namespace quv;
using platform::ui::Rect;

namespace {

// Replaces the current role but keeps a user that is already there. In these tests role type 1 is
// a teacher and 2 a parent; the id matters where the seen flag belongs to one role.
void signIn(int32_t roleType, int64_t roleId = 100) {
    auto role = std::make_shared<RoleModel>();
    role->roleType = roleType;
    role->roleId = roleId;
    role->areaAbb = "km";
    auto global = QuvGlobal::sharedQuvGlobal();
    if (!global->userModel()) global->setUserModel(std::make_shared<UserModel>());
    global->setCurrentRole(role);
}

// Size is in points, and the scale gives pixels per point. The other device facts keep their
// defaults, and the provider stays in place until another one is set.
void device(double width, double height, double scale) {
    platform::DeviceFacts facts;
    facts.screenSize = {width, height};
    facts.screenScale = scale;
    platform::Device::setProviderForTesting(std::make_shared<platform::FixedDevice>(facts));
}

// No guide gives an empty list, so a size check catches it before a frame is indexed.
std::vector<Rect> framesOf(const std::optional<std::vector<GuideInfoPtr>>& pages) {
    std::vector<Rect> frames;
    if (pages) {
        for (const auto& p : *pages) frames.push_back(p->frame);
    }
    return frames;
}

// What a guide page's picture holds where its words go: the card (the
// bounding box of the opaque pixels that are not white; the outline, the
// arrow and the hand are white) and the pixel rows inside it that cross
// three or more separate runs of white ink, as a line of glyphs does.
struct GuideCardInk {
    int cardPixels = 0;
    // right and bottom start below any pixel index, so the first card pixel replaces them. With no
    // card pixel the box stays empty.
    int left = 0, top = 0, right = -1, bottom = -1;
    int inkRows = 0;
};

// Works in two passes, because the box has to be known before rows inside it can be read: the
// first finds the card's box, the second counts the rows crossed by white strokes.
GuideCardInk guideCardInk(const platform::ui::Image& picture) {
    const int w = static_cast<int>(picture.pixelSize().width);
    const int h = static_cast<int>(picture.pixelSize().height);
    // Near-white counts as white, so slightly tinted pixels still belong to a stroke.
    auto isWhite = [](const platform::ui::Color& c) { return c.a > 0.8 && c.r > 0.85 && c.g > 0.85 && c.b > 0.85; };
    GuideCardInk ink;
    // Starting at the full width and height lets the first card pixel win the minimum. If there is
    // none, top stays at h and bottom at -1, and the second pass does not run.
    ink.left = w;
    ink.top = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto c = picture.pixel(x, y);
            // See-through pixels belong to the dimmed surroundings and white ones to outline,
            // arrow, hand or glyphs; neither may widen the card's box.
            if (c.a < 0.9 || isWhite(c)) continue;
            ++ink.cardPixels;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    // Inside the card, clear of its white outline.
    for (int y = ink.top + 8; y <= ink.bottom - 8; ++y) {
        int runs = 0;
        bool inRun = false;
        for (int x = ink.left + 8; x <= ink.right - 8; ++x) {
            const bool white = isWhite(picture.pixel(x, y));
            // A run is counted where white begins, not for each white pixel: white, white, dark,
            // white, dark, white makes three runs.
            if (white && !inRun) ++runs;
            inRun = white;
        }
        if (runs >= 3) ++ink.inkRows;
    }
    return ink;
}

class BeginnerGuides : public ::testing::Test {
protected:
    // The overlay's fade runs on this clock, so nothing fades until a test advances it.
    platform::ScopedVirtualClock clock;
    std::shared_ptr<platform::ui::Window> window = std::make_shared<platform::ui::Window>();
    // The manager is the shared instance, not one made for the test, so its overlay and flag key
    // live outside the fixture.
    std::shared_ptr<BeginnerGuideManager> manager = BeginnerGuideManager::sharedBeginnerGuideManager();
    platform::ui::EventInjector input;

    void SetUp() override { window->makeKeyAndVisible(); }
    // The edition is told by the bundle name alone, so overriding it switches the guides within
    // one run.
    void edition(const char* name) { platform::Bundle::main().overrideInfo("CFBundleName", name); }
    std::shared_ptr<platform::ui::View> host() { return window; }
    // The picture the overlay shows now.
    std::shared_ptr<platform::ui::ImageView> shownPage() {
        // Gives null both when no overlay is held and when it has no page, so callers assert on it
        // before they read a frame.
        auto overlay = manager->beginnerGuideView;
        if (!overlay || overlay->subviews().empty()) return nullptr;
        return std::dynamic_pointer_cast<platform::ui::ImageView>(overlay->subviews().front());
    }
    // One tap moves on one page, and the tap on the last page starts the fade. The 600 ms let the
    // fade end, and the run loop then delivers what the end has queued, such as removing the
    // overlay.
    void tapThrough(size_t pages) {
        for (size_t i = 0; i < pages; ++i) input.tap({160, 300});
        platform::advanceClock(std::chrono::milliseconds(600));
        platform::RunLoop::main().runUntilIdle();
    }
};

}  // namespace

TEST_F(BeginnerGuides, ThisEditionHasNoGuidesAndWritesNoFlag) {
    signIn(1);
    // Taken after signing in, so that only keys written by the guide calls could make a
    // difference.
    const auto keysBefore = platform::UserDefaults::standard()->allKeys();
    // No edition is set here, so the bundle's own name applies. A screen without a guide, known or
    // not, must give no overlay and must not be marked as seen.
    for (const char* key : {BeginnerGuideManager::kMessageMainKey, BeginnerGuideManager::kStudyMainKey,
                            BeginnerGuideManager::kLoginKey, "AnyOtherScreenKey"}) {
        manager->showBeginnerGuideWithKey(key, host());
        EXPECT_FALSE(manager->beginnerGuideView) << key;
        EXPECT_FALSE(manager->visitedBeginnerGuide()) << key;
    }
    EXPECT_EQ(window->subviews().size(), 0u);
    EXPECT_EQ(platform::UserDefaults::standard()->allKeys(), keysBefore);
}

TEST_F(BeginnerGuides, PagesShowOneTapAtATimeAndTheGuideIsSeenOncePerVersionAndRole) {
    edition("QuvKesmar");
    signIn(1, 100);
    manager->showBeginnerGuideWithKey(BeginnerGuideManager::kMessageMainKey, host());
    auto overlay = manager->beginnerGuideView;
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->superview(), window.get());
    EXPECT_EQ(overlay->frame(), Rect(0, 0, 320, 568));
    EXPECT_EQ(overlay->backgroundColor(), platform::ui::Color::withWhite(0, 0.6));
    ASSERT_TRUE(shownPage());
    // The first page hangs on the right edge: 320 - 208 puts it at x = 112.
    EXPECT_EQ(shownPage()->frame(), Rect(320 - 208, 20, 203, 156));
    // Three pages in all; the array holds the two still waiting, not the one on show.
    EXPECT_EQ(overlay->guideArray().size(), 2u);

    input.tap({160, 300});
    // The second page is placed from the bottom edge, here at y = 568 - 194 = 374.
    EXPECT_EQ(shownPage()->frame(), Rect(55, 568 - 194, 155, 192)) << "640 x 1136 pixels: x is 55";
    input.tap({160, 300});
    EXPECT_EQ(shownPage()->frame(), Rect(10, 175, 218, 176));
    // The last page is on show but not yet tapped, so the guide does not count as seen.
    EXPECT_FALSE(manager->visitedBeginnerGuide());
    tapThrough(1);
    EXPECT_EQ(overlay->superview(), nullptr) << "faded away";
    EXPECT_TRUE(manager->visitedBeginnerGuide());
    // The flag is the role's own and names the screen and the version.
    const std::string key = std::string("BeginnerGuideViewKey_") + BeginnerGuideManager::kMessageMainKey + "_" +
                            TzDeviceHelper::appVersion();
    EXPECT_EQ(manager->flagKey, key);
    // The second argument chooses between the role's own store and the global one. Finding the
    // flag only in the first is what lets another role see the guide.
    EXPECT_TRUE(DataDefault::boolForKey(key, true));
    EXPECT_FALSE(DataDefault::boolForKey(key, false));

    // Seen: no overlay again for this role; another role and a new version see it.
    manager->showBeginnerGuideWithKey(BeginnerGuideManager::kMessageMainKey, host());
    EXPECT_EQ(window->subviews().size(), 0u);
    // Another role id has no flag yet, so the guide starts again from its first page.
    signIn(2, 200);
    manager->showBeginnerGuideWithKey(BeginnerGuideManager::kMessageMainKey, host());
    EXPECT_EQ(window->subviews().size(), 1u);
    EXPECT_EQ(shownPage()->frame(), Rect(320 - 208, 20, 203, 156));
    tapThrough(3);
    signIn(1, 100);
    // The version is part of the flag's key, so the flag written earlier for this role no longer
    // applies.
    platform::Bundle::main().overrideInfo("CFBundleShortVersionString", "9.9.9");
    manager->showBeginnerGuideWithKey(BeginnerGuideManager::kMessageMainKey, host());
    EXPECT_TRUE(manager->beginnerGuideView && manager->beginnerGuideView->superview());
}

TEST_F(BeginnerGuides, DelegateHearsTheEndAndAnUnfinishedGuideComesBack) {
    // Counts the calls, so a second notice for the same guide would show as well as a missing one.
    struct Listener : BeginnerGuideViewDelegate {
        int completed = 0;
        void completeBeginnerGuideView() override { ++completed; }
    };
    edition("QuvWendaroProvince");
    signIn(1);
    manager->showBeginnerGuideWithKey(BeginnerGuideManager::kMessageMainKey, host());
    ASSERT_TRUE(manager->beginnerGuideView);
    EXPECT_EQ(shownPage()->frame(), Rect(0, 0, 320, 568));
    // One tap of the five this role needs, so no flag may be written yet.
    input.tap({10, 10});
    // The app closes before the last page: the guide is still due.
    manager->beginnerGuideView->removeFromSuperview();
    manager->beginnerGuideView.reset();
    EXPECT_FALSE(manager->visitedBeginnerGuide());
    manager->showBeginnerGuideWithKey(BeginnerGuideManager::kMessageMainKey, host());
    ASSERT_TRUE(manager->beginnerGuideView);
    // The local pointer keeps the listener alive until its count is read.
    auto listener = std::make_shared<Listener>();
    manager->beginnerGuideView->delegate = listener;
    tapThrough(5);
    EXPECT_EQ(listener->completed, 1);
    EXPECT_TRUE(manager->visitedBeginnerGuide());
    // In this edition the flag is global and names the role type.
    const std::string key = std::string("BeginnerGuideViewKey_1_") + BeginnerGuideManager::kMessageMainKey + "_" +
                            TzDeviceHelper::appVersion();
    EXPECT_TRUE(DataDefault::boolForKey(key, false));
    // A different role id of the same type finds the same global flag, so no guide is due.
    signIn(1, 999);
    manager->showBeginnerGuideWithKey(BeginnerGuideManager::kMessageMainKey, host());
    EXPECT_TRUE(manager->visitedBeginnerGuide()) << "another teacher on this device has seen it too";
}

TEST_F(BeginnerGuides, AskingForASeenGuideFadesTheHeldOverlay) {
    edition("QuvKesmar");
    signIn(2);
    manager->showBeginnerGuideWithKey(BeginnerGuideManager::kMessageMainKey, host());
    auto overlay = manager->beginnerGuideView;
    ASSERT_TRUE(overlay);
    // Sets the flag without a tap, which leaves a seen guide with its overlay still on screen.
    manager->markVisitedBeginnerGuide();
    manager->showBeginnerGuideWithKey(BeginnerGuideManager::kMessageMainKey, host());
    // The second request starts the fade; the overlay leaves the window only after the clock has
    // moved on.
    EXPECT_EQ(overlay->superview(), window.get()) << "fading, not gone at once";
    platform::advanceClock(std::chrono::milliseconds(600));
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(overlay->superview(), nullptr);
    // The manager must let go of the overlay too, or it would go on holding a view that is no
    // longer in the window.
    EXPECT_FALSE(manager->beginnerGuideView);
}

TEST_F(BeginnerGuides, StudyTabIsForParentsOnly) {
    edition("QuvKesmar");
    signIn(1);
    manager->showBeginnerGuideWithKey(BeginnerGuideManager::kStudyMainKey, host());
    EXPECT_FALSE(manager->beginnerGuideView);
    // A role without this guide must not be marked as having seen it.
    EXPECT_FALSE(manager->visitedBeginnerGuide());
    signIn(2);
    manager->showBeginnerGuideWithKey(BeginnerGuideManager::kStudyMainKey, host());
    ASSERT_TRUE(shownPage());
    EXPECT_EQ(shownPage()->frame(), Rect(0, 101, 320, 260.5));
}

TEST_F(BeginnerGuides, PagesFollowTheScreen) {
    edition("QuvKesmar");
    signIn(1);
    struct Mode {
        double w, h, scale, x;
    };
    // Only x of the second page depends on the kind of screen. 375 x 667 points appears twice,
    // with x = 55 at scale 2 and 78 at scale 3, so the size in points alone does not decide. The
    // 480-point phone and the tablet share 30.
    for (const Mode& m : {Mode{375, 667, 2, 55}, Mode{414, 736, 3, 78}, Mode{375, 667, 3, 78}, Mode{320, 480, 2, 30},
                          Mode{768, 1024, 2, 30}}) {
        device(m.w, m.h, m.scale);
        const auto frames = framesOf(BeginnerGuideManager::getMessageMainVCData());
        ASSERT_EQ(frames.size(), 3u);
        EXPECT_EQ(frames[0], Rect(m.w - 208, 20, 203, 156));
        // The vertical place follows the height in points: 667 - 194 = 473 on both 375-point
        // screens.
        EXPECT_EQ(frames[1], Rect(m.x, m.h - 194, 155, 192)) << m.w << "x" << m.h << "@" << m.scale;
    }
    edition("QuvWendaroProvince");
    // The frame fills the screen in both cases; only the picture changes, with one of its own for
    // the 480-point height.
    for (const auto& [w, h, image] :
         {std::tuple{320.0, 480.0, "beginner/beginner_01_ipone4"}, std::tuple{320.0, 568.0, "beginner/beginner_01"}}) {
        device(w, h, 2);
        auto pages = BeginnerGuideManager::getLoginGuideData();
        ASSERT_TRUE(pages && pages->size() == 1);
        EXPECT_EQ(pages->front()->imgName, image);
        EXPECT_EQ(pages->front()->frame, Rect(0, 0, w, h));
    }
}

TEST_F(BeginnerGuides, EachEditionAndRoleGetsItsOwnPages) {
    using Pages = std::vector<std::pair<int32_t, std::string>>;
    // Keeps "no guide" apart from an empty list of pages, so the comparisons below would notice
    // one taking the place of the other.
    auto pagesOf = [](const std::optional<std::vector<GuideInfoPtr>>& pages) {
        std::optional<Pages> out;
        if (pages) {
            out.emplace();
            for (const auto& p : *pages) out->emplace_back(p->beginnerGuideType, p->imgName);
        }
        return out;
    };
    // Each pair is a page's type number and its picture. Order counts, since the pages are shown
    // in this order.
    const Pages provinceTeacher = {{8, "beginner/beginner_11"},
                                   {9, "beginner/beginner_21"},
                                   {10, "beginner/beginner_31"},
                                   {1, "beginner/beginner_41"},
                                   {4, "beginner/beginner_51"}};
    const Pages provinceOthers = {{10, "beginner/beginner_10"},
                                  {6, "beginner/beginner_20"},
                                  {1, "beginner/beginner_30"},
                                  {5, "beginner/beginner_40"},
                                  {4, "beginner/beginner_50"}};
    const Pages kesmarTeacher = {{6, "beginner/beginner_1"}, {7, "beginner/beginner_4"}, {2, "beginner/beginner_3"}};
    const Pages kesmarOthers = {{6, "beginner/beginner_1"}, {10, "beginner/beginner_2"}, {2, "beginner/beginner_3"}};
    const Pages parentsStudy = {{5, "beginner/beginner_5"}};
    const Pages login = {{5, "beginner/beginner_01"}};
    struct Case {
        const char* edition;
        int32_t roleType;
        std::optional<Pages> message, study, firstLogin;
    } cases[] = {
        {"QuvWendaroProvince", 1, provinceTeacher, std::nullopt, login},
        {"QuvWendaroProvince", 2, provinceOthers, std::nullopt, login},
        {"QuvWendaroProvince", 3, provinceOthers, std::nullopt, login},
        {"QuvKesmar", 1, kesmarTeacher, std::nullopt, std::nullopt},
        {"QuvKesmar", 2, kesmarOthers, parentsStudy, std::nullopt},
        {"QuvKesmar", 3, kesmarOthers, std::nullopt, std::nullopt},
        {"QuvTarsel", 1, std::nullopt, std::nullopt, std::nullopt},
        {"QuvTarsel", 2, std::nullopt, std::nullopt, std::nullopt},
        {"QuvWendaro", 1, std::nullopt, std::nullopt, std::nullopt},
        {"QuvOrvin", 2, std::nullopt, std::nullopt, std::nullopt},
        {"PennarollForKm", 2, std::nullopt, std::nullopt, std::nullopt},
    };
    // The getters are static and read the current edition and role when called, so both are set
    // anew for each case.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " role type " + std::to_string(c.roleType));
        edition(c.edition);
        signIn(c.roleType);
        EXPECT_EQ(pagesOf(BeginnerGuideManager::getMessageMainVCData()), c.message);
        EXPECT_EQ(pagesOf(BeginnerGuideManager::getStudyVCData()), c.study);
        EXPECT_EQ(pagesOf(BeginnerGuideManager::getLoginGuideData()), c.firstLogin);
    }
    // The province's message home pages and the other roles' pages of the
    // second edition, where they go.
    edition("QuvWendaroProvince");
    signIn(2);
    for (const Rect& frame : framesOf(BeginnerGuideManager::getMessageMainVCData())) {
        EXPECT_EQ(frame, Rect(0, 0, 320, 568));
    }
    edition("QuvKesmar");
    // The second frame belongs to the page that takes the place of the teacher's second one; 112
    // is again 320 - 208, on a screen 320 points wide.
    EXPECT_EQ(framesOf(BeginnerGuideManager::getMessageMainVCData()),
              (std::vector<Rect>{{112, 20, 203, 156}, {12, 151, 141.5, 226}, {10, 250, 218, 176}}));
}

TEST_F(BeginnerGuides, EveryPageIsOurOwnPictureWithItsWordsOnItsCard) {
    struct Case {
        const char* edition;
        int32_t roleType;
        double width, height, scale;
        size_t pages;  // message home, study tab and first-login screen together
    } cases[] = {
        {.edition = "QuvKesmar", .roleType = 1, .width = 320, .height = 568, .scale = 2, .pages = 3},
        {.edition = "QuvKesmar", .roleType = 2, .width = 320, .height = 568, .scale = 2, .pages = 4},
        {.edition = "QuvKesmar", .roleType = 3, .width = 320, .height = 480, .scale = 2, .pages = 3},
        {.edition = "QuvKesmar", .roleType = 1, .width = 414, .height = 736, .scale = 3, .pages = 3},
        {.edition = "QuvKesmar", .roleType = 2, .width = 375, .height = 667, .scale = 2, .pages = 4},
        {.edition = "QuvWendaroProvince", .roleType = 1, .width = 320, .height = 568, .scale = 2, .pages = 6},
        {.edition = "QuvWendaroProvince", .roleType = 2, .width = 320, .height = 568, .scale = 2, .pages = 6},
        {.edition = "QuvWendaroProvince", .roleType = 1, .width = 320, .height = 480, .scale = 2, .pages = 6},
        {.edition = "QuvWendaroProvince", .roleType = 3, .width = 375, .height = 667, .scale = 2, .pages = 6},
    };
    for (const Case& c : cases) {
        edition(c.edition);
        signIn(c.roleType);
        // Has to come before the pages are fetched, since frames and some picture names depend on
        // the screen.
        device(c.width, c.height, c.scale);
        std::vector<GuideInfoPtr> pages;
        for (const auto& part : {BeginnerGuideManager::getMessageMainVCData(), BeginnerGuideManager::getStudyVCData(),
                                 BeginnerGuideManager::getLoginGuideData()}) {
            // A screen without a guide adds nothing, which is why the total is checked next.
            if (part) pages.insert(pages.end(), part->begin(), part->end());
        }
        ASSERT_EQ(pages.size(), c.pages) << c.edition << " role type " << c.roleType;
        for (const auto& page : pages) {
            SCOPED_TRACE(std::string(c.edition) + " role type " + std::to_string(c.roleType) + " on " +
                         std::to_string(static_cast<int>(c.width)) + " x " +
                         std::to_string(static_cast<int>(c.height)) + ": " + page->imgName);
            auto picture = BaseHelperTheme::themeImageWithImageName(page->imgName);
            ASSERT_TRUE(picture);
            // A picture being returned is not enough, since it may be a placeholder; the
            // measurements below need the real one.
            ASSERT_FALSE(picture->isPlaceholder());
            // Drawn at two pixels per point: a page with a frame of its own at
            // that frame's size, a full-screen page at this screen's size when
            // its height has a picture of its own.
            const bool fullScreen = page->frame == Rect(0, 0, c.width, c.height);
            // The divisor stays 2 even on a screen of scale 3. A frame of 203 x 156 points
            // therefore needs a picture of 406 x 312 pixels.
            const platform::ui::Size drawn{picture->pixelSize().width / 2, picture->pixelSize().height / 2};
            if (!fullScreen) {
                EXPECT_EQ(drawn, page->frame.size);
            } else if (drawn.height == c.height) {
                // Reached when the picture is as high as the screen, as with 640 x 960 pixels on
                // the 480-point phone; then the width has to fit too.
                EXPECT_EQ(drawn.width, c.width);
            } else {
                // A screen such as 375 x 667 has no picture of its own height and gets the 320 x
                // 568 one.
                EXPECT_EQ(drawn, (platform::ui::Size{320, 568})) << "the one full-screen size drawn";
            }
            const GuideCardInk ink = guideCardInk(*picture);
            ASSERT_GT(ink.cardPixels, 0) << "a card for the words";
            // Both edges are inclusive, hence the + 1: a card from column 10 to column 19 is 10
            // pixels wide.
            const double cardWidth = ink.right - ink.left + 1, cardHeight = ink.bottom - ink.top + 1;
            EXPECT_GT(cardWidth * cardHeight, 0.5 * ink.cardPixels) << "one card, not scattered colour";
            // For a picture of 406 x 312 pixels the card's box has to stay below 76003 of its
            // 126672 pixels.
            EXPECT_LT(cardWidth * cardHeight, 0.6 * picture->pixelSize().width * picture->pixelSize().height)
                << "the card leaves the screen beneath in view";
            // A title and a line of words: each a band of rows crossing many strokes.
            EXPECT_GE(ink.inkRows, 24) << "rows of words in the card";
        }
    }
}
