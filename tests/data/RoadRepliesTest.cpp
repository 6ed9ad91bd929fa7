// The reply half of the road: every response-code path, in the editions that
// send plain, renamed and encrypted envelopes, with the one block (or the
// silence) each ends in and what the road shows.
#include <nlohmann/json.hpp>

#include "data/RootModel.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "session/UserModuleData.h"
#include "tests/support/NestedShapes.h"
#include "tests/support/RoadFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

using nlohmann::json;

// Three tests loop over this list, so an edition added here also goes through the reply cases, the
// thread checks and the console check. Expectations that differ inside those loops are keyed on
// the edition's name: PennarollForKm for the resultState member, QuvTarsel and QuvKesmar for the
// points prompt. Any other edition is expected to show no points there.
const char* const kEnvelopeEditions[] = {"QuvTarsel", "QuvPomra", "QuvKesmar", "PennarollForKm", "QuvOrvin"};

// The result is captured by value because the block runs on a worker after the caller's argument
// may be gone. It ignores the reply, so a case can fix the parse outcome whatever the server sent.
HandleBlock returning(HandleResult result) {
    return [result](const json&) { return result; };
}

// A page of `items` posts, each with a text of `textBytes` bytes.
json roadPostPage(int items, size_t textBytes) {
    json page = envelope(1, "");
    // This has to be a reference: the loop's pushes must land in page itself, while a copy would
    // leave the returned list empty.
    json& list = page["list"] = json::array();
    for (int i = 0; i < items; ++i) {
        // Either argument can make the page big. A count of 100,000 with 8 bytes each gives many
        // small posts, while one post of 5 << 20 bytes gives a single text of 5,242,880 bytes.
        list.push_back({{"id", i}, {"content", std::string(textBytes, 'a')}, {"dt", 1'700'000'000'000}});
    }
    return page;
}

// One reply, the parse block it meets and the end expected of it. For a row with succeeds set,
// text and code are not compared and hold "" and 0. A null handle is a case of its own: a command
// sent without a parse block.
struct ReplyCase {
    const char* name;
    json reply;
    HandleBlock handle;
    bool succeeds;
    const char* text;  // failure text
    int64_t code;      // failure code
};

std::vector<ReplyCase> replyCases() {
    json withPoints = envelope(1, "");
    withPoints["contentMsg"] = "5";
    // State 2 with an empty msg makes contentMsg the failure text. The same member that shows
    // points on success must show no points prompt here, so the expected list is "failure:5:2"
    // alone.
    json failingWithPoints = envelope(2, "");
    failingWithPoints["contentMsg"] = "5";
    // Written out by hand instead of through envelope(), so that the state member is absent and
    // not merely 0.
    json noState = {{"cmd", 10002}, {"msg", "no state"}};
    json textState = envelope(1, "text state");
    textState["state"] = "1";
    json deepest = envelope(1, "");  // 512 containers: the envelope and the list's arrays
    // This is the deepest reply still accepted. Its counterparts are the rows with
    // nestedJsonEnvelope(513) in the malformed replies, so a change of the limit has to move both
    // sides.
    deepest["list"] = json::parse(nestedJsonArrays(511));
    // Where state is 1 but the parse block does not give yes and a value, the code is 5 and the
    // text depends on what it gave. {false, text} yields that text. A bare {false}, an empty
    // result or an exception yields 数据加载失败, although msg is "m". A bare {true} or no block at all
    // yields the server's msg.
    return {
        {"success", envelope(1, "ok"), echoReply, true, "", 0},
        {"server state with its message", envelope(3, "服务器说不行"), echoReply, false, "服务器说不行", 3},
        {"points text stands in for an empty message", failingWithPoints, echoReply, false, "5", 2},
        {"session state while nobody is signed in", envelope(4, "请重新登录"), echoReply, false, "请重新登录", 4},
        {"server state 0", envelope(0, "zero"), echoReply, false, "zero", 0},
        {"server state 5", envelope(5, "five"), echoReply, false, "five", 5},
        {"missing state counts as 0", noState, echoReply, false, "no state", 0},
        {"state as text", textState, echoReply, true, "", 0},
        {"parse says no with a text", envelope(1, "m"), returning({false, std::string("读不懂")}), false, "读不懂", 5},
        {"parse says only no", envelope(1, "m"), returning({false}), false, "数据加载失败", 5},
        {"parse says only yes", envelope(1, "server msg"), returning({true}), false, "server msg", 5},
        {"parse returns nothing", envelope(1, "m"), returning({}), false, "数据加载失败", 5},
        {"parse block throws", envelope(1, "m"),
         [](const json& reply) -> HandleResult { return handled(reply.at("no such member").get<int>()); }, false,
         "数据加载失败", 5},
        {"no parse block", envelope(1, "server msg"), nullptr, false, "server msg", 5},
        {"success with points", withPoints, echoReply, true, "", 0},
        {"nested as deep as allowed", deepest, echoReply, true, "", 0},
        // A megabyte of text, encrypted or not, is inside the bound of a reply.
        {"a page of a megabyte", roadPostPage(1, 1 << 20), echoReply, true, "", 0},
    };
}

