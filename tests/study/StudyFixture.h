#pragma once
// The learning-app screens on a main window over a virtual clock, driven
// through the event layer, against the sample school served in-process on
// the loopback back end. The order forms, the package list and the general
// web page (screens of other features) are stand-ins that record how they
// were opened; so is every screen a test names.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/foundation/DateFormatter.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "session/UserManager.h"
#include "shell/RouteHelper.h"
#include "shell/base/BaseViewController.h"
#include "statistics/StatisticsService.h"
#include "study/CPDetailViewController.h"
#include "study/CPModels.h"
#include "tests/support/CaseRecord.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/ReplacedFactories.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/ShellFixture.h"

namespace quv::test {

// How a stand-in was opened: the name it stands for and the route's values.
struct StudyOpened {
    std::string screen;
    RouteParameters parameters;
};
inline std::vector<StudyOpened>& studyOpened() {
    static CaseRecord<std::vector<StudyOpened>> list;
    return *list;
}

class StudyStandIn : public BaseViewController {};

class StudyStandInRoute : public BaseRoute {
public:
    explicit StudyStandInRoute(std::string screen) : screen_(std::move(screen)) {}
    void navigationToViewControllerAction() override {
        studyOpened().push_back({screen_, parameters});
        auto standIn = std::make_shared<StudyStandIn>();
        standIn->setTitle(route::text(parameters, "title"));
        pushTarget(standIn);
    }

private:
    std::string screen_;
};

class StudyTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Mid-morning, so the sample's times of today stay today.
        clock.clock().set(platform::TimePoint(platform::Duration(
            platform::DateFormatter("yyyy-MM-dd HH:mm").parse("2026-03-10 10:00")->millisSince1970())));
        studyOpened().clear();
        for (const char* name :
             {CPDetailViewController::kOwnPhoneOrderScreen, CPDetailViewController::kOtherPhoneOrderScreen,
              CPDetailViewController::kPackageListScreen, "WebViewController"})
            standIn(name);
        events_ = std::make_shared<std::vector<std::string>>();
        StatisticsService::sharedStatisticsService()->setEventListener(
            [events = events_](const std::string& code) { events->push_back(code); });
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
    }
    void TearDown() override {
        StatisticsService::sharedStatisticsService()->setEventListener(nullptr);
        UserManager::sharedUserManager()->stopMessagePolling();
        ShellTest::TearDown();
        routes_.restore();
    }

    // The route of the name records how it was opened and pushes a stand-in.
    void standIn(const std::string& name) {
        routes_.replace(std::string(BaseRoute::kRouteClassFormat) + name,
                        [name] { return std::make_shared<StudyStandInRoute>(name); });
    }
    static std::vector<std::string> openedNames() {
        std::vector<std::string> names;
        for (const auto& opened : studyOpened()) names.push_back(opened.screen);
        return names;
    }

    void signIn(int roleType) {
        std::string failure;
        ASSERT_TRUE(SampleSchool::signInAs(roleType, &failure)) << failure;
        UserManager::sharedUserManager()->stopMessagePolling();
        letTimePass();
    }

    // The usage events asked for (by code) since the test began.
    std::vector<std::string> events() const { return *events_; }

    // Whether no spinner or prompt shows inside the view.
    static bool quiet(platform::ui::View& view) { return progressOverlays(overlayIsShown, &view).empty(); }

    // The table's cells, laid out as a frame would.
    std::vector<std::shared_ptr<platform::ui::TableViewCell>> cellsOf(platform::ui::TableView& table) {
        window->layoutIfNeeded();
        return table.visibleCells();
    }

    // Taps the row of the table (scrolled to it first).
    bool tapRow(platform::ui::TableView& table, long row, long section = 0) {
        const auto path = platform::ui::IndexPath::forRow(row, section);
        table.scrollToRowAtIndexPath(path, platform::ui::TableViewScrollPosition::Middle, false);
        window->layoutIfNeeded();
        auto cell = table.cellForRowAtIndexPath(path);
        return cell && tap(*cell);
    }

    template <class T>
    std::shared_ptr<T> top(const platform::ui::NavigationController& nav) {
        return std::dynamic_pointer_cast<T>(nav.topViewController());
    }

    // The request bodies of a command of the module "cp".
    std::vector<nlohmann::json> cpBodies(int64_t cmd) { return bodiesFor(DataConfig::GET_CP_MODULE(), cmd); }

private:
    ReplacedFactories<RouteRegistry> routes_;
    std::shared_ptr<std::vector<std::string>> events_;
};

}  // namespace quv::test
