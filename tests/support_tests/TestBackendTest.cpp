#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TestBackend.h"
#include "tests/support_tests/HttpClient.h"

using namespace quv::test;
using nlohmann::json;

namespace {

std::string bytePattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    return bytes;
}

}  // namespace

TEST(TestBackend, AnswersAPostAndRecordsIt) {
    TestBackend backend;
    backend.on({"/sys/user", 10001}, {.status = 200,
                                      .contentType = "text/plain",
                                      .body = R"({"state":1,"msg":"ok"})",
                                      .headers = {{"X-Served-By", "loopback"}}});
    ASSERT_EQ(backend.baseUrl(), "http://127.0.0.1:" + std::to_string(backend.port()));

    const std::string sent = R"({"cmd":10001,"platform":"ios","name":"张三"})";
    ClientResponse reply = send({.method = "POST",
                                 .url = backend.baseUrl() + "/sys/user?a=1&b=two",
                                 .body = sent,
                                 .headers = {"Content-Type: application/json", "X-Probe: 42"}});
    ASSERT_EQ(reply.code, CURLE_OK);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, R"({"state":1,"msg":"ok"})");
    EXPECT_EQ(reply.header("content-type"), "text/plain");
    EXPECT_EQ(reply.header("x-served-by"), "loopback");

    ClientResponse second = send({.url = backend.baseUrl() + "/pic/none.jpg"});
    EXPECT_EQ(second.status, 404);
    EXPECT_EQ(json::parse(second.body).at("path"), "/pic/none.jpg");

    ASSERT_TRUE(backend.waitForRequests(2));
    auto all = backend.requests();
    ASSERT_EQ(all.size(), 2u);
    const RecordedRequest& post = all[0];
    EXPECT_EQ(post.order, 1u);
    EXPECT_EQ(all[1].order, 2u);
    EXPECT_LE(post.arrival, all[1].arrival);
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.path, "/sys/user");
    EXPECT_EQ(post.query, (std::multimap<std::string, std::string>{{"a", "1"}, {"b", "two"}}));
    EXPECT_EQ(post.header("x-probe"), "42");
    EXPECT_EQ(post.header("CONTENT-TYPE"), "application/json");
    EXPECT_FALSE(post.hasHeader("X-Absent"));
    EXPECT_EQ(post.body, sent);
    ASSERT_TRUE(post.json);
    EXPECT_EQ(post.json->at("name"), "张三");
    EXPECT_EQ(post.cmd, 10001);
    EXPECT_EQ(all[1].method, "GET");
    EXPECT_EQ(all[1].path, "/pic/none.jpg");
    EXPECT_FALSE(all[1].json);

    backend.clearRequests();
    EXPECT_TRUE(backend.requests().empty());
    postJson(backend.baseUrl() + "/sys/user", sent);
    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_EQ(backend.requests().at(0).order, 3u);
}

TEST(TestBackend, ReadsTheCommandFromTheJsonBody) {
    struct Case {
        std::string body;
        std::optional<int64_t> cmd;
        bool isJson;
    } cases[] = {
        {R"({"cmd":10011})", 10011, true},        {R"({"cmd":"50007"})", 50007, true},
        {R"({"cmd":100727.0})", 100727, true},    {R"({"cmd":"10x"})", std::nullopt, true},
        {R"({"cmd":1.5})", std::nullopt, true},   {R"({"session":""})", std::nullopt, true},
        {R"([10001])", std::nullopt, true},       {"cmd=10001", std::nullopt, false},
        {R"({"cmd":10001)", std::nullopt, false},
    };
    TestBackend backend;
    for (const auto& c : cases) {
        backend.clearRequests();
        postJson(backend.baseUrl() + "/m", c.body);
        ASSERT_TRUE(backend.waitForRequests(1)) << c.body;
        RecordedRequest r = backend.requests().at(0);
        EXPECT_EQ(r.cmd, c.cmd) << c.body;
        EXPECT_EQ(r.json != nullptr, c.isJson) << c.body;
        EXPECT_EQ(r.body, c.body);
    }
}

