#pragma once
// Session tests against the loopback back end speaking the server's
// envelope: replies per user-module command, the road's prompts recorded,
// notifications heard in order with the test's own notes.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "core-session/UserModel.h"
#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "session/UserManager.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "tests/session/SessionTestSupport.h"
#include "tests/support/Outcome.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// Records notifications by name (with their objects) into one ordered log.
class NotificationLog {
public:
    explicit NotificationLog(std::vector<std::string> names) {
        auto center = platform::NotificationCenter::defaultCenter();
        for (const auto& name : names) {
            tokens_.push_back(center->addObserver(this, name, [this, name](const platform::Notification& n) {
                std::lock_guard<std::mutex> lock(mutex_);
                lines_.push_back(name);
                objects_.push_back(n.object);
            }));
        }
    }
    ~NotificationLog() { platform::NotificationCenter::defaultCenter()->removeObserver(this); }
    void note(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
        objects_.emplace_back();
    }
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    bool hasObjectAt(size_t index) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return index < objects_.size() && objects_[index].has_value();
    }
    // The object of the line as a T; nothing when it has none or another type.
    template <class T>
    std::optional<T> objectAt(size_t index) const {
        std::lock_guard<std::mutex> lock(mutex_);
        if (index >= objects_.size()) return std::nullopt;
        const T* object = std::any_cast<T>(&objects_[index]);
        return object ? std::optional<T>(*object) : std::nullopt;
    }
    size_t count(const std::string& name) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), name));
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<std::any> objects_;
    std::vector<platform::ObserverToken> tokens_;
};

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
        speakServerEnvelope(backend);
        prompts = RecordingPrompts::install();
    }
    void TearDown() override {
        UserManager::sharedUserManager()->stopMessagePolling();
        WAIT_FOR(nothingUnderWay());
    }

    static void runAs(const std::string& edition) { platform::Bundle::main().overrideInfo("CFBundleName", edition); }

    static std::string userModule() { return DataConfig::GET_USER_MODULE(); }

    // A successful reply of a command: the envelope plus the given members.
    void reply(const std::string& module, int64_t cmd, const nlohmann::json& members = nlohmann::json::object()) {
        nlohmann::json body = envelope(1, "ok", cmd);
        if (members.is_object()) body.update(members);
        backend.on(commandRoute(module, cmd), Reply{.body = body.dump()});
    }
    void replyUser(int64_t cmd, const nlohmann::json& members = nlohmann::json::object()) {
        reply(userModule(), cmd, members);
    }
    void replyLogin(const nlohmann::json& loginReply) {
        backend.on(commandRoute(userModule(), UserModuleData::kLoginCmd), Reply{.body = loginReply.dump()});
    }

    // The bodies the back end received for a command, in order.
    std::vector<nlohmann::json> bodiesFor(const std::string& module, int64_t cmd) {
        std::vector<nlohmann::json> bodies;
        for (const auto& request : backend.requestsFor(commandRoute(module, cmd))) {
            bodies.push_back(request.json ? *request.json : nlohmann::json());
        }
        return bodies;
    }

    // Signs in through the login command with these roles; waits for success.
    std::shared_ptr<UserModel> login(const std::vector<nlohmann::json>& roles, bool isAutoLogin = false,
                                     const std::string& session = "S-1") {
        replyLogin(loginReplyJson(roles, session));
        auto delivery = Outcome<std::shared_ptr<UserModel>>::make();
        UserModuleData::requestLogin(LoginParams::initWithAccount("13800138000", "pw"), isAutoLogin, delivery->start(),
                                     delivery->success(), delivery->failure());
        EXPECT_TRUE(waitFor(*delivery));
        EXPECT_EQ(delivery->successes, 1) << delivery->text;
        WAIT_FOR(nothingUnderWay());
        return delivery->value;
    }

    // Calls a request with an outcome's blocks, expects one success and hands back its value.
    template <class T, class Call>
    T receive(Call call) {
        auto heard = Outcome<T>::make();
        call(*heard);
        EXPECT_TRUE(waitFor(*heard));
        EXPECT_EQ(heard->successes, 1) << heard->text << " (" << heard->code << ")";
        WAIT_FOR(nothingUnderWay());
        return heard->value;
    }

    // Serves the sample school (resources/SampleSchool.json) on the test back end.
    std::shared_ptr<SampleSchool> serveSampleSchool() {
        auto school = SampleSchool::serveDefaultOn(backend);
        EXPECT_TRUE(school);
        return school;
    }
    // Signs in the sample school's account of the role type; true when it succeeded.
    bool signInSampleAccount(int32_t roleType) {
        std::string failure;
        const bool signedIn = SampleSchool::signInAs(roleType, &failure);
        EXPECT_TRUE(signedIn) << failure;
        WAIT_FOR(nothingUnderWay());
        return signedIn;
    }

    TestBackend backend;
    std::shared_ptr<RecordingPrompts> prompts;
};

}  // namespace quv::test
