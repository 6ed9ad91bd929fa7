// Requests one after another on the process's transport, over one
// kept-alive connection to the loopback back end: each goes out with its own
// method, header fields and body and hears its own reply, whatever the
// request before it was. And completions run on the thread that drove their
// transfer: one that waits holds no other transfer up, the transport ends
// without waiting for it, and the queues count it until it returns.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "data/HttpTransport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

struct Kind {
    const char* name;
    const char* method;
    std::string body;                     // sent as it is
    std::vector<std::string> formFields;  // a multipart request of these fields (name = value)
};

// The kind's own path, or one path that every kind shares (`sharedPath`).
HttpRequestSettings settingsFor(const Kind& kind, const std::string& url, const char* sharedPath) {
    HttpRequestSettings settings;
    settings.method = kind.method;
    settings.url = url + "/" + (sharedPath ? sharedPath : kind.name);
    settings.headers = {{"X-Kind", kind.name}, {std::string("X-Only-") + kind.name, "1"}};
    settings.body = kind.body;
    settings.multipart = !kind.formFields.empty();
    for (const auto& field : kind.formFields) settings.formFields.emplace_back(field, field + " value");
    return settings;
}

// One request on the transport, waited for. The completion runs on another
// thread: the response is read once the flag set after it says it is there.
HttpResponse sent(HttpTransport& transport, HttpRequestSettings settings) {
    struct Heard {
        HttpResponse response;
        std::atomic<bool> done{false};
    };
    auto heard = std::make_shared<Heard>();
    transport.start(std::move(settings), [heard](HttpResponse& response) {
        heard->response = std::move(response);
        heard->done = true;
    });
    EXPECT_TRUE(WAIT_FOR(heard->done.load()));
    return heard->done ? std::move(heard->response) : HttpResponse{};
}

TEST(HttpTransport, EachRequestCarriesOnlyItsOwnSettings) {
    TestBackend backend(0, Connections::KeptAlive);
    const std::vector<Kind> kinds = {
        {"post", "POST", R"({"cmd":1})", {}},
        {"form", "POST", "", {"first", "second"}},
        {"get", "GET", "", {}},
        {"head", "HEAD", "", {}},
        {"put", "PUT", "put body", {}},
        {"empty", "POST", "", {}},
        {"delete", "DELETE", "", {}},
    };
    for (const auto& kind : kinds) {
        backend.on(std::string("/") + kind.name,
                   Reply{.contentType = "text/plain", .body = std::string("reply of ") + kind.name});
    }
    backend.on("/same", Reply{.contentType = "text/plain", .body = "reply of same"});
    // Every kind after every other one: the kinds in order, then each after
    // the kinds that came after it.
    std::vector<const Kind*> order;
    for (const auto& kind : kinds) order.push_back(&kind);
    for (auto it = kinds.rbegin(); it != kinds.rend(); ++it) order.push_back(&*it);
    for (size_t step = 2; step < kinds.size(); ++step) {
        for (size_t i = 0; i < kinds.size(); i += step) order.push_back(&kinds[i]);
    }

    // Each kind to a path of its own, then every kind to the same one (the
    // handle of one request may then serve the next as it is).
    for (const char* sharedPath : {static_cast<const char*>(nullptr), "same"}) {
        for (const Kind* kind : order) {
            const std::string path = sharedPath ? sharedPath : kind->name;
            SCOPED_TRACE(std::string(kind->name) + " to /" + path);
            backend.clearRequests();
            const HttpResponse heard =
                sent(*HttpTransport::shared(), settingsFor(*kind, backend.baseUrl(), sharedPath));
            EXPECT_TRUE(heard.ok()) << heard.errorDescription;
            EXPECT_EQ(heard.body, std::string(kind->method) == "HEAD" ? "" : "reply of " + path);
            auto requests = backend.requests();
            ASSERT_EQ(requests.size(), 1u);
            const RecordedRequest& got = requests[0];
            EXPECT_EQ(got.method, kind->method);
            EXPECT_EQ(got.path, "/" + path);
            EXPECT_EQ(got.header("X-Kind"), kind->name);
            for (const auto& other : kinds) {
                EXPECT_EQ(got.hasHeader(std::string("X-Only-") + other.name), &other == kind) << other.name;
            }
            EXPECT_EQ(got.body, kind->formFields.empty() ? kind->body : "");
            std::vector<std::string> parts;
            for (const auto& part : got.parts) parts.push_back(part.name + "=" + part.bytes);
            std::vector<std::string> expected;
            for (const auto& field : kind->formFields) expected.push_back(field + "=" + field + " value");
            EXPECT_EQ(parts, expected);
        }
    }
}