TEST(TestBackend, RoutesByPathAndCommand) {
    TestBackend backend;
    backend.on({"/mobile/msg", 10011}, {.body = "pull"});
    backend.on({"/mobile/msg", 10012}, {.body = "send"});
    backend.on("/mobile/msg", {.body = "any"});
    backend.on("/mobile/user", {.status = 500, .body = "broken"});

    struct Case {
        std::string path;
        std::string body;
        long status;
        std::string reply;
    } cases[] = {
        {"/mobile/msg", R"({"cmd":10011})", 200, "pull"},
        {"/mobile/msg", R"({"cmd":"10012"})", 200, "send"},
        {"/mobile/msg", R"({"cmd":10013})", 200, "any"},
        {"/mobile/msg", "{}", 200, "any"},
        {"/mobile/user", R"({"cmd":10011})", 500, "broken"},
        {"/mobile/msg/", R"({"cmd":10011})", 404, ""},
        {"/mobile", R"({"cmd":10011})", 404, ""},
    };
    for (const auto& c : cases) {
        ClientResponse r = postJson(backend.baseUrl() + c.path, c.body);
        ASSERT_EQ(r.code, CURLE_OK);
        EXPECT_EQ(r.status, c.status) << c.path << " " << c.body;
        if (c.status == 404) {
            EXPECT_EQ(json::parse(r.body).at("path"), c.path);
        } else {
            EXPECT_EQ(r.body, c.reply) << c.path << " " << c.body;
        }
    }
    EXPECT_EQ(backend.requestsFor({"/mobile/msg", 10011}).size(), 1u);
    EXPECT_EQ(backend.requestsFor("/mobile/msg").size(), 4u);

    // A later registration replaces the earlier; removing one falls back to
    // the registration without a command.
    backend.on({"/mobile/msg", 10011}, {.body = "pull again"});
    EXPECT_EQ(postJson(backend.baseUrl() + "/mobile/msg", R"({"cmd":10011})").body, "pull again");
    backend.remove({"/mobile/msg", 10011});
    EXPECT_EQ(postJson(backend.baseUrl() + "/mobile/msg", R"({"cmd":10011})").body, "any");
}

TEST(TestBackend, SequencesAndComputedReplies) {
    TestBackend backend;
    backend.onSequence({"/login", 10001}, {{.status = 500, .body = "first"}, {.body = "second"}, {.body = "last"}});
    std::vector<std::pair<long, std::string>> got;
    for (int i = 0; i < 5; ++i) {
        ClientResponse r = postJson(backend.baseUrl() + "/login", R"({"cmd":10001})");
        got.emplace_back(r.status, r.body);
    }
    EXPECT_EQ(got, (std::vector<std::pair<long, std::string>>{
                       {500, "first"}, {200, "second"}, {200, "last"}, {200, "last"}, {200, "last"}}));

    backend.onRequest("/echo", [](const RecordedRequest& request) {
        json answer = {{"cmd", request.cmd ? *request.cmd : -1},
                       {"name", request.json ? request.json->value("name", "") : ""},
                       {"query", request.query.count("q") ? request.query.find("q")->second : ""}};
        return Reply{.status = request.cmd ? 200 : 400, .body = answer.dump()};
    });
    ClientResponse echoed = postJson(backend.baseUrl() + "/echo?q=x", R"({"cmd":"20001","name":"李四"})");
    EXPECT_EQ(echoed.status, 200);
    EXPECT_EQ(json::parse(echoed.body), (json{{"cmd", 20001}, {"name", "李四"}, {"query", "x"}}));
    ClientResponse refused = postJson(backend.baseUrl() + "/echo", "not json");
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(json::parse(refused.body).at("cmd"), -1);
}

TEST(TestBackend, DroppedConnectionIsAClientError) {
    TestBackend backend;
    const std::string body = bytePattern(5000);
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{1000}, std::size_t{4999}}) {
        backend.on("/drop", {.contentType = "image/jpeg", .body = body, .dropAfter = cut});
        ClientResponse r = send({.url = backend.baseUrl() + "/drop"});
        EXPECT_NE(r.code, CURLE_OK) << cut;
        EXPECT_EQ(r.status, 200) << cut;
        EXPECT_EQ(r.header("content-length"), "5000") << cut;
        EXPECT_EQ(r.body, body.substr(0, cut)) << cut;
    }
    // Cutting at or past the end sends the whole reply.
    backend.on("/drop", {.body = "whole", .dropAfter = 5});
    ClientResponse whole = send({.url = backend.baseUrl() + "/drop"});
    EXPECT_EQ(whole.code, CURLE_OK);
    EXPECT_EQ(whole.body, "whole");
}

