#pragma once
// What one transfer of the HTTP transport is made of, apart from the threads
// that drive it: the libcurl settings a request gives its easy handle, and
// the failure a transfer's ending comes to.
#include <curl/curl.h>

#include <string>

#include "data/HttpTransport.h"

namespace quv::curlTransfer {

// Where the reply's bytes of a transfer go: kept whole in `body`, and read
// on the way by the request's body reader, if it has one.
struct ReplySink {
    std::string body;
    HttpBodyReader* reader = nullptr;
};

// Gives `easy` (just made, or reset, with the network policy) the request's
// method, header fields and body. The reply's bytes go to `reply`; the header
// list and the form are the caller's to free once the transfer ends. The
// request's settings must live as long as the transfer: the body is sent
// from them without a copy, and they hold the body reader.
void setUp(CURL* easy, const HttpRequestSettings& settings, ReplySink& reply, curl_slist*& headers, curl_mime*& mime);

// Whether setUp() sets anew everything a request of these settings needs of
// a handle that last sent one like it (a POST with a body of its own), so
// that the handle need not be reset between the two.
bool plainBody(const HttpRequestSettings& settings);
// Readies the handle of an ended transfer for a next request. After a plain
// POST it keeps its policy and address, lets go of what pointed into the
// request, and returns that address; any other is reset, and "" returned.
std::string keepForNext(CURL* easy, const HttpRequestSettings& settings);

HttpResponse failure(HttpErrorKind kind, std::string description);
// A failure before any byte of the request went out (HttpResponse::neverSent).
HttpResponse failureBeforeSending(HttpErrorKind kind, std::string description);

// The failure of a transfer that ended with this code, having handed
// `requestBytes` of its request to a connection. A connection that cannot
// be made proves that nothing went out only while no request did: a
// transfer whose kept connection turns out dead sends its request again on a
// new one, and when that one cannot be made, the request may have reached
// the server on the first. That is a lost connection.
HttpResponse fromCurlError(CURLcode code, long requestBytes);

}  // namespace quv::curlTransfer
