#include "tests/support/TestBackend.h"

#include "tests/support/DueActions.h"

#include <httplib.h>
#include <zlib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "platform/foundation/Sandbox.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/WaitingInBackend.h"

#if defined(__SANITIZE_THREAD__)
// The HTTP library is not built for ThreadSanitizer: its function-local
// statics are published through guard checks the sanitizer cannot see, so its
// own memcpy/memcmp calls look racy. Ignore what the library itself calls;
// the back end's handlers and locks are ours and stay checked.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libcpp-httplib.so\n";
}
#endif

namespace quv::test {

namespace {

// Worker threads of the server. Held and delayed requests each keep one busy.
constexpr std::size_t kWorkers = 16;

// Requests of every back end of the process that wait at a hold or for
// their delay on a virtual clock, each by the server's socket of its
// connection (-1 for a wait of a responder's own, or where it is not
// known). One whose client has given up on it (its time-out passed, it was
// cancelled) and closed the connection waits for nobody: counted, it would
// stand in for another request that is really in flight.
struct WaitingRequests {
    std::mutex mutex;
    std::map<uint64_t, int> sockets;
    uint64_t next = 0;
};

WaitingRequests& waitingRequests() {
    static WaitingRequests waiting;
    return waiting;
}

// Whether the client is still at the other end of the connection: the
// request has been read whole, so all the socket can give is its end.
bool clientWaitsOn(int socket) {
    char byte = 0;
    const ssize_t read = ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return read > 0 || (read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR));
}

// The request on the connection of `socket` counts as waiting in a back end
// (for as long as its client waits) from the first call to the second.
uint64_t startWaiting(int socket) {
    auto& waiting = waitingRequests();
    std::lock_guard<std::mutex> lock(waiting.mutex);
    waiting.sockets.emplace(++waiting.next, socket);
    return waiting.next;
}

void stopWaiting(uint64_t id) {
    auto& waiting = waitingRequests();
    std::lock_guard<std::mutex> lock(waiting.mutex);
    waiting.sockets.erase(id);
}

// The same, while it lives.
class WaitingHere {
public:
    explicit WaitingHere(int socket) : id_(startWaiting(socket)) {}
    ~WaitingHere() { stopWaiting(id_); }
    WaitingHere(const WaitingHere&) = delete;
    WaitingHere& operator=(const WaitingHere&) = delete;

private:
    uint64_t id_;
};

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool matches(const Route& route, const RecordedRequest& request) {
    return route.path == request.path && (!route.cmd || route.cmd == request.cmd);
}

std::optional<int64_t> commandOf(const nlohmann::json& body) {
    if (!body.is_object()) return std::nullopt;
    auto it = body.find("cmd");
    if (it == body.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number_float()) {
        double d = it->get<double>();
        auto whole = static_cast<int64_t>(d);
        if (static_cast<double>(whole) == d) return whole;
        return std::nullopt;
    }
    if (it->is_string()) {
        const auto& text = it->get_ref<const std::string&>();
        int64_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
    }
    return std::nullopt;
}

std::optional<uint64_t> parseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string trim(const std::string& text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A single byte range of a Range header. Several ranges or a malformed
// header are ignored (the whole file is sent), as servers may.
struct ByteRange {
    enum Kind { Whole, Part, Unsatisfiable } kind = Whole;
    std::size_t first = 0;
    std::size_t last = 0;
};

ByteRange parseRange(const std::string& header, std::size_t size) {
    const std::string unit = "bytes=";
    if (header.rfind(unit, 0) != 0) return {};
    std::string rangeText = trim(header.substr(unit.size()));
    if (rangeText.find(',') != std::string::npos) return {};
    auto dash = rangeText.find('-');
    if (dash == std::string::npos) return {};
    std::string from = trim(rangeText.substr(0, dash));
    std::string to = trim(rangeText.substr(dash + 1));
    if (from.empty()) {
        auto suffix = parseNumber(to);
        if (!suffix) return {};
        if (*suffix == 0 || size == 0) return {ByteRange::Unsatisfiable};
        std::size_t length = static_cast<std::size_t>(std::min<uint64_t>(*suffix, size));
        return {ByteRange::Part, size - length, size - 1};
    }
    auto start = parseNumber(from);
    if (!start) return {};
    uint64_t end = size == 0 ? 0 : size - 1;
    if (!to.empty()) {
        auto last = parseNumber(to);
        if (!last || *last < *start) return {};
        end = std::min<uint64_t>(*last, end);
    }
    if (*start >= size) return {ByteRange::Unsatisfiable};
    return {ByteRange::Part, static_cast<std::size_t>(*start), static_cast<std::size_t>(end)};
}

// The port and address of an IPv4 socket's end, or nullopt.
std::optional<std::pair<std::string, int>> endOf(const sockaddr_storage& address) {
    if (address.ss_family != AF_INET) return std::nullopt;
    sockaddr_in in{};
    std::memcpy(&in, &address, sizeof(in));
    char text[INET_ADDRSTRLEN] = {};
    if (!::inet_ntop(AF_INET, &in.sin_addr, text, sizeof(text))) return std::nullopt;
    return std::make_pair(std::string(text), static_cast<int>(ntohs(in.sin_port)));
}

// The server's socket of the connection a request came on: its own end is
// the request's local address, the other end the client's.
int socketOf(const httplib::Request& req) {
    const auto ours = std::make_pair(req.local_addr, req.local_port);
    const auto theirs = std::make_pair(req.remote_addr, req.remote_port);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        int fd = -1;
        const std::string name = entry.path().filename().string();
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc()) continue;
        sockaddr_storage address{};
        socklen_t length = sizeof(address);
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 || endOf(address) != ours) continue;
        length = sizeof(address);
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 || endOf(address) != theirs)
            continue;
        return fd;
    }
    return -1;
}

