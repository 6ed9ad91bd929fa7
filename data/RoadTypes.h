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
#include <type_traits>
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

// The transport's words for a failed transfer (data/CurlTransfer.cpp), which
// a person reads: the time-out's and the lost connection's are the two
// above; the road tells the failures apart by their kind, never by these.
constexpr const char* kCannotConnectText = "无法连接服务器，请稍后再试";
constexpr const char* kCannotFindHostText = "找不到服务器，请检查网络设置";
constexpr const char* kBadAddressText = "服务器地址无效，请求未能发出";
constexpr const char* kTransferFailedText = "网络请求失败，请稍后再试";
constexpr const char* kUnknownReplyTypeText = "服务器的回复无法识别";
constexpr const char* kCancelledText = "请求已取消";
// An HTTP status outside 200-299 (a gateway's 502, a missing page's 404).
inline std::string badStatusText(long status) {
    return "服务器异常（" + std::to_string(status) + "），请稍后再试";
}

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

// One failure as it travels from the road to the block that shows it: its
// text and code, what it says of the command's fate, and the road's own
// prompt of it (the time-out's or the lost network's overlay), which the
// road leaves to whoever hears the failure as text and code.
struct Failure {
    std::string text;
    int64_t code = 0;
    Origin origin = Origin::Unknown;
    std::function<void()> prompt;
    // The prompt shows after the block that hears the text and code, not before it.
    bool promptsAfter = false;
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
class WholeFailureBlock;

// A failure block. It is made from a block of the failure's text and code,
// which is what a screen shows; before such a block runs, the road's prompt
// of the failure shows. Or it is made from a block of the whole
// `response::Failure` (`FailureBlock::of`): that one hears the failure's
// origin and the road's prompt and decides about both. Whoever passes a
// failure on, at once or later, passes the whole failure through such a
// block, so that its origin and prompt travel with it. Called with text and
// code only, it hears a failure whose fate on the server is unknown and
// which brings no prompt.
class FailureBlock {
public:
    using Whole = std::function<void(const response::Failure& failure)>;

    FailureBlock() = default;
    FailureBlock(std::nullptr_t) {}
    template <class Block>
    requires(!std::is_same_v<std::remove_cvref_t<Block>, FailureBlock> &&
             std::is_invocable_v<Block&, const std::string&, int64_t>) FailureBlock(Block block) {
        // An empty std::function or a null function pointer makes an empty block.
        if constexpr (std::is_pointer_v<Block> || requires { typename Block::result_type; }) {
            if (!static_cast<bool>(block)) return;
        }
        whole_ = [block = std::move(block)](const response::Failure& failure) mutable {
            if (failure.prompt && !failure.promptsAfter) failure.prompt();
            block(failure.text, failure.code);
            if (failure.prompt && failure.promptsAfter) failure.prompt();
        };
    }
    // The block of a confirmed command, where a data class hands it to the
    // road: it still hears the whole failure.
    explicit FailureBlock(WholeFailureBlock whole);
    // A block that hears the whole failure.
    static FailureBlock of(Whole whole) {
        FailureBlock block;
        block.whole_ = std::move(whole);
        return block;
    }

    void operator()(const response::Failure& failure) const {
        if (whole_) whole_(failure);
    }
    void operator()(const std::string& text, int64_t code) const {
        if (whole_) whole_(response::Failure{.text = text, .code = code});
    }
    explicit operator bool() const { return static_cast<bool>(whole_); }
    friend bool operator==(const FailureBlock& block, std::nullptr_t) { return !block; }

private:
    Whole whole_;
};

// The failure block that a command sent once per confirmation hands to the
// data class it calls (helpers/ConfirmedCommand.h): the command hears the
// failure's origin and leaves out the road's prompt, and so says its own
// outcome and nothing else. It hears only the whole failure: it cannot be
// called with a text and a code, nor made from a block of them, nor taken
// for a FailureBlock by a function of one. So every data class function a
// confirmed command calls takes a WholeFailureBlock, and passes it on whole,
// to the road (`FailureBlock(std::move(failure))`) or to a block of the
// whole failure of its own. A FailureBlock may be given in its place (a
// caller that hears the failure as it likes, a test): it hears the whole
// failure its own way.
class WholeFailureBlock {
public:
    WholeFailureBlock() = default;
    WholeFailureBlock(std::nullptr_t) {}
    template <class Block>
    requires std::is_same_v<Block, FailureBlock> WholeFailureBlock(Block block) : block_(std::move(block)) {}
    static WholeFailureBlock of(FailureBlock::Whole whole) { return FailureBlock::of(std::move(whole)); }

    void operator()(const response::Failure& failure) const { block_(failure); }
    explicit operator bool() const { return static_cast<bool>(block_); }
    friend bool operator==(const WholeFailureBlock& block, std::nullptr_t) { return !block; }

private:
    friend class FailureBlock;
    FailureBlock block_;
};

inline FailureBlock::FailureBlock(WholeFailureBlock whole) : FailureBlock(std::move(whole.block_)) {}

namespace response {
// Hands the failure to the block; without a block, the road's prompt of it
// shows all the same.
inline void handTo(const FailureBlock& block, const Failure& failure) {
    if (block) {
        block(failure);
    } else if (failure.prompt) {
        failure.prompt();
    }
}
inline void handTo(const WholeFailureBlock& block, const Failure& failure) {
    handTo(FailureBlock(block), failure);
}
}  // namespace response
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
