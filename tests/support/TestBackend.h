#pragma once
// A loopback HTTP back end for tests. It listens on 127.0.0.1 on a free port,
// answers what the test registered and records every request it receives.
//
//   TestBackend backend;
//   backend.on({"/sys/user", 10001}, {.body = R"({"state":1})"});
//   ... point the client at backend.baseUrl() and send ...
//   ASSERT_TRUE(backend.waitForRequests(1));
//   EXPECT_EQ(backend.requestsFor({"/sys/user", 10001}).at(0).json->at("platform"), "ios");
//
// How a request is answered, in this order:
//   1. it is recorded (requests(), waitForRequests()); unless a hold() on its
//      route stops it, the reply of 3 is chosen in the same step, so a test
//      that has seen the request may change the route without changing what
//      that request gets;
//   2. it waits while a hold() on its route is not released (and takes the
//      reply of 3 registered at its release);
//   3. the reply registered for its path and command (the "cmd" of a JSON body,
//      a number or a decimal text) answers; a registration for the path with
//      the same command wins over one for the path without a command;
//   4. otherwise a GET or HEAD of a served file (serveFile, serveFolder), with
//      Range requests honoured;
//   5. otherwise 404 with a small JSON body.
// The back end sends exactly the registered bytes: it never compresses or
// slices a registered reply on its own.
//
// Every method is thread-safe. The destructor stops taking connections,
// drops the requests that wait (at a hold, or for their reply's delay):
// their connections close without a byte of answer, as when a server goes
// away; it lets the running ones finish and joins the server's threads.
#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Clock.h"

namespace quv::test {

// A request path and, optionally, a command number. Without a command it
// matches every request to the path (with any command or none).
struct Route {
    Route(const char* p) : path(p) {}
    Route(std::string p, std::optional<int64_t> c = std::nullopt) : path(std::move(p)), cmd(c) {}
    std::string path;
    std::optional<int64_t> cmd;
};

enum class Compression { None, Gzip, Zlib };

// Compresses bytes as a gzip stream or a zlib (deflate) stream.
std::string compress(const std::string& bytes, Compression how);

struct Reply {
    int status = 200;
    std::string contentType = "application/json";  // no Content-Type header when empty
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // extra header fields
    // The body (after the reply transform) is sent compressed, as the raw
    // body bytes; no Content-Encoding is added (add one in `headers` if wanted).
    Compression compression = Compression::None;
    // Sends the body as given even when the back end has a reply transform.
    bool untransformed = false;
    // Answers this long after the request arrived, by the process clock: a
    // real wait with the system clock, virtual time with a virtual clock
    // installed (the reply goes out once the clock has been advanced past it).
    std::chrono::milliseconds delay{0};
    // Announces the full length, sends this many body bytes, then closes the
    // connection.
    std::optional<std::size_t> dropAfter;
};

struct Part {
    std::string name;
    std::string filename;
    std::string contentType;
    std::string bytes;
};

struct RecordedRequest {
    uint64_t order = 0;           // arrival order, counting from 1 for each back end
    platform::TimePoint arrival;  // by the process clock
    std::string method;
    std::string path;  // without the query
    std::multimap<std::string, std::string> query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;                            // empty for multipart requests (see parts)
    std::shared_ptr<const nlohmann::json> json;  // the parsed body; null when it is not JSON
    std::optional<int64_t> cmd;                  // "cmd" of the JSON body
    std::vector<Part> parts;                     // multipart form parts, in order

    // The first value of a header field (names compare case-insensitively);
    // empty when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

// Keeps matching requests waiting until release(). Copies share the gate.
class Hold {
public:
    // Lets every waiting and later request of the route through.
    void release();