// Closes the connection of a request without a byte of answer, as a server
// that goes away does: its socket gives way to /dev/null, so the client sees
// the connection end while the HTTP layer writes its answer and reads its
// next request into nothing (and no write fails with SIGPIPE).
void dropConnectionOf(int socket) {
    if (socket < 0) return;
    const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nothing < 0) return;
    ::dup3(nothing, socket, O_CLOEXEC);
    ::close(nothing);
}

}  // namespace

std::string compress(const std::string& bytes, Compression how) {
    if (how == Compression::None) return bytes;
    z_stream stream{};
    const int windowBits = how == Compression::Gzip ? 15 + 16 : 15;
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));  // only read
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("deflate failed");
    return out;
}

std::string RecordedRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return equalsIgnoringCase(h.first, name); });
}

struct Hold::Gate {
    Route route;
    bool released = false;  // guarded by the back end's mutex
    std::weak_ptr<TestBackend::Impl> backend;
};

struct TestBackend::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    uint64_t clockObserver = 0;

    mutable std::mutex mutex;
    // Signalled when a request is recorded, a hold is released, the clock
    // moves, the server loop starts or ends, or the back end stops.
    mutable std::condition_variable changed;
    bool loopStarted = false;
    bool loopEnded = false;
    bool stopping = false;
    uint64_t clockGeneration = 0;

    struct Entry {
        std::vector<Reply> replies;
        std::size_t next = 0;
        Responder responder;
    };
    std::map<std::pair<std::string, std::optional<int64_t>>, Entry> routes;
    Transform transform;
    PieceTransform pieceTransform;
    // The bytes of a file made when it is first asked for.
    struct Made {
        std::once_flag once;
        std::function<std::string()> make;
        std::string bytes;
    };
    struct File {
        std::string bytes;
        std::string contentType;
        std::shared_ptr<Made> made;
    };
    std::map<std::string, File> files;
    std::vector<std::pair<std::string, std::filesystem::path>> folders;
    std::vector<std::shared_ptr<Hold::Gate>> gates;
    // A request waiting at the gates that hold it; it counts as waiting in
    // the back end until the last of them is released, at that moment, not
    // when its thread wakes up later. Guarded by the mutex.
    struct GateWaiter {
        std::vector<std::shared_ptr<Hold::Gate>> closed;
        std::optional<WaitingHere> counted;
        bool released() const {
            return std::all_of(closed.begin(), closed.end(), [](const auto& g) { return g->released; });
        }
    };
    std::vector<GateWaiter*> gateWaiters;
    // Stops counting the waiters whose gates are all released.
    void uncountReleasedLocked() {
        for (GateWaiter* waiter : gateWaiters) {
            if (waiter->counted && waiter->released()) waiter->counted.reset();
        }
    }
    std::vector<RecordedRequest> recorded;
    uint64_t nextOrder = 1;

    // What a route gives a request: a reply of its list, or its responder
    // to run; neither when no route is registered for it.
    struct Choice {
        std::optional<Reply> reply;
        Responder responder;
    };
    // A request that no hold stops takes its route's answer in the step
    // that records it: a test that has seen the request may change the route
    // at once without changing what that request gets.
    struct Arrival {
        RecordedRequest request;
        std::optional<Choice> choice;
    };

    void handle(const httplib::Request& req, httplib::Response& res, std::string body, std::vector<Part> parts);
    Arrival record(const httplib::Request& req, std::string body, std::vector<Part> parts);
    // Each answers false when the back end stops while the request waits.
    // `socket` gives the server's end of the request's connection (socketOf).
    bool waitAtGates(const RecordedRequest& request, const std::function<int()>& socket);
    bool waitUntil(platform::TimePoint due, int socket);
    Choice chooseLocked(const RecordedRequest& request);
    bool heldLocked(const RecordedRequest& request) const;
    static std::optional<Reply> answerOf(Choice choice, const RecordedRequest& request);
    std::optional<File> servedFile(const std::string& path);
    void sendReply(Reply reply, httplib::Response& res);
    static void sendFile(const RecordedRequest& request, const File& file, httplib::Response& res);
    std::size_t countLocked(const std::optional<Route>& route) const;
};

