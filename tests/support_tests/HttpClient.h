#pragma once
// A small blocking libcurl client for the back end's own tests.
#include <curl/curl.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/TestBackend.h"

namespace quv::test {

struct ClientRequest {
    std::string method = "GET";
    std::string url;
    std::string body;
    std::vector<std::string> headers;  // "Name: value"
    std::vector<Part> parts;           // sent as a multipart form when not empty
    std::string range;                 // e.g. "10-19"
};

struct ClientResponse {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
    std::map<std::string, std::string> headers;  // lower-case names
    std::string header(const std::string& lowerName) const {
        auto it = headers.find(lowerName);
        return it == headers.end() ? std::string() : it->second;
    }
};

ClientResponse send(const ClientRequest& request);

// POSTs a JSON text the way the client's module commands do.
ClientResponse postJson(const std::string& url, const std::string& json);

// Inflates a gzip or zlib stream; throws when the bytes are neither.
std::string inflateBytes(const std::string& bytes);

}  // namespace quv::test