// A kept connection that the server closes while no request uses it leaves
// the transport's watch: the next request to that address finds nobody there,
// and one to another server is answered.
TEST(HttpTransport, AKeptConnectionTheServerClosesLeavesTheTransportWorking) {
    auto transport = std::make_shared<HttpTransport>();
    auto backend = std::make_unique<TestBackend>(0, Connections::KeptAlive);
    const std::string closed = backend->baseUrl() + "/";
    backend->on("/", Reply{.contentType = "text/plain", .body = "first"});
    HttpResponse first = sent(*transport, {.url = closed});
    EXPECT_TRUE(first.ok()) << first.errorDescription;
    EXPECT_EQ(first.body, "first");

    backend.reset();  // closes the kept connection
    TestBackend other(0, Connections::KeptAlive);
    other.on("/", Reply{.contentType = "text/plain", .body = "second"});
    HttpResponse second = sent(*transport, {.url = other.baseUrl() + "/"});
    EXPECT_TRUE(second.ok()) << second.errorDescription;
    EXPECT_EQ(second.body, "second");
    EXPECT_EQ(sent(*transport, {.url = closed}).error, HttpErrorKind::CannotConnect);
}

// What a completion and the test tell each other across threads; shared, so
// that a completion still running after a failed test writes nothing freed.
struct Signals {
    std::mutex mutex;
    std::condition_variable changed;
    bool firstRunning = false;
    bool released = false;
    bool firstReturned = false;
    bool sawSecond = false;
    std::optional<HttpResponse> second;

    void set(bool Signals::*flag) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            this->*flag = true;
        }
        changed.notify_all();
    }
    // Waits, on a completion's thread, for what the test or another
    // completion does; false after a generous deadline.
    template <class Condition>
    bool waitUntil(Condition condition) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(60), condition);
    }
    bool is(bool Signals::*flag) {
        std::lock_guard<std::mutex> lock(mutex);
        return this->*flag;
    }
};

HttpRequestSettings postRequest(const std::string& url, std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    HttpRequestSettings settings;
    settings.url = url;
    settings.body = "{}";
    settings.timeout = timeout;
    return settings;
}

// A completion that waits for another request's outcome: that request goes
// out, is received and timed out meanwhile, because the thread that ran
// into the completion has let another one drive the transfers.
TEST(TransportThreads, ACompletionThatWaitsForAnotherRequestHoldsNoTransferUp) {
    struct Case {
        const char* name;
        bool answered;  // false: held by the back end until its time-out
    };
    for (const Case& c : {Case{"answered", true}, Case{"timed out", false}}) {
        SCOPED_TRACE(c.name);
        TestBackend backend(0, Connections::KeptAlive);
        backend.on("/first", Reply{.contentType = "text/plain", .body = "first"});
        backend.on("/second", Reply{.contentType = "text/plain", .body = "second"});
        std::optional<Hold> hold;
        if (!c.answered) hold.emplace(backend.hold("/second"));
        std::optional<platform::ScopedVirtualClock> clock;
        if (!c.answered) clock.emplace();

        auto transport = std::make_shared<HttpTransport>();
        auto signals = std::make_shared<Signals>();
        const std::string secondUrl = backend.baseUrl() + "/second";
        std::weak_ptr<HttpTransport> weak = transport;
        transport->start(postRequest(backend.baseUrl() + "/first"), [signals, weak, secondUrl](HttpResponse&) {
            if (auto owner = weak.lock()) {
                owner->start(postRequest(secondUrl, std::chrono::seconds(5)), [signals](HttpResponse& response) {
                    {
                        std::lock_guard<std::mutex> lock(signals->mutex);
                        signals->second = std::move(response);
                    }
                    signals->changed.notify_all();
                });
            }
            signals->set(&Signals::firstRunning);
            signals->sawSecond = signals->waitUntil([&] { return signals->second.has_value(); });
            signals->set(&Signals::firstReturned);
        });
        if (!c.answered) {
            ASSERT_TRUE(backend.waitForRequests("/second", 1));
            clock->advance(std::chrono::seconds(6));
        }
        ASSERT_TRUE(WAIT_FOR(signals->is(&Signals::firstReturned)));
        std::lock_guard<std::mutex> lock(signals->mutex);
        EXPECT_TRUE(signals->sawSecond);
        ASSERT_TRUE(signals->second.has_value());
        if (c.answered) {
            EXPECT_TRUE(signals->second->ok()) << signals->second->errorDescription;
            EXPECT_EQ(signals->second->body, "second");
        } else {
            EXPECT_EQ(signals->second->error, HttpErrorKind::TimedOut);
        }
    }
}

