/*
 * Turns a method, an address and a parameter dictionary into an HttpTransport request and sorts
 * the response into success or failure. The public verbs are thin fronts for send and
 * sendMultipart; both stop first when the network is known to be down, and both pass the response
 * to deliver, which posts the outcome to the main thread. The content flags steer both ends: body
 * encoding and accepted types on the way out, the envelope test on the way back.
 * RequestHelprService adds a callback name, which is resolved before anything is sent and called
 * on the delegate when a reply succeeds.
 */
#include "data/BaseRequest.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "data/HttpTransport.h"
#include "data/NetworkHelper.h"
#include "data/RoadPrompts.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {
namespace {

using nlohmann::json;

// Form encoding of a parameter dictionary: keys in order, nested
// dictionaries as "key[sub]", arrays as "key[]", a null value as the bare key.
void formPairs(const std::string& key, const json& value, std::vector<std::string>& out) {
    // Recurses down to the leaves, carrying the key built so far: {"a":{"b":1},"c":[2,3]} gives
    // the pairs a[b]=1, c[]=2 and c[]=3, with the brackets passed through the encoder as part of
    // the key. An empty object or array has no leaf and so leaves no pair.
    if (value.is_object()) {
        for (const auto& [sub, inner] : value.items()) formPairs(key.empty() ? sub : key + "[" + sub + "]", inner, out);
    } else if (value.is_array()) {
        for (const auto& inner : value) formPairs(key + "[]", inner, out);
    } else if (value.is_null()) {
        out.push_back(platform::text::percentEncodeUnreserved(key));
    } else {
        out.push_back(platform::text::percentEncodeUnreserved(key) + "=" +
                      platform::text::percentEncodeUnreserved(JsonValue::description(value)));
    }
}

std::string formEncoded(const json& params) {
    std::vector<std::string> pairs;
    // Parameters that are not an object, null included, give empty text, which send takes as no
    // query.
    if (params.is_object()) formPairs("", params, pairs);
    std::string out;
    for (const auto& pair : pairs) {
        if (!out.empty()) out += '&';
        out += pair;
    }
    return out;
}

// Flags 8 and 16 together (24) give text/html, text/txt and text/plain; 4 alone sets neither bit
// and gives the three JSON types. The list is never empty, which send relies on when it takes the
// first entry for the Accept header.
std::vector<std::string> acceptedTypes(int64_t contentType) {
    std::vector<std::string> types;
    if (contentType & contentFlags::kHtmlTypes) {
        types.push_back("text/html");
        types.push_back("text/txt");
    }
    if (contentType & contentFlags::kPlainType) types.push_back("text/plain");
    if (types.empty()) types = {"application/json", "text/json", "text/javascript"};
    return types;
}

// Checks in a fixed order: transport error, size, JSON, envelope; the first that fails decides the
// failure. The queued work captures copies, because it may run after the referenced response and
// blocks are gone.
void deliver(const HttpResponse& response, int64_t contentType, const BaseRequest::Success& success,
             const BaseRequest::Failure& failure) {
    using response::Origin;
    if (!response.ok()) {
        platform::dispatch::main().async([response, failure] {
            // The road's overlay of a lost connection or a time-out goes with
            // the failure, for whoever shows it as text.
            auto prompt = [](const char* text) {
                // Keeps the bare pointer, so the text must outlive the failure, as a constant
                // does.
                return [text] { RoadPrompts::shared()->showProgressHudWithText(text); };
            };
            switch (response.error) {
                case HttpErrorKind::ConnectionLost:
                    // No origin is given here, unlike in refusedForNoNetwork: a request whose
                    // connection broke or timed out may already have reached the server.
                    response::handTo(failure, {.text = BaseRequest::kDataErrorText,
                                               .code = response::kNoNetwork,
                                               .prompt = prompt(response::kConnectionLostText)});
                    return;
                case HttpErrorKind::TimedOut:
                    response::handTo(failure, {.text = BaseRequest::kDataErrorText,
                                               .code = response::kNoNetwork,
                                               .prompt = prompt(response::kTimedOutText)});
                    return;
                // A cancelled request ends silently. Neither block runs, so a caller cannot count
                // on one of them to end its waiting state.
                case HttpErrorKind::Cancelled:
                    return;
                default:
                    failure({.text = BaseRequest::kDataErrorText,
                             .code = 0,
                             .origin = response.neverSent ? Origin::NeverSent : Origin::Unknown});
            }
        });
        return;
    }
    // A reply past the road's bound is refused unread, as the module road refuses it.
    if (response.body.size() > NetworkHelper::maxReplyBytes()) {
        // A body of exactly the bound still passes. The kUnreadable code sets this refusal apart
        // from a reply that is not JSON, which fails with 0.
        platform::dispatch::main().async(
            [failure] { failure({.text = response::kTooLargeText, .code = response::kUnreadable}); });
        return;
    }
    // Every reply is read as JSON; one that is not is a failure of the client.
    std::optional<json> reply = NSDictionaryCategory::DeserializeWithJsonString(response.body);
    // An empty body skips this branch; with nothing parsed from it, it ends in the last branch
    // below with the same text and code.
    if (!reply && !response.body.empty()) {
        platform::dispatch::main().async([failure] { failure({.text = BaseRequest::kDataErrorText, .code = 0}); });
        return;
    }
    const bool envelope = !(contentType & contentFlags::kNoEnvelope);
    platform::dispatch::main().async([reply, envelope, success, failure] {
        std::string text = BaseRequest::kDataErrorText;
        // Without the envelope test {"code":"1","msg":"x"} is a success; with it, the same reply
        // is refused with the text "x". A bare array such as [1] is refused in both modes, with
        // the default text.
        if (reply && (envelope ? BaseRequest::isSuccessReply(*reply, &text) : reply->is_object())) {
            if (success) success(*reply);
        } else if (reply) {
            // The server's own answer refuses.
            failure({.text = text, .code = 0, .origin = Origin::Refused});
        } else {
            failure({.text = BaseRequest::kDataErrorText, .code = 0});
        }
    });
}

// While the network is known to be down nothing is sent, and the caller
// hears so on the main thread, as from the module road.
bool refusedForNoNetwork(const BaseRequest::Failure& failure) {
    // True means the failure is already queued, so the caller must return without sending.
    if (!BaseRequest::isNetworkKnownDown()) return false;
    platform::dispatch::main().async([failure] {
        failure(
            {.text = response::kNoNetworkText, .code = response::kNoNetwork, .origin = response::Origin::NeverSent});
    });
    return true;
}

}  // namespace

