/*
 * Both public methods hand their list to one template, which makes a synchronous request per item
 * and gathers the results in a vector local to the call. They differ in the request they make and
 * in the failure text. Nothing is kept on the object between calls.
 */
#include "data/UploadedModuleData.h"

#include "data/AttachmentModels.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Image.h"

namespace quv {

namespace {

constexpr uint64_t kMessageUploadType = 1;

// The success block gets the complete list or is not called: results gathered before a failure are
// dropped. With three items whose second fails, the first has already been uploaded, failure runs
// once and the third is not tried.
template <class Result, class Item, class Upload>
void uploadEach(const std::vector<std::shared_ptr<Item>>& items, const Upload& upload, const ListBlock<Result>& success,
                const UploadedModuleData::UploadFailureBlock& failure, const char* failureText) {
    std::vector<std::shared_ptr<Result>> results;
    for (const auto& item : items) {
        // A null item counts as a failed upload and ends the run.
        auto result = item ? upload(*item) : nullptr;
        if (!result) {
            if (failure) failure(failureText, 0);
            return;
        }
        results.push_back(std::move(result));
    }
    // The results are empty here just when the list was, since a failed item has already returned.
    if (!results.empty() && success) success(results);
}

}  // namespace

std::shared_ptr<UploadedModuleData> UploadedModuleData::sharedUploadedModuleData() {
    static platform::SharedSlot<UploadedModuleData> slot;
    return slot.get();
}

void UploadedModuleData::uploadedMessageImage(const std::vector<std::shared_ptr<platform::ui::Image>>& images,
                                              const StartBlock&, const ListBlock<ImageModel>& success,
                                              const UploadFailureBlock& failure) {
    uploadEach<ImageModel>(
        images,
        [](const platform::ui::Image& image) {
            return NetworkHelper::requestForUploadImageSync(image, kMessageUploadType);
        },
        success, failure, "上存图片失败");
}

void UploadedModuleData::uploadedMessageAudio(const std::vector<std::shared_ptr<AudioParams>>& audios,
                                              const StartBlock&, const ListBlock<AudioModel>& success,
                                              const UploadFailureBlock& failure) {
    uploadEach<AudioModel>(
        audios,
        [](const AudioParams& audio) { return NetworkHelper::requestForUploadAudioSync(audio, kMessageUploadType); },
        success, failure, "上存语音失败");
}

}  // namespace quv
