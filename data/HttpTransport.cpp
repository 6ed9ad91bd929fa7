#include "data/HttpTransport.h"

#include <curl/curl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "data/TransportActivity.h"
#include "platform/foundation/CurlPolicy.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FrameGate.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {
namespace {

// The media type of a Content-Type value: without parameters and the white
// space around it.
std::string_view bareMediaType(std::string_view type) {
    type = type.substr(0, type.find(';'));
    while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back()))) type.remove_suffix(1);
    while (!type.empty() && std::isspace(static_cast<unsigned char>(type.front()))) type.remove_prefix(1);
    return type;
}

char lowerAscii(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string lowerMediaType(const char* contentType) {
    if (!contentType) return "";
    std::string_view bare = bareMediaType(contentType);
    std::string type(bare.size(), '\0');
    std::transform(bare.begin(), bare.end(), type.begin(), lowerAscii);
    return type;
}

// Whether an accepted type (any case, maybe with parameters) names the
// lower-case media type `lowered`.
bool namesMediaType(std::string_view accepted, std::string_view lowered) {
    accepted = bareMediaType(accepted);
    return accepted.size() == lowered.size() && std::equal(accepted.begin(), accepted.end(), lowered.begin(),
                                                           [](char a, char b) { return lowerAscii(a) == b; });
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

    // Easy handles kept for the next requests, so that a request reuses the
    // buffers of one before it instead of making and freeing its own.
    static constexpr size_t kSpareHandles = 4;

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
    // A pass was asked for since the current one began; the thread sleeps in
    // its poll (only then does a wake-up cost a write).
    bool passAsked = false;
    bool sleeping = false;
    // An eventfd the thread's poll watches, open as long as the state (-1:
    // libcurl's own wake-up instead).
    int wakeFd = -1;
    CURLM* multi = nullptr;          // guarded by `mutex` for wake-ups; used freely by the thread
    std::map<CURL*, Active> active;  // transport thread only
    std::vector<CURL*> spare;        // transport thread only
    std::thread thread;
    uint64_t clockObserver = 0;
    std::atomic<size_t> underWay{0};

    Impl() : wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~Impl() {
        if (wakeFd >= 0) ::close(wakeFd);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Under `mutex`: the thread makes another full pass soon. True when it
    // sleeps and wakeUp() must follow, after the lock: the thread it wakes
    // takes the lock first thing.
    bool askPassLocked() {
        passAsked = true;
        if (!sleeping) return false;
        sleeping = false;
        if (wakeFd >= 0) return true;
        if (multi) curl_multi_wakeup(multi);
        return false;
    }

    void wakeUp() const {
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t written = ::write(wakeFd, &one, sizeof one);
    }

    void wake() {
        bool wakes = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            wakes = askPassLocked();
        }
        if (wakes) wakeUp();
    }

    void run();
    CURL* handleFor(const std::string& url);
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
    // A reset handle keeps nothing of the request but its buffers (its
    // connection went back to the multi handle's cache).
    if (spare.size() < kSpareHandles) {
        curl_easy_reset(transfer.easy);
        spare.push_back(transfer.easy);
    } else {
        curl_easy_cleanup(transfer.easy);
    }
    if (transfer.headers) curl_slist_free_all(transfer.headers);
    if (transfer.mime) curl_mime_free(transfer.mime);
}

// Redirects are not followed: a redirect is a reply with its status. The
// time-out runs on the process clock (run()).
CURL* HttpTransport::Impl::handleFor(const std::string& url) {
    if (spare.empty()) return platform::curlpolicy::newEasyHandle(url, {});
    CURL* easy = spare.back();
    spare.pop_back();
    if (platform::curlpolicy::applyPolicy(easy, url, {})) return easy;
    curl_easy_cleanup(easy);
    return nullptr;
}

void HttpTransport::Impl::takeUp(Pending pending) {
    const HttpRequestSettings& s = pending.operation->settings();
    CURL* easy = handleFor(s.url);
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
        // The operation, and so its body, lives until the transfer is released.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, s.body.data());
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
    // Swapped with the incoming requests, so that both keep their room.
    std::vector<Pending> taken;
    for (;;) {
        uint64_t passTarget;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) break;
            taken.swap(incoming);
            passTarget = passesRequested;
            passAsked = false;
            sleeping = false;
        }
        for (auto& pending : taken) {
            if (pending.operation->isCancelled()) {
                deliver(std::move(pending), failureBeforeSending(HttpErrorKind::Cancelled, "cancelled"));
            } else {
                takeUp(std::move(pending));
            }
        }
        taken.clear();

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
            if (passAsked || !incoming.empty() || passesRequested > passesDone) continue;
            sleeping = true;
        }

        // Sleep until a socket is ready, a pass is asked for (a request
        // arrives, one is cancelled, the clock jumps) or the next deadline
        // (real clock only) is due.
        int waitMs = 500;
        if (nextDeadline && !platform::Clock::current()->isVirtual()) {
            auto untilDeadline = std::chrono::duration_cast<std::chrono::milliseconds>(*nextDeadline - now).count();
            waitMs = static_cast<int>(std::clamp<long long>(untilDeadline, 1, 500));
        }
        curl_waitfd wakeup{wakeFd, CURL_WAIT_POLLIN, 0};
        curl_multi_poll(multi, &wakeup, wakeFd >= 0 ? 1 : 0, waitMs, nullptr);
        if (wakeup.revents != 0) {
            uint64_t count = 0;
            [[maybe_unused]] ssize_t drained = ::read(wakeFd, &count, sizeof count);
        }
    }
    for (auto& [easy, transfer] : active) release(transfer);
    active.clear();
    for (CURL* easy : spare) curl_easy_cleanup(easy);
    spare.clear();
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
        bool known = std::any_of(accepted.begin(), accepted.end(),
                                 [&](const std::string& t) { return namesMediaType(t, response.contentType); });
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
    bool wakes = false;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
        wakes = impl_->askPassLocked();
    }
    if (wakes) impl_->wakeUp();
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
    Impl::Pending pending{operation, std::move(completion), deadline};
    // A request the main thread starts while it builds a frame goes out once
    // the frame is drawn; any other goes out at once.
    if (!platform::frames::ticketForWork()) {
        bool wakes = false;
        {
            std::lock_guard<std::mutex> lock(impl_->mutex);
            impl_->incoming.push_back(std::move(pending));
            wakes = impl_->askPassLocked();
        }
        if (wakes) impl_->wakeUp();
        return operation;
    }
    uint64_t id = 0;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        id = ++impl_->lastHeld;
        impl_->held.emplace(id, std::move(pending));
    }
    platform::frames::afterFrame([weak = std::weak_ptr<Impl>(impl_), id] {
        auto impl = weak.lock();
        if (!impl) return;
        bool wakes = false;
        {
            std::lock_guard<std::mutex> lock(impl->mutex);
            auto it = impl->held.find(id);
            if (it == impl->held.end()) return;
            impl->incoming.push_back(std::move(it->second));
            impl->held.erase(it);
            wakes = impl->askPassLocked();
        }
        if (wakes) impl->wakeUp();
    });
    return operation;
}

void HttpTransport::barrier() {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    uint64_t target = ++impl_->passesRequested;
    if (impl_->askPassLocked()) {
        lock.unlock();
        impl_->wakeUp();
        lock.lock();
    }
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