// --- delegate ------------------------------------------------------------------------

void RequestDelegate::registerCallback(const std::string& name, Callback callback) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A second registration under the same name replaces the first.
    callbacks_[name] = std::move(callback);
}

bool RequestDelegate::respondsToSelector(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // A name registered with an empty function counts as answered too; performSelector then finds
    // it and calls nothing.
    return callbacks_.count(name) != 0;
}

void RequestDelegate::performSelector(const std::string& name, const json& reply) const {
    // The callback is copied under the lock and called after its release. The mutex is not
    // recursive, so a callback that registers or looks up a name on this delegate would otherwise
    // deadlock, and a replacement made meanwhile cannot destroy the function being run.
    Callback callback;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = callbacks_.find(name);
        if (it == callbacks_.end()) return;
        callback = it->second;
    }
    if (callback) callback(reply);
}

// --- sending -----------------------------------------------------------------------------

std::string BaseRequest::getServerUrl(const std::string& url) const {
    if (url.empty()) return "";
    // An address under four characters yields a shorter piece, which cannot match. The unsigned
    // char parameter keeps tolower defined for bytes above 127.
    std::string lower = url.substr(0, 4);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "http") return url;
    return baseUrlPath + url;
}

std::string BaseRequest::jsonToString(const json& object) {
    if (!object.is_object() && !object.is_array()) return "";
    // A failed conversion also gives empty text, so the result does not tell it from a value that
    // is no container.
    return NSDictionaryCategory::toJson(object).value_or("");
}