TEST_F(RoadTest, EveryResponseCodePathInEveryEnvelope) {
    for (const char* edition : kEnvelopeEditions) {
        runAs(edition);
        for (const auto& c : replyCases()) {
            SCOPED_TRACE(std::string(edition) + ": " + c.name);
            // The prompts are compared as a whole list below, so entries of the previous case must
            // be gone before this one sends.
            prompts->clear();
            reply(DataConfig::GET_USER_MODULE(), 10002, c.reply);
            auto outcome = send(DataConfig::GET_USER_MODULE(), 10002, c.handle);
            ASSERT_TRUE(waitForEnd(outcome));
            // The points prompt follows the success block, so the end of the outcome is too early
            // to read what was shown. Waiting for the road to fall idle also gives a wrong second
            // block the chance to be counted.
            WAIT_FOR(nothingUnderWay());
            EXPECT_EQ(outcome->successes + outcome->failures, 1);
            EXPECT_TRUE(outcome->blocksOnMain);
            if (c.succeeds) {
                EXPECT_EQ(outcome->successes, 1) << outcome->text << " " << outcome->code;
                // The parse block hands on one value, yet the success block receives two, the
                // second of them empty. SuccessBlockGetsOneToFiveResults covers the other lengths.
                ASSERT_EQ(outcome->value.size(), 2u);
                EXPECT_FALSE(outcome->value[1].has_value());
            } else {
                EXPECT_EQ(outcome->failures, 1);
                EXPECT_EQ(outcome->text, c.text);
                EXPECT_EQ(outcome->code, c.code);
            }
            // Only a successful reply with points shows them (the badge in
            // this edition, after the success block).
            bool points = c.succeeds && c.reply.contains("contentMsg");
            // For "success with points" this becomes {"success", "points:5"} in QuvTarsel,
            // {"success", "icon:2:Points_Logo:5"} in QuvKesmar and {"success"} in the other three
            // editions. The order matters, since the vectors are compared element by element.
            std::vector<std::string> expected{
                c.succeeds ? "success" : "failure:" + std::string(c.text) + ":" + std::to_string(c.code)};
            // The edition is a const char*, so it is turned into a std::string first; comparing it
            // directly with a literal would compare addresses.
            if (points && std::string(edition) == "QuvTarsel") expected.push_back("points:5");
            if (points && std::string(edition) == "QuvKesmar") expected.push_back("icon:2:Points_Logo:5");
            EXPECT_EQ(prompts->shown(), expected);
        }
    }
}

TEST_F(RoadTest, PointsTextPerEdition) {
    // A null second member means that the edition shows nothing for the points, although its
    // success block still runs.
    const std::pair<const char*, const char*> cases[] = {
        {"QuvTarsel", "points:12"}, {"QuvLunvar", "text:12"},
        {"QuvSorvik", "text:12"},   {"QuvKesmar", "icon:2:Points_Logo:12"},
        {"QuvOrvin", nullptr},      {"QuvPomra", nullptr},
    };
    for (auto [edition, shown] : cases) {
        SCOPED_TRACE(edition);
        runAs(edition);
        prompts->clear();
        json body = envelope(1, "");
        body["contentMsg"] = "12";
        reply(DataConfig::GET_CENTS_MODULE(), 10002, body);
        auto outcome = send(DataConfig::GET_CENTS_MODULE(), 10002);
        ASSERT_TRUE(waitForEnd(outcome));
        // The success entry and the points prompt make two entries, and the second comes after the
        // block that waitForEnd waits for. Reading the list without this wait could find "success"
        // alone.
        WAIT_FOR(!shown || prompts->shown().size() == 2);
        std::vector<std::string> expected{"success"};
        if (shown) expected.push_back(shown);
        EXPECT_EQ(prompts->shown(), expected);
        EXPECT_TRUE(prompts->allOnMainThread());
    }
}

