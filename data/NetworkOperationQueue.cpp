/*
 * Runs address-book downloads on a queue and hands the outcome of each to one completion. main()
 * starts the transfer, sleeps until the transport's callback has stored the outcome, then passes
 * it to deliver(), which the completion block calls too. An operation's mutex_ guards its
 * completion, transfer and delivered flag, and is released before a transfer is cancelled or a
 * completion called. NetworkOperationQueue finds downloads by searching a snapshot of its queue.
 */
#include "data/NetworkOperationQueue.h"

#include <chrono>
#include <optional>

#include "platform/foundation/SharedInstances.h"

namespace quv {

StreamOperation::StreamOperation(HttpRequestSettings request, Completion completion)
    : request_(std::move(request)), completion_(std::move(completion)) {
    // A download cancelled before it started still completes, once.
    completionBlock = [this] {
        HttpResponse cancelled;
        cancelled.error = HttpErrorKind::Cancelled;
        cancelled.errorDescription = kCancelledDescription;
        deliver(cancelled);
    };
}

void StreamOperation::setCompletion(Completion completion) {
    std::lock_guard<std::mutex> lock(mutex_);
    completion_ = std::move(completion);
}

// The flag is set before transfer_ is read: if main() has not stored the transfer yet, its loop
// still sees the flag and cancels the transfer itself. That cancel runs with mutex_ released,
// because the transfer's callback takes the same mutex.
void StreamOperation::cancelStream() {
    cancel();
    std::shared_ptr<HttpOperation> transfer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        transfer = transfer_;
    }
    if (transfer) transfer->cancel();
    ended_.notify_all();
}

void StreamOperation::main() {
    if (isCancelled()) return;
    auto outcome = std::make_shared<std::optional<HttpResponse>>();
    // The callback holds a bare `this`, so main() must not return before the outcome is there.
    auto transfer = HttpTransport::shared()->start(request_, [this, outcome](const HttpResponse& response) {
        // Notified under the lock: once it is released the operation may be gone.
        std::lock_guard<std::mutex> lock(mutex_);
        *outcome = response;
        ended_.notify_all();
    });
    {
        std::unique_lock<std::mutex> lock(mutex_);
        transfer_ = transfer;
        // Also wakes now and then: the queue may cancel without telling us.
        bool cancelSent = false;
        while (!outcome->has_value()) {
            // `continue` looks at the outcome again before sleeping, since it may have come while
            // the lock was released. Even after a cancel the loop waits for the callback.
            if (isCancelled() && !cancelSent) {
                cancelSent = true;
                lock.unlock();
                transfer->cancel();
                lock.lock();
                continue;
            }
            ended_.wait_for(lock, std::chrono::milliseconds(50));
        }
        transfer_.reset();
    }
    HttpResponse response = **outcome;
    if (isCancelled()) {
        // Cancelled is cancelled, even when the reply came in at the same moment.
        response = HttpResponse();
        response.error = HttpErrorKind::Cancelled;
        response.errorDescription = kCancelledDescription;
    }
    deliver(response);
}

// The first call wins: once main() has delivered a reply, the Cancelled response of the completion
// block stops at delivered_. The completion is copied and called outside the lock, so it may
// itself call setCompletion() or cancelStream().
void StreamOperation::deliver(const HttpResponse& response) {
    Completion completion;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (delivered_) return;
        delivered_ = true;
        completion = completion_;
    }
    if (completion) completion(response);
}

// ---- NetworkOperationQueue ----

std::shared_ptr<NetworkOperationQueue> NetworkOperationQueue::sharedNetworkOperationQueue() {
    static platform::SharedSlot<NetworkOperationQueue> slot;
    return slot.get();
}

NetworkOperationQueue::~NetworkOperationQueue() {
    if (!queue_) return;
    // Cancelling first spares the reset below from waiting for a reply to arrive in its own time.
    for (const auto& op : queue_->operations()) {
        if (auto stream = std::dynamic_pointer_cast<StreamOperation>(op)) stream->cancelStream();
    }
    queue_.reset();
}

platform::dispatch::OperationQueue* NetworkOperationQueue::operationQueueForNetWork() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.get();
}

void NetworkOperationQueue::add(const std::shared_ptr<StreamOperation>& operation) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!queue_) queue_ = std::make_unique<platform::dispatch::OperationQueue>(1, "address-book download");
    // Set with each add, so another limit set through operationQueueForNetWork() ends with the
    // next download.
    queue_->setMaxConcurrent(1);
    queue_->add(operation);
}

// Matches outside the lock on a copied list, whose shared pointers keep the operations alive even
// if they finish meanwhile. `url` may be any part of the address, so "list" also finds
// "list?page=2", while the body must be equal as a whole.
std::vector<std::shared_ptr<StreamOperation>> NetworkOperationQueue::allMatching(const std::string& url,
                                                                                 const std::string& body) const {
    std::vector<std::shared_ptr<platform::dispatch::Operation>> ops;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!queue_) return {};
        ops = queue_->operations();
    }
    std::vector<std::shared_ptr<StreamOperation>> matching;
    for (const auto& op : ops) {
        auto stream = std::dynamic_pointer_cast<StreamOperation>(op);
        if (stream && stream->request().url.find(url) != std::string::npos && stream->request().body == body) {
            matching.push_back(std::move(stream));
        }
    }
    return matching;
}

std::shared_ptr<StreamOperation> NetworkOperationQueue::firstMatching(const std::string& url,
                                                                      const std::string& body) const {
    auto matching = allMatching(url, body);
    return matching.empty() ? nullptr : matching.front();
}

bool NetworkOperationQueue::bindingOperationWithUrl(const std::string& url, const std::string& body,
                                                    std::function<void(const std::string& reply)> success,
                                                    std::function<void(const HttpResponse& error)> failure) {
    auto op = sharedNetworkOperationQueue()->firstMatching(url, body);
    if (!op) return false;
    // Takes the place of the download's earlier completion. Either function may be empty, and its
    // outcome is then dropped.
    op->setCompletion([success = std::move(success), failure = std::move(failure)](const HttpResponse& response) {
        if (response.ok()) {
            if (success) success(response.body);
        } else if (failure) {
            failure(response);
        }
    });
    return true;
}

bool NetworkOperationQueue::hasOperationWithUrl(const std::string& url, const std::string& body) {
    return sharedNetworkOperationQueue()->firstMatching(url, body) != nullptr;
}

void NetworkOperationQueue::cancelOperationWithUrl(const std::string& url, const std::string& body) {
    // The road queues a second identical download without looking: every one goes.
    for (const auto& op : sharedNetworkOperationQueue()->allMatching(url, body)) op->cancelStream();
}

}  // namespace quv
