#include "data/HttpTransport.h"

#include <curl/curl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#include "data/CurlTransfer.h"
#include "data/HttpTransportImpl.h"
#include "data/RoadTypes.h"
#include "data/TransportActivity.h"
#include "platform/foundation/CurlPolicy.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FrameGate.h"
#include "platform/foundation/OutboundGuard.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {
namespace {

using curlTransfer::failureBeforeSending;

// The main-queue posts that a completion run on the thread of its transfer
// holds back (HttpTransport::afterCompletion) while it runs there.
thread_local std::vector<std::function<void()>>* heldPosts = nullptr;

}  // namespace

HttpTransport::Impl::Impl()
    : wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), epollFd(::epoll_create1(EPOLL_CLOEXEC)) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = wakeFd;
    if (wakeFd < 0 || epollFd < 0 || ::epoll_ctl(epollFd, EPOLL_CTL_ADD, wakeFd, &event) != 0) {
        const int error = errno;
        if (wakeFd >= 0) ::close(wakeFd);
        if (epollFd >= 0) ::close(epollFd);
        throw std::system_error(error, std::generic_category(), "the transport cannot wait for its sockets");
    }
}

HttpTransport::Impl::~Impl() {
    if (wakeFd >= 0) ::close(wakeFd);
    if (epollFd >= 0) ::close(epollFd);
}

void HttpTransport::Impl::startDriverLocked() {
    driving = true;
    sleeping = false;
    std::thread([self = shared_from_this()] { self->drive(); }).detach();
}

bool HttpTransport::Impl::askPassLocked() {
    passAsked = true;
    if (!driving) {
        if (!stopping) startDriverLocked();
        return false;
    }
    if (!sleeping) return false;
    sleeping = false;
    return true;
}

void HttpTransport::Impl::wakeUp() const {
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(wakeFd, &one, sizeof one);
}

void HttpTransport::Impl::wake() {
    bool wakes = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        wakes = askPassLocked();
    }
    if (wakes) wakeUp();
}

void HttpTransport::Impl::publishPassLocked(uint64_t passTarget) {
    if (passTarget > passesDone) {
        passesDone = passTarget;
        passDone.notify_all();
    }
}

// libcurl tells which of a transfer's sockets to watch: the epoll set
// follows at once, also while the driver waits on it. A socket libcurl stops
// watching stays in the set, resting: mostly a kept connection that the next
// request watches again, which then costs one change of the set instead of
// two. Whatever wakes a resting socket (the server closed it, say) takes it
// out (takeEvents()). One that libcurl closes leaves the set by itself, and
// when its number comes back as a new socket, the set takes that one in
// anew.
int HttpTransport::Impl::onSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
    auto* impl = static_cast<Impl*>(self);
    if (what == CURL_POLL_REMOVE) {
        impl->resting.insert(socket);
        return 0;
    }
    impl->resting.erase(socket);
    epoll_event event{};
    event.data.fd = socket;
    if (what & CURL_POLL_IN) event.events |= EPOLLIN;
    if (what & CURL_POLL_OUT) event.events |= EPOLLOUT;
    if (::epoll_ctl(impl->epollFd, EPOLL_CTL_MOD, socket, &event) != 0 && errno == ENOENT) {
        ::epoll_ctl(impl->epollFd, EPOLL_CTL_ADD, socket, &event);
    }
    return 0;
}

int HttpTransport::Impl::onTimer(CURLM*, long timeoutMs, void* self) {
    auto* impl = static_cast<Impl*>(self);
    if (timeoutMs < 0) {
        impl->curlTimer.reset();
    } else {
        impl->curlTimer = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    }
    return 0;
}

// Hands the outcome to the global queue. The completion moves along with
// it: the transport keeps nothing of the caller's, so it never releases the
// last reference to an object that owns the transport.
// The transfer counts as under way until its outcome is queued, so that
// whoever sees none under way finds every outcome on the global queue.
void HttpTransport::Impl::post(Outcome outcome) {
    platform::dispatch::global().async([operation = std::move(outcome.pending.operation),
                                        completion = std::move(outcome.pending.completion),
                                        response = std::move(outcome.response)]() mutable {
        if (completion) completion(response);
        operation->finished_ = true;
    });
    --underWay;
}

