/*
 * Does the slow picture work on the global queue and reports once on the main queue, also when
 * there is nothing to report. Library items share one PreparedPictures, which the workers and the
 * final block keep alive together; the worker that brings its counter to zero posts that final
 * block.
 */
#include "images/PicturePreparation.h"

#include <mutex>

#include "helpers/BaseHelperImages.h"
#include "images/UIImageAsset.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Image.h"

namespace quv::PicturePreparation {

void prepareCameraPicture(Picture taken, std::function<void(Picture prepared)> done) {
    platform::dispatch::global().async([taken = std::move(taken), done = std::move(done)] {
        Picture picture;
        if (taken) {
            auto upright = BaseHelperImages::fixOrientation(taken);
            if (upright) picture = platform::ui::Image::fromData(upright->jpegData(kCameraJpegQuality));
        }
        // Also reached when nothing was taken or the picture could not be turned upright, so the
        // caller still hears, with nullptr.
        platform::dispatch::main().async([done, picture] {
            if (done) done(picture);
        });
    });
}

namespace {

// The pictures being prepared, one place per picked item.
struct PreparedPictures {
    std::mutex mutex;
    Pictures pictures;
    size_t left = 0;
};

}  // namespace

void prepareLibraryItems(const std::vector<AssetModelPtr>& items, bool isOriginal,
                         std::function<void(Pictures prepared)> done) {
    // With no items there would be no worker to count down, and the block would never run. It is
    // posted rather than called, so that it arrives after this method returns, as in the ordinary
    // case.
    if (items.empty()) {
        platform::dispatch::main().async([done = std::move(done)] {
            if (done) done({});
        });
        return;
    }
    auto prepared = std::make_shared<PreparedPictures>();
    prepared->pictures.resize(items.size());
    // The places and the count must be complete before the first worker starts, or an early one
    // could reach zero too soon.
    prepared->left = items.size();
    auto finish = [prepared, done = std::move(done)] {
        Pictures pictures;
        {
            std::lock_guard<std::mutex> lock(prepared->mutex);
            for (const auto& picture : prepared->pictures) {
                // Gaps close up without changing the order: if the second of three items gives
                // nothing, the block gets the first and the third.
                if (picture) pictures.push_back(picture);
            }
        }
        if (done) done(std::move(pictures));
    };
    for (size_t i = 0; i < items.size(); ++i) {
        auto asset = items[i] ? items[i]->asset : nullptr;
        platform::dispatch::global().async([prepared, asset, i, isOriginal, finish] {
            Picture picture;
            if (asset) {
                if (isOriginal) {
                    if (auto representation = asset->defaultRepresentation())
                        picture = representation->fullScreenImage();
                } else {
                    picture = UIImageAsset::thumbnailForAsset(asset, kLibraryThumbnailPixels);
                }
            }
            bool last = false;
            {
                // Loading happens outside the lock, so the items really run in parallel. Storing
                // and counting down share one lock, so exactly one worker sees zero, and by then
                // every place is filled.
                std::lock_guard<std::mutex> lock(prepared->mutex);
                prepared->pictures[i] = std::move(picture);
                last = --prepared->left == 0;
            }
            if (last) platform::dispatch::main().async(finish);
        });
    }
}

}  // namespace quv::PicturePreparation