TEST_F(RoadTest, SuccessBlockGetsOneToFiveResults) {
    // The leading true is the parse block's yes and is not passed on. In the expected lists 0
    // stands for an empty value, so a real 0 cannot be used as a result here. {true, 1} is padded
    // to {1, empty}, and six values after the yes collapse to the same pair.
    const std::pair<HandleResult, std::vector<int>> cases[] = {
        {{true, 1}, {1, 0}},
        {{true, 1, 2}, {1, 2}},
        {{true, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
        {{true, 1, 2, 3, 4, 5, 6}, {1, 0}},  // more than five: the first and nothing
    };
    // Registered once, this reply answers all the sends of the loop; the cases differ in the parse
    // block alone.
    reply(DataConfig::GET_USER_MODULE(), 10002, envelope(1, ""));
    for (const auto& [result, expected] : cases) {
        auto outcome = send(DataConfig::GET_USER_MODULE(), 10002, returning(result));
        ASSERT_TRUE(waitForEnd(outcome));
        ASSERT_EQ(outcome->value.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            if (expected[i] == 0) {
                EXPECT_FALSE(outcome->value[i].has_value());
            } else {
                // any_cast throws unless the stored type is exactly int, so this checks that the
                // type survives the trip as well as the number.
                EXPECT_EQ(std::any_cast<int>(outcome->value[i]), expected[i]);
            }
        }
    }
}

TEST_F(RoadTest, ParseBlockRunsOffTheMainThreadAndBlocksOnIt) {
    for (const char* edition : kEnvelopeEditions) {
        SCOPED_TRACE(edition);
        runAs(edition);
        reply(DataConfig::GET_USER_MODULE(), 10002, envelope(1, ""));
        auto outcome = send(DataConfig::GET_USER_MODULE(), 10002);
        ASSERT_TRUE(waitForEnd(outcome));
        EXPECT_TRUE(outcome->parsed);
        EXPECT_FALSE(outcome->parsedOnMain);
        EXPECT_TRUE(outcome->blocksOnMain);
        // The reply the parse block saw is the envelope's object, renamed
        // members and all, with the command's own data.
        auto seen = std::any_cast<json>(outcome->value.at(0));
        // An equality of two booleans covers both directions: the renamed member must be there in
        // PennarollForKm and must be absent in the other editions.
        EXPECT_EQ(seen.contains("resultState"), std::string(edition) == "PennarollForKm");
    }
}

TEST_F(RoadTest, HelpCommandsSkipTheStateTestInThisEditionOnly) {
    // The replies carry state 0, which normally ends in the failure block before parsing. 11001,
    // 11003 and 11006 get past that in QuvTarsel; 11000 and 11007 mark the neighbours that do not,
    // and 11003 in QuvKesmar shows that the exception belongs to the edition as well as to the
    // command.
    const std::tuple<const char*, int64_t, bool> cases[] = {
        {"QuvTarsel", 11001, true},  {"QuvTarsel", 11003, true},  {"QuvTarsel", 11006, true},
        {"QuvTarsel", 11007, false}, {"QuvTarsel", 11000, false}, {"QuvKesmar", 11003, false},
    };
    for (auto [edition, cmd, reachesParse] : cases) {
        SCOPED_TRACE(std::string(edition) + " " + std::to_string(cmd));
        runAs(edition);
        reply(DataConfig::GET_FEEDBACK_MODULE(), cmd, envelope(0, "state zero"));
        auto outcome = send(DataConfig::GET_FEEDBACK_MODULE(), cmd);
        ASSERT_TRUE(waitForEnd(outcome));
        EXPECT_EQ(outcome->parsed, reachesParse);
        EXPECT_EQ(outcome->successes, reachesParse ? 1 : 0);
    }
}

TEST_F(RoadTest, MalformedRepliesReachTheFailureBlock) {
    struct Case {
        const char* name;
        const char* edition;
        Reply reply;
        const char* text;  // nullptr: the client's own description, checked not empty
        int64_t code;
    };
    // The explicit length keeps the zero byte in second place, where construction from a plain C
    // string would stop. It counts the six escaped bytes, the nine of " not text" and the
    // literal's closing zero.
    std::string random("\x8f\x00\xff\x13\xc3\x28 not text", 16);
    // In the encrypted editions, untransformed sends the body exactly as written; without it the
    // back end encrypts the body first, so the row tests what comes after decryption. The row that
    // is not JSON and also nested too deep expects 5 and not the client's 0: the depth is judged
    // even where the text before it is already invalid. An object without envelope members counts
    // as state 0 with an empty message.
    const Case cases[] = {
        // Plain editions: a body that is not JSON fails in the client.
        {"not JSON", "QuvKesmar", Reply{.body = "<html>busy</html>"}, nullptr, 0},
        {"a JSON list", "QuvKesmar", Reply{.body = "[1,2]"}, "网络请求发生未知错误", 0},
        {"a JSON number", "QuvOrvin", Reply{.body = "42"}, "网络请求发生未知错误", 0},
        {"empty body", "QuvKesmar", Reply{.body = ""}, "网络请求发生未知错误", 0},
        {"server error status", "QuvKesmar", Reply{.status = 500, .body = envelope(1, "").dump()}, nullptr, 0},
        {"unaccepted content type", "QuvKesmar", Reply{.contentType = "image/png", .body = envelope(1, "").dump()},
         nullptr, 0},
        // Encrypted editions: what does not decrypt fails with its own text.
        {"not encrypted", "QuvTarsel", Reply{.body = "plain error page", .untransformed = true}, "plain error page", 5},
        {"not Base64", "QuvPomra", Reply{.body = "%%%%", .untransformed = true}, "%%%%", 5},
        {"random bytes", "QuvTarsel", Reply{.body = random, .untransformed = true}, "", 5},
        {"Base64 of another cipher", "QuvTarsel", Reply{.body = "QUJDREVGR0g=", .untransformed = true},
         "QUJDREVGR0g=", 5},
        {"decrypts to bytes that are not text", "QuvTarsel",
         Reply{.body = "AAAAAAAAAAAAAAAAAAAAAA==", .untransformed = true}, "网络请求发生未知错误", 0},
        {"decrypts to something not JSON", "QuvTarsel", Reply{.body = "just words"}, "网络请求发生未知错误", 0},
        {"decrypts to JSON with a text that is not UTF-8", "QuvTarsel", Reply{.body = "{\"state\":1,\"msg\":\"\xff\"}"},
         "网络请求发生未知错误", 0},
        {"decrypts to a list", "QuvTarsel", Reply{.body = "[{\"state\":1}]"}, "网络请求发生未知错误", 0},
        {"decrypts to an object without envelope", "QuvTarsel", Reply{.body = "{\"x\":1}"}, "", 0},
        {"encrypted empty body", "QuvTarsel", Reply{.body = "", .untransformed = true}, "", 5},
        // Nested past 512 levels: unreadable in every edition, never read
        // (60,000 levels, 120 KB, once overflowed the stack).
        {"nested 60,000 deep", "QuvKesmar", Reply{.body = nestedJsonArrays(60000)}, "数据加载失败", 5},
        {"nested one past the limit", "QuvOrvin", Reply{.body = nestedJsonEnvelope(513)}, "数据加载失败", 5},
        {"renamed, nested past the limit", "PennarollForKm", Reply{.body = nestedJsonEnvelope(513)}, "数据加载失败", 5},
        {"encrypted, nested past the limit", "QuvTarsel", Reply{.body = nestedJsonEnvelope(513)}, "数据加载失败", 5},
        {"not JSON, and nested past the limit after that", "QuvOrvin",
         Reply{.body = "{\"state\" " + nestedJsonArrays(600)}, "数据加载失败", 5},
        // Past the bound of one reply: refused unread, with its own text.
        {"a hundred thousand posts", "QuvKesmar", Reply{.body = roadPostPage(100'000, 8).dump()},
         "数据量过大，无法加载", 5},
        {"a post with a text of 5 MB", "QuvOrvin", Reply{.body = roadPostPage(1, 5 << 20).dump()},
         "数据量过大，无法加载", 5},
        {"encrypted, a hundred thousand posts", "QuvTarsel", Reply{.body = roadPostPage(100'000, 8).dump()},
         "数据量过大，无法加载", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runAs(c.edition);
        // The raw Reply goes straight to the back end because status, content type and broken
        // bodies cannot be expressed as a JSON envelope.
        backend.on(commandRoute(DataConfig::GET_USER_MODULE(), 10002), c.reply);
        auto outcome = send(DataConfig::GET_USER_MODULE(), 10002);
        ASSERT_TRUE(waitForEnd(outcome));
        EXPECT_EQ(outcome->failures, 1);
        EXPECT_EQ(outcome->successes, 0);
        EXPECT_EQ(outcome->code, c.code);
        // The null test has to come first, since comparing a std::string with a null pointer is
        // undefined.
        if (c.text) {
            EXPECT_EQ(outcome->text, c.text);
        } else {
            EXPECT_FALSE(outcome->text.empty());
        }
    }
}

TEST_F(RoadTest, ExpiredSessionShowsOneAlertAndSignsOutOnceWhenDismissed) {
    for (const char* edition : {"QuvTarsel", "QuvKesmar"}) {
        SCOPED_TRACE(edition);
        runAs(edition);
        // Signing in belongs inside the loop: each pass ends signed out, and without a session
        // state 4 would be an ordinary failure with the server's own words.
        signIn();
        int logouts = 0;
        platform::NotificationCenter::defaultCenter()->addObserver(this, notification::kLogout,
                                                                   [&](const platform::Notification&) { ++logouts; });
        prompts->clear();
        // The count is compared as a difference, so alerts made in an earlier pass do not matter.
        size_t alertsBefore = prompts->alertsMade();
        reply(DataConfig::GET_USER_MODULE(), 10002, envelope(4, "server words"));

        std::vector<std::shared_ptr<RoadOutcome>> outcomes;
        // All three commands are sent before any is waited for, so that several expiries meet
        // while one alert is up. Each command still gets its own failure, with 登录超时 in place of
        // "server words".
        for (int i = 0; i < 3; ++i) outcomes.push_back(send(DataConfig::GET_USER_MODULE(), 10002));
        for (auto& outcome : outcomes) {
            ASSERT_TRUE(waitForEnd(outcome));
            EXPECT_EQ(outcome->text, "登录超时");
            EXPECT_EQ(outcome->code, 4);
        }
        WAIT_FOR(nothingUnderWay());

        auto shown = prompts->shown();
        // The entry is counted instead of comparing the whole list, because the failures of the
        // three commands are recorded there too.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "alert:登录已失效，请重新登录"), 1);
        EXPECT_EQ(prompts->alertsMade(), alertsBefore + 1);
        auto alert = NetworkHelper::sharedNetworkHelper()->timeoutAlert();
        ASSERT_TRUE(alert);
        EXPECT_FALSE(alert->title().has_value());
        EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"确定"});
        EXPECT_EQ(alert->tag(), 1);
        EXPECT_TRUE(QuvGlobal::sharedQuvGlobal()->getIsLogin());  // not before the alert is dismissed

        alert->dismissWithClickedButtonIndex(0);
        // A second dismissal of the same alert must not sign out again.
        alert->dismissWithClickedButtonIndex(0);
        WAIT_FOR(logouts > 0);
        // After the first logout has been seen, the main loop is drained so that a second one, if
        // posted, would be counted before the check for exactly 1.
        platform::RunLoop::main().runUntilIdle();
        EXPECT_EQ(logouts, 1);
        EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
        EXPECT_EQ(QuvGlobal::sharedQuvGlobal()->userModel(), nullptr);
        EXPECT_EQ(NetworkHelper::sharedNetworkHelper()->timeoutAlert(), nullptr);
        // The observer's block refers to this pass's logouts, so it has to go before that variable
        // does.
        platform::NotificationCenter::defaultCenter()->removeObserver(this);
    }
}

// Every failure a reply comes to leaves the road by one way out, the
// executor's main-thread step, with what it says of the command's fate: the
// expired session as much as any other refusal of the server.
TEST_F(RoadTest, EveryFailureOfAReplyLeavesThroughTheExecutorsMainThreadStepWithItsOrigin) {
    // The road's executor, noting the blocks it runs on the main thread.
    struct NotingHandle : NetworkHandle {
        // True just while a block passed to the executor is running, which lets a failure block
        // tell whether it was called from inside that step.
        std::atomic<bool> inStep{false};
        // The block is wrapped and then handed to the base class, so the real hop to the main
        // thread still happens. The flag is set inside the wrapper, not around the base call,
        // because the block may run after that call has returned.
        void ExcuteOnMainTreadWithBlock(std::function<void()> block) override {
            NetworkHandle::ExcuteOnMainTreadWithBlock([this, block = std::move(block)] {
                inStep = true;
                block();
                inStep = false;
            });
        }
    };
    struct Case {
        const char* name;
        json reply;
        std::string text;
        int64_t code;
        response::Origin origin;
    };
    // States 3 and 4 are both refusals by the server. In the last row the server answered with
    // state 1 and the parse block said no, so the origin is Unknown.
    const Case cases[] = {
        {.name = "refused by the server",
         .reply = envelope(3, "余额不足"),
         .text = "余额不足",
         .code = 3,
         .origin = response::Origin::Refused},
        {.name = "the session expired",
         .reply = envelope(4, "server words"),
         .text = "登录超时",
         .code = response::kSessionExpired,
         .origin = response::Origin::Refused},
        {.name = "a reply the parse block does not understand",
         .reply = envelope(1, "ok"),
         .text = "数据加载失败",
         .code = response::kUnreadable,
         .origin = response::Origin::Unknown},
    };
    // The second row needs a session: with nobody signed in, state 4 would keep the server's text
    // instead of 登录超时.
    signIn();
    auto handle = std::make_shared<NotingHandle>();
    // A helper of its own takes the noting executor while still using the shared transport, so the
    // shared helper is left as it is.
    auto helper = std::make_shared<NetworkHelper>(HttpTransport::shared(), handle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reply(DataConfig::GET_USER_MODULE(), 10002, c.reply);
        std::optional<response::Failure> heard;
        bool inStep = false;
        auto params = json::object();
        // The fixture's send() is bypassed here, so the command number and user data have to be
        // put into the parameters by hand.
        NetworkHelper::insertUserInfoToDictionary(params, 10002);
        helper->sendForModule(DataConfig::GET_USER_MODULE(), params, returning({false}), nullptr,
                              FailureBlock::of([&](const response::Failure& failure) {
                                  // The flag must be copied inside the block, since the executor
                                  // lowers it as soon as the block returns.
                                  inStep = handle->inStep;
                                  heard = failure;
                              }));
        ASSERT_TRUE(WAIT_FOR(heard.has_value()));
        EXPECT_TRUE(inStep) << "through the executor's main-thread step";
        EXPECT_EQ(heard->text, c.text);
        EXPECT_EQ(heard->code, c.code);
        EXPECT_EQ(heard->origin, c.origin);
        WAIT_FOR(nothingUnderWay());
    }
}

// The road cannot sign out by itself: dismissing the alert runs the sign-out
// the session installed, once and on the main thread; without one (the
// default) it only forgets the alert, so the next expiry shows it again.
TEST_F(RoadTest, DismissedExpiryAlertRunsTheInstalledSignOut) {
    signIn();
    reply(DataConfig::GET_USER_MODULE(), 10002, envelope(4, "server words"));
    struct Case {
        const char* name;
        bool installed;
    };
    const Case cases[] = {{.name = "installed", .installed = true}, {.name = "default", .installed = false}};
    int runs = 0;
    bool onMain = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runs = 0;
        // Left empty for the second case, this is what stands for no sign-out being installed.
        std::function<void()> signOut;
        if (c.installed) {
            signOut = [&] {
                ++runs;
                // The result accumulates, so one run off the main thread keeps onMain false for
                // the rest of the test.
                onMain = onMain && platform::RunLoop::isMainThread();
            };
        }
        NetworkHelper::setSessionExpiredSignOut(signOut);
        auto outcome = send(DataConfig::GET_USER_MODULE(), 10002);
        ASSERT_TRUE(waitForEnd(outcome));
        EXPECT_EQ(outcome->code, 4);
        WAIT_FOR(nothingUnderWay());
        auto alert = NetworkHelper::sharedNetworkHelper()->timeoutAlert();
        // In the second pass this also shows that the first alert was forgotten on dismissal,
        // since a new expiry brings up an alert again.
        ASSERT_TRUE(alert);
        EXPECT_TRUE(alert->isVisible());
        alert->dismissWithClickedButtonIndex(0);
        WAIT_FOR(nothingUnderWay());
        EXPECT_EQ(runs, c.installed ? 1 : 0);
        EXPECT_TRUE(onMain);
        EXPECT_EQ(NetworkHelper::sharedNetworkHelper()->timeoutAlert(), nullptr);
        // The installed sign-out merely counts, so the session must still be there in both cases:
        // the road ends no session of its own accord.
        EXPECT_TRUE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
    }
    // The setting is made through a static method and not on an object of this test, so it is
    // cleared before runs and onMain go out of scope.
    NetworkHelper::setSessionExpiredSignOut(nullptr);
}

TEST_F(RoadTest, ConsoleShowsTheCommandOnlyNeverTheSecrets) {
    // Capturing starts before signIn, so whatever signing in writes to the console is checked as
    // well.
    platform::console::Capture capture;
    signIn(7001, "SECRET-SESSION-TOKEN");
    for (const char* edition : kEnvelopeEditions) {
        runAs(edition);
        reply(DataConfig::GET_USER_MODULE(), 10002, envelope(1, ""));
        auto outcome = send(DataConfig::GET_USER_MODULE(), 10002, echoReply, {{"password", "SECRET-PASSWORD"}});
        ASSERT_TRUE(waitForEnd(outcome));
    }
    EXPECT_TRUE(capture.contains("==========10002"));
    std::string key = platform::Bundle::main().settingString(settings::kReplyTripleDESKey);
    for (const std::string& secret : {std::string("SECRET-SESSION-TOKEN"), std::string("SECRET-PASSWORD"), key,
                                      platform::Bundle::main().settingString(settings::kReplyTripleDESIV)}) {
        EXPECT_FALSE(capture.contains(secret)) << secret;
    }
}

TEST_F(RoadTest, RenamedEnvelopeMapsToTheReplyModel) {
    runAs("PennarollForKm");
    // serverEnvelope writes the names of the edition in force, so runAs has to come before it.
    json wire = json::parse(serverEnvelope(R"({"cmd":10002,"state":1,"msg":"好","contentMsg":"3"})"));
    wire["operationTime"] = "2016-03-01 08:00:00";
    auto model = modelFromDictionary<RootModel>(wire);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->state, 1);
    EXPECT_EQ(model->msg, "好");
    EXPECT_EQ(model->contentMsg, "3");
    ASSERT_TRUE(model->dt);
    // The expected time is worked out with the same pattern from the same text, instead of being a
    // fixed number of milliseconds.
    EXPECT_EQ(model->dt->millisSince1970(),
              platform::DateFormatter("yyyy-MM-dd HH:mm:ss").parse("2016-03-01 08:00:00")->millisSince1970());
    // Writing the model back must use the renamed member too, so the mapping is checked in both
    // directions.
    EXPECT_EQ(model->toDictionary()["resultState"], 1);

    // The same names in another edition are not the envelope's.
    runAs("QuvTarsel");
    // The names are looked up by the edition in force at the time of the call: the very object
    // that was read above now gives no model.
    EXPECT_EQ(modelFromDictionary<RootModel>(wire), nullptr);
}

}  // namespace
}  // namespace quv::test
