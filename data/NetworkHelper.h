#pragma once
// The request road: every feature's command goes to the back end through
// NetworkHelper and comes back through its reply handling.
//
// A data class sends through data/ModuleRequest.h, which fills one
// dictionary with its own fields and the common parameters
// (insertUserInfoToDictionary), then calls requestForModule with the
// edition's module path, a parse block and its success and failure blocks.
// The road refuses the command while the network is known to be down
// (except the message pull), posts the dictionary as JSON to the module URL
// with the command's own time-out, decrypts the reply in the editions that
// encrypt, reads the envelope, runs the parse block on a background queue
// and calls exactly one of the blocks on the main thread (or none, for a
// lost connection or a cancelled request).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/RoadPrompts.h"
#include "data/RoadTypes.h"
#include "platform/foundation/NotificationCenter.h"

namespace quv {

class HttpTransport;
}  // namespace quv
namespace platform {
class NetworkMonitor;
}
namespace platform::ui {
class Image;
}
namespace quv {
class HttpOperation;
namespace replyCipher {
class ReplyReader;
}
struct HttpResponse;
class ImageModel;
class AudioModel;
class AudioParams;
class StreamOperation;

namespace settings {
// The Triple-DES key and initialisation vector of encrypted replies.
constexpr const char* kReplyTripleDESKey = "ReplyTripleDESKey";
constexpr const char* kReplyTripleDESIV = "ReplyTripleDESIV";
// Object: the values of the test parameter set (insertUserInfoToDictionary2).
constexpr const char* kRequestTestParameters = "RequestTestParameters";
// Number: the most bytes an address-book reply may inflate to; a larger one
// is unreadable.
constexpr const char* kMaxInflatedAddressBookBytes = "MaxInflatedAddressBookBytes";
}  // namespace settings

class NetworkHelper : public RoadAlertDelegate, public std::enable_shared_from_this<NetworkHelper> {
public:
    // Created once per process (per test case), watching the network.
    static std::shared_ptr<NetworkHelper> sharedNetworkHelper();

    // A new client and a new NetworkHandle.
    NetworkHelper();
    // The given client, and the given executor or a new NetworkHandle.
    NetworkHelper(std::shared_ptr<HttpTransport> client, std::shared_ptr<INetworkHandle> handle);
    ~NetworkHelper() override;
    NetworkHelper(const NetworkHelper&) = delete;
    NetworkHelper& operator=(const NetworkHelper&) = delete;

    // Base URL, base path and module path of the running edition, joined as
    // they are.
    static std::string urlForModule(const std::string& module);
    // Writes "cmd" and the common parameters into the dictionary.
    static void insertUserInfoToDictionary(nlohmann::json& dict, int64_t cmd);
    // Writes "cmd" and the test parameter set (values from the settings).
    static void insertUserInfoToDictionary2(nlohmann::json& dict, int64_t cmd);

    // Sends through the shared instance (sendForModule). Returns the request
    // operation, or nullptr when the command was refused for want of network.
    static std::shared_ptr<HttpOperation> requestForModule(const std::string& module, const nlohmann::json& params,
                                                           HandleBlock handle, SuccessBlock success,
                                                           FailureBlock failure);
    std::shared_ptr<HttpOperation> sendForModule(const std::string& module, const nlohmann::json& params,
                                                 HandleBlock handle, SuccessBlock success, FailureBlock failure);

    // The reply path without a socket, for tests and fuzzing: a reply to
    // `cmd` with this HTTP status, Content-Type header and body goes through
    // all that a reply from the network goes through (status and content
    // type checks, decryption, JSON reading, envelope, session check, parse
    // block) and ends in one of the blocks or none, delivered by the
    // executor and the main queue as a sent command's are.
    void receiveReply(int64_t cmd, long status, const std::string& contentType, std::string body,
                      const HandleBlock& handle, const SuccessBlock& success, const FailureBlock& failure);

    // The address and time-out a command is sent with.
    static std::string urlForCommand(const std::string& module, int64_t cmd);
    static std::chrono::milliseconds timeoutForCommand(int64_t cmd);
    // The most bytes a reply may carry on the wire (the MaxReplyBytes
    // setting, 2 MB without it): a larger one is refused unread, and its
    // caller's failure block hears response::kTooLargeText with 5. The
    // message pull, stored in batches off the main thread, has no such bound.
    static size_t maxReplyBytes();

    bool isNoNetwork() const;
    bool isNetworkAvailable() const;
    static bool isNetWorkDataEmpty() { return false; }
    // A status change of the network monitor (0 none, 1 mobile data, 2 Wi-Fi);
    // ignored by a helper that watches no monitor.
    void reachabilityChanged(int status);

    // "网络异常，..." for a lost connection, "请求超时，..." for a time-out,
    // otherwise the description itself.
    static std::string handleErrorResponse(const std::string& description);
    // Answers YES for state 4 while signed in, after making sure the one
    // session-expired alert is shown.
    bool handleSessionExpireResponState(int64_t state, const std::string& msg, int64_t cmd);
    // The session-expired alert was dismissed: the alert is forgotten and the
    // sign-out hook runs on the main thread.
    void alertView(RoadAlert& alert, int64_t didDismissWithButtonIndex) override;
    // The sign-out that dismissing the session-expired alert makes happen.
    // The road cannot sign out by itself (the session sits above it): the
    // session installs its local sign-out at launch
    // (SessionLaunch::installRoadHooks). Without one, or after nullptr,
    // nothing happens. Process-wide; thread-safe.
    static void setSessionExpiredSignOut(std::function<void()> signOut);

