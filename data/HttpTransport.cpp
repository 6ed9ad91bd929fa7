#include "data/HttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "data/TransportActivity.h"
#include "platform/foundation/CurlPolicy.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FrameGate.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {
namespace {

std::string lowerMediaType(const char* contentType) {
    if (!contentType) return "";
    std::string type(contentType);
    type = type.substr(0, type.find(';'));
    while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back()))) type.pop_back();
    size_t first = 0;
    while (first < type.size() && std::isspace(static_cast<unsigned char>(type[first]))) ++first;
    type = type.substr(first);
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    return type;
}

size_t appendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

HttpResponse failure(HttpErrorKind kind, std::string description) {
    HttpResponse response;
    response.error = kind;
    response.errorDescription = std::move(description);
    return response;
}

HttpResponse failureBeforeSending(HttpErrorKind kind, std::string description) {
    HttpResponse response = failure(kind, std::move(description));
    response.neverSent = true;
    return response;
}

// The failure of a transfer that ended with this code, having handed
// `requestBytes` of its request to a connection. A connection that cannot
// be made proves that nothing went out only while no request did: a
// transfer whose kept connection turns out dead sends its request again on a
// new one, and when that one cannot be made, the request may have reached
// the server on the first. That is a lost connection.
HttpResponse fromCurlError(CURLcode code, long requestBytes) {
    const bool wentOut = requestBytes > 0;
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return failure(HttpErrorKind::TimedOut, "The request timed out.");
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            return failure(HttpErrorKind::ConnectionLost, "The network connection was lost.");
        case CURLE_COULDNT_CONNECT:
            if (wentOut) return failure(HttpErrorKind::ConnectionLost, "The network connection was lost.");
            return failureBeforeSending(HttpErrorKind::CannotConnect, "Could not connect to the server.");
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            if (wentOut) return failure(HttpErrorKind::ConnectionLost, "The network connection was lost.");
            return failureBeforeSending(HttpErrorKind::CannotFindHost,
                                        "A server with the specified hostname could not be found.");
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return failureBeforeSending(HttpErrorKind::Other, "unsupported URL");
        default:
            return failure(HttpErrorKind::Other, curl_easy_strerror(code));
    }
}

}  // namespace

struct HttpTransport::Impl {
    struct Pending {
        std::shared_ptr<HttpOperation> operation;
        Completion completion;
        platform::TimePoint deadline;
    };
    struct Active {
        Pending pending;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        curl_mime* mime = nullptr;
        std::string body;
    };

    std::mutex mutex;
    std::condition_variable passDone;
    std::vector<Pending> incoming;
    // Requests started while a frame is built, until that frame is drawn:
    // not even a pass of the thread that comes first takes them up.
    std::map<uint64_t, Pending> held;
    uint64_t lastHeld = 0;
    bool stopping = false;
    uint64_t passesRequested = 0;
    uint64_t passesDone = 0;
    CURLM* multi = nullptr;          // guarded by `mutex` for wake-ups; used freely by the thread
    std::map<CURL*, Active> active;  // transport thread only
    std::thread thread;
    uint64_t clockObserver = 0;
    std::atomic<size_t> underWay{0};

    void wake() {
        std::lock_guard<std::mutex> lock(mutex);
        if (multi) curl_multi_wakeup(multi);
    }

    void run();
    void takeUp(Pending pending);
    void finish(CURL* easy, HttpResponse response);
    void release(Active& transfer);
    void deliver(Pending pending, HttpResponse response);
};

// Hands the outcome to the global queue. The completion moves along with
// it: the transport thread keeps nothing of the caller's, so it never
// releases the last reference to an object that owns the transport.
// The transfer counts as under way until its outcome is queued, so that
// whoever sees none under way finds every outcome on the global queue.
void HttpTransport::Impl::deliver(Pending pending, HttpResponse response) {
    platform::dispatch::global().async([operation = std::move(pending.operation),
                                        completion = std::move(pending.completion),
                                        response = std::move(response)]() mutable {
        if (completion) completion(response);
        operation->finished_ = true;
    });
    --underWay;
}

