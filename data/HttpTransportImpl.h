#pragma once
// The HTTP transport's inside (data/HttpTransport.h): the requests waiting,
// the transfers under way on libcurl's multi handle, and the loop that
// drives them. Only the transport's own files include it.
#include <curl/curl.h>
#include <sys/epoll.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/CurlTransfer.h"
#include "data/HttpTransport.h"
#include "platform/foundation/Clock.h"

namespace quv {

struct HttpTransport::Impl : std::enable_shared_from_this<HttpTransport::Impl> {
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
        curlTransfer::ReplySink reply;
    };
    struct Outcome {
        Pending pending;
        HttpResponse response;
    };
    using SteadyTime = std::chrono::steady_clock::time_point;

    // Easy handles kept for the next requests, so that a request reuses the
    // buffers of one before it instead of making and freeing its own.
    static constexpr size_t kSpareHandles = 4;
    static constexpr int kLongestSleepMs = 500;

    // --- guarded by `mutex` ---
    std::mutex mutex;
    std::condition_variable passDone;
    std::condition_variable driverLeft;
    std::vector<Pending> incoming;
    // Requests started while a frame is built, until that frame is drawn:
    // not even a pass that comes first takes them up.
    std::map<uint64_t, Pending> held;
    uint64_t lastHeld = 0;
    bool stopping = false;
    uint64_t passesRequested = 0;
    uint64_t passesDone = 0;
    // A pass was asked for since the current one began.
    bool passAsked = false;
    // A thread holds the loop (the driver). It gives the loop up while it
    // runs a completion of its own; whatever needs the loop meanwhile starts
    // a thread that takes it up.
    bool driving = false;
    // The driver sleeps in its wait (only then does a wake-up cost a write),
    // until these times at the latest.
    bool sleeping = false;
    SteadyTime sleepsUntil{};
    platform::TimePoint sleepsUntilOnClock{};

    // An eventfd and the epoll set the driver waits on: the wake-up and the
    // transfers' sockets (epoll_ctl may be called from any thread).
    int wakeFd = -1;
    int epollFd = -1;

    // --- guarded by `curlMutex`: the driver holds it for its pass, the
    // thread that starts a request for as long as it sends it ---
    std::mutex curlMutex;
    CURLM* multi = nullptr;
    std::map<CURL*, Active> active;
    // Sockets in the epoll set that libcurl does not watch (onSocket).
    std::set<curl_socket_t> resting;
    // A spare handle's URL while it holds the policy and settings of a plain
    // POST to it (which the next such request sets anew); empty once reset.
    struct Spare {
        CURL* easy = nullptr;
        std::string url;
    };
    std::vector<Spare> spare;
    // When libcurl wants to be called for its time-outs (none: never).
    std::optional<SteadyTime> curlTimer;

    uint64_t clockObserver = 0;
    std::atomic<size_t> underWay{0};

    Impl();
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Under `mutex`: a thread takes up the loop, on a thread of its own.
    void startDriverLocked();
    // Under `mutex`: the loop makes another full pass soon. True when its
    // driver sleeps and wakeUp() must follow, after the lock: the thread it
    // wakes takes the lock first thing.
    bool askPassLocked();
    void wakeUp() const;
    void wake();
    // Under `mutex`: the passes asked for up to `passTarget` are made.
    void publishPassLocked(uint64_t passTarget);

    static int onSocket(CURL*, curl_socket_t socket, int what, void* self, void*);
    static int onTimer(CURLM*, long timeoutMs, void* self);

    void submit(Pending pending);
    bool sendHere(Pending& pending);
    bool completeHere(Outcome outcome, uint64_t passTarget);
    void post(Outcome outcome);
    void cleanUp();
    CURL* handleFor(const HttpRequestSettings& s);
    void takeUp(Pending pending, std::vector<Outcome>& outcomes);
    void act(curl_socket_t socket, int events);
    void collectDone(std::vector<Outcome>& outcomes);
    void finish(CURL* easy, HttpResponse response, std::vector<Outcome>& outcomes);
    void release(Active& transfer);

    // The loop (data/HttpTransportLoop.cpp) and its phases.
    void drive();
    // What a pass over the transfers leaves for the wait after it: the
    // next deadline of a transfer under way, libcurl's next time, and
    // whether the one outcome of the pass ends the last transfer.
    struct PassEnd {
        std::optional<platform::TimePoint> nextDeadline;
        std::optional<SteadyTime> due;
        bool alone = false;
    };
    // What the loop does after a pass: stops, makes another at once, or
    // sleeps first.
    enum class Next { Stop, Pass, Sleep };
    bool beginPass(std::vector<Pending>& taken, uint64_t& passTarget);
    PassEnd pass(std::vector<Pending>& taken, const std::vector<epoll_event>& events, int ready,
                 const platform::Clock& clock, std::vector<Outcome>& outcomes);
    void takeEvents(const std::vector<epoll_event>& events, int ready);
    std::optional<platform::TimePoint> endOverdue(platform::TimePoint now, std::vector<Outcome>& outcomes);
    bool handOn(std::vector<Outcome>& outcomes, bool alone, uint64_t passTarget);
    static int waitMsAfter(const PassEnd& end, const platform::Clock& clock, SteadyTime nowSteady,
                           platform::TimePoint nowOnClock);
    Next sleepOrPass(uint64_t passTarget, SteadyTime nowSteady, platform::TimePoint nowOnClock, int waitMs);
    void leave();
};

}  // namespace quv