void Hold::release() {
    if (!gate_) return;
    auto backend = gate_->backend.lock();
    if (!backend) return;
    {
        std::lock_guard<std::mutex> lock(backend->mutex);
        gate_->released = true;
        backend->uncountReleasedLocked();
    }
    backend->changed.notify_all();
}

TestBackend::Impl::Arrival TestBackend::Impl::record(const httplib::Request& req, std::string body,
                                                     std::vector<Part> parts) {
    RecordedRequest r;
    r.arrival = platform::Clock::nowTime();
    r.method = req.method;
    r.path = req.path;
    r.query.insert(req.params.begin(), req.params.end());
    for (const auto& [key, value] : req.headers) r.headers.emplace_back(key, value);
    r.body = std::move(body);
    r.parts = std::move(parts);
    if (!r.body.empty()) {
        auto parsed = nlohmann::json::parse(r.body, nullptr, false);
        if (!parsed.is_discarded()) {
            r.cmd = commandOf(parsed);
            r.json = std::make_shared<const nlohmann::json>(std::move(parsed));
        }
    }
    std::optional<Choice> choice;
    {
        std::lock_guard<std::mutex> lock(mutex);
        r.order = nextOrder++;
        recorded.push_back(r);
        if (!heldLocked(r)) choice = chooseLocked(r);
    }
    changed.notify_all();
    return {std::move(r), std::move(choice)};
}

bool TestBackend::Impl::heldLocked(const RecordedRequest& request) const {
    return std::any_of(gates.begin(), gates.end(),
                       [&](const auto& gate) { return !gate->released && matches(gate->route, request); });
}

bool TestBackend::Impl::waitAtGates(const RecordedRequest& request, const std::function<int()>& socket) {
    std::unique_lock<std::mutex> lock(mutex);
    GateWaiter waiter;
    for (const auto& gate : gates) {
        if (!gate->released && matches(gate->route, request)) waiter.closed.push_back(gate);
    }
    if (waiter.closed.empty()) return true;
    waiter.counted.emplace(socket());
    gateWaiters.push_back(&waiter);
    changed.wait(lock, [&] { return stopping || waiter.released(); });
    gateWaiters.erase(std::find(gateWaiters.begin(), gateWaiters.end(), &waiter));
    waiter.counted.reset();
    return waiter.released();
}