void HttpTransport::Impl::release(Active& transfer) {
    curl_multi_remove_handle(multi, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    if (transfer.headers) curl_slist_free_all(transfer.headers);
    if (transfer.mime) curl_mime_free(transfer.mime);
}

void HttpTransport::Impl::takeUp(Pending pending) {
    const HttpRequestSettings& s = pending.operation->settings();
    // Redirects are not followed: a redirect is a reply with its status. The
    // time-out runs on the process clock (run()).
    CURL* easy = platform::curlpolicy::newEasyHandle(s.url, {});
    if (!easy) {
        deliver(std::move(pending), failureBeforeSending(HttpErrorKind::Other, "The request could not be created."));
        return;
    }
    Active& transfer = active[easy];
    transfer.easy = easy;
    transfer.pending = std::move(pending);

    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.body);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, easy);
    for (const auto& [name, value] : s.headers) {
        transfer.headers = curl_slist_append(transfer.headers, (name + ": " + value).c_str());
    }
    transfer.headers = curl_slist_append(transfer.headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);

    if (s.multipart) {
        transfer.mime = curl_mime_init(easy);
        for (const auto& [name, value] : s.formFields) {
            curl_mimepart* part = curl_mime_addpart(transfer.mime);
            curl_mime_name(part, name.c_str());
            curl_mime_data(part, value.data(), value.size());
        }
        for (const auto& file : s.fileParts) {
            curl_mimepart* part = curl_mime_addpart(transfer.mime);
            curl_mime_name(part, file.name.c_str());
            curl_mime_filename(part, file.fileName.c_str());
            if (!file.contentType.empty()) curl_mime_type(part, file.contentType.c_str());
            curl_mime_data(part, file.bytes.data(), file.bytes.size());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer.mime);
        if (s.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, s.method.c_str());
    } else if (s.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (s.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, s.body.c_str());
        if (s.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, s.method.c_str());
    }
    curl_multi_add_handle(multi, easy);
}

void HttpTransport::Impl::finish(CURL* easy, HttpResponse response) {
    auto it = active.find(easy);
    if (it == active.end()) return;
    Pending pending = std::move(it->second.pending);
    release(it->second);
    active.erase(it);
    deliver(std::move(pending), std::move(response));
}

void HttpTransport::Impl::run() {
    for (;;) {
        std::vector<Pending> taken;
        uint64_t passTarget;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) break;
            taken.swap(incoming);
            passTarget = passesRequested;
        }
        for (auto& pending : taken) {
            if (pending.operation->isCancelled()) {
                deliver(std::move(pending), failureBeforeSending(HttpErrorKind::Cancelled, "cancelled"));
            } else {
                takeUp(std::move(pending));
            }
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            CURLcode code = message->data.result;
            auto it = active.find(easy);
            if (it == active.end()) continue;
            if (code != CURLE_OK) {
                long requestBytes = 0;
                curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &requestBytes);
                finish(easy, fromCurlError(code, requestBytes));
                continue;
            }
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            const char* type = nullptr;
            curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type);
            finish(easy, responseFor(status, type, std::move(it->second.body),
                                     it->second.pending.operation->settings().acceptableContentTypes));
        }

        // Cancellations and time-outs, by the process clock.
        platform::TimePoint now = platform::Clock::nowTime();
        std::optional<platform::TimePoint> nextDeadline;
        std::vector<std::pair<CURL*, HttpResponse>> ended;
        for (auto& [easy, transfer] : active) {
            if (transfer.pending.operation->isCancelled()) {
                ended.emplace_back(easy, failure(HttpErrorKind::Cancelled, "cancelled"));
            } else if (now >= transfer.pending.deadline) {
                ended.emplace_back(easy, failure(HttpErrorKind::TimedOut, "The request timed out."));
            } else if (!nextDeadline || transfer.pending.deadline < *nextDeadline) {
                nextDeadline = transfer.pending.deadline;
            }
        }
        for (auto& [easy, response] : ended) finish(easy, std::move(response));

        {
            std::lock_guard<std::mutex> lock(mutex);
            if (passTarget > passesDone) {
                passesDone = passTarget;
                passDone.notify_all();
            }
            if (stopping) break;
            if (!incoming.empty() || passesRequested > passesDone) continue;
        }

        // Sleep until a socket is ready, a request arrives, the clock jumps
        // or the next deadline (real clock only) is due.
        int waitMs = 500;
        if (nextDeadline && !platform::Clock::current()->isVirtual()) {
            auto untilDeadline = std::chrono::duration_cast<std::chrono::milliseconds>(*nextDeadline - now).count();
            waitMs = static_cast<int>(std::clamp<long long>(untilDeadline, 1, 500));
        }
        curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
    }
    for (auto& [easy, transfer] : active) release(transfer);
    active.clear();
    std::vector<Pending> unsent;
    std::lock_guard<std::mutex> lock(mutex);
    unsent.swap(incoming);  // released after the lock
    for (auto& [id, pending] : held) unsent.push_back(std::move(pending));
    held.clear();
    curl_multi_cleanup(multi);
    multi = nullptr;
    passDone.notify_all();
}

