/*
 * Turns request settings into libcurl options, and the end of a transfer into a response. setUp()
 * prepares the handle, appendBody() then collects the reply while libcurl runs, and keepForNext()
 * makes the handle ready for another request. A transfer that broke off goes through
 * fromCurlError(); one with a status goes through responseFor(), which checks the status first and
 * the media type second.
 */
#include "data/CurlTransfer.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "data/RoadTypes.h"
#include "platform/foundation/Console.h"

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

// The cast to unsigned char is needed: std::tolower is undefined for negative values other than
// EOF, and a plain char may be negative.
char lowerAscii(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// "Text/HTML; charset=utf-8" becomes "text/html"; a missing header becomes the empty string.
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
    // Only the accepted side is lowered here, so `lowered` must already be lower case, as
    // lowerMediaType() makes it.
    return accepted.size() == lowered.size() && std::equal(accepted.begin(), accepted.end(), lowered.begin(),
                                                           [](char a, char b) { return lowerAscii(a) == b; });
}

// libcurl calls this for each piece of the body as it arrives. A return value below the number of
// bytes handed over would make libcurl end the transfer with a write error, so the full count goes
// back.
size_t appendBody(char* data, size_t size, size_t count, void* target) {
    auto* reply = static_cast<curlTransfer::ReplySink*>(target);
    reply->body.append(data, size * count);
    if (reply->reader) reply->reader->take(std::string_view(data, size * count));
    return size * count;
}

}  // namespace

namespace curlTransfer {

void setUp(CURL* easy, const HttpRequestSettings& s, ReplySink& reply, curl_slist*& headers, curl_mime*& mime) {
    reply.reader = s.bodyReader.get();
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, easy);
    for (const auto& [name, value] : s.headers) {
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    }
    // A name with nothing after the colon takes out the Expect header that libcurl may add by
    // itself, and with it the wait for a 100 Continue reply before the body is sent.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    if (s.multipart) {
        mime = curl_mime_init(easy);
        for (const auto& [name, value] : s.formFields) {
            curl_mimepart* part = curl_mime_addpart(mime);
            curl_mime_name(part, name.c_str());
            curl_mime_data(part, value.data(), value.size());
        }
        for (const auto& file : s.fileParts) {
            curl_mimepart* part = curl_mime_addpart(mime);
            curl_mime_name(part, file.name.c_str());
            curl_mime_filename(part, file.fileName.c_str());
            if (!file.contentType.empty()) curl_mime_type(part, file.contentType.c_str());
            // libcurl copies the bytes of a form part, unlike the plain body below, which it reads
            // from the request's settings while sending.
            curl_mime_data(part, file.bytes.data(), file.bytes.size());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
        // The form already implies POST, so another method only replaces the word in the request
        // line.
        if (s.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, s.method.c_str());
    } else if (s.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (s.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        // The operation, and so its body, lives until the transfer is released.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
        // The size is given separately, so the body may contain zero bytes; otherwise libcurl
        // would measure it with strlen.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, s.body.data());
        if (s.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, s.method.c_str());
    }
}

// Other requests leave options behind, such as CURLOPT_NOBODY, a form or a custom method, which
// setUp() does not clear for a plain POST that follows.
bool plainBody(const HttpRequestSettings& s) {
    return !s.multipart && s.method == "POST";
}

std::string keepForNext(CURL* easy, const HttpRequestSettings& s) {
    if (!plainBody(s)) {
        curl_easy_reset(easy);
        return {};
    }
    // The handle must not keep pointers to the header list, the body or the reply sink, since
    // those may be gone before its next use.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{0});
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, nullptr);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
    return s.url;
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

HttpResponse fromCurlError(CURLcode code, long requestBytes) {
    // For CURLE_COULDNT_CONNECT, 0 request bytes give CannotConnect with neverSent set, while 300
    // give ConnectionLost without setting it.
    const bool wentOut = requestBytes > 0;
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return failure(HttpErrorKind::TimedOut, response::kTimedOutText);
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            return failure(HttpErrorKind::ConnectionLost, response::kConnectionLostText);
        case CURLE_COULDNT_CONNECT:
            if (wentOut) return failure(HttpErrorKind::ConnectionLost, response::kConnectionLostText);
            return failureBeforeSending(HttpErrorKind::CannotConnect, response::kCannotConnectText);
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            if (wentOut) return failure(HttpErrorKind::ConnectionLost, response::kConnectionLostText);
            return failureBeforeSending(HttpErrorKind::CannotFindHost, response::kCannotFindHostText);
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return failureBeforeSending(HttpErrorKind::Other, response::kBadAddressText);
        default:
            // libcurl's own words are for the developer; a person reads the client's.
            platform::console::log("transfer failed: " + std::string(curl_easy_strerror(code)) + " (" +
                                   std::to_string(static_cast<int>(code)) + ")");
            return failure(HttpErrorKind::Other, response::kTransferFailedText);
    }
}

}  // namespace curlTransfer

HttpResponse HttpTransport::responseFor(long status, const char* contentType, std::string body,
                                        const std::vector<std::string>& accepted) {
    HttpResponse response;
    response.status = status;
    response.contentType = lowerMediaType(contentType);
    // The body is stored before the checks, so a response with an error still carries what the
    // server sent.
    response.body = std::move(body);
    if (response.status < 200 || response.status > 299) {
        response.error = HttpErrorKind::BadStatus;
        response.errorDescription = response::badStatusText(response.status);
    } else if (!accepted.empty() && !(response.contentType.empty() && response.body.empty())) {
        // A reply with neither type nor body does not get here and passes. A body without a type
        // does get here, and fails against a list such as {"application/json"}.
        bool known = std::any_of(accepted.begin(), accepted.end(),
                                 [&](const std::string& t) { return namesMediaType(t, response.contentType); });
        if (!known) {
            response.error = HttpErrorKind::UnacceptableContentType;
            response.errorDescription = response::kUnknownReplyTypeText;
        }
    }
    return response;
}

}  // namespace quv
