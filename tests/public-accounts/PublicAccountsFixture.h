#pragma once
// The public-account and campus-news screens on a main window over a
// virtual clock, driven through the event layer, against the sample school
// served in-process on the loopback back end, signed in as its parent (a
// real role database).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contacts/ContactModuleData.h"
#include "data/DataConfig.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "session/UserManager.h"
#include "shell/BaseNavigationViewController.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {

class PublicAccountsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        std::string failure;
        ASSERT_TRUE(SampleSchool::signInAs(2, &failure)) << failure;
        UserManager::sharedUserManager()->stopMessagePolling();
        drain();
    }
    void TearDown() override {
        platform::NotificationCenter::defaultCenter()->removeObserver(this);
        UserManager::sharedUserManager()->stopMessagePolling();
        ShellTest::TearDown();
    }
    // Lets the queues finish and their answers reach the screens.
    void drain() {
        WAIT_FOR(nothingUnderWay());
        letTimePass(300);
        WAIT_FOR(nothingUnderWay());
        letTimePass(300);
    }
    template <class Screen>
    std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen) {
        nav = host(screen);
        return screen;
    }
    platform::ui::ViewController* top() const { return nav ? nav->topViewController().get() : nullptr; }
    template <class Screen>
    Screen* topAs() const {
        return dynamic_cast<Screen*>(top());
    }
    size_t requestsOf(const std::string& module, int64_t cmd) { return bodiesFor(module, cmd).size(); }
    static std::string contacts() { return DataConfig::GET_CONTACTS_MODULE(); }
    static std::string home() { return DataConfig::GET_MAININDEX_MODULE(); }

    std::shared_ptr<BaseNavigationViewController> nav;
};

}  // namespace quv::test
