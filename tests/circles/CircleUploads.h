#pragma once
// The circle upload path of the loopback back end, answering pictures the
// way the upload server does.
#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "circles/JXQModuleData.h"
#include "data/DataConfig.h"
#include "data/NetworkHelper.h"
#include "tests/support/TestBackend.h"

namespace quv::test {

// The path of circle uploads for the current role and edition.
inline std::string circleUploadPath() {
    return NetworkHelper::uploadImageUrlForType(JXQModuleData::kUploadType).substr(DataConfig::GET_BASE_URL().size());
}

// Answers circle uploads as the upload server does: a picture with its two
// addresses ("p<n>"), numbered in arrival order from 1; the upload numbered
// `refuse` is refused.
inline void serveCircleUploads(TestBackend& backend, std::optional<int> refuse = std::nullopt) {
    auto count = std::make_shared<std::atomic<int>>(0);
    backend.onRequest(Route(circleUploadPath()), [count, refuse](const RecordedRequest&) {
        const int n = ++*count;
        nlohmann::json body = {{"state", 1}};
        if (refuse && n == *refuse) {
            body = {{"state", 0}, {"msg", "refused"}};
        } else {
            body["thumb"] = "http://127.0.0.1:1/t" + std::to_string(n);
            body["original"] = "http://127.0.0.1:1/p" + std::to_string(n);
        }
        return Reply{.contentType = "text/plain", .body = body.dump()};
    });
}

// How many circle uploads the back end received.
inline size_t circleUploadsReceived(const TestBackend& backend) {
    return backend.requestsFor(Route(circleUploadPath())).size();
}

}  // namespace quv::test
