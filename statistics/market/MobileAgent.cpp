#include "statistics/market/MobileAgent.h"

#include <nlohmann/json.hpp>

#include <mutex>

#include "platform/foundation/SharedInstances.h"
#include "statistics/market/CrashCatch.h"
#include "statistics/market/GxUserFeedBackView.h"
#include "statistics/market/LogMgr.h"
#include "statistics/market/MobileUtils.h"
#include "statistics/market/SessionMgr.h"
#include "statistics/market/UploadThread.h"

namespace quv {
namespace {

bool hasAppKey() {
    auto key = MobileUtils::getAppKey();
    return key && !key->empty();
}

struct ListenerSlot {
    std::mutex mutex;
    std::weak_ptr<GxOnlineConfigureListener> listener;
};

std::shared_ptr<ListenerSlot> listenerSlot() {
    static platform::SharedSlot<ListenerSlot> slot;
    return slot.get();
}

}  // namespace

void MobileAgent::onEvent(const std::string& eventId) {
    onEvent(eventId, eventId);
}

void MobileAgent::onEvent(const std::string& eventId, const std::string& label) {
    onEvent(eventId, label, 1);
}

void MobileAgent::onEvent(const std::string& eventId, const std::string& label, uint64_t count) {
    if (!hasAppKey()) return;
    SessionMgr::sharedInstance()->onEvent(eventId, label, count);
}

void MobileAgent::onRTEvent(const std::string& eventId, const std::string& label) {
    if (!hasAppKey()) return;
    SessionMgr::sharedInstance()->onRTEvent(eventId, label, 1);
}

void MobileAgent::onResume(const platform::ui::ApplicationDelegate& delegate) {
    if (!hasAppKey()) return;
    CrashCatch::setListenCrash();
    auto session = SessionMgr::sharedInstance();
    session->strategy(session->sessionPolicy(delegate));
}

void MobileAgent::onResume(const platform::ui::ViewController& screen) {
    if (!hasAppKey()) return;
    CrashCatch::setListenCrash();
    auto session = SessionMgr::sharedInstance();
    session->strategy(session->sessionPolicy(screen));
}

void MobileAgent::onPause(const platform::ui::ViewController& screen) {
    if (!hasAppKey()) return;
    SessionMgr::sharedInstance()->onPause(screen);
}

void MobileAgent::openFeedbackDialog() {
    if (!hasAppKey()) return;
    GxUserFeedBackView::open();
}

void MobileAgent::updateOnlineConfig() {
    if (!hasAppKey()) return;
    auto thread = std::make_shared<GetOnlineParamsThread>();
    {
        auto slot = listenerSlot();
        std::lock_guard<std::mutex> lock(slot->mutex);
        thread->delegate = slot->listener;
    }
    thread->start();
}

std::optional<nlohmann::json> MobileAgent::getConfigParams(const std::string& key) {
    return LogMgr::sharedInstance()->onlineParameter(key);
}

void MobileAgent::setUpdateOnlineConfigListen(std::weak_ptr<GxOnlineConfigureListener> listener) {
    if (!hasAppKey()) return;
    auto slot = listenerSlot();
    std::lock_guard<std::mutex> lock(slot->mutex);
    slot->listener = std::move(listener);
}

void MobileAgent::setAutoListenCrash(bool listen) {
    if (!hasAppKey()) return;
    if (listen) {
        CrashCatch::setDefaultHandler();
    } else {
        CrashCatch::setNilHandler();
    }
}

void MobileAgent::listenCrash() {
    if (!hasAppKey()) return;
    CrashCatch::setDefaultHandler();
}

}  // namespace quv
