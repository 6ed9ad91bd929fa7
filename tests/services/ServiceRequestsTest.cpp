// What the service screens send that the learning-app tables do not cover:
// the opening SMS asked with an empty parameter record, against the
// sample school, and its reply read as a whole.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

class ServiceRequests : public ServiceScreensTest {};

TEST_F(ServiceRequests, TheOpeningSmsSendsTextsWithoutAValueAsNullAndNeedsTheWholeReply) {
    serveSchoolAs("QuvKesmar");
    signIn(2);
    struct Heard {
        std::shared_ptr<BusinessMsnModel> sms;
        int64_t code = 0;
        bool done = false;
    };
    auto ask = [](Heard& heard) {
        UserModuleData::requestBusinessOpenMsn(
            std::make_shared<BusinessMsnParams>(), nullptr,
            [&heard](const std::shared_ptr<BusinessMsnModel>& sms) {
                heard.sms = sms;
                heard.done = true;
            },
            [&heard](const std::string&, int64_t code) {
                heard.code = code;
                heard.done = true;
            });
    };
    Heard first;
    ask(first);
    ASSERT_TRUE(WAIT_FOR(first.done));
    ASSERT_NE(first.sms, nullptr);
    EXPECT_EQ(first.sms->msn, "KT");
    EXPECT_EQ(first.sms->phone, "10658000");
    const auto body = userBodies(UserModuleData::kBusinessOpenMsnCmd).at(0);
    for (const char* key : {"student", "classId", "businessCode"}) {
        ASSERT_TRUE(body.contains(key)) << key << " in " << body.dump();
        EXPECT_TRUE(body[key].is_null()) << key << " in " << body.dump();
    }

    // A reply without the number is no SMS to send.
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kBusinessOpenMsnCmd, {{"msn", "KT"}});
    Heard second;
    ask(second);
    ASSERT_TRUE(WAIT_FOR(second.done));
    EXPECT_EQ(second.sms, nullptr);
    EXPECT_EQ(second.code, 5);
}