// The transport ends at once while a completion of its own runs and waits
// for the thread that ends it; the global queues count that completion
// until it returns, although its transfer has ended.
TEST(TransportThreads, EndingDoesNotWaitForARunningCompletionWhichTheQueuesCountUntilItReturns) {
    TestBackend backend(0, Connections::KeptAlive);
    backend.on("/first", Reply{.contentType = "text/plain", .body = "first"});
    auto transport = std::make_shared<HttpTransport>();
    auto signals = std::make_shared<Signals>();
    transport->start(postRequest(backend.baseUrl() + "/first"), [signals](HttpResponse&) {
        signals->set(&Signals::firstRunning);
        signals->sawSecond = signals->waitUntil([&] { return signals->released; });
        signals->set(&Signals::firstReturned);
    });
    ASSERT_TRUE(WAIT_FOR(signals->is(&Signals::firstRunning)));
    EXPECT_EQ(transport->transfersUnderWay(), 0u);
    EXPECT_FALSE(platform::dispatch::drainGlobalQueues(std::chrono::milliseconds(0)));

    transport.reset();  // returns without the completion, which waits for this thread
    EXPECT_FALSE(signals->is(&Signals::firstReturned));
    signals->set(&Signals::released);
    ASSERT_TRUE(platform::dispatch::drainGlobalQueues());
    EXPECT_TRUE(signals->is(&Signals::firstReturned));
    EXPECT_TRUE(signals->sawSecond);
}

// A completion that holds the last reference to its transport lets go of
// it there; the transport ends on that thread, and a new one works.
TEST(TransportThreads, ATransportLetGoInItsOwnCompletionEndsThere) {
    TestBackend backend(0, Connections::KeptAlive);
    backend.on("/first", Reply{.contentType = "text/plain", .body = "first"});
    Hold hold = backend.hold("/first");
    auto signals = std::make_shared<Signals>();
    auto transport = std::make_shared<HttpTransport>();
    auto owner = std::make_shared<std::shared_ptr<HttpTransport>>(transport);
    std::weak_ptr<HttpTransport> watched = transport;
    transport->start(postRequest(backend.baseUrl() + "/first"), [signals, owner](HttpResponse&) {
        owner->reset();
        signals->set(&Signals::firstReturned);
    });
    ASSERT_TRUE(backend.waitForRequests("/first", 1));
    transport.reset();  // the completion holds the last reference
    hold.release();
    ASSERT_TRUE(WAIT_FOR(signals->is(&Signals::firstReturned)));
    EXPECT_TRUE(watched.expired());

    auto next = std::make_shared<HttpTransport>();
    next->start(postRequest(backend.baseUrl() + "/first"), [signals](HttpResponse& response) {
        {
            std::lock_guard<std::mutex> lock(signals->mutex);
            signals->second = std::move(response);
        }
        signals->changed.notify_all();
    });
    ASSERT_TRUE(signals->waitUntil([&] { return signals->second.has_value(); }));
    std::lock_guard<std::mutex> lock(signals->mutex);
    EXPECT_EQ(signals->second->body, "first");
}

}  // namespace
}  // namespace quv::test
