#pragma once
// The joining screens in the joining stack that the base screen's gate
// presents over the main window, against the loopback back end: the
// join's bodies, "完成" on the navigation bar, and the replies of the
// sign-in and the address book that follow a join.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "contacts/ContactModuleData.h"
#include "platform/ui/NavigationController.h"
#include "session/UserModuleData.h"
#include "shell/base/BaseViewController.h"
#include "tests/login/LoginFixture.h"
#include "tests/login/TypedCredential.h"

namespace quv::test {

class JoinTest : public LoginTest {
protected:
    void TearDown() override {
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        LoginTest::TearDown();
    }

    // A base screen at the root of the main window presents the joining
    // stack through its gate; the stack is returned.
    std::shared_ptr<platform::ui::NavigationController> presentJoiningStack() {
        opener_ = std::make_shared<BaseViewController>();
        host(opener_);
        opener_->showJoinClassMainViewController(nullptr);
        letTimePass();
        return joiningStack();
    }
    std::shared_ptr<platform::ui::NavigationController> joiningStack() const {
        auto root = window->rootViewController();
        if (!root) return nullptr;
        return std::dynamic_pointer_cast<platform::ui::NavigationController>(root->presentedViewController());
    }
    bool joiningStackShown() const { return joiningStack() != nullptr; }
    void dismissJoiningStack() {
        if (auto root = window->rootViewController()) root->dismissViewController(false);
        letTimePass();
    }

    // Taps the text item "完成" of the navigation bar on top.
    bool tapDone() {
        auto done = byText("完成");
        return done && tap(*done);
    }

    static Route joinRoute() { return commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kJoinClassCmd); }
    std::vector<nlohmann::json> joinBodies() { return userBodies(UserModuleData::kJoinClassCmd); }

    // The address-book download answers with one group, or with no group
    // at all (which the download counts as a failure).
    void replyAddressBook(bool ok) {
        nlohmann::json book = envelope(1, ok ? "ok" : "通讯录为空", ContactModuleData::kGetContactCmd);
        book["groups"] = nlohmann::json::array();
        if (ok)
            book["groups"].push_back({{"id", "1"},
                                      {"belong", "0"},
                                      {"type", 1},
                                      {"name", "老师"},
                                      {"creater", 0},
                                      {"createrType", 0},
                                      {"count", 0},
                                      {"status", 0}});
        book["contacts"] = nlohmann::json::array();
        book["disableGroups"] = nlohmann::json::array();
        backend.on(commandRoute(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kGetContactCmd),
                   Reply{.body = book.dump(), .compression = Compression::Gzip});
    }
    size_t contactsDownloads() {
        return bodiesFor(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kGetContactCmd).size();
    }

private:
    std::shared_ptr<BaseViewController> opener_;
};

}  // namespace quv::test