HttpResponse HttpTransport::responseFor(long status, const char* contentType, std::string body,
                                        const std::vector<std::string>& accepted) {
    HttpResponse response;
    response.status = status;
    response.contentType = lowerMediaType(contentType);
    response.body = std::move(body);
    if (response.status < 200 || response.status > 299) {
        response.error = HttpErrorKind::BadStatus;
        response.errorDescription = "Request failed with status " + std::to_string(response.status) + ".";
    } else if (!accepted.empty() && !(response.contentType.empty() && response.body.empty())) {
        bool known = std::any_of(accepted.begin(), accepted.end(), [&](const std::string& t) {
            return lowerMediaType(t.c_str()) == response.contentType;
        });
        if (!known) {
            response.error = HttpErrorKind::UnacceptableContentType;
            response.errorDescription =
                "The reply's content type \"" + response.contentType + "\" is not one this request accepts.";
        }
    }
    return response;
}

namespace {
platform::SharedSlot<HttpTransport>& sharedSlot() {
    static platform::SharedSlot<HttpTransport> slot;
    return slot;
}
}  // namespace

std::shared_ptr<HttpTransport> HttpTransport::shared() {
    return sharedSlot().get();
}

std::size_t sharedTransfersUnderWay() {
    auto transport = sharedSlot().peek();
    return transport ? transport->transfersUnderWay() : 0;
}

HttpTransport::HttpTransport() : impl_(std::make_shared<Impl>()) {
    platform::curlpolicy::initialise();
    impl_->multi = curl_multi_init();
    std::weak_ptr<Impl> weak = impl_;
    impl_->clockObserver = platform::Clock::addObserver([weak] {
        if (auto impl = weak.lock()) impl->wake();
    });
    impl_->thread = std::thread([impl = impl_] { impl->run(); });
}

HttpTransport::~HttpTransport() {
    platform::Clock::removeObserver(impl_->clockObserver);
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
        if (impl_->multi) curl_multi_wakeup(impl_->multi);
    }
    // The thread keeps its state alive; it ends by itself when the
    // transport is released on it.
    if (!impl_->thread.joinable()) return;
    if (impl_->thread.get_id() == std::this_thread::get_id()) {
        impl_->thread.detach();
    } else {
        impl_->thread.join();
    }
}

std::shared_ptr<HttpOperation> HttpTransport::start(HttpRequestSettings settings, Completion completion) {
    auto operation = std::make_shared<HttpOperation>(std::move(settings));
    operation->transport_ = weak_from_this();
    platform::TimePoint deadline = platform::Clock::nowTime() + operation->settings().timeout;
    ++impl_->underWay;
    uint64_t id = 0;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        id = ++impl_->lastHeld;
        impl_->held.emplace(id, Impl::Pending{operation, std::move(completion), deadline});
    }
    // A request the main thread starts while it builds a frame goes out once
    // the frame is drawn (at once otherwise).
    platform::frames::afterFrame([weak = std::weak_ptr<Impl>(impl_), id] {
        auto impl = weak.lock();
        if (!impl) return;
        {
            std::lock_guard<std::mutex> lock(impl->mutex);
            auto it = impl->held.find(id);
            if (it == impl->held.end()) return;
            impl->incoming.push_back(std::move(it->second));
            impl->held.erase(it);
        }
        impl->wake();
    });
    return operation;
}

void HttpTransport::barrier() {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    uint64_t target = ++impl_->passesRequested;
    if (impl_->multi) curl_multi_wakeup(impl_->multi);
    impl_->passDone.wait(lock, [&] { return impl_->passesDone >= target || impl_->stopping; });
}

size_t HttpTransport::transfersUnderWay() const {
    return impl_->underWay.load();
}

void HttpTransport::wake() {
    impl_->wake();
}

void HttpOperation::cancel() {
    cancelled_ = true;
    if (auto transport = transport_.lock()) transport->wake();
}

}  // namespace quv