bool TestBackend::Impl::waitUntil(platform::TimePoint due, int socket) {
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping) {
        const uint64_t generation = clockGeneration;
        // Read the clock without our lock: the clock's observers take it.
        lock.unlock();
        auto clock = platform::Clock::current();
        const platform::TimePoint now = clock->now();
        const bool isVirtual = clock->isVirtual();
        lock.lock();
        if (now >= due) return true;
        auto moved = [&] { return stopping || clockGeneration != generation; };
        if (isVirtual) {
            WaitingHere waiting(socket);
            changed.wait(lock, moved);
        } else {
            changed.wait_for(lock, due - now, moved);
        }
    }
    return false;
}

TestBackend::Impl::Choice TestBackend::Impl::chooseLocked(const RecordedRequest& request) {
    auto it = routes.end();
    if (request.cmd) it = routes.find({request.path, request.cmd});
    if (it == routes.end()) it = routes.find({request.path, std::nullopt});
    if (it == routes.end()) return {};
    Entry& entry = it->second;
    if (entry.responder) return {.reply = std::nullopt, .responder = entry.responder};
    const std::size_t index = std::min(entry.next, entry.replies.size() - 1);
    ++entry.next;
    return {.reply = entry.replies[index], .responder = nullptr};
}

std::optional<Reply> TestBackend::Impl::answerOf(Choice choice, const RecordedRequest& request) {
    if (choice.responder) return choice.responder(request);
    return std::move(choice.reply);
}

std::optional<TestBackend::Impl::File> TestBackend::Impl::servedFile(const std::string& path) {
    std::vector<std::pair<std::string, std::filesystem::path>> folderList;
    std::optional<File> found;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = files.find(path);
        if (it != files.end()) found = it->second;
        folderList = folders;
    }
    if (found) {
        // Made outside the lock: another request is answered meanwhile.
        if (auto made = std::move(found->made)) {
            std::call_once(made->once, [&made] { made->bytes = made->make(); });
            found->bytes = made->bytes;
        }
        return found;
    }
    for (const auto& [prefix, folder] : folderList) {
        if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) continue;
        std::filesystem::path file = platform::sandbox::safeChild(folder, path.substr(prefix.size()));
        std::error_code ec;
        if (file.empty() || !std::filesystem::is_regular_file(file, ec)) continue;
        if (auto bytes = platform::sandbox::readFile(file))
            return File{std::move(*bytes), contentTypeFor(file.string())};
    }
    return std::nullopt;
}

void TestBackend::Impl::sendReply(Reply reply, httplib::Response& res) {
    Transform transformer;
    PieceTransform pieces;
    if (!reply.untransformed) {
        std::lock_guard<std::mutex> lock(mutex);
        transformer = transform;
        pieces = pieceTransform;
    }
    if (pieces && reply.body.size() > kPiecesFrom && reply.compression == Compression::None && !reply.dropAfter &&
        !reply.contentType.empty()) {
        auto body = std::make_shared<std::string>(std::move(reply.body));
        if (PieceWriter writer = pieces(body)) {
            res.status = reply.status;
            for (const auto& [key, value] : reply.headers) res.set_header(key, value);
            res.set_chunked_content_provider(
                reply.contentType, [writer = std::move(writer)](std::size_t, httplib::DataSink& sink) {
                    writer([&sink](std::string_view piece) { return sink.write(piece.data(), piece.size()); });
                    sink.done();
                    return true;
                });
            return;
        }
        reply.body = std::move(*body);
    }
    std::string bytes = transformer ? transformer(reply.body) : std::move(reply.body);
    bytes = compress(bytes, reply.compression);

    res.status = reply.status;
    for (const auto& [key, value] : reply.headers) res.set_header(key, value);
    if (reply.dropAfter && *reply.dropAfter < bytes.size()) {
        // Announce the whole length, write the first bytes, then fail the
        // write so that the server closes the connection.
        auto shared = std::make_shared<const std::string>(std::move(bytes));
        const std::size_t cut = *reply.dropAfter;
        res.set_content_provider(shared->size(), reply.contentType,
                                 [shared, cut](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     if (offset >= cut) return false;
                                     return sink.write(shared->data() + offset, cut - offset);
                                 });
        return;
    }
    res.body = std::move(bytes);
    if (!reply.contentType.empty()) res.set_header("Content-Type", reply.contentType);
}

