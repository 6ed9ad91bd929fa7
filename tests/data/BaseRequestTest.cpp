// The older request road: its loose envelope test, content flags, addresses,
// callbacks resolved by name, failures and uploads, over loopback HTTP.
#include <nlohmann/json.hpp>

#include "data/BaseRequest.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NetworkMonitor.h"
#include "tests/support/RoadFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// What the callbacks of one request reported. Success and failure raise the same counter, so a
// request that reports both ways shows as two calls.
struct HeardRequest {
    int calls = 0;
    bool success = false;
    json reply;
    std::string text;
    int64_t kind = 0;
    // Starts true and is combined with each call's thread, so one call off the main thread leaves
    // it false for good.
    bool onMain = true;
};

class BaseRequestTest : public RoadTest {
protected:
    void SetUp() override {
        // The base set-up runs first, and the reply transform is changed only after it.
        RoadTest::SetUp();
        // Partner addresses answer plain JSON, not the module envelope.
        backend.setReplyTransform(nullptr);
    }

    // The callback holds the record by shared pointer, so a late call still finds it alive after
    // the test has let go of its own.
    BaseRequest::Success successInto(const std::shared_ptr<HeardRequest>& heard) {
        return [heard](const json& reply) {
            ++heard->calls;
            heard->success = true;
            heard->reply = reply;
            heard->onMain = heard->onMain && platform::RunLoop::isMainThread();
        };
    }
    BaseRequest::Failure failureInto(const std::shared_ptr<HeardRequest>& heard) {
        return [heard](const std::string& text, int64_t kind) {
            ++heard->calls;
            heard->text = text;
            heard->kind = kind;
            heard->onMain = heard->onMain && platform::RunLoop::isMainThread();
        };
    }
    // Returns at the first callback. A test that wants to rule out a second one has to let the run
    // loop go on before it counts.
    static bool waitFor(const std::shared_ptr<HeardRequest>& heard) { return WAIT_FOR(heard->calls > 0); }
    std::string url(const std::string& path) const { return backend.baseUrl() + path; }

    BaseRequest request;
};

TEST_F(BaseRequestTest, LooseEnvelopeTest) {
    struct Case {
        const char* name;
        std::string body;
        bool succeeds;
        const char* text;
    };
    // One sign of success is enough in these cases: the text code "00000", state 1, a non-zero cmd
    // or a true success flag. An object without one fails with its own message, or an empty text
    // if it has none. A reply that is no object fails with the general data error. The last body
    // holds state 1 and would succeed if read, but its padding alone fills the bound and the text
    // around it goes past.
    const Case cases[] = {
        {"code 00000 with state 0", R"({"code":"00000","state":0})", true, ""},
        {"state 1", R"({"state":1})", true, ""},
        {"any non-zero cmd", R"({"cmd":10002,"state":7})", true, ""},
        {"success flag", R"({"success":true})", true, ""},
        {"state 2: msg wins over desc", R"({"state":2,"msg":"x","desc":"y"})", false, "x"},
        {"resultMsg wins over desc", R"({"desc":"y","resultMsg":"z"})", false, "z"},
        {"desc alone", R"({"desc":"y"})", false, "y"},
        {"code 0 as a number is not 00000", R"({"code":0,"desc":"zero"})", false, "zero"},
        {"empty object", "{}", false, ""},
        {"a list", "[1,2]", false, "数据错误"},
        {"not JSON", "<html></html>", false, "数据错误"},
        {"empty body", "", false, "数据错误"},
        {"past the road's bound",
         R"({"state":1,"padding":")" + std::string(NetworkHelper::maxReplyBytes(), 'x') + "\"}", false,
         "数据量过大，无法加载"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("/partner/list", Reply{.body = c.body});
        // Each case gets a new record, so a late callback of the case before cannot be counted
        // here.
        auto heard = std::make_shared<HeardRequest>();
        request.postWithURL(url("/partner/list"), json{{"a", 1}}, contentFlags::kJsonBody, nullptr, successInto(heard),
                            failureInto(heard));
        ASSERT_TRUE(waitFor(heard));
        // Lets a wrong second callback arrive before the calls are counted.
        platform::RunLoop::main().runUntilIdle();
        EXPECT_EQ(heard->calls, 1);
        EXPECT_TRUE(heard->onMain);
        EXPECT_EQ(heard->success, c.succeeds);
        if (c.succeeds) {
            // On success the caller gets the whole parsed reply, not just a part of it.
            EXPECT_EQ(heard->reply, json::parse(c.body));
        } else {
            EXPECT_EQ(heard->text, c.text);
            // Only the oversized reply carries its own kind. The other failures here, refused by
            // the server or unreadable, report 0 and differ by text alone. Wrapping the text in
            // std::string makes this compare contents and not pointers.
            EXPECT_EQ(heard->kind, std::string(c.text) == response::kTooLargeText ? response::kUnreadable : 0);
        }
    }
}

