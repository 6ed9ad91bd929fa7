#pragma once
// The request road's vocabulary, light enough for every header: the response
// codes of the failure blocks and their words, the command numbers the road
// treats specially, the blocks of a request and the executor of the road's
// background and main-thread steps. The road itself is data/NetworkHelper.h;
// the typed requests of the data classes are data/ModuleRequest.h.
#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

namespace quv {

class HttpOperation;

// Response codes of the failure blocks and their words.
namespace response {
constexpr int64_t kNoNetwork = -99;
// A time-out; the road has shown its overlay already.
constexpr int64_t kTimedOut = -98;
constexpr int64_t kTransport = 0;
// The session expired; the road shows its own alert.
constexpr int64_t kSessionExpired = 4;
constexpr int64_t kUnreadable = 5;
constexpr int64_t kNotSignedIn = 100;

constexpr const char* kNoNetworkText = "当前网络不可用";
constexpr const char* kTimedOutText = "请求超时，请稍后再试";
constexpr const char* kConnectionLostText = "网络异常，请检查设备的网络连接或稍后再试";
constexpr const char* kNotJsonText = "网络请求发生未知错误";
constexpr const char* kSessionExpiredText = "登录超时";
constexpr const char* kSessionExpiredAlertText = "登录已失效，请重新登录";
constexpr const char* kLoadFailedText = "数据加载失败";
constexpr const char* kTooLargeText = "数据量过大，无法加载";
constexpr const char* kNotSignedInText = "请先登录再操作此功能";

// What a failure says of the command's fate on the server. The codes cannot
// tell it: a server state of 0 or 5 arrives under the number of the road's
// own codes for a transport failure and an unreadable reply.
enum class Origin {
    // Nothing known: the request may have reached the server and been done
    // (a time-out, a gateway's error status, a reply that cannot be read).
    Unknown,
    // The server's answer says that it failed (its envelope's state, the
    // expired session).
    Refused,
    // The request never left (no network, nobody signed in, a connection
    // that was never made).
    NeverSent,
};

// The origin of the failure whose block the road is calling on this thread
// now; Unknown outside such a call. The road sets it around each failure
// block it calls, so a block, and every wrapper that passes the failure on
// before it returns, hears it; a failure passed on later hears Unknown.
Origin failureOrigin();

// Sets the failure origin of this thread for the scope's life.
class OriginScope {
public:
    explicit OriginScope(Origin origin);
    ~OriginScope();
    OriginScope(const OriginScope&) = delete;
    OriginScope& operator=(const OriginScope&) = delete;

private:
    Origin previous_;
};
}  // namespace response

// Command numbers the road itself treats specially.
namespace command {
constexpr int64_t kLogin = 10001;
constexpr int64_t kMessagePull = 10011;
constexpr int64_t kPublishHomework = 10069;
constexpr int64_t kCrashLogUpload = 50007;
constexpr int64_t kHomePopupList = 100727;
constexpr int64_t kFirstHelpCommand = 11001;
constexpr int64_t kLastHelpCommand = 11006;
}  // namespace command

// A parse block's result: element 0 says (as a bool or a number) whether the
// reply was understood; elements 1 to 5 are the results for the success
// block, or element 1 the failure text (std::string) when it was not. Data
// classes do not build these by hand: data/ModuleRequest.h turns a typed
// parser into a parse block.
using HandleResult = std::vector<std::any>;
using HandleBlock = std::function<HandleResult(const nlohmann::json& reply)>;
// One to five results; a single result comes with an empty second one.
using SuccessBlock = std::function<void(const std::vector<std::any>& results)>;
using FailureBlock = std::function<void(const std::string& text, int64_t code)>;
using StartBlock = std::function<void()>;
// The road's third outcome: the command ended without an answer (a dropped
// connection or a cancelled request), so neither its success nor its
// failure block ran (data/ModuleRequest.h).
using EndedBlock = std::function<void()>;

// The usual success value of a parse block: [true, results...].
template <class... T>
HandleResult handled(T&&... results) {
    return HandleResult{std::any(true), std::any(std::forward<T>(results))...};
}

// The executor of the road's background and main-thread steps. This base
// runs both at once on the calling thread.
class INetworkHandle {
public:
    virtual ~INetworkHandle() = default;
    // When set, a successful reply without body is ignored.
    std::atomic<bool> isMock{false};
    virtual void ExcuteOnBlackGroundWithBlock(std::function<void()> block);
    virtual void ExcuteOnMainTreadWithBlock(std::function<void()> block);
};

// Background steps go to the global queue, main-thread steps to the main queue.
class NetworkHandle : public INetworkHandle {
public:
    void ExcuteOnMainTreadWithBlock(std::function<void()> block) override;
    void ExcuteOnBlackGroundWithBlock(std::function<void()> block) override;
};

}  // namespace quv
