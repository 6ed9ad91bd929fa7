// A score, a level or a total of points that is not known shows nothing,
// never its unit or caption alone: the points centre, the market, the
// monthly points and the gold beans, each opened through its name with its
// read failed (and the centre with a summary that gives no score and no
// level), show no "积分" without its number, no "Lv." without its level and
// no count of beans; once a read gives them, they show with their units.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/ui/EventInjector.h"
#include "points/CentModuleData.h"
#include "points/PointMainViewController.h"
#include "points/PointViews.h"
#include "points/Ry_PointMainViewController.h"
#include "points/TlPointsCells.h"
#include "points/TlPointsHomeModuleData.h"
#include "points/TlPointsMainViewController.h"
#include "points/TlPointsMarketViewController.h"
#include "tests/points/PointsScreenFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

using C = CentModuleData;
using H = TlPointsHomeModuleData;

struct PointsRead {
    const char* name;
    const char* screen;
    int64_t cmd;
    // The module's command answered (nullopt: refused).
    std::optional<json> reply;
    // What shows once the read is answered; nothing of it before or on a failure.
    std::vector<std::string> known;
};

class PointsUnknownScore : public PointsScreenTest {
protected:
    // The visible texts that show a unit, a level's mark or a caption with nothing of its own.
    static std::vector<std::string> bareUnits() {
        static const std::regex bare("^\\s*(积分|颗|金豆)\\s*$|Lv\\.\\s*$|[:：]\\s*$");
        layOutWindows();
        std::vector<std::string> shown;
        for (const auto& view : inWindows([](const ui::View& v) {
                 const auto text = ui::EventInjector::textOf(v);
                 return text && !text->empty() && std::regex_search(*text, bare) && ui::EventInjector::isVisible(v);
             }))
            shown.push_back(*ui::EventInjector::textOf(*view));
        return shown;
    }
    static std::vector<std::string> countsOfBeans() {
        std::vector<std::string> shown;
        for (const auto& view : inWindows([](const ui::View& v) {
                 const auto text = ui::EventInjector::textOf(v);
                 return text && text->find(PointView::kUnit) != std::string::npos && ui::EventInjector::isVisible(v);
             }))
            shown.push_back(*ui::EventInjector::textOf(*view));
        return shown;
    }
};

}  // namespace

TEST_F(PointsUnknownScore, AScoreOrLevelNotKnownShowsNoBareUnit) {
    const json summary = {{"avaliableScore", "320"},
                          {"currentLevel", "3"},
                          {"updatePercent", "0.5"},
                          {"centDetailUrl", "points/detail.html"},
                          {"signStatus", "0"}};
    json noScore = summary;
    noScore["avaliableScore"] = "";
    noScore["currentLevel"] = "";
    const PointsRead reads[] = {
        {.name = "centre",
         .screen = "TlPointsMainViewController",
         .cmd = H::kPointsHomeCmd,
         .reply = summary,
         .known = {"320 积分", "Lv.3"}},
        {.name = "centre without score and level",
         .screen = "TlPointsMainViewController",
         .cmd = H::kPointsHomeCmd,
         .reply = noScore,
         .known = {}},
        {.name = "market",
         .screen = "TlPointsMarketViewController",
         .cmd = H::kMarketListCmd,
         .reply = json{{"avaliableScore", "320"}, {"items", json::array()}},
         .known = {"我的积分: 320 "}},
        {.name = "monthly points",
         .screen = "PointMainViewController",
         .cmd = C::kAttanCentInfoCmd,
         .reply = json{{"total", 7}, {"items", json::array()}},
         .known = {"7颗"}},
        {.name = "gold beans",
         .screen = "Ry_PointMainViewController",
         .cmd = C::kGoldBeanCentCmd,
         .reply = json{{"total", 7}, {"items", json::array()}},
         .known = {"7颗"}},
    };
    for (const PointsRead& r : reads) {
        SCOPED_TRACE(r.name);
        // First the read fails: nothing of the score shows.
        replyFailure(centsModule(), r.cmd, 0, "稍后再试");
        replyFailure(centsModule(), H::kMarketListCmd, 0, "稍后再试");
        backend.clearRequests();
        auto screen = open<ui::ViewController>(r.screen);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(waitForSent(r.cmd, 1));
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        letTimePass(3000);
        EXPECT_EQ(bareUnits(), std::vector<std::string>()) << "the read failed";
        EXPECT_EQ(countsOfBeans(), std::vector<std::string>()) << "no count of a total not known";
        std::string shot = std::string("points-unknown-") + r.name;
        std::replace(shot.begin(), shot.end(), ' ', '-');
        keepScreenshot(shot);
        window->setRootViewController(nullptr);
        letTimePass();

        // Then it answers.
        replyCents(r.cmd, *r.reply);
        screen = open<ui::ViewController>(r.screen);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        letTimePass(3000);
        EXPECT_EQ(bareUnits(), std::vector<std::string>());
        for (const std::string& text : r.known) EXPECT_TRUE(showsText(text)) << text;
        window->setRootViewController(nullptr);
        letTimePass();
    }
}
