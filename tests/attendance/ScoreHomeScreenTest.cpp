// The score home through the event layer: its four buttons laid out by the
// screen's height, the entrance-examination pages as the in-app browser
// received them (the edition's server with the five identity keys, none
// for an untrusted origin), and the score list behind the fourth button.
#include "attendance/ScoreHomeViewController.h"
#include "data/DataConfig.h"
#include "data/TrustedOrigins.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "session/UserInfoQuery.h"
#include "tests/attendance/ScoreScreenFixture.h"
#include "tests/support/Waiting.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// Opens the score home in a navigation controller, taps its buttons and reads back the screen that
// ends up on top. open() stores the controller in nav and shownUrl() reads through nav, so open()
// has to come first. Settings the home is to be seen with, such as the device or the trusted
// origins, are put in place before open(). Each test checks the returned home for null before
// using it.
class ScoreHomeScreen : public ScoreScreenTest {
protected:
    std::shared_ptr<ScoreHomeViewController> open() {
        auto home =
            std::dynamic_pointer_cast<ScoreHomeViewController>(ScreenRegistry::create("ScoreHomeViewController"));
        EXPECT_TRUE(home);
        if (!home) return nullptr;
        nav = host(home);
        return home;
    }
    // A top screen that is no web page makes the cast null, and the placeholder text then fails
    // the comparison with a readable message instead of a crash.
    std::string shownUrl() const {
        auto* page = dynamic_cast<BaseWebViewController*>(nav->topViewController().get());
        return page ? page->urlString : "(no page)";
    }
};

TEST_F(ScoreHomeScreen, TheButtonsGrowWithTheScreensHeight) {
    struct Case {
        double height;
        double firstY, pitch, buttonHeight, font;
    };
    // The factor is about 1.1833, so at 568 points the first button starts at 118.33, the pitch is
    // 71, the height 47.33 and the font 20.12. The x and the width below stay at 60 and 200 for
    // both heights.
    const double k = 568.0 / 480;
    for (const Case& c :
         {Case{.height = 480, .firstY = 100, .pitch = 60, .buttonHeight = 40, .font = 17},
          Case{.height = 568, .firstY = 100 * k, .pitch = 60 * k, .buttonHeight = 40 * k, .font = 17 * k}}) {
        SCOPED_TRACE(c.height);
        platform::DeviceFacts facts;
        facts.screenSize = {320, c.height};
        facts.screenScale = 2;
        // The device goes in before open(), so that each pass measures a new home laid out for its
        // own height.
        platform::Device::setProviderForTesting(std::make_shared<platform::FixedDevice>(facts));
        auto home = open();
        ASSERT_TRUE(home);
        EXPECT_EQ(home->title(), "查成绩");
        ASSERT_EQ(home->buttons.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            const auto frame = home->buttons[i]->frame();
            EXPECT_DOUBLE_EQ(frame.x(), 60);
            EXPECT_DOUBLE_EQ(frame.width(), 200);
            // At height 480 the last button, i = 3, starts at 100 + 3 x 60 = 280.
            EXPECT_NEAR(frame.y(), c.firstY + c.pitch * static_cast<double>(i), 1e-9);
            EXPECT_NEAR(frame.height(), c.buttonHeight, 1e-9);
            EXPECT_NEAR(home->buttons[i]->titleLabel()->font().pointSize, c.font, 1e-9);
        }
        EXPECT_EQ(home->buttons[3]->titleForState(platform::ui::StateNormal), "查日常考试成绩");
    }
}

TEST_F(ScoreHomeScreen, ThePagesOpenOnTheEditionsServerWithTheIdentityAndTheLastButtonOpensTheList) {
    serveScores();
    const std::vector<std::string> pages = {"checkenglish.html", "checkgaokao.html", "checkadmission.html"};
    auto home = open();
    ASSERT_TRUE(home);
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(pages[i]);
        ASSERT_TRUE(tap(*home->buttons[i]));
        letTimePass();
        const std::string url = shownUrl();
        const std::string page = DataConfig::GET_BASE_URL() + "/view/checkresults/" + pages[i];
        EXPECT_EQ(url.substr(0, page.size() + 1), page + "?");
        EXPECT_EQ(url, page + "?" + UserInfoQuery::query(5)) << "joined through the one function";
        // The leading "&" pins the start of a key and the closing one the end of its value, so
        // "&UserId=6001&" would not match a longer id such as 60011.
        for (const char* pair : {"CityId=", "&UserId=6001&", "&RoleType=2&", "&Session=", "&classId=41"}) {
            EXPECT_NE(url.find(pair), std::string::npos) << pair;
        }
        EXPECT_EQ(url.find("schoolId"), std::string::npos) << "the five leading keys only";
        // Brings the home back to the top, so that the next pass, and the tap on the fourth button
        // after the loop, find its buttons on screen.
        nav->popToRootViewController(false);
        letTimePass();
    }
    ASSERT_TRUE(tap(*home->buttons[3]));
    letTimePass();
    EXPECT_TRUE(dynamic_cast<QueryScoreListViewController*>(nav->topViewController().get()));
    ASSERT_TRUE(WAIT_FOR(scoreBodies(S::kScoreListCmd).size() == 1));
}

TEST_F(ScoreHomeScreen, APageOffTheTrustedOriginsOpensWithoutTheIdentity) {
    // The edition's own server (no test server standing in), left off the trusted origins.
    platform::Bundle::setServerOverrideForTesting(std::nullopt);
    // The settings are copied, changed at one key and written back whole, which keeps their other
    // values.
    json settings = platform::Bundle::main().infoValue("QuvSettings");
    settings[TrustedOrigins::kSettingKey] = json::array({"https://pages.example.test"});
    platform::Bundle::main().overrideInfo("QuvSettings", settings);
    // Checks the premise first: with a trusted server the missing query below would prove nothing.
    ASSERT_FALSE(TrustedOrigins::isTrusted(DataConfig::GET_BASE_URL()));
    auto home = open();
    ASSERT_TRUE(home);
    ASSERT_TRUE(tap(*home->buttons[1]));
    letTimePass();
    // Equality of the whole address leaves no room for a "?" or a single identity key.
    EXPECT_EQ(shownUrl(), DataConfig::GET_BASE_URL() + "/view/checkresults/checkgaokao.html");
}

}  // namespace
