#pragma once
// The market statistics library's upload threads: each object runs its
// `onSend` once, away from the caller, after `start`. The queue run posts the
// queued log files oldest first and stops at the first failure; an immediate
// event and a feedback text are posted once and never kept; the parameter
// thread fetches the online parameters into the library's store and hands
// the reply to its listener on the main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace quv {

// Hears the online parameters (on the main thread, with the reply text).
class GxOnlineConfigureListener {
public:
    virtual ~GxOnlineConfigureListener() = default;
    virtual void onDataReceive(const std::string& /*reply*/) {}
};

class UploadThread : public std::enable_shared_from_this<UploadThread> {
public:
    explicit UploadThread(int64_t type) : mType(type) {}
    UploadThread(int64_t type, std::string message) : mMessage(std::move(message)), mType(type) {}
    virtual ~UploadThread() = default;

    // Runs onSend on a worker thread of its own; the object lives until it ends.
    void start();
    virtual void onSend() {}

    const std::string& message() const { return mMessage; }
    int64_t type() const { return mType; }

protected:
    std::string mMessage;
    int64_t mType = 0;
    bool mThread = false;  // started
    std::string mFileName;
};

class UploadListThread : public UploadThread {
public:
    UploadListThread() : UploadThread(6) {}
    // Under send policy 2 the run begins `updateDelay` seconds later (on the
    // process clock); then every queued file is sent until one fails.
    void onSend() override;
    // The queue run itself, without the wait.
    static void sendQueuedFiles();
};

class UploadEventThread : public UploadThread {
public:
    explicit UploadEventThread(std::string message) : UploadThread(2, std::move(message)) {}
    void onSend() override;
};

class SendFeedbackMessageThread : public UploadThread {
public:
    SendFeedbackMessageThread(int64_t type, std::string message) : UploadThread(type, std::move(message)) {}
    void onSend() override;
    std::optional<std::string> sex;
    std::optional<std::string> age;
};

class GetOnlineParamsThread : public UploadThread {
public:
    GetOnlineParamsThread() : UploadThread(8) {}
    void onSend() override;
    std::weak_ptr<GxOnlineConfigureListener> delegate;
};

}  // namespace quv
