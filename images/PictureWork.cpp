/*
 * Runs slow picture work away from the calling thread: a request moves its inputs into a block on
 * a worker queue, computes there and sends the result back through answerOnMain. Album grouping
 * shares one serial queue, so its answers arrive in the order asked, while the other requests use
 * global queues and may answer in any order. browsePicture is the synchronous step of its request.
 */
#include "images/PictureWork.h"

#include <algorithm>

#include "images/DataManager.h"
#include "images/UIImageAsset.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Image.h"

namespace quv::PictureWork {

namespace {

template <class T>
void answerOnMain(std::function<void(T)> answer, T value) {
    platform::dispatch::main().async([answer = std::move(answer), value = std::move(value)] { answer(value); });
}

// One album's grouping after the other.
platform::dispatch::Queue& groupingQueue() {
    // Made on first use and then shared; the ordering holds because every call gets this same
    // queue.
    static const std::shared_ptr<platform::dispatch::Queue> queue =
        platform::dispatch::serial("quv.imagepicker.grouping");
    return *queue;
}

}  // namespace

void requestDaysOfAssets(std::vector<Asset> assets, std::function<void(AssetDays days)> answer) {
    platform::dispatch::global(platform::dispatch::Priority::Background)
        .async([assets = std::move(assets), answer = std::move(answer)] {
            answerOnMain(answer, BaseHelperGrouping::photoAlbumGroupBy(assets, 0).value_or(AssetDays{}));
        });
}

void requestAlbumDays(std::vector<AssetModelPtr> photos, std::function<void(AlbumDays days)> answer) {
    groupingQueue().async([photos = std::move(photos), answer = std::move(answer)] {
        answerOnMain(answer, DataManager::groupingSortingWithSourceArray(photos));
    });
}

ImagePickerImageModel browsePicture(const AssetModelPtr& model, int64_t index) {
    ImagePickerImageModel result;
    result.index = index;
    // Without a model or a representation the image stays unset, but the index is still given.
    const auto representation = model ? model->asset->defaultRepresentation() : nullptr;
    if (representation) {
        // Exactly 512 KB (524288 bytes) gives 512, which is not above the limit, so the
        // full-screen picture is used; 614400 bytes give 600 and so the thumbnail.
        result.image = representation->size() / 1024 > kFullScreenLimitKB
                           ? UIImageAsset::thumbnailForAsset(model->asset, 1024)
                           : representation->fullScreenImage();
    }
    return result;
}

void requestBrowsePicture(AssetModelPtr model, std::vector<AssetModelPtr> photos,
                          std::function<void(ImagePickerImageModel made)> answer) {
    platform::dispatch::global().async(
        [model = std::move(model), photos = std::move(photos), answer = std::move(answer)] {
            // Finds the item by pointer, not by content; one that is missing from three photos
            // gets index 3, one past the last.
            auto it = std::find(photos.begin(), photos.end(), model);
            answerOnMain(answer, browsePicture(model, it - photos.begin()));
        });
}

void requestLocalPicture(std::string address, std::function<void(std::shared_ptr<platform::ui::Image>)> answer) {
    platform::dispatch::global().async([address = std::move(address), answer = std::move(answer)] {
        std::shared_ptr<platform::ui::Image> image;
        // A missing or unreadable file leaves the image null, and the answer is still called.
        if (auto file = platform::sandbox::localFile(address)) {
            if (auto bytes = platform::sandbox::readFile(*file)) image = platform::ui::Image::fromData(*bytes);
        }
        answerOnMain(answer, std::move(image));
    });
}

}  // namespace quv::PictureWork