    bool readyToCheckReach() const { return readyToCheckReach_; }
    int oldReachStatus() const { return oldReachStatus_; }
    std::shared_ptr<RoadAlert> timeoutAlert() const;
    const std::shared_ptr<INetworkHandle>& networkHandle() const { return networkHandle_; }

    // Whether the shared instance starts the real network monitor; tests
    // drive the monitor's status themselves and turn this off.
    static void setStartsNetworkMonitor(bool starts);

    // ---- Uploads and the address-book download (data/NetworkHelperTransfers.cpp) ----
    // Upload types and their path segments: 1 "msg", 2 "album", 4 "userpic",
    // 5 "homework", 6 "jxq", 7 the fixed upload address (pictures), any other "other".
    //
    // Uploads block the calling thread until the reply or the failure was
    // handled: call them off the main thread. nullptr on any failure.
    static std::shared_ptr<ImageModel> requestForUploadImageSync(const platform::ui::Image& image, uint64_t type);
    static std::shared_ptr<AudioModel> requestForUploadAudioSync(const AudioParams& audio, uint64_t type);
    // The JPEG bytes of an upload: quality 0.9, then 0.1 lower while over
    // 100,000 bytes, down to 0.1 at most. The quality used goes to `quality`.
    static std::string compressedUploadImage(const platform::ui::Image& image, double* quality = nullptr);
    // Where an upload of the type goes for the current role and edition.
    static std::string uploadImageUrlForType(uint64_t type);
    static std::string uploadAudioUrlForType(uint64_t type);

    // The address-book download: one at a time on its own queue; the success
    // or failure block runs on the main thread. Returns the download, or
    // nullptr when refused for want of network (-99).
    static std::shared_ptr<StreamOperation> requestForStream(const std::string& module, const nlohmann::json& params,
                                                             HandleBlock handle, SuccessBlock success,
                                                             FailureBlock failure);
    // Whether an identical download (same address and body) is queued or running.
    static bool hasRequestForStream(const std::string& module, const nlohmann::json& params);
    // Gives an identical download these blocks in place of its own; YES when there was one.
    static bool bindingRequestForStream(const std::string& module, const nlohmann::json& params, HandleBlock handle,
                                        SuccessBlock success, FailureBlock failure);
    // Cancels every identical download, queued or running. A reply already
    // handed on to the reply handling is not stopped.
    static void requestCancelForStream(const std::string& module, const nlohmann::json& params);
    // Handles a download's reply bytes (nullopt: no body) on the global queue.
    static void handleContactStreamWithHandle(HandleBlock handle, SuccessBlock success, FailureBlock failure,
                                              std::optional<std::string> responseObject);
    // Inflates gzip or zlib data; nullopt when it is neither, is cut short
    // or inflates to more than `limit` bytes (by default the deployment
    // setting kMaxInflatedAddressBookBytes, 64 MB without one).
    static std::optional<std::string> uncompressZippedData(const std::string& data);
    static std::optional<std::string> uncompressZippedData(const std::string& data, size_t limit);
    static size_t maxInflatedAddressBookBytes();
    // The text without control and format characters.
    static std::string removeUnescapedCharacter(const std::string& text);

private:
    void watchNetwork();
    // The reply's body is moved on, not copied: the response is left without it.
    // The blocks travel on by moving, each step handing them to the next.
    // An encrypted reply that came over the transport was read on the way by
    // `reader`; a reply without one is decrypted and read whole.
    void transferEnded(HttpResponse& response, int64_t cmd, bool encrypted, HandleBlock handle, SuccessBlock success,
                       FailureBlock failure, std::shared_ptr<replyCipher::ReplyReader> reader = nullptr);
    void transportSucceeded(HttpResponse& response, int64_t cmd, bool encrypted, HandleBlock handle,
                            SuccessBlock success, FailureBlock failure,
                            std::shared_ptr<replyCipher::ReplyReader> reader);
    void transportFailed(const HttpResponse& response, int64_t cmd, FailureBlock failure);
    void handleReply(bool encrypted, std::optional<std::string> bytes, std::optional<nlohmann::json> json, int64_t cmd,
                     const HandleBlock& handle, SuccessBlock success, FailureBlock failure,
                     const std::shared_ptr<replyCipher::ReplyReader>& reader);
    void showPoints(const std::string& points);

    std::shared_ptr<HttpTransport> operationManager_;
    std::shared_ptr<INetworkHandle> networkHandle_;
    std::atomic<bool> readyToCheckReach_{false};
    std::atomic<int> oldReachStatus_{0};
    std::shared_ptr<platform::NetworkMonitor> reach_;
    std::shared_ptr<platform::NotificationCenter> center_;
    mutable std::mutex alertMutex_;
    std::shared_ptr<RoadAlert> timeoutAlert_;
};

}  // namespace quv
