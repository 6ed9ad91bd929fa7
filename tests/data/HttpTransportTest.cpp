// Requests one after another on the process's transport, over one
// kept-alive connection to the loopback back end: each goes out with its own
// method, header fields and body and hears its own reply, whatever the
// request before it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/HttpTransport.h"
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

HttpRequestSettings settingsFor(const Kind& kind, const std::string& url) {
    HttpRequestSettings settings;
    settings.method = kind.method;
    settings.url = url + "/" + kind.name;
    settings.headers = {{"X-Kind", kind.name}, {std::string("X-Only-") + kind.name, "1"}};
    settings.body = kind.body;
    settings.multipart = !kind.formFields.empty();
    for (const auto& field : kind.formFields) settings.formFields.emplace_back(field, field + " value");
    return settings;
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
    // Every kind after every other one: the kinds in order, then each after
    // the kinds that came after it.
    std::vector<const Kind*> order;
    for (const auto& kind : kinds) order.push_back(&kind);
    for (auto it = kinds.rbegin(); it != kinds.rend(); ++it) order.push_back(&*it);
    for (size_t step = 2; step < kinds.size(); ++step) {
        for (size_t i = 0; i < kinds.size(); i += step) order.push_back(&kinds[i]);
    }

    for (const Kind* kind : order) {
        SCOPED_TRACE(kind->name);
        backend.clearRequests();
        auto heard = std::make_shared<HttpResponse>();
        auto done = std::make_shared<bool>(false);
        HttpTransport::shared()->start(settingsFor(*kind, backend.baseUrl()), [heard, done](HttpResponse& response) {
            *heard = std::move(response);
            *done = true;
        });
        ASSERT_TRUE(WAIT_FOR(*done));

        EXPECT_TRUE(heard->ok()) << heard->errorDescription;
        EXPECT_EQ(heard->body, std::string(kind->method) == "HEAD" ? "" : std::string("reply of ") + kind->name);
        auto requests = backend.requests();
        ASSERT_EQ(requests.size(), 1u);
        const RecordedRequest& got = requests[0];
        EXPECT_EQ(got.method, kind->method);
        EXPECT_EQ(got.path, std::string("/") + kind->name);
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

}  // namespace
}  // namespace quv::test