TEST(TestBackend, ServesFilesWithRanges) {
    TestBackend backend;
    const std::string bytes = bytePattern(100);
    backend.serveFile("/pic/photo.jpg", bytes);

    struct Case {
        std::string range;
        long status;
        std::string contentRange;
        std::size_t first;
        std::size_t length;
    } cases[] = {
        {"", 200, "", 0, 100},
        {"10-19", 206, "bytes 10-19/100", 10, 10},
        {"0-0", 206, "bytes 0-0/100", 0, 1},
        {"90-", 206, "bytes 90-99/100", 90, 10},
        {"-5", 206, "bytes 95-99/100", 95, 5},
        {"-500", 206, "bytes 0-99/100", 0, 100},
        {"95-200", 206, "bytes 95-99/100", 95, 5},
        {"100-", 416, "bytes */100", 0, 0},
        {"150-160", 416, "bytes */100", 0, 0},
        {"-0", 416, "bytes */100", 0, 0},
        {"0-1,5-6", 200, "", 0, 100},  // several ranges: ignored
    };
    for (const auto& c : cases) {
        ClientResponse r = send({.url = backend.baseUrl() + "/pic/photo.jpg", .range = c.range});
        EXPECT_EQ(r.status, c.status) << c.range;
        EXPECT_EQ(r.header("content-range"), c.contentRange) << c.range;
        EXPECT_EQ(r.header("accept-ranges"), "bytes") << c.range;
        EXPECT_EQ(r.body, bytes.substr(c.first, c.length)) << c.range;
        if (c.status != 416) {
            EXPECT_EQ(r.header("content-type"), "image/jpeg") << c.range;
        }
    }

    ClientResponse head = send({.method = "HEAD", .url = backend.baseUrl() + "/pic/photo.jpg"});
    EXPECT_EQ(head.code, CURLE_OK);
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.header("content-length"), "100");
    EXPECT_TRUE(head.body.empty());
    EXPECT_EQ(backend.requests().back().method, "HEAD");

    // Only reads serve files.
    EXPECT_EQ(postJson(backend.baseUrl() + "/pic/photo.jpg", "{}").status, 404);
}

// A file made when asked: nothing is made before the first request, the
// bytes are made once however many requests come at once, and they answer as
// a registered file's do (HEAD, ranges, the type of the extension).
TEST(TestBackend, MakesAFileAtItsFirstRequestOnly) {
    TestBackend backend;
    const std::string bytes = bytePattern(100);
    std::atomic<int> made{0};
    backend.serveFileWhenAsked("/pic/drawn.png", [&] {
        ++made;
        return bytes;
    });
    EXPECT_EQ(made, 0);

    ClientResponse head = send({.method = "HEAD", .url = backend.baseUrl() + "/pic/drawn.png"});
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.header("content-length"), "100");
    EXPECT_EQ(made, 1);

    std::vector<std::thread> clients;
    std::vector<ClientResponse> answers(8);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        clients.emplace_back([&, i] { answers[i] = send({.url = backend.baseUrl() + "/pic/drawn.png"}); });
    }
    for (auto& client : clients) client.join();
    for (const auto& answer : answers) {
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, bytes);
        EXPECT_EQ(answer.header("content-type"), "image/png");
    }
    ClientResponse part = send({.url = backend.baseUrl() + "/pic/drawn.png", .range = "90-"});
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, bytes.substr(90));
    EXPECT_EQ(made, 1);

    // A file registered at the path later replaces it.
    backend.serveFile("/pic/drawn.png", "plain");
    EXPECT_EQ(send({.url = backend.baseUrl() + "/pic/drawn.png"}).body, "plain");
    EXPECT_EQ(made, 1);
}