// One sign of success is enough, whatever the other keys say: {"code":"1","state":1} passes, and
// so does {"cmd":7}, while {"cmd":0,"msg":"no"} fails with "no". The failure text is written only
// on failure, and the pointer may be null.
bool BaseRequest::isSuccessReply(const json& reply, std::string* failureText) {
    using namespace NSDictionaryCategory;
    if (!reply.is_object()) {
        if (failureText) *failureText = kDataErrorText;
        return false;
    }
    std::string code = getNSStringValueWithKey(reply, "code");
    // The later lookups override the earlier ones: "msg" wins over "resultMsg", which wins over
    // "desc".
    std::string message = getNSStringValueWithKey(reply, "desc");
    if (ContainsKey(reply, "resultMsg")) message = getNSStringValueWithKey(reply, "resultMsg");
    if (ContainsKey(reply, "msg")) message = getNSStringValueWithKey(reply, "msg");
    bool ok = code == "00000" || getBoolValueWithKey(reply, "success") ||
              (ContainsKey(reply, "cmd") && getIntValueWithKey(reply, "cmd") != 0) ||
              (ContainsKey(reply, "state") && getIntValueWithKey(reply, "state") == 1);
    if (!ok && failureText) *failureText = message;
    return ok;
}

void BaseRequest::send(const std::string& method, const std::string& url, const json& params, int64_t contentType,
                       Success success, Failure failure) {
    if (refusedForNoNetwork(failure)) return;
    HttpRequestSettings request;
    request.method = method;
    request.url = getServerUrl(url);
    request.acceptableContentTypes = acceptedTypes(contentType);
    // Only the first accepted type is named in the header; the full list goes to the transport in
    // the settings.
    request.headers.emplace_back("Accept", request.acceptableContentTypes.front());
    // This flag is tested before the method, so even a GET then carries its parameters in the body
    // and not in the address.
    if (contentType & contentFlags::kJsonBody) {
        request.headers.emplace_back("Content-Type", "application/json");
        // Null parameters leave the body unset. The replace handler substitutes invalid UTF-8,
        // where the default handler would make dump throw.
        if (!params.is_null()) request.body = params.dump(-1, ' ', false, json::error_handler_t::replace);
    } else {
        std::string form = formEncoded(params);
        if (method == "GET" || method == "DELETE" || method == "HEAD") {
            // "list" with page=2 becomes "list?page=2", and "list?a=1" becomes "list?a=1&page=2".
            // With no pairs the address stays unchanged.
            if (!form.empty()) request.url += (request.url.find('?') == std::string::npos ? "?" : "&") + form;
        } else {
            request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
            request.body = form;
        }
    }
    HttpTransport::shared()->start(
        std::move(request), [contentType, success = std::move(success), failure = std::move(failure)](
                                const HttpResponse& response) { deliver(response, contentType, success, failure); });
}

void BaseRequest::sendMultipart(const std::string& url, const json& params, const std::string& fileName,
                                const std::string& bytes, int64_t mineType, Success success, Failure failure) {
    if (refusedForNoNetwork(failure)) return;
    HttpRequestSettings request;
    request.method = "POST";
    request.url = getServerUrl(url);
    request.multipart = true;
    request.acceptableContentTypes = acceptedTypes(0);
    if (params.is_object()) {
        // Nested values are not spread into bracketed keys as in formPairs: each top-level key
        // becomes one field holding its value's description.
        for (const auto& [key, value] : params.items())
            request.formFields.emplace_back(key, JsonValue::description(value));
    }
    bool voice = mineType == 2;
    // With fileName "photo" the part is named "photo" and its file "photo.jpg"; a mineType other
    // than 2 counts as a picture.
    request.fileParts.push_back(
        {fileName, fileName + (voice ? ".wav" : ".jpg"), voice ? "audio/wav" : "image/jpeg", bytes});
    HttpTransport::shared()->start(
        std::move(request), [success = std::move(success), failure = std::move(failure)](const HttpResponse& response) {
            // Flags of 0 keep the envelope test on, so an upload's reply must pass isSuccessReply.
            deliver(response, 0, success, failure);
        });
}

void BaseRequest::getObjectWithcontentType(int64_t contentType, const std::string& url, const json& params,
                                           const Delegate&, Success success, Failure failure) {
    send("GET", url, params, contentType, std::move(success), std::move(failure));
}

