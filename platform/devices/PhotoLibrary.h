#pragma once
// The photo library on this machine: a folder ("PhotoLibrary" under the
// sandbox's root unless another is named) with one sub-folder per album,
// the folder "Camera Roll" being the camera roll. Saving a picture writes it
// into the camera roll off the main thread and reports the outcome on the
// main queue.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Image;
}

namespace platform {

class PhotoLibrary : public std::enable_shared_from_this<PhotoLibrary> {
public:
    static constexpr const char* kDefaultFolderName = "PhotoLibrary";
    static constexpr const char* kCameraRollFolder = "Camera Roll";

    // The library of the current sandbox (new in every test case).
    static std::shared_ptr<PhotoLibrary> sharedPhotoLibrary();

    PhotoLibrary();
    explicit PhotoLibrary(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path cameraRoll() const { return folder_ / kCameraRollFolder; }

    // No error (nullopt) once the picture is in the camera roll, else why not.
    using SaveCompletion = std::function<void(const std::optional<std::string>& error)>;
    // Writes the picture as a PNG file into the camera roll; the completion
    // runs on the main queue either way.
    void saveImage(std::shared_ptr<ui::Image> image, SaveCompletion completion);

private:
    std::filesystem::path folder_;
};

}  // namespace platform