// Runs the completion on this thread, which has given the loop up, as a
// block of the global queue; what the completion captured goes before this
// thread takes the loop up again (unless another thread has meanwhile). The
// main-queue posts the completion held back go out once this thread holds
// the loop again, so that a request their blocks start finds it held and
// wakes no other thread. As with a posted outcome, the transfer has ended
// once the block is under way. Returns whether this thread holds the loop.
bool HttpTransport::Impl::completeHere(Outcome outcome, uint64_t passTarget) {
    bool holds = false;
    std::vector<std::function<void()>> posts;
    platform::dispatch::runAsGlobalBlock([&] {
        {
            std::lock_guard<std::mutex> lock(mutex);
            publishPassLocked(passTarget);
        }
        --underWay;
        {
            Pending pending = std::move(outcome.pending);
            heldPosts = &posts;
            struct Release {
                ~Release() { heldPosts = nullptr; }
            } release;
            if (pending.completion) pending.completion(outcome.response);
            pending.completion = nullptr;
            pending.operation->finished_ = true;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!driving && !stopping) {
                driving = true;
                holds = true;
            }
        }
        for (auto& post : posts) post();
    });
    return holds;
}

// Before the transfer's request moves on, whose settings say how the handle
// is kept: a spare keeps its buffers (its connection went back to the multi
// handle's cache), and after a plain POST also its policy and address.
void HttpTransport::Impl::release(Active& transfer) {
    curl_multi_remove_handle(multi, transfer.easy);
    if (spare.size() < kSpareHandles) {
        spare.push_back(
            {transfer.easy, curlTransfer::keepForNext(transfer.easy, transfer.pending.operation->settings())});
    } else {
        curl_easy_cleanup(transfer.easy);
    }
    if (transfer.headers) curl_slist_free_all(transfer.headers);
    if (transfer.mime) curl_mime_free(transfer.mime);
}

// Redirects are not followed: a redirect is a reply with its status. The
// time-out runs on the process clock (endOverdue()).
CURL* HttpTransport::Impl::handleFor(const HttpRequestSettings& s) {
    if (spare.empty()) return platform::curlpolicy::newEasyHandle(s.url, {});
    if (curlTransfer::plainBody(s)) {
        auto same = std::find_if(spare.begin(), spare.end(), [&](const Spare& kept) { return kept.url == s.url; });
        if (same != spare.end()) {
            if (!platform::outbound::mayReach(s.url)) return nullptr;
            CURL* easy = same->easy;
            spare.erase(same);
            return easy;
        }
    }
    const Spare kept = spare.back();
    spare.pop_back();
    CURL* easy = kept.easy;
    if (!kept.url.empty()) curl_easy_reset(easy);
    if (platform::curlpolicy::applyPolicy(easy, s.url, {})) return easy;
    curl_easy_cleanup(easy);
    return nullptr;
}

// Under `curlMutex`.
void HttpTransport::Impl::takeUp(Pending pending, std::vector<Outcome>& outcomes) {
    if (pending.operation->isCancelled()) {
        outcomes.push_back(
            {std::move(pending), failureBeforeSending(HttpErrorKind::Cancelled, response::kCancelledText)});
        return;
    }
    const HttpRequestSettings& s = pending.operation->settings();
    CURL* easy = handleFor(s);
    if (!easy) {
        outcomes.push_back(
            {std::move(pending), failureBeforeSending(HttpErrorKind::Other, response::kCannotConnectText)});
        return;
    }
    Active& transfer = active[easy];
    transfer.easy = easy;
    transfer.pending = std::move(pending);

    curlTransfer::setUp(easy, s, transfer.reply, transfer.headers, transfer.mime);
    curl_multi_add_handle(multi, easy);
}

// Under `curlMutex`: libcurl goes on with the transfers of a socket that is
// ready, or (CURL_SOCKET_TIMEOUT) with those whose time has come.
void HttpTransport::Impl::act(curl_socket_t socket, int events) {
    int running = 0;
    curl_multi_socket_action(multi, socket, events, &running);
}

// Under `curlMutex`.
void HttpTransport::Impl::collectDone(std::vector<Outcome>& outcomes) {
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
            finish(easy, curlTransfer::fromCurlError(code, requestBytes), outcomes);
            continue;
        }
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        const char* type = nullptr;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type);
        finish(easy,
               responseFor(status, type, std::move(it->second.reply.body),
                           it->second.pending.operation->settings().acceptableContentTypes),
               outcomes);
    }
}

void HttpTransport::Impl::finish(CURL* easy, HttpResponse response, std::vector<Outcome>& outcomes) {
    auto it = active.find(easy);
    if (it == active.end()) return;
    release(it->second);
    Pending pending = std::move(it->second.pending);
    active.erase(it);
    outcomes.push_back({std::move(pending), std::move(response)});
}

