/*
 * Moves posts and one fetch off the caller's thread: start queues an object's onSend on the global
 * dispatcher, and the overrides hand their file names or messages to the shared LogMgr. Nothing is
 * returned to the caller. The queue run and the event post log their outcome, while the parameter
 * fetch stores a good reply before telling its listener.
 */
#include "statistics/market/UploadThread.h"

#include <nlohmann/json.hpp>

#include <thread>

#include "platform/foundation/Dispatch.h"
#include "statistics/market/LogMgr.h"
#include "statistics/market/MarketHttp.h"
#include "statistics/market/MobileUtils.h"
#include "statistics/market/SessionMgr.h"

namespace quv {

// The object must already be owned by a shared_ptr, because shared_from_this throws
// std::bad_weak_ptr otherwise.
void UploadThread::start() {
    mThread = true;
    // The worker pool grows while its workers are busy, so every run gets a
    // thread of its own even while others wait for their posts.
    platform::dispatch::global().async([self = shared_from_this()] { self->onSend(); });
}

void UploadListThread::onSend() {
    auto session = SessionMgr::sharedInstance();
    if (session->uploadType() == 2 && session->updateDelay() > 0) {
        // The delayed call captures nothing, so this object may be gone by the time the wait ends.
        platform::dispatch::global().after(std::chrono::seconds(session->updateDelay()), [] { sendQueuedFiles(); });
        return;
    }
    sendQueuedFiles();
}

void UploadListThread::sendQueuedFiles() {
    auto manager = LogMgr::sharedInstance();
    for (;;) {
        const std::string name = manager->popUploadFileName();
        if (name.empty()) return;
        const std::string prefix = name.substr(0, 3);
        bool sent = false;
        std::string kind;
        if (prefix == "sys") {
            kind = "system info";
            sent = manager->sendSystemMessage(name);
        } else if (prefix == "act") {
            kind = "action";
            sent = manager->sendActionMessage(name);
        } else if (prefix == "evn") {
            kind = "event";
            sent = manager->sendEventMessage(name, std::nullopt);
        } else if (prefix == "err") {
            kind = "error";
            sent = manager->sendErrorMessage(name);
        } else {
            // An unknown prefix ends the whole run, not just this file: the names behind it are
            // not popped in this run.
            return;
        }
        if (!sent) {
            statisticsLog("上传" + kind + "失败");
            return;
        }
        std::this_thread::yield();
        statisticsLog("上传" + kind + "成功");
    }
}

void UploadEventThread::onSend() {
    const bool sent = LogMgr::sharedInstance()->sendEventMessage(std::nullopt, mMessage);
    statisticsLog(sent ? "上传事件成功！" : "上传事件失败！");
}

void SendFeedbackMessageThread::onSend() {
    LogMgr::sharedInstance()->sendFeedbackMessage(mMessage, sex, age);
}

void GetOnlineParamsThread::onSend() {
    auto appKey = MobileUtils::getAppKey();
    HttpRequestSettings settings;
    settings.method = "GET";
    settings.url = LogMgr::functionURL("gxsdk:getappparameter") + "&appkey=" + urlEncode(appKey.value_or(""));
    settings.timeout = std::chrono::seconds(LogMgr::kParametersTimeoutSeconds);
    const MarketReply reply = sendAndWait(std::move(settings));
    if (reply.status != 200) return;
    auto parameters = LogMgr::readOnlineParameters(reply.body);
    // A body that does not parse leaves the stored parameters as they were, and the listener hears
    // nothing.
    if (!parameters) return;
    LogMgr::sharedInstance()->storeOnlineParameters(*parameters);
    if (auto listener = delegate.lock()) {
        // The sync call blocks this worker until the listener returns, which keeps the captured
        // reply valid on the main thread.
        platform::dispatch::main().sync([&] { listener->onDataReceive(reply.body); });
    }
}

}  // namespace quv
