#pragma once
// A test of the request road against the loopback back end speaking the
// server's envelope, with the road's prompts recorded.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/DataConfig.h"
#include "data/HttpTransport.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Outcome.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// What one command heard on the road: its untyped results, as the road's
// own tests look at them.
using RoadResults = std::vector<std::any>;
using RoadOutcome = Outcome<RoadResults>;

// The parse block that hands the whole reply to the success block.
inline HandleResult echoReply(const nlohmann::json& reply) {
    return handled(reply);
}

class RoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
        speakServerEnvelope(backend);
        prompts = RecordingPrompts::install();
    }

    static void runAs(const std::string& edition) { platform::Bundle::main().overrideInfo("CFBundleName", edition); }

    // Sends `cmd` to `module` with the common parameters after `fields`.
    std::shared_ptr<RoadOutcome> send(const std::string& module, int64_t cmd, HandleBlock handle = echoReply,
                                      nlohmann::json fields = nlohmann::json::object()) {
        NetworkHelper::insertUserInfoToDictionary(fields, cmd);
        return sendParams(module, fields, std::move(handle));
    }

    // Sends the dictionary as it is; the prompts' record notes "success" or
    // "failure:<text>:<code>" when a block runs.
    std::shared_ptr<RoadOutcome> sendParams(const std::string& module, const nlohmann::json& params,
                                            HandleBlock handle = echoReply) {
        auto outcome = RoadOutcome::make();
        std::weak_ptr<RecordingPrompts> recorder = prompts;
        HandleBlock parse;
        if (handle) {
            parse = [outcome, handle](const nlohmann::json& reply) {
                outcome->parsedOnMain = platform::RunLoop::isMainThread();
                outcome->parsed = true;
                return handle(reply);
            };
        }
        outcome->operation = NetworkHelper::requestForModule(
            module, params, parse,
            [success = outcome->success(), recorder](const RoadResults& results) {
                success(results);
                if (auto r = recorder.lock()) r->note("success");
            },
            [failure = outcome->failure(), recorder](const std::string& text, int64_t code) {
                failure(text, code);
                if (auto r = recorder.lock()) r->note("failure:" + text + ":" + std::to_string(code));
            });
        return outcome;
    }

    static bool waitForEnd(const std::shared_ptr<RoadOutcome>& outcome) { return waitFor(*outcome); }

    // Waits until the command's transfer ended and everything it started on
    // the queues ran; for commands that end in silence.
    static bool waitForSilence(const std::shared_ptr<RoadOutcome>& outcome) {
        const bool finished = WAIT_FOR(outcome->operation && outcome->operation->isFinished());
        WAIT_FOR(nothingUnderWay());
        return finished;
    }

    // Signs a user in with a current role; returns the role installed.
    static std::shared_ptr<const RoleModel> signIn(int64_t roleId = 7001, const std::string& session = "a-session") {
        return signInTestRole(roleId, session);
    }

    // Registers a plain reply (the back end puts it in the edition's envelope).
    void reply(const std::string& module, int64_t cmd, const nlohmann::json& body) {
        backend.on(commandRoute(module, cmd), Reply{.body = body.dump()});
    }

    TestBackend backend;
    std::shared_ptr<RecordingPrompts> prompts;
};

}  // namespace quv::test
