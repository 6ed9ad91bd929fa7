#include "data/NetworkHelper.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/DataConfig.h"
#include "data/HttpTransport.h"
#include "data/ReplyCipher.h"
#include "data/RoadChannel.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Nesting.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"
#include "utilities/Encryption.h"
#include "utilities/NSDictionaryCategory.h"
#include "utilities/NSStringCategory.h"
#include "utilities/TzStaticHelper.h"

namespace quv {
namespace {

using nlohmann::json;

// Number: the most bytes a reply may carry on the wire.
constexpr const char* kMaxReplyBytesSetting = "MaxReplyBytes";
constexpr size_t kDefaultMaxReplyBytes = size_t{2} * 1024 * 1024;

std::atomic<bool>& startsNetworkMonitor() {
    static std::atomic<bool> starts{true};
    return starts;
}

struct SignOutHook {
    std::mutex mutex;
    std::function<void()> signOut;
};

SignOutHook& sessionExpiredSignOut() {
    static SignOutHook hook;
    return hook;
}

const std::vector<std::string>& acceptableReplyTypes() {
    static const std::vector<std::string> types{"text/plain", "text/html", "text/txt", "application/json"};
    return types;
}

// The boolean value of a parse block's element 0.
bool anyBool(const std::any& value) {
    if (const bool* b = std::any_cast<bool>(&value)) return *b;
    if (const int* i = std::any_cast<int>(&value)) return *i != 0;
    if (const int64_t* l = std::any_cast<int64_t>(&value)) return *l != 0;
    if (const json* j = std::any_cast<json>(&value)) return JsonValue::boolValue(*j);
    return false;
}

// Hands a failure to the failure block, when there is one.
void callFailure(const FailureBlock& failure, const std::string& text, int64_t code, response::Origin origin) {
    if (failure) failure(response::Failure{.text = text, .code = code, .origin = origin});
}

// Whether a transport failure proves that the request never left: no
// connection was ever made for it. Every other failure of the transport may
// have come after the server had the request.
response::Origin originOf(const HttpResponse& response) {
    return response.neverSent ? response::Origin::NeverSent : response::Origin::Unknown;
}

// The text of a parse block's failure element; nullopt when it holds none.
std::optional<std::string> anyText(const std::any& value) {
    if (const std::string* s = std::any_cast<std::string>(&value)) return *s;
    if (const char* const* c = std::any_cast<const char*>(&value))
        return *c ? std::optional<std::string>(*c) : std::nullopt;
    if (const json* j = std::any_cast<json>(&value); j && j->is_string()) return j->get<std::string>();
    return std::nullopt;
}

}  // namespace

size_t NetworkHelper::maxReplyBytes() {
    json value = platform::Bundle::main().setting(kMaxReplyBytesSetting);
    if (value.is_number_unsigned()) return value.get<size_t>();
    if (value.is_number_integer() && value.get<int64_t>() >= 0) return static_cast<size_t>(value.get<int64_t>());
    return kDefaultMaxReplyBytes;
}

// --- executor ----------------------------------------------------------------

void INetworkHandle::ExcuteOnBlackGroundWithBlock(std::function<void()> block) {
    if (block) block();
}

void INetworkHandle::ExcuteOnMainTreadWithBlock(std::function<void()> block) {
    if (block) block();
}

// The road's last act on a reply: handed to the main queue once the thread
// that ran the completion drives the transfers again, so that a request the
// block starts finds a thread driving them.
void NetworkHandle::ExcuteOnMainTreadWithBlock(std::function<void()> block) {
    if (!block) return;
    HttpTransport::afterCompletion(
        [block = std::move(block)]() mutable { platform::dispatch::main().async(std::move(block)); });
}

// A reply arrives on a worker of the global queue already: its handling goes
// on there rather than waiting for another worker.
void NetworkHandle::ExcuteOnBlackGroundWithBlock(std::function<void()> block) {
    if (!block) return;
    if (platform::dispatch::global().isCurrent()) {
        block();
    } else {
        platform::dispatch::global().async(std::move(block));
    }
}

// --- creation and the network monitor ------------------------------------------

std::shared_ptr<NetworkHelper> NetworkHelper::sharedNetworkHelper() {
    static platform::SharedSlot<NetworkHelper> slot([] {
        auto helper = std::make_shared<NetworkHelper>();
        helper->watchNetwork();
        return helper;
    });
    return slot.get();
}

NetworkHelper::NetworkHelper() : NetworkHelper(HttpTransport::shared(), nullptr) {}

NetworkHelper::NetworkHelper(std::shared_ptr<HttpTransport> client, std::shared_ptr<INetworkHandle> handle)
    : operationManager_(client ? std::move(client) : HttpTransport::shared()),
      networkHandle_(handle ? std::move(handle) : std::make_shared<NetworkHandle>()) {}

NetworkHelper::~NetworkHelper() {
    if (center_) center_->removeObserver(this);
}

void NetworkHelper::setStartsNetworkMonitor(bool starts) {
    startsNetworkMonitor() = starts;
}

void NetworkHelper::watchNetwork() {
    auto monitor = platform::NetworkMonitor::shared();
    reach_ = monitor;
    std::weak_ptr<NetworkHelper> weak = weak_from_this();
    // The centre registered with is the one left again, even after the
    // shared instances were replaced or while the process ends.
    center_ = platform::NotificationCenter::defaultCenter();
    center_->addObserver(
        this, platform::NetworkMonitor::kStatusChangedNotification,
        [weak](const platform::Notification& note) {
            auto self = weak.lock();
            if (!self) return;
            const int* status = std::any_cast<int>(&note.object);
            self->reachabilityChanged(status ? *status : self->reach_->current());
        },
        monitor.get());
    if (startsNetworkMonitor()) monitor->start(DataConfig::GET_BASE_URL());
}

bool NetworkHelper::isNoNetwork() const {
    return readyToCheckReach_ && reach_ && reach_->current() == 0;
}

bool NetworkHelper::isNetworkAvailable() const {
    return readyToCheckReach_ && reach_ && reach_->current() != 0;
}

void NetworkHelper::reachabilityChanged(int status) {
    if (!reach_) return;
    readyToCheckReach_ = true;
    auto prompts = RoadPrompts::shared();
    int old = oldReachStatus_.exchange(status);
    if (status == 1) {
        prompts->showMultiLineProgressHub("您正在使用蜂窝数据上网，请注意流量使用");
    } else if (status == 2) {
        if (old == 1) prompts->showProgressHud("您已切换到WiFi网络", false, true);
    } else if (status == 0) {
        if (old != 0) prompts->showProgressHud("您的网络已经断开", false, true);
    }
}

// --- the dictionary --------------------------------------------------------------

std::string NetworkHelper::urlForModule(const std::string& module) {
    return DataConfig::GET_BASE_URL() + DataConfig::GET_BASE_PATH() + module;
}

void NetworkHelper::insertUserInfoToDictionary(json& dict, int64_t cmd) {
    if (!dict.is_object()) dict = json::object();
    platform::Bundle& bundle = platform::Bundle::main();
    auto setWhenPresent = [&dict](const char* key, const std::string& value) {
        // A missing text is not stored (an earlier entry stays).
        NSMutableDictionaryCategory::setKey(dict, key, json(value));
    };
    dict["cmd"] = cmd;
    dict["platform"] = "ios";
    if (json name = bundle.infoValue("CFBundleName"); name.is_string())
        setWhenPresent("appName", name.get<std::string>());
    setWhenPresent("machineCode", TzStaticHelper::getUDID());
    if (json version = bundle.infoValue("CFBundleShortVersionString"); version.is_string()) {
        setWhenPresent("apiVersion", version.get<std::string>());
    }
    dict["channel"] = RoadChannel::downloadChannelType();
    if (edition::is(edition::kKesmar)) {
        dict["accountId"] = -1;
        dict["joinId"] = -1;
    }
    auto global = QuvGlobal::sharedQuvGlobal();
    if (auto token = global->deviceToken()) dict["token"] = *token;

    // One snapshot of the user, so that every role key comes from the same role.
    auto user = global->userModel();
    auto role = user ? user->currentRole : nullptr;
    if (user && role) {
        dict["session"] = user->session;
        dict["userId"] = role->roleId >= 1 ? role->roleId : int64_t{0};
        dict["accountId"] = role->accountId;
        dict["joinId"] = role->joinId;
        dict["userType"] = role->roleType;
        dict["area"] = role->areaAbb;
        dict["areaAbb"] = role->areaAbb;
        dict["schoolId"] = role->schoolId;
        dict["classId"] = role->classId;
        if (role->gradebank) NSMutableDictionaryCategory::setKey(dict, "gradebank", json(*role->gradebank));
        dict["level"] = role->level;
    } else {
        dict["session"] = "";
        dict["userId"] = -1;
        dict["userType"] = -1;
        dict["area"] = "";
        dict["schoolId"] = -1;
        dict["classId"] = -1;
        dict["gradebank"] = -1;
        dict["level"] = 0;
    }
}

void NetworkHelper::insertUserInfoToDictionary2(json& dict, int64_t cmd) {
    if (!dict.is_object()) dict = json::object();
    dict["cmd"] = cmd;
    dict["platform"] = "ios";
    dict["dateTime"] = "";
    dict["version"] = "2.0.0";
    dict["userType"] = 1;
    json values = platform::Bundle::main().setting(settings::kRequestTestParameters);
    if (!values.is_object()) return;
    for (const char* key : {"classId", "areaAbb", "account", "className", "sessionKey", "schoolId", "userId"}) {
        auto it = values.find(key);
        if (it != values.end() && !it->is_null()) dict[key] = *it;
    }
}

// --- sending -----------------------------------------------------------------------

std::string NetworkHelper::urlForCommand(const std::string& module, int64_t cmd) {
    std::string url;
    if (cmd == command::kCrashLogUpload) {
        url = DataConfig::GET_BASE_URL_With_TargetName(edition::kKesmar) +
              DataConfig::GET_BASE_PATH_With_TargetName(edition::kKesmar) + module;
    } else {
        url = urlForModule(module);
    }
    if (edition::is(edition::kPennarollForKm)) url += "/" + std::to_string(cmd);
    if (edition::is(edition::kLunvar) && cmd == command::kHomePopupList) {
        url = DataConfig::popupItemsServerURL() + "/mobile/pull/lvquv/popupitems/";
    }
    return url;
}

std::chrono::milliseconds NetworkHelper::timeoutForCommand(int64_t cmd) {
    if (cmd == command::kLogin) return std::chrono::seconds(90);
    if (cmd == command::kPublishHomework) return std::chrono::seconds(60);
    return std::chrono::seconds(30);
}

std::shared_ptr<HttpOperation> NetworkHelper::requestForModule(const std::string& module, const json& params,
                                                               HandleBlock handle, SuccessBlock success,
                                                               FailureBlock failure) {
    return sharedNetworkHelper()->sendForModule(module, params, std::move(handle), std::move(success),
                                                std::move(failure));
}

std::shared_ptr<HttpOperation> NetworkHelper::sendForModule(const std::string& module, const json& params,
                                                            HandleBlock handle, SuccessBlock success,
                                                            FailureBlock failure) {
    int64_t cmd = NSDictionaryCategory::getLongLongValueWithKey(params, "cmd");
    std::string url = urlForCommand(module, cmd);

    if (cmd != command::kMessagePull && isNoNetwork()) {
        networkHandle_->ExcuteOnMainTreadWithBlock([failure] {
            response::handTo(
                failure,
                {.text = response::kNoNetworkText,
                 .code = response::kNoNetwork,
                 .origin = response::Origin::NeverSent,
                 .prompt = [] { RoadPrompts::shared()->showProgressHud(response::kNoNetworkText, false, true); },
                 .promptsAfter = true});
        });
        return nullptr;
    }

    HttpRequestSettings request;
    request.method = "POST";
    request.url = std::move(url);
    request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    request.body = params.dump(-1, ' ', false, json::error_handler_t::replace);
    request.timeout = timeoutForCommand(cmd);
    request.acceptableContentTypes = acceptableReplyTypes();

    // The reply decoding belongs to this command: bytes where the edition
    // encrypts replies, JSON elsewhere.
    bool encrypted = replyCipher::encryptsReplies();
    // An encrypted reply is decrypted, and a long one read, while it arrives.
    std::shared_ptr<replyCipher::ReplyReader> reader;
    if (encrypted) {
        reader = std::make_shared<replyCipher::ReplyReader>(cmd == command::kMessagePull ? SIZE_MAX : maxReplyBytes());
        request.bodyReader = reader;
    }
    // The transfer holds its helper weakly: the helper owns the transport, so
    // a strong hold would keep both (and the transport's driver) alive past
    // the helper's end for as long as the request is under way. A helper
    // that is gone hears no more replies.
    std::weak_ptr<NetworkHelper> weakSelf = weak_from_this();
    // The transport calls it once, so the blocks move on from it.
    auto ended = [weakSelf, cmd, encrypted, handle = std::move(handle), success = std::move(success),
                  failure = std::move(failure), reader = std::move(reader)](HttpResponse& response) mutable {
        if (auto self = weakSelf.lock()) {
            self->transferEnded(response, cmd, encrypted, std::move(handle), std::move(success), std::move(failure),
                                std::move(reader));
        }
    };
    return operationManager_->start(std::move(request), std::move(ended));
}

// --- replies -------------------------------------------------------------------------

void NetworkHelper::receiveReply(int64_t cmd, long status, const std::string& contentType, std::string body,
                                 const HandleBlock& handle, const SuccessBlock& success, const FailureBlock& failure) {
    HttpResponse response =
        HttpTransport::responseFor(status, contentType.c_str(), std::move(body), acceptableReplyTypes());
    transferEnded(response, cmd, replyCipher::encryptsReplies(), handle, success, failure);
}

void NetworkHelper::transferEnded(HttpResponse& response, int64_t cmd, bool encrypted, HandleBlock handle,
                                  SuccessBlock success, FailureBlock failure,
                                  std::shared_ptr<replyCipher::ReplyReader> reader) {
    if (response.ok()) {
        transportSucceeded(response, cmd, encrypted, std::move(handle), std::move(success), std::move(failure),
                           std::move(reader));
    } else {
        transportFailed(response, cmd, std::move(failure));
    }
}

void NetworkHelper::transportSucceeded(HttpResponse& response, int64_t cmd, bool encrypted, HandleBlock handle,
                                       SuccessBlock success, FailureBlock failure,
                                       std::shared_ptr<replyCipher::ReplyReader> reader) {
    // A list page is what a screen shows: a reply of a hundred thousand
    // items, or of texts of megabytes, would cost seconds of the main thread
    // and hundreds of megabytes, so a reply past the bound is refused unread.
    if (cmd != command::kMessagePull && response.body.size() > maxReplyBytes()) {
        platform::console::log("reply of command " + std::to_string(cmd) +
                               " refused: " + std::to_string(response.body.size()) + " bytes");
        networkHandle_->ExcuteOnMainTreadWithBlock([failure = std::move(failure)] {
            callFailure(failure, response::kTooLargeText, response::kUnreadable, response::Origin::Unknown);
        });
        return;
    }
    std::optional<std::string> bytes;
    std::optional<json> parsed;
    if (encrypted) {
        if (!response.body.empty()) bytes = std::move(response.body);
    } else if (!NSStringCategory::isEmpty(response.body)) {
        // Nested deeper than the limit is unreadable, and never read: the
        // reply's copies would recurse as deep as it nests.
        json value;
        const platform::nesting::JsonRead read = platform::nesting::readJson(response.body, value);
        if (read == platform::nesting::JsonRead::TooDeep) {
            networkHandle_->ExcuteOnMainTreadWithBlock([failure = std::move(failure)] {
                callFailure(failure, response::kLoadFailedText, response::kUnreadable, response::Origin::Unknown);
            });
            return;
        }
        if (read == platform::nesting::JsonRead::NotJson) {
            HttpResponse unreadable;
            unreadable.error = HttpErrorKind::Other;
            unreadable.errorDescription = response::kNotJsonText;
            transportFailed(unreadable, cmd, std::move(failure));
            return;
        }
        parsed = std::move(value);
    }
    if (!bytes && !parsed && networkHandle_->isMock) return;
    auto self = shared_from_this();
    networkHandle_->ExcuteOnBlackGroundWithBlock([self, encrypted, bytes = std::move(bytes), parsed = std::move(parsed),
                                                  cmd, handle = std::move(handle), success = std::move(success),
                                                  failure = std::move(failure), reader = std::move(reader)]() mutable {
        self->handleReply(encrypted, std::move(bytes), std::move(parsed), cmd, handle, std::move(success),
                          std::move(failure), reader);
    });
}

void NetworkHelper::handleReply(bool encrypted, std::optional<std::string> bytes, std::optional<json> parsed,
                                int64_t cmd, const HandleBlock& handle, SuccessBlock success, FailureBlock failure,
                                const std::shared_ptr<replyCipher::ReplyReader>& reader) {
    auto onMain = [this](std::function<void()> block) { networkHandle_->ExcuteOnMainTreadWithBlock(std::move(block)); };
    // Every failure here comes with a reply: only its envelope's state says
    // that the server refused; a reply that cannot be read says nothing.
    // Every way out below fails at most once, so the failure block moves on.
    auto fail = [&](std::string text, int64_t code, response::Origin origin = response::Origin::Unknown) {
        if (!failure) return;
        onMain([failure = std::move(failure), text = std::move(text), code, origin] {
            callFailure(failure, text, code, origin);
        });
    };

    std::optional<json> reply;
    if (encrypted) {
        std::string body = bytes ? std::move(*bytes) : std::string();
        // Read once, nesting checked on the way. The JSON reader refuses
        // bytes that are not UTF-8 itself, as it refuses anything not JSON.
        std::optional<replyCipher::ReadReply> read;
        if (reader) read = reader->finish();
        if (!read) read = replyCipher::readWhole(body);
        if (NSStringCategory::isNullOrEmpty(read->plain)) {
            // A body that is not UTF-8 text has no text to show. Only such a
            // body is looked at: Base64 is ASCII, so one that decrypts is text.
            if (!platform::text::isValidUtf8(body)) body.clear();
            fail(std::move(body), response::kUnreadable);
            return;
        }
        if (read->read == platform::nesting::JsonRead::TooDeep) {
            fail(response::kLoadFailedText, response::kUnreadable);
            return;
        }
        if (read->read == platform::nesting::JsonRead::Value) reply = std::move(read->value());
    } else {
        reply = std::move(parsed);
    }

    platform::console::log("==========" + std::to_string(cmd));

    // Only an object is an envelope; anything else is read as no reply.
    if (!reply || !reply->is_object()) {
        fail(response::kNotJsonText, response::kTransport);
        return;
    }
    const json& envelope = *reply;
    bool renamed = edition::is(edition::kPennarollForKm);
    int64_t state = NSDictionaryCategory::getIntValueWithKey(envelope, renamed ? "resultState" : "state");
    std::string msg = NSDictionaryCategory::getNSStringValueWithKey(envelope, renamed ? "resultMsg" : "msg");
    std::string points = NSDictionaryCategory::getNSStringValueWithKey(envelope, "contentMsg");

    if (handleSessionExpireResponState(state, msg, cmd)) {
        fail(response::kSessionExpiredText, response::kSessionExpired, response::Origin::Refused);
        return;
    }

    bool skipsStateTest =
        edition::is(edition::kTarsel) && cmd >= command::kFirstHelpCommand && cmd <= command::kLastHelpCommand;
    if (!skipsStateTest && state != 1) {
        fail(msg.empty() ? points : msg, state, response::Origin::Refused);
        return;
    }

    HandleResult result;
    if (handle) {
        try {
            result = handle(envelope);
        } catch (const std::exception&) {
            // A reply the parse block cannot read is an unreadable reply.
            result.clear();
            result.emplace_back(false);
        }
    }

    if (handle && result.size() >= 2 && anyBool(result[0]) && success) {
        // Two to five results go on as they are; one, or more than five,
        // gives the first result and an empty second one.
        // The results move on: a parse block's models are not copied (past
        // the flag, the parse block's own list is the success block's).
        size_t n = result.size();
        std::vector<std::any> values;
        if (n >= 3 && n <= 6) {
            result.erase(result.begin());
            values = std::move(result);
        } else {
            values.reserve(2);
            values.push_back(std::move(result[1]));
            values.emplace_back();
        }
        // One turn of the main queue: the success block, then the points text.
        auto self = shared_from_this();
        onMain([self, success = std::move(success), values = std::move(values), points = std::move(points)] {
            success(values);
            self->showPoints(points);
        });
        return;
    }

    std::optional<std::string> text;
    if (handle) {
        bool understood = !result.empty() && anyBool(result[0]);
        if (result.empty() || (!understood && result.size() == 1)) {
            text = response::kLoadFailedText;
        } else if (!understood) {
            text = anyText(result[1]);
        }
    }
    fail(text && !text->empty() ? *text : msg, response::kUnreadable);
}

void NetworkHelper::showPoints(const std::string& points) {
    if (points.empty()) return;
    std::string name = edition::current();
    auto prompts = RoadPrompts::shared();
    if (name == edition::kTarsel) {
        prompts->showPointsAlert(points);
    } else if (name == edition::kLunvar || name == edition::kSorvik) {
        prompts->showProgressHudWithText(points);
    } else if (name == edition::kKesmar) {
        prompts->showProgressHudInKeyWindow(2, "Points_Logo", points);
    }
}

void NetworkHelper::transportFailed(const HttpResponse& response, int64_t cmd, FailureBlock failure) {
    switch (response.error) {
        case HttpErrorKind::ConnectionLost:
            return;
        case HttpErrorKind::Cancelled:
            return;
        case HttpErrorKind::TimedOut:
            if (cmd != command::kMessagePull) {
                platform::dispatch::main().async([failure = std::move(failure)] {
                    response::handTo(
                        failure,
                        {.text = response::kTimedOutText,
                         .code = response::kTimedOut,
                         .origin = response::Origin::Unknown,
                         .prompt = [] { RoadPrompts::shared()->showProgressHudWithText(response::kTimedOutText); }});
                });
                return;
            }
            break;
        default:
            break;
    }
    if (!failure) return;
    platform::dispatch::main().async(
        [failure = std::move(failure), text = response.errorDescription, origin = originOf(response)] {
            callFailure(failure, text, response::kTransport, origin);
        });
}

std::string NetworkHelper::handleErrorResponse(const std::string& description) {
    if (description.find("The network connection was lost") != std::string::npos) return response::kConnectionLostText;
    if (description.find("The request timed out") != std::string::npos) return response::kTimedOutText;
    return description;
}

// --- the expired session ---------------------------------------------------------------

bool NetworkHelper::handleSessionExpireResponState(int64_t state, const std::string&, int64_t) {
    if (state != response::kSessionExpired || !QuvGlobal::sharedQuvGlobal()->getIsLogin()) return false;
    std::shared_ptr<RoadAlert> alert;
    {
        std::lock_guard<std::mutex> lock(alertMutex_);
        if (!timeoutAlert_) {
            timeoutAlert_ = RoadPrompts::shared()->makeAlert(std::nullopt, response::kSessionExpiredAlertText,
                                                             weak_from_this(), {"确定"}, 1);
        }
        alert = timeoutAlert_;
    }
    if (alert && !alert->isVisible()) {
        // Several expired replies may ask at once; the alert shows only once.
        platform::dispatch::main().async([alert] { alert->show(); });
    }
    return true;
}

void NetworkHelper::alertView(RoadAlert& alert, int64_t didDismissWithButtonIndex) {
    if (didDismissWithButtonIndex != 0 || alert.tag() != 1) return;
    {
        std::lock_guard<std::mutex> lock(alertMutex_);
        if (timeoutAlert_.get() == &alert) timeoutAlert_.reset();
    }
    std::function<void()> signOut;
    {
        auto& hook = sessionExpiredSignOut();
        std::lock_guard<std::mutex> lock(hook.mutex);
        signOut = hook.signOut;
    }
    if (signOut) platform::dispatch::main().async(std::move(signOut));
}

void NetworkHelper::setSessionExpiredSignOut(std::function<void()> signOut) {
    auto& hook = sessionExpiredSignOut();
    std::lock_guard<std::mutex> lock(hook.mutex);
    hook.signOut = std::move(signOut);
}

std::shared_ptr<RoadAlert> NetworkHelper::timeoutAlert() const {
    std::lock_guard<std::mutex> lock(alertMutex_);
    return timeoutAlert_;
}

}  // namespace quv