void TestBackend::Impl::sendFile(const RecordedRequest& request, const File& file, httplib::Response& res) {
    res.set_header("Accept-Ranges", "bytes");
    const std::size_t size = file.bytes.size();
    const std::string contentType = file.contentType.empty() ? "application/octet-stream" : file.contentType;
    ByteRange range = parseRange(request.header("Range"), size);
    switch (range.kind) {
        case ByteRange::Whole:
            res.status = 200;
            res.set_content(file.bytes, contentType.c_str());
            break;
        case ByteRange::Part:
            res.status = 206;
            res.set_header("Content-Range", "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) +
                                                "/" + std::to_string(size));
            res.set_content(file.bytes.substr(range.first, range.last - range.first + 1), contentType.c_str());
            break;
        case ByteRange::Unsatisfiable:
            res.status = 416;
            res.set_header("Content-Range", "bytes */" + std::to_string(size));
            break;
    }
}

void TestBackend::Impl::handle(const httplib::Request& req, httplib::Response& res, std::string body,
                               std::vector<Part> parts) {
    Arrival arrival = record(req, std::move(body), std::move(parts));
    const RecordedRequest& request = arrival.request;
    // The server object is not const; it would otherwise slice replies for a
    // Range header and compress them for an Accept-Encoding header on its own.
    // Both were recorded above; the back end sends exactly what it decides.
    auto& writable = const_cast<httplib::Request&>(req);
    writable.ranges.clear();
    writable.headers.erase("Accept-Encoding");

    // Only a request that waits looks for its connection.
    std::optional<int> socket;
    const std::function<int()> connection = [&socket, &req] {
        if (!socket) socket = socketOf(req);
        return *socket;
    };
    // A request that waits while the back end stops gets no answer.
    if (!waitAtGates(request, connection)) {
        dropConnectionOf(connection());
        return;
    }
    if (!arrival.choice) {
        std::lock_guard<std::mutex> lock(mutex);
        arrival.choice = chooseLocked(request);
    }
    if (auto reply = answerOf(std::move(*arrival.choice), request)) {
        // Counted from the arrival, so that a test may move a virtual clock
        // as soon as it has seen the request.
        if (reply->delay > std::chrono::milliseconds::zero() &&
            !waitUntil(request.arrival + reply->delay, connection())) {
            dropConnectionOf(connection());
            return;
        }
        dueActions::runAndStrip(reply->headers);
        sendReply(std::move(*reply), res);
        return;
    }
    if (request.method == "GET" || request.method == "HEAD") {
        if (auto file = servedFile(request.path)) {
            sendFile(request, *file, res);
            return;
        }
    }
    res.status = 404;
    res.set_content(nlohmann::json{{"error", "nothing registered"}, {"path", request.path}}.dump(), "application/json");
}

std::size_t TestBackend::Impl::countLocked(const std::optional<Route>& route) const {
    if (!route) return recorded.size();
    return static_cast<std::size_t>(
        std::count_if(recorded.begin(), recorded.end(), [&](const RecordedRequest& r) { return matches(*route, r); }));
}

WaitingInBackend::WaitingInBackend() : id_(startWaiting(-1)) {}

WaitingInBackend::~WaitingInBackend() {
    stopWaiting(id_);
}

std::size_t TestBackend::requestsWaitingHere() {
    auto& waiting = waitingRequests();
    std::lock_guard<std::mutex> lock(waiting.mutex);
    return static_cast<std::size_t>(
        std::count_if(waiting.sockets.begin(), waiting.sockets.end(),
                      [](const auto& entry) { return entry.second < 0 || clientWaitsOn(entry.second); }));
}