TEST_F(BaseRequestTest, ContentFlagsShapeTheRequestAndTheAcceptedReplies) {
    struct Case {
        const char* name;
        int64_t flags;
        std::string method;
        const char* replyType;
        bool accepted;
    };
    // The flags decide two separate things: how the parameters travel and which reply types are
    // taken. With flags 0 the parameters go into a form body for POST and PUT, and into the query
    // for DELETE.
    const Case cases[] = {
        {"JSON body, html and plain types", 26, "POST", "text/plain", true},
        {"JSON body, html and plain types refuse JSON", 26, "POST", "application/json", false},
        {"html types only", 12, "GET", "text/html", true},
        {"html types only refuse plain", 12, "GET", "text/plain", false},
        {"default JSON types", 4, "GET", "text/javascript", true},
        {"default JSON types refuse html", 4, "GET", "text/html", false},
        {"form body", 0, "POST", "application/json", true},
        {"form body with PUT", 0, "PUT", "application/json", true},
        {"query of a DELETE", 0, "DELETE", "application/json", true},
    };
    // The name holds a space, an "&" and characters beyond ASCII, so missing or wrong escaping
    // shows in the sent request.
    const json params = {{"name", "张 三&"}, {"n", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the count of one and the index 0 below tied to this case's request.
        backend.clearRequests();
        // The body would pass the envelope test each time, so a refusal can only come from the
        // content type.
        backend.on("/camera/info", Reply{.contentType = c.replyType, .body = R"({"state":1})"});
        auto heard = std::make_shared<HeardRequest>();
        if (c.method == "GET") {
            request.getObjectWithcontentType(c.flags, url("/camera/info"), params, nullptr, successInto(heard),
                                             failureInto(heard));
        } else if (c.method == "POST") {
            request.postWithURL(url("/camera/info"), params, c.flags, nullptr, successInto(heard), failureInto(heard));
        } else if (c.method == "PUT") {
            request.putWithURL(url("/camera/info"), params, c.flags, nullptr, successInto(heard), failureInto(heard));
        } else {
            request.deleteWithURL(url("/camera/info"), params, c.flags, nullptr, successInto(heard),
                                  failureInto(heard));
        }
        ASSERT_TRUE(waitFor(heard));
        EXPECT_EQ(heard->success, c.accepted) << heard->text;
        if (!c.accepted) {
            // A refused content type gives the same text as a body that cannot be parsed.
            EXPECT_EQ(heard->text, "数据错误");
        }

        ASSERT_EQ(backend.requests().size(), 1u);
        const RecordedRequest sent = backend.requests()[0];
        EXPECT_EQ(sent.method, c.method);
        // The JSON flag goes before the method: only without it does the method choose between
        // query and form body.
        bool jsonBody = (c.flags & contentFlags::kJsonBody) != 0;
        bool inQuery = !jsonBody && (c.method == "GET" || c.method == "DELETE");
        if (jsonBody) {
            EXPECT_EQ(sent.header("Content-Type"), "application/json");
            ASSERT_TRUE(sent.json);
            // The number 5 stays a number in a JSON body, while the query and the form below carry
            // it as text.
            EXPECT_EQ(*sent.json, params);
        } else if (inQuery) {
            EXPECT_EQ(sent.query.find("name")->second, "张 三&");
            EXPECT_EQ(sent.query.find("n")->second, "5");
        } else {
            EXPECT_EQ(sent.header("Content-Type"), "application/x-www-form-urlencoded");
            // The JSON object keeps its keys sorted, so "n" comes before "name" although it was
            // written second. The space becomes %20 and not "+", and the "&" becomes %26, since a
            // bare one would start a new parameter. Each Chinese character gives three escaped
            // bytes, such as %E5%BC%A0 for the first.
            EXPECT_EQ(sent.body, "n=5&name=%E5%BC%A0%20%E4%B8%89%26");
        }
    }
}

TEST_F(BaseRequestTest, AddressesAreAbsoluteOrPrefixed) {
    EXPECT_EQ(request.getServerUrl(""), "");
    // The scheme is recognised in either case, and an absolute address comes back unchanged,
    // capitals included.
    EXPECT_EQ(request.getServerUrl("HTTP://Example.test/a"), "HTTP://Example.test/a");
    EXPECT_EQ(request.getServerUrl("https://example.test/a"), "https://example.test/a");
    EXPECT_EQ(request.getServerUrl("relative/path"), "relative/path");
    // The prefix is put straight in front of the path, so here it brings the slash between them
    // itself.
    request.baseUrlPath = "http://base.test/";
    EXPECT_EQ(request.getServerUrl("relative/path"), "http://base.test/relative/path");

    // A relative address with the empty prefix is no address: a plain failure.
    BaseRequest fresh;
    // A new request object is needed, because the one of the fixture now has a prefix. The failure
    // arrives through the callback with kind 0, unlike the -99 of the network failures below.
    auto heard = std::make_shared<HeardRequest>();
    fresh.getObjectWithURL("relative/path", json::object(), nullptr, successInto(heard), failureInto(heard));
    ASSERT_TRUE(waitFor(heard));
    EXPECT_EQ(heard->text, "数据错误");
    EXPECT_EQ(heard->kind, 0);
}

TEST_F(BaseRequestTest, TimeoutAndLostConnectionShowTheirPromptAndReportOnce) {
    {
        // Read whole, this reply would count as success, so the failure comes from the broken
        // connection alone.
        backend.on("/partner/lost", Reply{.body = R"({"state":1, "padding":"xxxxxxxxxxxx"})", .dropAfter = 4});
        auto heard = std::make_shared<HeardRequest>();
        request.getObjectWithURL(url("/partner/lost"), json::object(), nullptr, successInto(heard), failureInto(heard));
        ASSERT_TRUE(waitFor(heard));
        platform::RunLoop::main().runUntilIdle();
        EXPECT_EQ(heard->calls, 1);
        // The user sees the precise cause in the prompt, while the caller gets the general text
        // and can tell a network failure only by its kind.
        EXPECT_EQ(prompts->shown(), std::vector<std::string>{"text:网络异常，请检查设备的网络连接或稍后再试"});
        EXPECT_EQ(heard->text, "数据错误");
        EXPECT_EQ(heard->kind, -99);
    }
    {
        // Without this the list would still hold the prompt of the lost connection, and the
        // comparison below would fail.
        prompts->clear();
        // With the virtual clock the sixty seconds pass at once. The block ends its life, so it
        // does not reach beyond this case.
        platform::ScopedVirtualClock clock;
        // The held address gives no answer, so the timeout is the only way this request can end.
        Hold hold = backend.hold("/partner/slow");
        auto heard = std::make_shared<HeardRequest>();
        request.getObjectWithURL(url("/partner/slow"), json::object(), nullptr, successInto(heard), failureInto(heard));
        // The request must have reached the backend before the clock moves, so that the sixty
        // seconds pass while it is under way.
        ASSERT_TRUE(backend.waitForRequests("/partner/slow", 1));
        platform::advanceClock(60s);
        ASSERT_TRUE(waitFor(heard));
        platform::RunLoop::main().runUntilIdle();
        EXPECT_EQ(heard->calls, 1);
        EXPECT_EQ(prompts->shown(), std::vector<std::string>{"text:请求超时，请稍后再试"});
        EXPECT_EQ(heard->text, "数据错误");
        EXPECT_EQ(heard->kind, -99);
        // Released only after the checks, so that a reply cannot come in before the timeout is
        // seen.
        hold.release();
    }
}

// While the network-state monitor knows there is no network, every sending
// operation sends nothing and tells its caller once, on the main thread,
// with the no-network kind, so that a screen can offer its retry.
TEST_F(BaseRequestTest, KnownAbsenceOfNetworkSendsNothingAndReportsNoNetwork) {
    using Send = void (*)(BaseRequest&, const std::string&, BaseRequest::Success, BaseRequest::Failure);
    // One row for each way of sending. The lambdas capture nothing, so they convert to the plain
    // function pointer, and the differing parameter lists fit one loop. A new sending operation
    // needs a row of its own here.
    struct Case {
        const char* name;
        Send send;
    } cases[] = {
        {.name = "GET",
         .send =
             [](BaseRequest& r, const std::string& u, BaseRequest::Success ok, BaseRequest::Failure fail) {
                 r.getObjectWithURL(u, json::object(), nullptr, std::move(ok), std::move(fail));
             }},
        {.name = "list GET",
         .send =
             [](BaseRequest& r, const std::string& u, BaseRequest::Success ok, BaseRequest::Failure fail) {
                 r.getListWithURL(u, json{{"page", 1}}, nullptr, std::move(ok), std::move(fail));
             }},
        {.name = "POST",
         .send =
             [](BaseRequest& r, const std::string& u, BaseRequest::Success ok, BaseRequest::Failure fail) {
                 r.postWithURL(u, json{{"a", 1}}, contentFlags::kJsonBody, nullptr, std::move(ok), std::move(fail));
             }},
        {.name = "PUT",
         .send =
             [](BaseRequest& r, const std::string& u, BaseRequest::Success ok, BaseRequest::Failure fail) {
                 r.putWithURL(u, json{{"a", 1}}, 0, nullptr, std::move(ok), std::move(fail));
             }},
        {.name = "DELETE",
         .send =
             [](BaseRequest& r, const std::string& u, BaseRequest::Success ok, BaseRequest::Failure fail) {
                 r.deleteWithURL(u, json{{"a", 1}}, 0, nullptr, std::move(ok), std::move(fail));
             }},
        {.name = "upload",
         .send =
             [](BaseRequest& r, const std::string& u, BaseRequest::Success ok, BaseRequest::Failure fail) {
                 r.postByFormDataWithURL(u, json{{"a", 1}}, "photo", "bytes", 1, nullptr, std::move(ok),
                                         std::move(fail));
             }},
    };
    // Set before the first request, as each operation is expected to refuse on the known state.
    platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kNotReachable);
    // The backend stands ready with a good reply, so a request sent by mistake would show as a
    // success as well as in the recorded list.
    backend.on("/partner/list", Reply{.body = R"({"state":1})"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto heard = std::make_shared<HeardRequest>();
        c.send(request, url("/partner/list"), successInto(heard), failureInto(heard));
        ASSERT_TRUE(waitFor(heard));
        // Gives a second report or a stray request time to show up before the checks.
        WAIT_FOR(nothingUnderWay());
        EXPECT_EQ(heard->calls, 1);
        EXPECT_FALSE(heard->success);
        EXPECT_TRUE(heard->onMain);
        EXPECT_EQ(heard->text, "当前网络不可用");
        // This is the same kind as for a timeout or a lost connection, but the text names the
        // missing network and no prompt is shown.
        EXPECT_EQ(heard->kind, -99);
    }
    // The record is not cleared between the rows, so one check after the loop covers them all.
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(prompts->shown().empty()) << "the caller decides what to show";
}

TEST_F(BaseRequestTest, CallbacksAreResolvedByName) {
    backend.on("/partner/push-time", Reply{.body = R"({"state":1,"time":"12:00"})"});
    auto delegate = std::make_shared<RequestDelegate>();
    json delivered;
    // The name is matched with its final colon. The callback writes to a local variable by
    // reference, so the test has to wait for the delivery before it ends.
    delegate->registerCallback("didGetPushTime:", [&](const json& reply) { delivered = reply; });
    auto service = RequestHelprService::sharedRequestHelprService();
    EXPECT_EQ(service, RequestHelprService::sharedRequestHelprService());

    // A name the delegate does not answer to: nothing is sent, nothing reported.
    auto heard = std::make_shared<HeardRequest>();
    service->requestWithUrl(url("/partner/push-time"), 4, delegate, "noSuchMethod:", failureInto(heard));
    // The wait comes first, since an empty record right after the call would not show that nothing
    // was on its way.
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(heard->calls, 0);

    service->requestWithUrl(url("/partner/push-time"), 4, delegate, "didGetPushTime:", failureInto(heard));
    // The value stays null until the callback has run, which makes it the sign to wait for.
    ASSERT_TRUE(WAIT_FOR(!delivered.is_null()));
    EXPECT_EQ(delivered["time"], "12:00");

    // An empty address is refused before sending.
    service->requestWithUrl("", 4, delegate, "didGetPushTime:", failureInto(heard));
    // Read without any wait: the refusal of an empty address must reach the failure callback
    // before requestWithUrl returns.
    EXPECT_EQ(heard->text, "请提供URL");
    EXPECT_EQ(heard->kind, 5);
    // The one recorded request is the delivered one. Neither the unknown name nor the empty
    // address added another.
    EXPECT_EQ(backend.requests().size(), 1u);
}

TEST_F(BaseRequestTest, UploadsOneFilePartAfterTheParameters) {
    // The type number chooses both the extension and the content type. The file name is the part's
    // name with that extension, so "face" with 1 becomes "face.jpg".
    const std::tuple<int64_t, const char*, const char*> cases[] = {{1, "face.jpg", "image/jpeg"},
                                                                   {2, "face.wav", "audio/wav"}};
    for (auto [mineType, fileName, type] : cases) {
        SCOPED_TRACE(fileName);
        backend.clearRequests();
        backend.on("/upload", Reply{.body = R"({"state":1})"});
        auto heard = std::make_shared<HeardRequest>();
        // The bytes start with zero and are no valid UTF-8, so an upload that treated them as text
        // would lose or change them. The length 3 is given for the same reason.
        request.postByFormDataWithURL(url("/upload"), json{{"userId", 7}}, "face", std::string("\x00\x01\xff", 3),
                                      mineType, nullptr, successInto(heard), failureInto(heard));
        ASSERT_TRUE(waitFor(heard));
        EXPECT_TRUE(heard->success);
        ASSERT_EQ(backend.requests().size(), 1u);
        const auto parts = backend.requests()[0].parts;
        // Stops the test here if a part is missing, because the lines below index both.
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[0].name, "userId");
        // A number among the parameters travels as its plain text.
        EXPECT_EQ(parts[0].bytes, "7");
        EXPECT_EQ(parts[1].name, "face");
        EXPECT_EQ(parts[1].filename, fileName);
        EXPECT_EQ(parts[1].contentType, type);
        EXPECT_EQ(parts[1].bytes, std::string("\x00\x01\xff", 3));
    }
}

}  // namespace
}  // namespace quv::test
