#pragma once
// Uploads the pictures or voices of a message one after the other (upload
// type 1) and collects the results. Blocks the calling thread for the whole
// run: call it off the main thread; its blocks run on that same thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/BaseModuleData.h"

namespace platform::ui {
class Image;
}

namespace quv {

class ImageModel;
class AudioModel;
class AudioParams;

class UploadedModuleData : public BaseModuleData {
public:
    using UploadFailureBlock = std::function<void(const std::string& text, int64_t kind)>;

    static std::shared_ptr<UploadedModuleData> sharedUploadedModuleData();

    // The first upload without a result stops the run with "上存图片失败" and
    // kind 0; otherwise the results in list order. An empty list calls
    // neither block; the start block is never called.
    void uploadedMessageImage(const std::vector<std::shared_ptr<platform::ui::Image>>& images, const StartBlock& start,
                              const ListBlock<ImageModel>& success, const UploadFailureBlock& failure);
    // The same for voices, with "上存语音失败".
    void uploadedMessageAudio(const std::vector<std::shared_ptr<AudioParams>>& audios, const StartBlock& start,
                              const ListBlock<AudioModel>& success, const UploadFailureBlock& failure);
};

}  // namespace quv