TestBackend::TestBackend() : TestBackend(0) {}

TestBackend::TestBackend(int port, Connections connections) : impl_(std::make_shared<Impl>()) {
    Impl* impl = impl_.get();
    httplib::Server& server = impl->server;

    if (connections == Connections::KeptAlive) {
        server.set_keep_alive_max_count(std::numeric_limits<std::size_t>::max());
        server.set_keep_alive_timeout(1);
    } else {
        server.set_keep_alive_max_count(1);
    }
    // A reply's header and body go out at once, not after the client's
    // acknowledgement of the first segment.
    server.set_tcp_nodelay(true);
    server.new_task_queue = [impl] {
        {
            std::lock_guard<std::mutex> lock(impl->mutex);
            impl->loopStarted = true;
        }
        impl->changed.notify_all();
        return new httplib::ThreadPool(kWorkers);
    };

    auto plain = [impl](const httplib::Request& req, httplib::Response& res) { impl->handle(req, res, {}, {}); };
    auto withContent = [impl](const httplib::Request& req, httplib::Response& res,
                              const httplib::ContentReader& reader) {
        std::string body;
        std::vector<Part> parts;
        if (req.is_multipart_form_data()) {
            reader(
                [&](const httplib::MultipartFormData& header) {
                    parts.push_back({header.name, header.filename, header.content_type, {}});
                    return true;
                },
                [&](const char* data, std::size_t length) {
                    if (!parts.empty()) parts.back().bytes.append(data, length);
                    return true;
                });
        } else {
            reader([&](const char* data, std::size_t length) {
                body.append(data, length);
                return true;
            });
        }
        impl->handle(req, res, std::move(body), std::move(parts));
    };
    const std::string any = ".*";
    server.Get(any, plain);
    server.Options(any, plain);
    server.Post(any, plain);
    server.Post(any, withContent);
    server.Put(any, plain);
    server.Put(any, withContent);
    server.Patch(any, plain);
    server.Patch(any, withContent);
    server.Delete(any, plain);
    server.Delete(any, withContent);

    int listener = -1;
    server.set_socket_options([&listener, port](socket_t sock) {
        if (port > 0) {
            // A given port stays this back end's alone: no second one shares it.
            int yes = 1;
            ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        } else {
            httplib::default_socket_options(sock);
        }
        listener = sock;
    });
    if (port > 0) {
        impl->port = server.bind_to_port("127.0.0.1", port) ? port : -1;
    } else {
        impl->port = server.bind_to_any_port("127.0.0.1");
    }
    if (impl->port <= 0) throw std::runtime_error("the test back end could not listen on 127.0.0.1");
    // The HTTP layer listens with a backlog of five; clients connecting at
    // once from many threads would see their connections retried a second
    // later. Listening again on Linux only enlarges the queue.
    if (listener >= 0) ::listen(listener, SOMAXCONN);
    // Its port is the test's own (tests/support/OwnAddresses.h).
    portOpened(impl->port);

    std::weak_ptr<Impl> weak = impl_;
    impl->clockObserver = platform::Clock::addObserver([weak] {
        if (auto backend = weak.lock()) {
            {
                std::lock_guard<std::mutex> lock(backend->mutex);
                ++backend->clockGeneration;
            }
            backend->changed.notify_all();
        }
    });

    impl->thread = std::thread([impl] {
        impl->server.listen_after_bind();
        {
            std::lock_guard<std::mutex> lock(impl->mutex);
            impl->loopEnded = true;
        }
        impl->changed.notify_all();
    });
}

TestBackend::~TestBackend() {
    platform::Clock::removeObserver(impl_->clockObserver);
    {
        // stop() only reaches a loop that has started.
        std::unique_lock<std::mutex> lock(impl_->mutex);
        impl_->changed.wait(lock, [this] { return impl_->loopStarted || impl_->loopEnded; });
    }
    // No connection is taken from here on, so a client that sends a dropped
    // request again on a new connection finds nobody.
    impl_->server.stop();
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->thread.join();
    portClosed(impl_->port);
}

