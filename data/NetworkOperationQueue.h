#pragma once
// The queue of the address-book download: one download at a time, whose
// queued and running downloads can be found by their address and body,
// given new completions, and cancelled.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "data/HttpTransport.h"
#include "platform/foundation/Dispatch.h"

namespace quv {

// One download on the queue: the request is sent when the operation starts,
// and the worker waits for its outcome, which goes to the completion (the
// last one given). A cancelled download completes with HttpErrorKind::Cancelled
// described as "未能完成操作（已取消）".
class StreamOperation : public platform::dispatch::Operation {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    static constexpr const char* kCancelledDescription = "未能完成操作（已取消）";

    StreamOperation(HttpRequestSettings request, Completion completion);

    const HttpRequestSettings& request() const { return request_; }
    // Replaces the completion; whoever gave the earlier one hears nothing more.
    void setCompletion(Completion completion);
    // Cancels the operation and its transfer.
    void cancelStream();

    void main() override;

private:
    void deliver(const HttpResponse& response);

    const HttpRequestSettings request_;
    std::mutex mutex_;
    std::condition_variable ended_;
    Completion completion_;
    std::shared_ptr<HttpOperation> transfer_;
    bool delivered_ = false;
};

class NetworkOperationQueue {
public:
    static std::shared_ptr<NetworkOperationQueue> sharedNetworkOperationQueue();
    NetworkOperationQueue() = default;
    ~NetworkOperationQueue();  // cancels the downloads and waits for a running one

    // The download queue; nullptr until the first download created it.
    platform::dispatch::OperationQueue* operationQueueForNetWork() const;
    // Adds a download (creating the queue; at most one runs at a time).
    void add(const std::shared_ptr<StreamOperation>& operation);

    // The first queued or running download whose address contains `url` and
    // whose body equals `body` gets a completion calling these blocks; NO
    // when there is none.
    static bool bindingOperationWithUrl(const std::string& url, const std::string& body,
                                        std::function<void(const std::string& reply)> success,
                                        std::function<void(const HttpResponse& error)> failure);
    static bool hasOperationWithUrl(const std::string& url, const std::string& body);
    // Cancels every queued or running download with that address and body.
    static void cancelOperationWithUrl(const std::string& url, const std::string& body);

private:
    std::vector<std::shared_ptr<StreamOperation>> allMatching(const std::string& url, const std::string& body) const;
    std::shared_ptr<StreamOperation> firstMatching(const std::string& url, const std::string& body) const;

    mutable std::mutex mutex_;
    std::unique_ptr<platform::dispatch::OperationQueue> queue_;
};

}  // namespace quv
