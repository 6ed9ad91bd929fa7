#pragma once
// The desk on a main window inside the side drawer, over a virtual clock,
// driven through the event layer, against the sample school served
// in-process on the loopback back end. Screens the desk opens by name that
// are not built yet are stand-ins that record how they were opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "albums/AlbumModuleData.h"
#include "core-session/QuvGlobal.h"
#include "data/DataConfig.h"
#include "desk/DeskMainViewController.h"
#include "desk/MainIndexModuleData.h"
#include "platform/devices/ImagePickerController.h"
#include "platform/devices/MediaSources.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "session/UserManager.h"
#include "session/UserModuleData.h"
#include "shell/RouteHelper.h"
#include "shell/base/BaseViewController.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"
#include "tests/support/CaseRecord.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/ReplacedFactories.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// How a stand-in was opened: the name it stands for and the route's values.
struct DeskOpened {
    std::string screen;
    RouteParameters parameters;
};
inline std::vector<DeskOpened>& deskOpened() {
    static CaseRecord<std::vector<DeskOpened>> list;
    return *list;
}

class DeskStandIn : public BaseViewController {};

class DeskStandInRoute : public BaseRoute {
public:
    explicit DeskStandInRoute(std::string screen) : screen_(std::move(screen)) {}
    void navigationToViewControllerAction() override {
        deskOpened().push_back({screen_, parameters});
        auto standIn = std::make_shared<DeskStandIn>();
        standIn->setTitle(screen_);
        pushTarget(standIn);
    }

private:
    std::string screen_;
};

// The texts of the prompts now shown over the windows and views.
inline std::vector<std::string> deskOverlayTexts() {
    return progressOverlayTexts(overlayIsShown);
}

// 2026-03-10 10:00 in the device's zone. The sample school's default term
// then runs from the Monday five weeks before (2026-02-02) to the Friday of
// its twentieth week (2026-06-19): 137 days, 19 whole weeks, 36 days gone.
inline platform::Date deskToday() {
    return *platform::DateFormatter("yyyy-MM-dd HH:mm").parse("2026-03-10 10:00");
}

class DeskTest : public ShellTest {
protected:
    // The names the desk opens that are still to come, and the chat (whose
    // route values the tests read).
    static const std::vector<std::string>& standInNames() {
        static const std::vector<std::string> names = {
            "HomeworkMainViewController",     "MsgNotifyViewControllerContainer",  "SchoolNoticeViewController",
            "YqChatViewController",           "PublishSchoolNoticeViewController", "SendNewMessageViewController",
            "AttendanceParentViewController", "AttendTeacherMainViewController"};
        return names;
    }
    void SetUp() override {
        ShellTest::SetUp();
        clock.clock().set(platform::TimePoint(platform::Duration(deskToday().millisSince1970())));
        deskOpened().clear();
        for (const auto& name : standInNames()) {
            standInRoutes_.replace(std::string(BaseRoute::kRouteClassFormat) + name,
                                   [name] { return std::make_shared<DeskStandInRoute>(name); });
            standInScreens_.replace(name, [name] {
                deskOpened().push_back({name, {}});
                auto standIn = std::make_shared<DeskStandIn>();
                standIn->setTitle(name);
                return std::static_pointer_cast<platform::ui::ViewController>(standIn);
            });
        }
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        LibraryFixture::write(platform::sandbox::root() / platform::PhotoLibrary::kDefaultFolderName);
        platform::MediaSources::setCameraAuthorization(platform::MediaAuthorization::Authorized);
    }
    void TearDown() override {
        platform::ImagePickerController::setCameraPictureFile({});
        UserManager::sharedUserManager()->stopMessagePolling();
        ShellTest::TearDown();
        standInRoutes_.restore();
        standInScreens_.restore();
    }

    // Signs in the sample account of the role type through the login command.
    void signIn(int roleType) {
        std::string failure;
        ASSERT_TRUE(SampleSchool::signInAs(roleType, &failure)) << failure;
        UserManager::sharedUserManager()->stopMessagePolling();
        letTimePass();
    }

    // The desk at the root of its navigation stack, in the drawer of the main window.
    void open() {
        desk = std::make_shared<DeskMainViewController>();
        nav = std::make_shared<BaseNavigationViewController>(desk);
        drawer =
            std::make_shared<platform::ui::DrawerController>(nav, std::make_shared<platform::ui::ViewController>());
        window->setRootViewController(drawer);
        letTimePass();
        window->layoutIfNeeded();
    }
    // Until the desk shows what its requests bring: the banners and, for a
    // signed-in role, its photos and a term record.
    bool untilLoaded() {
        const bool loaded = waitFor("the desk loaded", [this] {
            if (desk->advImgNameList().empty() || spinnerShown()) return false;
            if (!QuvGlobal::sharedQuvGlobal()->getIsLogin()) return true;
            auto record = CPModuleData::getSchoolSettingModelListFromDisk();
            return !desk->gridViewDataSource().empty() && record && !record->empty();
        });
        // The window lays the rows out as a frame would.
        window->layoutIfNeeded();
        return loaded;
    }
    bool spinnerShown() const { return !progressOverlays(overlayIsShown, desk->view().get()).empty(); }

    std::vector<std::string> tileTitles() const {
        std::vector<std::string> titles;
        for (const auto& element : desk->functionArray()) {
            if (auto tile = std::dynamic_pointer_cast<DCollectionModel>(element)) {
                titles.push_back(tile->titleName.value_or(""));
            } else if (auto app = std::dynamic_pointer_cast<CPModel>(element)) {
                titles.push_back(app->name);
            }
        }
        return titles;
    }
    // The tile of the title as the grid shows it now.
    std::shared_ptr<platform::ui::View> tile(const std::string& title) {
        window->layoutIfNeeded();
        const auto titles = tileTitles();
        auto at = std::find(titles.begin(), titles.end(), title);
        if (at == titles.end()) return nullptr;
        return desk->collectionView()->collectionView()->cellForItemAtIndexPath(
            platform::ui::IndexPath::forItem(at - titles.begin(), 0));
    }
    bool tapTile(const std::string& title) {
        auto found = tile(title);
        if (!found || !tap(*found)) return false;
        letTimePass();
        return true;
    }

    size_t requestsFor(const std::string& module, int64_t cmd) { return bodiesFor(module, cmd).size(); }
    platform::ui::ViewController* top() const { return nav ? nav->topViewController().get() : nullptr; }
    std::vector<std::string> openedNames() const {
        std::vector<std::string> names;
        for (const auto& each : deskOpened()) names.push_back(each.screen);
        return names;
    }

    std::shared_ptr<DeskMainViewController> desk;
    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<platform::ui::DrawerController> drawer;

private:
    ReplacedFactories<RouteRegistry> standInRoutes_;
    ReplacedFactories<ScreenRegistry> standInScreens_;
};

}  // namespace quv::test