// Sends the request on the calling thread when no other thread uses libcurl
// at the moment, so that it goes out without waiting for the driver to wake
// up; the driver, waiting on the request's socket already, receives the
// reply. False (and the request is kept) when libcurl is busy.
bool HttpTransport::Impl::sendHere(Pending& pending) {
    std::unique_lock<std::mutex> curl(curlMutex, std::try_to_lock);
    if (!curl.owns_lock() || !multi) return false;
    const platform::TimePoint deadline = pending.deadline;
    std::vector<Outcome> outcomes;
    takeUp(std::move(pending), outcomes);
    if (curlTimer && *curlTimer <= std::chrono::steady_clock::now()) {
        curlTimer.reset();
        act(CURL_SOCKET_TIMEOUT, 0);
    }
    collectDone(outcomes);
    const std::optional<SteadyTime> due = curlTimer;
    curl.unlock();
    for (auto& outcome : outcomes) post(std::move(outcome));

    // The driver wakes earlier when its wait would end after this request's
    // time-out or libcurl's next time.
    bool wakes = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!driving) {
            if (!stopping) startDriverLocked();
        } else if (sleeping) {
            const bool late = (due && *due < sleepsUntil) ||
                              (!platform::Clock::current()->isVirtual() && deadline < sleepsUntilOnClock);
            if (late) {
                sleeping = false;
                wakes = true;
            }
        }
    }
    if (wakes) wakeUp();
    return true;
}

void HttpTransport::Impl::submit(Pending pending) {
    if (sendHere(pending)) return;
    bool wakes = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        incoming.push_back(std::move(pending));
        wakes = askPassLocked();
    }
    if (wakes) wakeUp();
}

// Once the transport stops and no thread drives it: transfers still under
// way end without completion.
void HttpTransport::Impl::cleanUp() {
    std::vector<Pending> unsent;
    {
        std::lock_guard<std::mutex> curl(curlMutex);
        for (auto& [easy, transfer] : active) {
            release(transfer);
            unsent.push_back(std::move(transfer.pending));
        }
        active.clear();
        for (const Spare& kept : spare) curl_easy_cleanup(kept.easy);
        spare.clear();
        if (multi) curl_multi_cleanup(multi);
        multi = nullptr;
    }
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& pending : incoming) unsent.push_back(std::move(pending));
    incoming.clear();
    for (auto& [id, pending] : held) unsent.push_back(std::move(pending));
    held.clear();
    passDone.notify_all();
    // `unsent` goes after the locks.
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
    curl_multi_setopt(impl_->multi, CURLMOPT_SOCKETFUNCTION, &Impl::onSocket);
    curl_multi_setopt(impl_->multi, CURLMOPT_SOCKETDATA, impl_.get());
    curl_multi_setopt(impl_->multi, CURLMOPT_TIMERFUNCTION, &Impl::onTimer);
    curl_multi_setopt(impl_->multi, CURLMOPT_TIMERDATA, impl_.get());
    std::weak_ptr<Impl> weak = impl_;
    impl_->clockObserver = platform::Clock::addObserver([weak] {
        if (auto impl = weak.lock()) impl->wake();
    });
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->startDriverLocked();
}

// Waits for the driver to leave the loop, not for a thread that runs a
// completion of its own (which may wait for this one): that one has given
// the loop up, and ends by itself once its completion returns.
HttpTransport::~HttpTransport() {
    platform::Clock::removeObserver(impl_->clockObserver);
    bool wakes = false;
    {
        std::unique_lock<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
        wakes = impl_->askPassLocked();
        if (wakes) {
            lock.unlock();
            impl_->wakeUp();
            lock.lock();
        }
        impl_->driverLeft.wait(lock, [&] { return !impl_->driving; });
    }
    impl_->cleanUp();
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
        impl_->submit(std::move(pending));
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
        std::optional<Impl::Pending> released;
        {
            std::lock_guard<std::mutex> lock(impl->mutex);
            auto it = impl->held.find(id);
            if (it == impl->held.end()) return;
            released = std::move(it->second);
            impl->held.erase(it);
        }
        impl->submit(std::move(*released));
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

void HttpTransport::afterCompletion(std::function<void()> post) {
    if (heldPosts) {
        heldPosts->push_back(std::move(post));
    } else if (post) {
        post();
    }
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
