/*
 * Keeps the scripted answers about permissions, picture sources and cameras in one shared state,
 * which each accessor reads or changes under its mutex. The setters only store; they notify
 * nobody, so callers see a change at their next question.
 */
#include "platform/devices/MediaSources.h"

#include <map>
#include <mutex>

#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {

struct State {
    std::mutex mutex;
    MediaAuthorization library = MediaAuthorization::NotDetermined;
    MediaAuthorization camera = MediaAuthorization::NotDetermined;
    // What each source offers; a source counts as existing while its list is not empty.
    std::map<MediaSourceType, std::vector<std::string>> media{
        {MediaSourceType::PhotoLibrary, {MediaSources::kImage, MediaSources::kMovie}},
        {MediaSourceType::Camera, {MediaSources::kImage, MediaSources::kMovie}},
        {MediaSourceType::SavedPhotosAlbum, {MediaSources::kImage, MediaSources::kMovie}},
    };
    bool rear = true;
    bool front = true;
};

// The caller's pointer keeps the state, and so its mutex, alive until the lock is released.
std::shared_ptr<State> state() {
    static SharedSlot<State> slot;
    return slot.get();
}

}  // namespace

MediaAuthorization MediaSources::photoLibraryAuthorization() {
    auto s = state();
    std::lock_guard<std::mutex> lock(s->mutex);
    return s->library;
}

void MediaSources::setPhotoLibraryAuthorization(MediaAuthorization status) {
    auto s = state();
    std::lock_guard<std::mutex> lock(s->mutex);
    s->library = status;
}

MediaAuthorization MediaSources::cameraAuthorization() {
    auto s = state();
    std::lock_guard<std::mutex> lock(s->mutex);
    return s->camera;
}

void MediaSources::setCameraAuthorization(MediaAuthorization status) {
    auto s = state();
    std::lock_guard<std::mutex> lock(s->mutex);
    s->camera = status;
}

bool MediaSources::isSourceTypeAvailable(MediaSourceType source) {
    // Takes no lock itself: availableMediaTypes locks the mutex, and locking it twice on one
    // thread is not allowed.
    return !availableMediaTypes(source).empty();
}

std::vector<std::string> MediaSources::availableMediaTypes(MediaSourceType source) {
    auto s = state();
    std::lock_guard<std::mutex> lock(s->mutex);
    // Returns a copy, which stays valid after the lock is gone. A source without an entry would
    // get an empty one here and so count as missing.
    return s->media[source];
}

void MediaSources::setAvailableMediaTypes(MediaSourceType source, std::vector<std::string> types) {
    auto s = state();
    std::lock_guard<std::mutex> lock(s->mutex);
    // Replaces the whole list: setting only kImage for the camera takes its videos away.
    s->media[source] = std::move(types);
}

bool MediaSources::isCameraDeviceAvailable(CameraDevice device) {
    auto s = state();
    std::lock_guard<std::mutex> lock(s->mutex);
    // Anything other than Front is answered as the rear camera.
    return device == CameraDevice::Front ? s->front : s->rear;
}

// Separate from the media lists: with both cameras off, the Camera source still counts as
// available while its list has entries.
void MediaSources::setCameraDeviceAvailable(CameraDevice device, bool available) {
    auto s = state();
    std::lock_guard<std::mutex> lock(s->mutex);
    (device == CameraDevice::Front ? s->front : s->rear) = available;
}

}  // namespace platform
