#pragma once
// The HTTP client under both request roads. Every request carries its own
// settings (method, address, body, time-out, accepted reply types) in its own
// operation, so requests started at once on several threads share nothing
// they could change. A request goes out on the thread that starts it, unless
// another thread is using libcurl at that moment; one thread at a time (the
// driver) waits for the replies and drives the transfers on. A request's
// time-out runs on the process clock (a virtual clock in tests), and its
// outcome is handed to the completion as a block of the global queue: a
// transfer that ends while no other is under way has it run on the driver's
// thread, which gives the transfers up to another thread meanwhile, any other
// on a worker. The completion owns the response it is given and may move the
// body out of it. Transfers keep the client's network policy
// (platform/foundation/CurlPolicy.h): http and https only, loopback never
// through a proxy, only addresses the outbound guard lets through (also for
// a handle kept for its address); redirects are not followed.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Clock.h"

namespace quv {

struct HttpFilePart {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string bytes;
};

// Reads a reply's body while it arrives, beside the transport, which keeps
// the whole body for the completion as ever: a long reply can be decoded as
// its bytes come in rather than all at once after the last one.
class HttpBodyReader {
public:
    virtual ~HttpBodyReader() = default;
    // The next bytes of the body, in order, on the thread that drives the
    // transfer: it waits meanwhile, so this takes little time.
    virtual void take(std::string_view bytes) = 0;
};

struct HttpRequestSettings {
    std::string method = "POST";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    // Sent as it is (POST and PUT), unless the request is multipart.
    std::string body;
    // A multipart request: these text fields, then the file parts.
    bool multipart = false;
    std::vector<std::pair<std::string, std::string>> formFields;
    std::vector<HttpFilePart> fileParts;
    platform::Duration timeout = std::chrono::seconds(60);
    // Media types a reply may have (compared without parameters, ignoring
    // case); empty accepts any.
    std::vector<std::string> acceptableContentTypes;
    // Reads the body as it arrives (none: the body is only kept).
    std::shared_ptr<HttpBodyReader> bodyReader;
};

enum class HttpErrorKind {
    None,
    TimedOut,
    ConnectionLost,
    Cancelled,
    CannotConnect,
    CannotFindHost,
    BadStatus,
    UnacceptableContentType,
    Other,
};

struct HttpResponse {
    HttpErrorKind error = HttpErrorKind::None;
    // The failure in the words a person reads (data/RoadTypes.h:
    // "请求超时，请稍后再试", "无法连接服务器，请稍后再试"). What happened is
    // `error`: nothing is told apart by these words.
    std::string errorDescription;
    long status = 0;
    std::string contentType;  // the media type in lower case, without parameters
    std::string body;
    // A failure before any byte of the request went out: the host was not
    // found, no connection was made, or the address cannot be asked. The
    // server never had the request. False for every other outcome, which may
    // have come after the server had it.
    bool neverSent = false;
    bool ok() const { return error == HttpErrorKind::None; }
};

class HttpTransport;

// One request under way.
class HttpOperation {
public:
    explicit HttpOperation(HttpRequestSettings settings) : settings_(std::move(settings)) {}
    HttpOperation(const HttpOperation&) = delete;
    HttpOperation& operator=(const HttpOperation&) = delete;

    const HttpRequestSettings& settings() const { return settings_; }
    // Stops the transfer; the completion hears HttpErrorKind::Cancelled
    // unless the request had ended already.
    void cancel();
    bool isCancelled() const { return cancelled_; }
    // True once the completion has returned.
    bool isFinished() const { return finished_; }

private:
    friend class HttpTransport;
    HttpRequestSettings settings_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};
    std::weak_ptr<HttpTransport> transport_;
};

class HttpTransport : public std::enable_shared_from_this<HttpTransport> {
public:
    using Completion = std::function<void(HttpResponse&)>;

    // The transport of the process (a fresh one after each reset of the
    // shared instances).
    static std::shared_ptr<HttpTransport> shared();

    HttpTransport();
    // Stops the driver; transfers still under way end without completion. A
    // thread running a completion finishes it without being waited for.
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    std::shared_ptr<HttpOperation> start(HttpRequestSettings settings, Completion completion);

    // What a transfer that received this HTTP status, Content-Type header
    // (nullptr: none) and body comes to for a request that accepts
    // `acceptableContentTypes`: a status outside 200-299, or a content type
    // the request does not accept, is a failure.
    static HttpResponse responseFor(long status, const char* contentType, std::string body,
                                    const std::vector<std::string>& acceptableContentTypes);

    // Returns once the driver has made one full pass after the call (new
    // requests taken up, time-outs checked against the clock).
    void barrier();
    // Runs `post` now, or, called from a completion that runs on the
    // driver's thread, once that thread has taken the transfers up again.
    // For a post that only hands a block on (to the main queue) as the
    // completion's last act: the completion must not wait for it.
    static void afterCompletion(std::function<void()> post);
    // Requests started and not ended yet (waiting to be taken up or under
    // way); a request has ended once its outcome is on the global queue,
    // on its way to the completion.
    size_t transfersUnderWay() const;

    struct Impl;

private:
    friend class HttpOperation;
    void wake();
    std::shared_ptr<Impl> impl_;
};

}  // namespace quv
