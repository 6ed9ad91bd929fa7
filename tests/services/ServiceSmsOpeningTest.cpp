// Opening a service by an order SMS from the phone, driven through the
// event layer: the SMS text and number asked for the form's values, the
// composer addressed to the server's number with its text, and each of the
// composer's results; the sent confirmation on every return and its way
// back to the first screen.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/devices/MessageComposer.h"
#include "services/OpenAccountSuccessView.h"
#include "services/OpenAccountViewController.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/base/BaseViewController.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

class ServiceSmsOpening : public ServiceScreensTest {
protected:
    void SetUp() override {
        ServiceScreensTest::SetUp();
        serveSchoolAs("QuvKesmar");
    }
    // The SMS screen pushed above a first screen, with the opening form's values.
    std::shared_ptr<OpenAccountViewController> openSmsScreen() {
        root_ = std::make_shared<BaseViewController>();
        nav_ = host(root_);
        auto screen = std::make_shared<OpenAccountViewController>();
        screen->childName = "林小雨";
        screen->cityObj = NameValueModel::createWithModelId("c01", "青禾市", std::nullopt);
        screen->areaObj = NameValueModel::createWithModelId("201", "东城区", std::nullopt);
        screen->schoolObj = NameValueModel::createWithModelId("3101", "青禾实验小学", std::nullopt);
        screen->classObj = NameValueModel::createWithModelId("41", "三年级一班", std::nullopt);
        screen->bussinessObj = NameValueModel::createWithModelId("PA", "平安短信", std::nullopt);
        nav_->pushViewController(screen, false);
        letTimePass();
        return screen;
    }
    std::shared_ptr<platform::MessageComposeViewController> composer() const {
        return std::dynamic_pointer_cast<platform::MessageComposeViewController>(nav_->presentedViewController());
    }
    static bool confirmationShows() {
        auto cover = platform::ui::EventInjector::findByTag(OpenAccountSuccessView::kTag);
        return cover && platform::ui::EventInjector::isVisible(*cover);
    }

    std::shared_ptr<BaseViewController> root_;
    std::shared_ptr<BaseNavigationViewController> nav_;
};

TEST_F(ServiceSmsOpening, TheComposerGoesToTheServersNumberAndEachResultEndsItsOwnWay) {
    struct Case {
        platform::MessageComposeResult result;
        const char* name;
        bool confirmation;
        const char* prompt;
    } cases[] = {
        {.result = platform::MessageComposeResult::Cancelled, .name = "cancelled", .confirmation = false, .prompt = ""},
        {.result = platform::MessageComposeResult::Failed,
         .name = "failed",
         .confirmation = false,
         .prompt = OpenAccountSmsScreen::kSendFailedText},
        {.result = platform::MessageComposeResult::Sent, .name = "sent", .confirmation = true, .prompt = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        auto screen = openSmsScreen();
        ASSERT_TRUE(WAIT_FOR(screen->businessSmsModel() != nullptr));
        letTimePass();
        const auto asked = userBodies(UserModuleData::kBusinessOpenMsnCmd).at(0);
        EXPECT_EQ(asked.value("student", json()), json("林小雨")) << asked.dump();
        EXPECT_EQ(asked.value("classId", json()), json("41"));
        EXPECT_EQ(asked.value("businessCode", json()), json("PA"));
        EXPECT_EQ(screen->smsValueLabel()->text(), "KT");

        ASSERT_TRUE(tapText(OpenAccountViewController::kConfirmTitle));
        ASSERT_TRUE(WAIT_FOR(composer() != nullptr));
        letTimePass();
        EXPECT_EQ(composer()->recipients, (std::vector<std::string>{"10658000"}));
        EXPECT_EQ(composer()->body, "KT");
        composer()->finish(c.result);
        letTimePass();
        EXPECT_EQ(composer(), nullptr) << "the composer goes in every case";
        EXPECT_EQ(confirmationShows(), c.confirmation);
        EXPECT_EQ(screen->isSuccessSendOpenAccountSms, c.confirmation);
        if (*c.prompt) {
            EXPECT_TRUE(overlaysShow(c.prompt));
        }

        if (c.confirmation) {
            ASSERT_TRUE(tapText(OpenAccountSuccessView::kBackTitle));
            letTimePass();
            EXPECT_EQ(nav_->topViewController(), root_) << "back to the first screen";
        }
        window->setRootViewController(nullptr);
        letTimePass();
    }
}

// Once sent, the confirmation covers the screen again each time it comes into view.
TEST_F(ServiceSmsOpening, TheConfirmationShowsOnEveryReturn) {
    auto screen = openSmsScreen();
    ASSERT_TRUE(WAIT_FOR(screen->businessSmsModel() != nullptr));
    letTimePass();
    ASSERT_TRUE(tapText(OpenAccountViewController::kConfirmTitle));
    ASSERT_TRUE(WAIT_FOR(composer() != nullptr));
    letTimePass();
    composer()->finish(platform::MessageComposeResult::Sent);
    letTimePass();
    ASSERT_TRUE(confirmationShows());

    auto above = std::make_shared<BaseViewController>();
    nav_->pushViewController(above, false);
    letTimePass();
    EXPECT_FALSE(confirmationShows());
    nav_->popViewController(false);
    letTimePass();
    EXPECT_TRUE(confirmationShows());
    EXPECT_TRUE(showsText(OpenAccountSuccessView::kTitle));
}

TEST_F(ServiceSmsOpening, AnSmsThatCannotBeFetchedSaysSo) {
    replyFailure(DataConfig::GET_USER_MODULE(), UserModuleData::kBusinessOpenMsnCmd, 0, "服务器的话");
    openSmsScreen();
    ASSERT_TRUE(WAIT_FOR(overlaysShow(OpenAccountSmsScreen::kFetchFailedText)));
    letTimePass(3000);  // the prompt goes
    EXPECT_FALSE(showsText(OpenAccountViewController::kConfirmTitle)) << "nothing to send without an SMS";
    EXPECT_EQ(composer(), nullptr);
}