int TestBackend::port() const {
    return impl_->port;
}

std::string TestBackend::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

void TestBackend::on(const Route& route, Reply reply) {
    onSequence(route, {std::move(reply)});
}

void TestBackend::onSequence(const Route& route, std::vector<Reply> replies) {
    if (replies.empty()) throw std::invalid_argument("onSequence needs at least one reply");
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->routes[{route.path, route.cmd}] = Impl::Entry{std::move(replies), 0, nullptr};
}

void TestBackend::onRequest(const Route& route, Responder responder) {
    if (!responder) throw std::invalid_argument("onRequest needs a responder");
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->routes[{route.path, route.cmd}] = Impl::Entry{{}, 0, std::move(responder)};
}

TestBackend::Responder TestBackend::responderOf(const Route& route) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto found = impl_->routes.find({route.path, route.cmd});
    return found == impl_->routes.end() ? nullptr : found->second.responder;
}

void TestBackend::remove(const Route& route) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->routes.erase({route.path, route.cmd});
}

void TestBackend::setReplyTransform(Transform transform) {
    setReplyTransform(std::move(transform), nullptr);
}

void TestBackend::setReplyTransform(Transform transform, PieceTransform pieces) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->transform = std::move(transform);
    impl_->pieceTransform = std::move(pieces);
}

void TestBackend::serveFile(const std::string& path, std::string bytes, std::string contentType) {
    if (contentType.empty()) contentType = contentTypeFor(path);
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->files[path] = Impl::File{.bytes = std::move(bytes), .contentType = std::move(contentType), .made = nullptr};
}

void TestBackend::serveFileWhenAsked(const std::string& path, std::function<std::string()> make,
                                     std::string contentType) {
    if (contentType.empty()) contentType = contentTypeFor(path);
    auto made = std::make_shared<Impl::Made>();
    made->make = std::move(make);
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->files[path] = Impl::File{.bytes = {}, .contentType = std::move(contentType), .made = std::move(made)};
}

void TestBackend::serveFolder(const std::string& prefix, const std::filesystem::path& folder) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->folders.emplace_back(prefix, folder);
}

std::string TestBackend::contentTypeFor(const std::string& name) {
    static const std::map<std::string, std::string> types = {
        {"jpg", "image/jpeg"},        {"jpeg", "image/jpeg"},
        {"png", "image/png"},         {"gif", "image/gif"},
        {"webp", "image/webp"},       {"amr", "audio/amr"},
        {"mp3", "audio/mpeg"},        {"wav", "audio/wav"},
        {"mp4", "video/mp4"},         {"html", "text/html"},
        {"htm", "text/html"},         {"txt", "text/plain"},
        {"css", "text/css"},          {"js", "application/javascript"},
        {"json", "application/json"}, {"zip", "application/zip"},
        {"gz", "application/gzip"},   {"pdf", "application/pdf"},
    };
    std::string extension = std::filesystem::path(name).extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto it = types.find(extension);
    return it == types.end() ? "application/octet-stream" : it->second;
}

Hold TestBackend::hold(const Route& route) {
    Hold hold;
    hold.gate_ = std::make_shared<Hold::Gate>(Hold::Gate{route, false, impl_});
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->gates.push_back(hold.gate_);
    return hold;
}

std::vector<RecordedRequest> TestBackend::requests() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->recorded;
}

std::vector<RecordedRequest> TestBackend::requestsFor(const Route& route) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::vector<RecordedRequest> out;
    std::copy_if(impl_->recorded.begin(), impl_->recorded.end(), std::back_inserter(out),
                 [&](const RecordedRequest& r) { return matches(route, r); });
    return out;
}

bool TestBackend::waitForRequests(std::size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    return impl_->changed.wait_for(lock, timeout, [&] { return impl_->countLocked(std::nullopt) >= n; });
}

bool TestBackend::waitForRequests(const Route& route, std::size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    return impl_->changed.wait_for(lock, timeout, [&] { return impl_->countLocked(route) >= n; });
}

void TestBackend::clearRequests() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->recorded.clear();
}

}  // namespace quv::test