TEST(TestBackend, ServesAFolderWithoutLeavingIt) {
    namespace fs = std::filesystem;
    fs::path folder = platform::sandbox::tmp() / "served";
    fs::create_directories(folder / "voice");
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(folder / "voice" / "clip.amr", "#!AMR\n1234"));
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(folder / "page.html", "<p>hi</p>"));
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(platform::sandbox::tmp() / "secret.txt", "secret"));

    TestBackend backend;
    backend.serveFolder("/files/", folder);
    struct Case {
        std::string path;
        long status;
        std::string body;
        std::string contentType;
    } cases[] = {
        {"/files/voice/clip.amr", 200, "#!AMR\n1234", "audio/amr"},
        {"/files/page.html", 200, "<p>hi</p>", "text/html"},
        {"/files/voice", 404, "", ""},
        {"/files/", 404, "", ""},
        {"/files/missing.png", 404, "", ""},
        {"/files/../secret.txt", 404, "", ""},
        {"/files/%2e%2e/secret.txt", 404, "", ""},
        {"/files//etc/passwd", 404, "", ""},
    };
    for (const auto& c : cases) {
        ClientResponse r = send({.url = backend.baseUrl() + c.path});
        EXPECT_EQ(r.status, c.status) << c.path;
        if (c.status == 200) {
            EXPECT_EQ(r.body, c.body) << c.path;
            EXPECT_EQ(r.header("content-type"), c.contentType) << c.path;
        } else {
            EXPECT_NE(r.body, "secret") << c.path;
        }
    }
    EXPECT_EQ(send({.url = backend.baseUrl() + "/files/voice/clip.amr", .range = "2-4"}).body, "AMR");
}

TEST(TestBackend, RecordsMultipartUploads) {
    TestBackend backend;
    backend.on("/upload/msgpic/gd/7/2", {.contentType = "text/plain", .body = R"({"state":1,"url":"/p/1.jpg"})"});
    // Binary data with line breaks and a boundary-like line, large enough to
    // go out in many chunks.
    std::string picture = bytePattern(300000);
    picture.replace(1000, 8, "\r\n--\r\n--");

    ClientResponse r = send({.method = "POST",
                             .url = backend.baseUrl() + "/upload/msgpic/gd/7/2",
                             .parts = {{"kind", "", "", "1"}, {"file", "image.jpg", "image/jpeg", picture}}});
    ASSERT_EQ(r.code, CURLE_OK);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(json::parse(r.body).at("url"), "/p/1.jpg");

    ASSERT_TRUE(backend.waitForRequests(1));
    RecordedRequest upload = backend.requests().at(0);
    EXPECT_EQ(upload.method, "POST");
    EXPECT_EQ(upload.header("content-type").rfind("multipart/form-data; boundary=", 0), 0u);
    ASSERT_EQ(upload.parts.size(), 2u);
    EXPECT_EQ(upload.parts[0].name, "kind");
    EXPECT_EQ(upload.parts[0].filename, "");
    EXPECT_EQ(upload.parts[0].bytes, "1");
    EXPECT_EQ(upload.parts[1].name, "file");
    EXPECT_EQ(upload.parts[1].filename, "image.jpg");
    EXPECT_EQ(upload.parts[1].contentType, "image/jpeg");
    EXPECT_TRUE(upload.parts[1].bytes == picture) << upload.parts[1].bytes.size();
    EXPECT_FALSE(upload.cmd);
}

TEST(TestBackend, CompressesAndTransformsReplies) {
    const std::string book = R"({"state":1,"list":[{"name":"王五","mobile":"13800000000"}]})";
    TestBackend backend;
    struct Case {
        Compression compression;
        unsigned char firstByte;  // 0x1f for gzip, 0x78 for zlib
    } cases[] = {{Compression::Gzip, 0x1f}, {Compression::Zlib, 0x78}, {Compression::None, '{'}};
    for (const auto& c : cases) {
        backend.on({"/contacts", 10020},
                   {.contentType = "application/json", .body = book, .compression = c.compression});
        // The client asks for compressed replies; the back end still sends
        // exactly the bytes registered, without a content encoding of its own.
        ClientResponse r = send({.method = "POST",
                                 .url = backend.baseUrl() + "/contacts",
                                 .body = R"({"cmd":10020})",
                                 .headers = {"Content-Type: application/json", "Accept-Encoding: gzip, deflate"}});
        ASSERT_EQ(r.code, CURLE_OK);
        ASSERT_FALSE(r.body.empty());
        EXPECT_EQ(static_cast<unsigned char>(r.body[0]), c.firstByte);
        EXPECT_EQ(r.header("content-encoding"), "");
        EXPECT_EQ(c.compression == Compression::None ? r.body : inflateBytes(r.body), book);
    }
    EXPECT_THROW(inflateBytes("plain text"), std::runtime_error);
    EXPECT_EQ(inflateBytes(compress("", Compression::Gzip)), "");

    // The reply transform applies before compression, to registered replies
    // only.
    backend.setReplyTransform([](const std::string& plain) { return "<" + plain + ">"; });
    backend.on("/contacts", {.body = book, .compression = Compression::Gzip});
    backend.on("/raw", {.body = "as is", .untransformed = true});
    backend.serveFile("/a.txt", "file");
    EXPECT_EQ(inflateBytes(postJson(backend.baseUrl() + "/contacts", "{}").body), "<" + book + ">");
    EXPECT_EQ(postJson(backend.baseUrl() + "/raw", "{}").body, "as is");
    EXPECT_EQ(send({.url = backend.baseUrl() + "/a.txt"}).body, "file");
    backend.setReplyTransform(nullptr);
    EXPECT_EQ(postJson(backend.baseUrl() + "/raw", "{}").body, "as is");
    EXPECT_EQ(inflateBytes(postJson(backend.baseUrl() + "/contacts", "{}").body), book);
}

