// The request road's other traffic: picture and voice uploads, and the
// compressed address-book download with its own queue.
#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include <zlib.h>

#include <any>
#include <future>
#include <limits>
#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "data/DataConfig.h"
#include "data/DataResCache.h"
#include "data/HttpTransport.h"
#include "data/NetworkHelper.h"
#include "data/NetworkOperationQueue.h"
#include "data/ReplyCipher.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Image.h"
#include "utilities/Encryption.h"
#include "utilities/NSDictionaryCategory.h"
#include "utilities/NSStringCategory.h"

namespace quv {

namespace {

using nlohmann::json;

// A target rather than a hard cap: compressedUploadImage stops lowering the quality at 0.1 and
// returns what it has, even above this size.
constexpr size_t kUploadLimitBytes = 100000;
constexpr auto kUploadTimeout = std::chrono::seconds(30);
constexpr auto kDownloadTimeout = std::chrono::seconds(60);
// The code here has no cmd value from its callers, so these three negative values are what
// handleSessionExpireResponState receives as its cmd argument.
constexpr int64_t kImageUploadCommand = -1112;
constexpr int64_t kAudioUploadCommand = -1113;
constexpr int64_t kAddressBookCommand = -1111;
constexpr const char* kAddressBookFailedText = "读取通讯录失败";
// The most an address-book reply inflates to without a deployment setting.
constexpr size_t kDefaultMaxInflatedBytes = size_t{64} * 1024 * 1024;
constexpr const char* kUnknownErrorText = "网络请求发生未知错误";
// The server of the fixed upload address (type 7), a deployment setting.
constexpr const char* kFixedUploadServerSetting = "FixedUploadServerURL";

// Types 3 and 7 fall into "other" along with every unlisted value. Only the audio path can bring 7
// here, because uploadImageUrlForType returns before this call for that type.
std::string segmentForType(uint64_t type) {
    switch (type) {
        case 1:
            return "msg";
        case 2:
            return "album";
        case 4:
            return "userpic";
        case 5:
            return "homework";
        case 6:
            return "jxq";
        default:
            return "other";
    }
}

// A value from the server as one path segment: unreserved characters stay,
// everything else is percent-encoded, and "." or ".." cannot walk the path.
std::string pathSegment(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Only "." and ".." count, the two segments with a meaning in a path: ".." becomes "%2E%2E",
    // while "..." and "a.b" keep their dots.
    bool onlyDots = !value.empty() && value.find_first_not_of('.') == std::string::npos && value.size() <= 2;
    // The unsigned type matters: a byte of 0x80 or more held in a signed char would be negative,
    // which is invalid for isalnum and would index outside the hex table.
    for (unsigned char c : value) {
        bool keep = std::isalnum(c) || c == '-' || c == '_' || c == '~' || (c == '.' && !onlyDots);
        if (keep) {
            out.push_back(static_cast<char>(c));
        } else {
            out += '%';
            // High half first, then low half: '/' is 0x2F, so 2 and 15 pick '2' and 'F' and the
            // output is "%2F".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// "/<area>/<role id>/<role type>" of the current role.
std::string roleSuffix() {
    // Without a current role the suffix still has its three parts, with an empty area and zeros:
    // "//0/0". A role with area "ab", id 12 and type 3 gives "/ab/12/3".
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    std::string area = role ? role->areaAbb : std::string();
    int64_t roleId = role ? role->roleId : 0;
    int64_t roleType = role ? role->roleType : 0;
    return "/" + pathSegment(area) + "/" + std::to_string(roleId) + "/" + std::to_string(roleType);
}

// A server override wins over the setting. Trailing slashes are dropped before joining, so
// "host//" and "host" both give "host/Upload/index.php".
std::string fixedUploadUrl() {
    std::string server =
        platform::Bundle::serverOverride().value_or(platform::Bundle::main().settingString(kFixedUploadServerSetting));
    while (!server.empty() && server.back() == '/') server.pop_back();
    return server + "/Upload/index.php";
}

// The reply of an upload as JSON: decrypted in the editions that encrypt; nullopt when unreadable.
std::optional<json> uploadReply(const HttpResponse& response) {
    std::string text = response.body;
    if (replyCipher::encryptsReplies()) {
        // The text is checked before it reaches decryptReply, so a body that is not UTF-8 ends as
        // unreadable without a decryption attempt.
        if (!platform::text::isValidUtf8(text)) return std::nullopt;
        text = replyCipher::decryptReply(text);
    }
    // With exceptions turned off by the last argument, malformed text gives a discarded value
    // instead of a throw inside the transport's completion.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

// Sends one upload and waits for its outcome; the reply handler's result.
template <class Result>
std::shared_ptr<Result> uploadAndWait(HttpRequestSettings request,
                                      std::function<std::shared_ptr<Result>(const HttpResponse&)> onReply) {
    // std::promise can only be moved; holding it through a shared pointer keeps the completion
    // lambda copyable.
    auto promise = std::make_shared<std::promise<std::shared_ptr<Result>>>();
    auto future = promise->get_future();
    // onReply runs inside this completion while the caller is blocked in get(), so the completion
    // has to arrive on another thread. A response that is not ok skips onReply, and the null
    // result is still set, so the caller wakes up on a transport failure too.
    HttpTransport::shared()->start(std::move(request), [promise, onReply](const HttpResponse& response) {
        std::shared_ptr<Result> result;
        if (response.ok()) result = onReply(response);
        promise->set_value(std::move(result));
    });
    try {
        // A transport that goes away drops the completion, which breaks the promise: nil.
        return future.get();
    } catch (const std::future_error&) {
        return nullptr;
    }
}

// Shared by pictures and voice. The file part is taken by value and moved in, so its bytes are not
// copied again here.
HttpRequestSettings uploadRequest(const std::string& url, HttpFilePart file) {
    HttpRequestSettings request;
    request.method = "POST";
    request.url = url;
    request.multipart = true;
    request.fileParts.push_back(std::move(file));
    request.timeout = kUploadTimeout;
    // These are text types although uploadReply parses the body as JSON; the reply's format is
    // judged by the parser, not by this list.
    request.acceptableContentTypes = {"text/plain", "text/html", "text/txt"};
    return request;
}

// Uploads are called off the main thread, so the prompt is queued to the main one. The caller does
// not wait for it and returns nullptr at once.
void refuseForNoNetwork() {
    platform::dispatch::main().async(
        [] { RoadPrompts::shared()->showProgressHud(response::kNoNetworkText, false, true); });
}

// Element 0 of a parse block's result as a flag.
bool understood(const HandleResult& result) {
    if (result.empty()) return false;
    const std::any& value = result[0];
    // The pointer form of any_cast gives null unless the stored type matches exactly, without
    // converting. That is why each type has its own test, and why a stored double or string, for
    // example, ends as false.
    if (const bool* b = std::any_cast<bool>(&value)) return *b;
    if (const int* i = std::any_cast<int>(&value)) return *i != 0;
    if (const int64_t* l = std::any_cast<int64_t>(&value)) return *l != 0;
    if (const json* j = std::any_cast<json>(&value)) return JsonValue::boolValue(*j);
    return false;
}

// JSON text with every character beyond ASCII written as a \u escape, so the
// body is ASCII without losing a character.
std::string asciiJson(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    int32_t i = 0;
    const int32_t length = static_cast<int32_t>(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    while (i < length) {
        UChar32 c;
        // U8_NEXT moves i past the whole sequence and sets c negative when the bytes are
        // ill-formed, so the loop advances on bad input as well.
        U8_NEXT(bytes, i, length, c);
        if (c >= 0 && c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        if (c < 0) c = 0xFFFD;
        auto escape = [&out](uint32_t unit) {
            // Six characters and the terminating zero fit, because each unit passed in is at most
            // 0xFFFF and so takes four hex digits.
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", unit);
            out += buffer;
        };
        if (c > 0xFFFF) {
            // JSON escapes hold 16 bits, so a character above U+FFFF needs a surrogate pair. For
            // U+1F600 the remainder is 0xF600: its upper bits, 0x3D, give d83d and its low ten,
            // 0x200, give de00.
            escape(0xD800 + ((static_cast<uint32_t>(c) - 0x10000) >> 10));
            escape(0xDC00 + ((static_cast<uint32_t>(c) - 0x10000) & 0x3FF));
        } else {
            escape(static_cast<uint32_t>(c));
        }
    }
    return out;
}

// The URL and body built here are also the identity of a download: the look-up, rebinding and
// cancel calls rebuild the request and compare both. The same params must therefore serialise to
// the same text each time; a value that changes between calls, such as a time, would make the
// download impossible to find.
HttpRequestSettings streamRequest(const std::string& module, const json& params) {
    HttpRequestSettings request;
    request.method = "POST";
    request.url = NetworkHelper::urlForModule(module);
    request.timeout = kDownloadTimeout;
    request.headers = {{"content-type", "application/json"}, {"Accept-Encoding", "gzip, deflate"}};
    // Params that cannot be serialised lead to an empty body; the request is still built.
    request.body = asciiJson(NSDictionaryCategory::toJson(params).value_or(""));
    return request;
}

// Recognises a cancellation by its English or Chinese description, for errors whose kind is not
// Cancelled. The match is byte for byte, including the curly apostrophe.
bool describesCancellation(const std::string& description) {
    return description.find("The operation couldn’t be completed") != std::string::npos ||
           description.find("未能完成操作") != std::string::npos;
}

}  // namespace

// ---- Uploads ----

std::string NetworkHelper::compressedUploadImage(const platform::ui::Image& image, double* quality) {
    // Counting in whole tenths keeps the steps exact and the loop bounded: at most nine encodings,
    // from 0.9 to 0.1. Each one starts from the original image, so the losses do not add up.
    int tenths = 9;
    std::string data = image.jpegData(tenths / 10.0);
    while (data.size() > kUploadLimitBytes && tenths > 1) {
        --tenths;
        data = image.jpegData(tenths / 10.0);
    }
    if (quality) *quality = tenths / 10.0;
    return data;
}

std::string NetworkHelper::uploadImageUrlForType(uint64_t type) {
    // The fixed address takes neither the edition's base URL nor the role suffix.
    if (type == 7) return fixedUploadUrl();
    std::string url = DataConfig::GET_BASE_URL() + DataConfig::GET_UPLOAD_PATH();
    // The parts are joined without separators. For type 1 and a role suffix of "/ab/12/3", the
    // upload path is followed by "/image/msg/ab/12/3" in Lunvar, "msg/ab/12/3" in the two Wendaro
    // editions and "msgpic/ab/12/3" elsewhere.
    if (edition::is(edition::kLunvar)) url += "/image/";
    url += segmentForType(type);
    if (!edition::is(edition::kWendaro) && !edition::is(edition::kWendaroProvince) && !edition::is(edition::kLunvar)) {
        url += "pic";
    }
    return url + roleSuffix();
}

std::string NetworkHelper::uploadAudioUrlForType(uint64_t type) {
    std::string url = DataConfig::GET_BASE_URL() + DataConfig::GET_UPLOAD_PATH();
    // These two editions ignore the type. The others put voice under the same "pic" names as
    // pictures, and here Wendaro is no exception. Type 7 has no special address for voice and
    // becomes "otherpic".
    if (edition::is(edition::kKesmar) || edition::is(edition::kLunvar)) {
        url += "audio";
    } else {
        url += segmentForType(type) + "pic";
    }
    return url + roleSuffix();
}

std::shared_ptr<ImageModel> NetworkHelper::requestForUploadImageSync(const platform::ui::Image& image, uint64_t type) {
    auto helper = sharedNetworkHelper();
    // Checked before the request is built, so no JPEG encoding is spent on an upload that will be
    // refused.
    if (helper->isNoNetwork()) {
        refuseForNoNetwork();
        return nullptr;
    }
    auto request = uploadRequest(uploadImageUrlForType(type),
                                 HttpFilePart{"file", "image.jpg", "image/jpeg", compressedUploadImage(image)});
    return uploadAndWait<ImageModel>(std::move(request), [helper](const HttpResponse& response) {
        auto reply = uploadReply(response);
        // An unreadable reply goes on as a null JSON value, so the checks below see a reply
        // without any fields.
        json j = reply.value_or(json());
        int64_t status;
        // This status serves the session check alone; acceptance below reads "state" and "code"
        // again. Outside this edition "code" is preferred when the reply has it.
        if (edition::is(edition::kPennarollForKm)) {
            status = NSDictionaryCategory::getIntValueWithKey(j, "resultState");
        } else {
            status =
                NSDictionaryCategory::getIntValueWithKey(j, j.is_object() && j.contains("code") ? "code" : "state");
        }
        std::string msg = NSDictionaryCategory::getNSStringValueWithKey(j, "msg");
        // Comes before the success test, so that an expired session raises its alert instead of
        // passing as an ordinary failed upload.
        if (helper->handleSessionExpireResponState(status, msg, kImageUploadCommand))
            return std::shared_ptr<ImageModel>();
        // Either sign of success is enough: the reply is rejected only when state is not 1 and
        // code is not 200.
        if (NSDictionaryCategory::getIntValueWithKey(j, "state") != 1 &&
            NSDictionaryCategory::getIntValueWithKey(j, "code") != 200) {
            return std::shared_ptr<ImageModel>();
        }
        auto model = std::make_shared<ImageModel>();
        if (!model->fillFromDictionary(j)) return std::shared_ptr<ImageModel>();
        return model;
    });
}

std::shared_ptr<AudioModel> NetworkHelper::requestForUploadAudioSync(const AudioParams& audio, uint64_t type) {
    auto helper = sharedNetworkHelper();
    if (helper->isNoNetwork()) {
        refuseForNoNetwork();
        return nullptr;
    }
    // The file name and content type are chosen together, so they always agree with isMp3;
    // anything else is sent as AMR.
    HttpFilePart file = audio.isMp3 ? HttpFilePart{"file", "audio.mp3", "audio/mp3", audio.data}
                                    : HttpFilePart{"file", "audio.amr", "audio/amr", audio.data};
    auto request = uploadRequest(uploadAudioUrlForType(type), std::move(file));
    // The reply handler needs the sound bytes after the request has taken its own copy, to put
    // them into the cache.
    std::string data = audio.data;
    double duration = audio.duration;
    return uploadAndWait<AudioModel>(std::move(request), [helper, data, duration](const HttpResponse& response) {
        json j = uploadReply(response).value_or(json());
        // Unlike the picture upload, "code" is not consulted here.
        int64_t status = NSDictionaryCategory::getIntValueWithKey(
            j, edition::is(edition::kPennarollForKm) ? "resultState" : "state");
        std::string msg = NSDictionaryCategory::getNSStringValueWithKey(j, "msg");
        if (helper->handleSessionExpireResponState(status, msg, kAudioUploadCommand))
            return std::shared_ptr<AudioModel>();
        std::string url = NSDictionaryCategory::getNSStringValueWithKey(j, "url");
        // The address may come under "url" or "audio". Having one is the test of success: once the
        // session check has passed, the state value is not looked at again.
        if (url.empty()) url = NSDictionaryCategory::getNSStringValueWithKey(j, "audio");
        if (url.empty()) return std::shared_ptr<AudioModel>();
        auto model = std::make_shared<AudioModel>();
        model->url = url;
        // The duration is the caller's own value, not one from the reply.
        model->duration = duration;
        QuvAudioCache::sharedQuvAudioCache()->setAudioData(data, url);
        // The bytes just sent are cached under the address the server gave them.
        return model;
    });
}

// ---- The address-book download ----

std::shared_ptr<StreamOperation> NetworkHelper::requestForStream(const std::string& module, const json& params,
                                                                 HandleBlock handle, SuccessBlock success,
                                                                 FailureBlock failure) {
    if (sharedNetworkHelper()->isNoNetwork()) {
        // Queued rather than called directly, so a caller on the main thread receives nullptr
        // before its failure block runs. The block runs before the prompt is shown.
        platform::dispatch::main().async([failure] {
            if (failure) failure(response::kNoNetworkText, response::kNoNetwork);
            RoadPrompts::shared()->showProgressHud(response::kNoNetworkText, false, true);
        });
        return nullptr;
    }
    // The completion has three ends: an ok response goes on to the reply handling, a cancellation
    // calls no block, and any other error reaches the failure block with its description.
    auto operation = std::make_shared<StreamOperation>(
        streamRequest(module, params), [handle, success, failure](const HttpResponse& response) {
            if (response.ok()) {
                handleContactStreamWithHandle(handle, success, failure, response.body);
                return;
            }
            // A cancelled download ends in silence.
            if (response.error == HttpErrorKind::Cancelled || describesCancellation(response.errorDescription)) {
                return;
            }
            // Copied because the response is only a reference for the length of this callback,
            // while the main-queue task runs later.
            std::string text = response.errorDescription;
            platform::dispatch::main().async([failure, text] {
                if (failure) failure(text, response::kTransport);
            });
        });
    // This function does not look for an identical download first; callers that want to join one
    // use bindingRequestForStream.
    NetworkOperationQueue::sharedNetworkOperationQueue()->add(operation);
    return operation;
}

bool NetworkHelper::hasRequestForStream(const std::string& module, const json& params) {
    auto request = streamRequest(module, params);
    return NetworkOperationQueue::hasOperationWithUrl(request.url, request.body);
}

bool NetworkHelper::bindingRequestForStream(const std::string& module, const json& params, HandleBlock handle,
                                            SuccessBlock success, FailureBlock failure) {
    auto request = streamRequest(module, params);
    // The new reply block leads into the same handling as requestForStream, so a rebound download
    // is inflated, decrypted and parsed alike, only with the new blocks.
    return NetworkOperationQueue::bindingOperationWithUrl(
        request.url, request.body,
        [handle, success, failure](const std::string& reply) {
            handleContactStreamWithHandle(handle, success, failure, reply);
        },
        [failure](const HttpResponse& error) {
            std::string text = error.errorDescription;
            platform::dispatch::main().async([failure, text] {
                if (failure) failure(text, response::kTransport);
            });
        });
}

void NetworkHelper::requestCancelForStream(const std::string& module, const json& params) {
    auto request = streamRequest(module, params);
    NetworkOperationQueue::cancelOperationWithUrl(request.url, request.body);
}

void NetworkHelper::handleContactStreamWithHandle(HandleBlock handle, SuccessBlock success, FailureBlock failure,
                                                  std::optional<std::string> responseObject) {
    // Inflating, decrypting and parsing are kept off the calling thread. The order is fixed: the
    // compression wraps the encryption, which wraps the JSON. The task ends in one block on the
    // main queue, or in none when the session has expired.
    platform::dispatch::global().async([handle = std::move(handle), success = std::move(success),
                                        failure = std::move(failure), body = std::move(responseObject)] {
        auto fail = [&failure](std::string text, int64_t code) {
            platform::dispatch::main().async([failure, text = std::move(text), code] {
                if (failure) failure(text, code);
            });
        };
        if (!body) {
            fail(kUnknownErrorText, response::kTransport);
            return;
        }
        // An empty body is not an error at this step: it comes back as empty text.
        auto inflated = uncompressZippedData(*body);
        if (!inflated) {
            fail(kAddressBookFailedText, response::kUnreadable);
            return;
        }
        // Bytes that are not UTF-8 become empty text, which the check below reports as unreadable
        // in the editions that do not encrypt.
        std::string text = platform::text::isValidUtf8(*inflated) ? *inflated : std::string();
        if (replyCipher::encryptsReplies()) text = replyCipher::decryptReply(text);
        if (text.empty()) {
            fail(kAddressBookFailedText, response::kUnreadable);
            return;
        }
        // Raw control characters inside a string would make the parser reject the whole address
        // book, so they are removed first. Escapes such as \n survive, being a backslash and a
        // letter at this point.
        json reply = json::parse(removeUnescapedCharacter(text), nullptr, false);
        if (reply.is_discarded()) {
            fail(kAddressBookFailedText, response::kUnreadable);
            return;
        }
        int64_t state = NSDictionaryCategory::getIntValueWithKey(
            reply, edition::is(edition::kPennarollForKm) ? "resultState" : "state");
        std::string msg = NSDictionaryCategory::getNSStringValueWithKey(reply, "msg");
        // Done before the session check, so both the alert and the final failure get a text even
        // when the server sent none.
        if (NSStringCategory::isNullOrEmpty(msg)) msg = kAddressBookFailedText;
        if (sharedNetworkHelper()->handleSessionExpireResponState(state, msg, kAddressBookCommand)) return;

        if (handle) {
            HandleResult result;
            // A parse block that throws a standard exception counts as one that returned nothing,
            // and the failure block is called.
            try {
                result = handle(reply);
            } catch (const std::exception&) {
                result.clear();
            }
            // The parse block must return its flag and at least one value. The success block then
            // gets two elements: that value and an empty one. A missing success block leads to the
            // failure below.
            if (result.size() >= 2 && understood(result) && success) {
                std::vector<std::any> values{result[1], std::any()};
                platform::dispatch::main().async([success, values = std::move(values)] { success(values); });
                return;
            }
        }
        // Also reached when no parse block was given. The text is the server's own message where
        // it sent one.
        fail(msg, response::kUnreadable);
    });
}

size_t NetworkHelper::maxInflatedAddressBookBytes() {
    json value = platform::Bundle::main().setting(settings::kMaxInflatedAddressBookBytes);
    // Tested first because an unsigned setting may exceed the int64_t range. Zero is accepted as a
    // limit; a negative, fractional or missing value gives the default.
    if (value.is_number_unsigned()) return value.get<size_t>();
    if (value.is_number_integer() && value.get<int64_t>() >= 0) return static_cast<size_t>(value.get<int64_t>());
    return kDefaultMaxInflatedBytes;
}

std::optional<std::string> NetworkHelper::uncompressZippedData(const std::string& data) {
    return uncompressZippedData(data, maxInflatedAddressBookBytes());
}

std::optional<std::string> NetworkHelper::uncompressZippedData(const std::string& data, size_t limit) {
    const size_t length = data.size();
    if (length == 0) return data;
    // One byte beyond the limit tells a reply that is too large; the buffer
    // doubles, so a large reply inflates in linear time.
    const size_t ceiling = limit == std::numeric_limits<size_t>::max() ? limit : limit + 1;
    // Starts at twice the input but at least 4096 bytes, never above the ceiling: 1000 bytes of
    // input start with 4096, then 8192 and so on.
    std::string out(std::min(std::max<size_t>(length * 2, 4096), ceiling), '\0');
    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(length);
    // 15 is the largest window, and adding 32 makes zlib detect a gzip or zlib header by itself.
    // Raw deflate data has neither and fails.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;
    // After a successful init, every way out must call inflateEnd, or the stream's memory is lost.
    auto fail = [&stream]() -> std::optional<std::string> {
        inflateEnd(&stream);
        return std::nullopt;
    };
    while (true) {
        // total_out is how far the buffer is filled. With a limit of 100 the ceiling is 101, so a
        // full buffer at that size proves the reply is too large.
        if (stream.total_out >= out.size()) {
            if (out.size() >= ceiling) return fail();
            out.resize(std::min(out.size() * 2, ceiling));
        }
        // Set again on each pass, because resize may have moved the buffer.
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
        stream.avail_out =
            static_cast<uInt>(std::min<size_t>(out.size() - stream.total_out, std::numeric_limits<uInt>::max()));
        int status = inflate(&stream, Z_SYNC_FLUSH);
        if (status == Z_STREAM_END) break;
        // Input that is cut short gives Z_OK while there is progress and then Z_BUF_ERROR, which
        // ends here instead of looping forever.
        if (status != Z_OK) return fail();
    }
    size_t produced = stream.total_out;
    // inflateEnd stands first so that it runs even when the size test fails. That test catches a
    // stream ending exactly one byte over the limit.
    if (inflateEnd(&stream) != Z_OK || produced > limit) return std::nullopt;
    out.resize(produced);
    return out;
}

std::string NetworkHelper::removeUnescapedCharacter(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // Ill-formed bytes have no character type and are kept as they are. Tabs and line breaks
        // are control characters and go; U+200D and U+FEFF go as format characters.
        if (c >= 0) {
            int8_t type = u_charType(c);
            if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR) continue;
        }
        // Copies the original bytes of the sequence instead of encoding the character again, so
        // kept text is unchanged.
        out.append(text, static_cast<size_t>(start), static_cast<size_t>(i - start));
    }
    return out;
}

}  // namespace quv
