#pragma once
// The older request road, for addresses outside the module scheme (partner
// sites, a camera service, PC sign-in, usage statistics): plain HTTP
// requests whose replies pass a loose envelope test and reach either blocks
// or, by callback name, a delegate. Results and failures arrive on the main
// thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "data/RoadTypes.h"

namespace quv {

class HttpOperation;

// Content flags of a request, read bit by bit.
namespace contentFlags {
constexpr int64_t kJsonBody = 2;    // parameters as a JSON body instead of form-encoded
constexpr int64_t kDefault = 4;     // no effect
constexpr int64_t kHtmlTypes = 8;   // accept "text/html" and "text/txt" instead of the JSON types
constexpr int64_t kPlainType = 16;  // accept "text/plain" too (instead of the JSON types)
// A JSON object reply is handed over as it is, without the envelope test
// (an outside site's own format).
constexpr int64_t kNoEnvelope = 32;
}  // namespace contentFlags

// An object whose methods are named by text: the delegate of the older road.
// A service resolves a callback name against it before sending.
class RequestDelegate {
public:
    using Callback = std::function<void(const nlohmann::json& reply)>;
    virtual ~RequestDelegate() = default;

    void registerCallback(const std::string& name, Callback callback);
    bool respondsToSelector(const std::string& name) const;
    // Calls the method of that name with the reply; nothing when there is none.
    void performSelector(const std::string& name, const nlohmann::json& reply) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Callback> callbacks_;
};

class BaseRequest {
public:
    using Success = std::function<void(const nlohmann::json& reply)>;
    // Hears the failure's text and kind, or the whole failure (data/RoadTypes.h).
    using Failure = FailureBlock;
    // The sending step of a service; gets the resolved callback name, or
    // nullopt when none was asked for.
    using RequestBlock = std::function<void(const std::optional<std::string>& selector)>;
    using Delegate = std::shared_ptr<RequestDelegate>;

    static constexpr const char* kDataErrorText = "数据错误";

    BaseRequest() = default;
    virtual ~BaseRequest() = default;

    // The prefix of relative addresses; nothing sets it, so it stays empty.
    std::string baseUrlPath;

    // The delegate arguments are carried along and not used.
    void getObjectWithcontentType(int64_t contentType, const std::string& url, const nlohmann::json& params,
                                  const Delegate& delegate, Success success, Failure failure);
    void getObjectWithURL(const std::string& url, const nlohmann::json& params, const Delegate& delegate,
                          Success success, Failure failure);
    void getListWithURL(const std::string& url, const nlohmann::json& params, const Delegate& delegate, Success success,
                        Failure failure);
    void postWithURL(const std::string& url, const nlohmann::json& paras, int64_t contentType, const Delegate& delegate,
                     Success success, Failure failure);
    void putWithURL(const std::string& url, const nlohmann::json& paras, int64_t contentType, const Delegate& delegate,
                    Success success, Failure failure);
    void deleteWithURL(const std::string& url, const nlohmann::json& paras, int64_t contentType,
                       const Delegate& delegate, Success success, Failure failure);
    // Multipart POST of the parameters and one file part named `fileName`:
    // "<fileName>.jpg" as "image/jpeg", or with mineType 2 "<fileName>.wav" as
    // "audio/wav".
    void postByFormDataWithURL(const std::string& url, const nlohmann::json& paras, const std::string& fileName,
                               const std::string& uploadData, int64_t mineType, const Delegate& delegate,
                               Success success, Failure failure);

    // Resolves a callback name: a name the delegate answers to runs the
    // request block with it; a name it does not answer to does nothing at
    // all; an empty name runs the request block without one.
    void ExecuteCallback(const std::string& name, const Delegate& delegate, const RequestBlock& request,
                         const Failure& failure);
    // Empty stays empty; an address starting with "http" (any case) is used
    // as it is; any other gets baseUrlPath in front.
    std::string getServerUrl(const std::string& url) const;
    // Pretty-printed JSON text of a container; empty text otherwise.
    static std::string jsonToString(const nlohmann::json& object);

    // The envelope test of a reply: success, or the failure text.
    static bool isSuccessReply(const nlohmann::json& reply, std::string* failureText);
    // The host availability check: whether the network-state monitor knows
    // there is no network. Then a request is not sent, and its failure block
    // hears "当前网络不可用" with the no-network kind (-99).
    static bool isNetworkKnownDown();

private:
    void send(const std::string& method, const std::string& url, const nlohmann::json& params, int64_t contentType,
              Success success, Failure failure);
    void sendMultipart(const std::string& url, const nlohmann::json& params, const std::string& fileName,
                       const std::string& bytes, int64_t mineType, Success success, Failure failure);
};

// A ready-made service on the older road for any absolute address.
class RequestHelprService : public BaseRequest {
public:
    static std::shared_ptr<RequestHelprService> sharedRequestHelprService();

    // GET of the address without parameters; the reply goes to the
    // delegate's method named `successCallbackName`, failures to the block.
    // An empty address fails with "请提供URL" and kind 5, sending nothing.
    void requestWithUrl(const std::string& url, int64_t contentType, const Delegate& delegate,
                        const std::string& successCallbackName, Failure failure);

    // Only the shared instance is used; it cannot be copied.
    RequestHelprService() = default;
    RequestHelprService(const RequestHelprService&) = delete;
    RequestHelprService& operator=(const RequestHelprService&) = delete;
};

}  // namespace quv
