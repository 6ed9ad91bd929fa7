/*
 * Decides whether a command may go out and builds its parameter dictionary before handing it to
 * NetworkHelper. sendCommand consults neither gate itself: its caller evaluates one and passes the
 * result as `allowed`.
 */
#include "data/BaseModuleData.h"

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "data/Edition.h"
#include "data/NetworkHelper.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/ImageDownloader.h"

namespace quv {

bool BaseModuleData::shouldRequest() {
    std::string name = edition::current();
    // The instance gate opens for just the first of these, so signed out in kSorvik this gate says
    // yes and instanceShouldRequest says no.
    for (const char* open : {edition::kPennarollForKm, edition::kSorvik, edition::kTarsel, edition::kPomra,
                             edition::kWendaro, edition::kWendaroProvince, edition::kOrvin}) {
        if (name == open) return true;
    }
    return QuvGlobal::sharedQuvGlobal()->getIsLogin();
}

bool BaseModuleData::instanceShouldRequest() const {
    if (edition::is(edition::kPennarollForKm)) return true;
    return QuvGlobal::sharedQuvGlobal()->getIsLogin();
}

void BaseModuleData::removeSDImgCacheWithUrl(const std::string& url) {
    platform::ImageDownloader::sharedDownloader()->imageCache().removeImageForKey(
        platform::ImageDownloader::cacheKeyForURL(url), true);
}

std::shared_ptr<HttpOperation> BaseModuleData::sendCommand(bool allowed, const StartBlock& start,
                                                           const std::string& module, int64_t cmd,
                                                           const nlohmann::json& fieldsBefore,
                                                           const nlohmann::json& fieldsAfter, HandleBlock handle,
                                                           SuccessBlock success, FailureBlock failure) {
    if (!allowed) {
        // Runs on the caller's thread before this returns; the null result means there is no
        // operation to hold or cancel.
        failure({.text = response::kNotSignedInText,
                 .code = response::kNotSignedIn,
                 .origin = response::Origin::NeverSent});
        return nullptr;
    }
    // Comes after the gate, so a refused command does not report a start.
    if (start) start();
    nlohmann::json params = nlohmann::json::object();
    // update throws on anything but an object, so this check lets a caller pass null for no
    // fields. With {"page":1} before and {"page":2} after, 2 is sent.
    if (fieldsBefore.is_object()) params.update(fieldsBefore);
    NetworkHelper::insertUserInfoToDictionary(params, cmd);
    if (fieldsAfter.is_object()) params.update(fieldsAfter);
    return NetworkHelper::requestForModule(module, params, std::move(handle), std::move(success), std::move(failure));
}

}  // namespace quv