// A long reply goes out in chunks where the transform has a piecewise form,
// the pieces together being the whole transform's; a short, compressed or
// cut one, or one the piecewise form declines, goes out whole.
TEST(TestBackend, ALongReplyGoesOutInPiecesAsItIsTransformed) {
    TestBackend backend;
    const std::string longBody(TestBackend::kPiecesFrom + 1, 'a');
    backend.setReplyTransform([](const std::string& plain) { return "<" + plain + ">"; },
                              [](std::shared_ptr<const std::string> plain) -> TestBackend::PieceWriter {
                                  if (plain->front() == 'n') return nullptr;
                                  return [plain](const TestBackend::WritePiece& write) {
                                      write("<");
                                      const size_t half = plain->size() / 2;
                                      write(std::string_view(*plain).substr(0, half));
                                      write(std::string_view(*plain).substr(half));
                                      write(">");
                                  };
                              });
    const struct {
        const char* name;
        Reply reply;
        bool chunked;
    } cases[] = {
        {"long", {.body = longBody}, true},
        {"short", {.body = "abc"}, false},
        {"declined by the piecewise form", {.body = "n" + longBody}, false},
        {"compressed", {.body = longBody, .compression = Compression::Gzip}, false},
        {"cut", {.body = longBody, .dropAfter = longBody.size() + 10}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("/list", c.reply);
        ClientResponse r = postJson(backend.baseUrl() + "/list", "{}");
        ASSERT_EQ(r.code, CURLE_OK);
        const std::string body = c.reply.compression == Compression::None ? r.body : inflateBytes(r.body);
        EXPECT_EQ(body, "<" + c.reply.body + ">");
        EXPECT_EQ(r.header("transfer-encoding") == "chunked", c.chunked);
        EXPECT_EQ(r.header("content-type"), "application/json");
    }
}

TEST(TestBackend, RealDelayStillAnswers) {
    TestBackend backend;
    backend.on("/slow", {.body = "late", .delay = std::chrono::milliseconds(20)});
    ClientResponse r = postJson(backend.baseUrl() + "/slow", "{}");
    EXPECT_EQ(r.code, CURLE_OK);
    EXPECT_EQ(r.body, "late");
}

// The tests below hit the back end from several threads.

TEST(TestBackendConcurrency, HeldReplyWaitsForRelease) {
    TestBackend backend;
    backend.on({"/mobile/msg", 10011}, {.body = "pulled"});
    backend.on("/mobile/user", {.body = "user"});
    Hold hold = backend.hold({"/mobile/msg", 10011});

    std::atomic<bool> answered{false};
    ClientResponse held;
    std::thread client([&] {
        held = postJson(backend.baseUrl() + "/mobile/msg", R"({"cmd":10011})");
        answered = true;
    });
    ASSERT_TRUE(backend.waitForRequests(1));
    // Other routes are answered while the hold is closed.
    EXPECT_EQ(postJson(backend.baseUrl() + "/mobile/user", "{}").body, "user");
    EXPECT_EQ(postJson(backend.baseUrl() + "/mobile/msg", R"({"cmd":10012})").status, 404);
    EXPECT_FALSE(answered);

    hold.release();
    client.join();
    EXPECT_EQ(held.code, CURLE_OK);
    EXPECT_EQ(held.body, "pulled");
    // A released hold lets later requests through.
    EXPECT_EQ(postJson(backend.baseUrl() + "/mobile/msg", R"({"cmd":10011})").body, "pulled");
}

// A back end that stops goes away as a server does: the requests that wait
// at a hold or for their delay get no byte of an answer, on a connection of
// their own and on one kept for the next request alike.
TEST(TestBackendConcurrency, StoppingDropsHeldAndDelayedRequestsWithoutAnAnswer) {
    for (const Connections connections : {Connections::OnePerRequest, Connections::KeptAlive}) {
        SCOPED_TRACE(connections == Connections::KeptAlive ? "kept alive" : "one per request");
        auto backend = std::make_unique<TestBackend>(0, connections);
        backend->on("/held", {.body = "held"});
        backend->on("/late", {.body = "late", .delay = std::chrono::hours(1)});
        backend->on("/now", {.body = "now"});
        Hold hold = backend->hold("/held");
        const std::string url = backend->baseUrl();
        EXPECT_EQ(postJson(url + "/now", "{}").body, "now") << "answered before the stop";

        ClientResponse held, late;
        std::thread first([&] { held = postJson(url + "/held", "{}"); });
        std::thread second([&] { late = postJson(url + "/late", "{}"); });
        ASSERT_TRUE(backend->waitForRequests(3));
        backend.reset();
        first.join();
        second.join();
        for (const ClientResponse* dropped : {&held, &late}) {
            EXPECT_EQ(dropped->code, CURLE_GOT_NOTHING);
            EXPECT_EQ(dropped->status, 0);
            EXPECT_EQ(dropped->body, "");
        }
        hold.release();  // harmless after the back end is gone
        // Nobody takes a connection any more.
        EXPECT_EQ(postJson(url + "/now", "{}").code, CURLE_COULDNT_CONNECT);
    }
}

// A test that has seen a request may change its route at once: the request
// keeps the answer that stood when it arrived. Many rounds, so that the
// change lands in every gap the back end's thread could leave.
TEST(TestBackendConcurrency, ARequestSeenKeepsTheAnswerThatStoodAtItsArrival) {
    TestBackend backend;
    const std::string url = backend.baseUrl() + "/turn";
    for (int round = 0; round < 300; ++round) {
        const std::string before = "before " + std::to_string(round);
        backend.on("/turn", {.body = before});
        ClientResponse r;
        std::thread client([&] { r = postJson(url, "{}"); });
        ASSERT_TRUE(backend.waitForRequests(static_cast<std::size_t>(round) + 1));
        backend.on("/turn", {.body = "after"});
        client.join();
        ASSERT_EQ(r.body, before) << "round " << round;
    }
}

TEST(TestBackendConcurrency, DelayFollowsTheVirtualClock) {
    platform::ScopedVirtualClock clock;
    TestBackend backend;
    backend.on("/slow", {.body = "late", .delay = std::chrono::seconds(30)});

    std::atomic<bool> answered{false};
    ClientResponse r;
    std::thread client([&] {
        r = postJson(backend.baseUrl() + "/slow", "{}");
        answered = true;
    });
    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_EQ(backend.requests().at(0).arrival, clock.clock().now());
    clock.advance(std::chrono::seconds(29));
    EXPECT_FALSE(answered);
    clock.advance(std::chrono::seconds(1));
    client.join();
    EXPECT_EQ(r.body, "late");
}

TEST(TestBackendConcurrency, ManyClientsAtOnce) {
    TestBackend backend;
    backend.onRequest("/echo", [](const RecordedRequest& request) {
        return Reply{.body = std::to_string(request.cmd.value_or(-1))};
    });
    constexpr int kThreads = 8;
    constexpr int kEach = 6;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                const int cmd = 1000 * (t + 1) + i;
                ClientResponse r = postJson(backend.baseUrl() + "/echo", json{{"cmd", cmd}}.dump());
                if (r.code != CURLE_OK || r.body != std::to_string(cmd)) ++wrong;
            }
        });
    }
    ASSERT_TRUE(backend.waitForRequests(kThreads * kEach));
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong, 0);

    auto all = backend.requests();
    std::set<uint64_t> orders;
    std::set<int64_t> commands;
    for (const auto& r : all) {
        orders.insert(r.order);
        commands.insert(r.cmd.value_or(-1));
    }
    EXPECT_EQ(orders.size(), all.size());
    EXPECT_EQ(*orders.begin(), 1u);
    EXPECT_EQ(*orders.rbegin(), all.size());
    EXPECT_EQ(commands.size(), all.size());
    EXPECT_EQ(backend.requestsFor({"/echo", 3002}).size(), 1u);
}