    struct Gate;  // shared with the back end

private:
    friend class TestBackend;
    std::shared_ptr<Gate> gate_;
};

// How the back end uses a connection: for one request (a reply ends with its
// connection, and stopping never waits for an idle client), or kept open for
// the client's next requests as a server in the field keeps it (stopping then
// waits up to a second for a connection left idle).
enum class Connections { OnePerRequest, KeptAlive };

class TestBackend {
public:
    using Responder = std::function<Reply(const RecordedRequest&)>;
    using Transform = std::function<std::string(const std::string& plainBody)>;
    // Sends the next piece of a body at once; false when the connection is gone.
    using WritePiece = std::function<bool(std::string_view piece)>;
    // What sends a transformed body a piece at a time, each piece as soon as
    // it is made; null when the body goes out whole.
    using PieceWriter = std::function<void(const WritePiece& write)>;
    using PieceTransform = std::function<PieceWriter(std::shared_ptr<const std::string> plainBody)>;
    // A body longer than this goes out in pieces where the transform has a
    // piecewise form.
    static constexpr std::size_t kPiecesFrom = 64 * 1024;

    TestBackend();
    // Listens on the given port of 127.0.0.1 (a free one for 0), a port the
    // test may reach (tests/support/OwnAddresses.h); throws
    // std::runtime_error when it cannot. Replies go out without waiting to
    // fill a packet (TCP_NODELAY).
    explicit TestBackend(int port, Connections connections = Connections::OnePerRequest);
    ~TestBackend();
    TestBackend(const TestBackend&) = delete;
    TestBackend& operator=(const TestBackend&) = delete;

    int port() const;
    std::string baseUrl() const;  // "http://127.0.0.1:<port>"

    // Replies. A later registration for the same route replaces the earlier.
    void on(const Route& route, Reply reply);
    // The first request gets the first reply, the next one the next; the last
    // reply answers every request after that.
    void onSequence(const Route& route, std::vector<Reply> replies);
    // The reply is computed from the request, on a server thread.
    void onRequest(const Route& route, Responder responder);
    // The responder registered with onRequest for exactly this route; null
    // for a route with fixed replies or none. A test may wrap it: the sample
    // school does what the request asks, and the test decides the answer.
    Responder responderOf(const Route& route) const;
    void remove(const Route& route);

    // Turns every registered reply body into what goes on the wire (e.g. the
    // server's envelope encryption). Served files and the 404 reply are not
    // transformed. Null removes it.
    void setReplyTransform(Transform transform);
    // The same, with the piecewise form of the transform: a long body (more
    // than kPiecesFrom bytes, not compressed, not cut) goes out in chunks as
    // it is transformed, as a server sends a long page while it makes it;
    // the pieces together are what `transform` gives.
    void setReplyTransform(Transform transform, PieceTransform pieces);

    // GET and HEAD of `path` answer these bytes; the content type follows the
    // extension unless given. A single byte range is honoured (206, or 416
    // when it starts past the end); several ranges get the whole file. A
    // malformed Range header is refused with 416 by the HTTP layer before the
    // back end sees (or records) the request.
    void serveFile(const std::string& path, std::string bytes, std::string contentType = {});
    // As serveFile, with bytes that `make` makes when the file is first asked
    // for (on the back end's thread) and that are kept from then on: a school
    // registers many pictures, of which a test downloads a few.
    void serveFileWhenAsked(const std::string& path, std::function<std::string()> make, std::string contentType = {});
    // GET and HEAD of `prefix` + a relative name answer the file of that name
    // in `folder` (names that would leave the folder are not found).
    void serveFolder(const std::string& prefix, const std::filesystem::path& folder);
    static std::string contentTypeFor(const std::string& name);

    // Requests of the route that arrive from now on wait until released.
    Hold hold(const Route& route);

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsFor(const Route& route) const;
    // Blocks until at least n requests (of the route) were recorded since the
    // last clearRequests(), or the real-time timeout passes. Answers whether
    // they arrived.
    bool waitForRequests(std::size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;
    bool waitForRequests(const Route& route, std::size_t n,
                         std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;
    void clearRequests();

    // Requests that wait in a back end of the process now, at a hold or for
    // their delay on a virtual clock, while their clients still wait for
    // them (one given up on, whose connection the client closed, waits for
    // nobody): a test may move its clock while every request still out is
    // one of these.
    static std::size_t requestsWaitingHere();

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace quv::test