void BaseRequest::getObjectWithURL(const std::string& url, const json& params, const Delegate& delegate,
                                   Success success, Failure failure) {
    // kDefault sets none of the bits tested here: the parameters go into the query, JSON types are
    // accepted and the envelope test applies.
    getObjectWithcontentType(contentFlags::kDefault, url, params, delegate, std::move(success), std::move(failure));
}

// Works exactly as getObjectWithURL. A reply that is a bare array fails the envelope test, so the
// list has to arrive inside an object.
void BaseRequest::getListWithURL(const std::string& url, const json& params, const Delegate& delegate, Success success,
                                 Failure failure) {
    getObjectWithcontentType(contentFlags::kDefault, url, params, delegate, std::move(success), std::move(failure));
}

void BaseRequest::postWithURL(const std::string& url, const json& paras, int64_t contentType, const Delegate&,
                              Success success, Failure failure) {
    send("POST", url, paras, contentType, std::move(success), std::move(failure));
}

void BaseRequest::putWithURL(const std::string& url, const json& paras, int64_t contentType, const Delegate&,
                             Success success, Failure failure) {
    send("PUT", url, paras, contentType, std::move(success), std::move(failure));
}

// Parameters travel in the query, as for GET, unless the JSON body flag is set; POST and PUT put
// them in the body either way.
void BaseRequest::deleteWithURL(const std::string& url, const json& paras, int64_t contentType, const Delegate&,
                                Success success, Failure failure) {
    send("DELETE", url, paras, contentType, std::move(success), std::move(failure));
}

void BaseRequest::postByFormDataWithURL(const std::string& url, const json& paras, const std::string& fileName,
                                        const std::string& uploadData, int64_t mineType, const Delegate&,
                                        Success success, Failure failure) {
    sendMultipart(url, paras, fileName, uploadData, mineType, std::move(success), std::move(failure));
}

void BaseRequest::ExecuteCallback(const std::string& name, const Delegate& delegate, const RequestBlock& request,
                                  const Failure&) {
    if (name.empty()) {
        if (request) request(std::nullopt);
        return;
    }
    // A name with a null delegate counts as unanswered. The failure block is not used here, so an
    // unanswered name reaches the caller as silence.
    if (delegate && delegate->respondsToSelector(name) && request) request(name);
}

// --- the ready-made service ------------------------------------------------------------------

std::shared_ptr<RequestHelprService> RequestHelprService::sharedRequestHelprService() {
    // A function-local static, so the slot is set up once at first use, even when several threads
    // arrive together.
    static platform::SharedSlot<RequestHelprService> slot;
    return slot.get();
}

void RequestHelprService::requestWithUrl(const std::string& url, int64_t contentType, const Delegate& delegate,
                                         const std::string& successCallbackName, Failure failure) {
    // The name is resolved before the address is looked at, so an empty address with an unanswered
    // name reports nothing. ExecuteCallback runs this block before it returns and does not store
    // it, so the captured `this` is used only during the call.
    ExecuteCallback(
        successCallbackName, delegate,
        [this, url, contentType, delegate, failure](const std::optional<std::string>& selector) {
            if (url.empty()) {
                // Called directly on the caller's thread, unlike the failures that send and
                // deliver queue on the main one.
                if (failure) failure("请提供URL", 5);
                return;
            }
            getObjectWithcontentType(
                contentType, url, json::object(), delegate,
                [delegate, selector](const json& reply) {
                    // With an empty callback name there is no selector, and a successful reply is
                    // dropped. The captured shared pointer keeps the delegate alive until the
                    // reply arrives.
                    if (selector && delegate) delegate->performSelector(*selector, reply);
                },
                failure);
        },
        failure);
}

bool BaseRequest::isNetworkKnownDown() {
    auto monitor = platform::NetworkMonitor::shared();
    // Until the monitor has a first status the network does not count as down, so early requests
    // are still sent.
    return monitor->hasStatus() && monitor->current() == platform::NetworkMonitor::kNotReachable;
}

}  // namespace quv
