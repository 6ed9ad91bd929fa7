#include "platform/devices/PhotoLibrary.h"

#include <atomic>
#include <system_error>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Image.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Writes the picture; an error text when it could not.
std::optional<std::string> writeIntoCameraRoll(const fs::path& roll, const ui::Image& image) {
    const std::string bytes = image.pngData();
    if (bytes.empty()) return std::string("the picture could not be encoded");
    std::error_code error;
    fs::create_directories(roll, error);
    if (error || !fs::is_directory(roll)) return "the camera roll cannot be written: " + roll.string();
    static std::atomic<uint64_t> counter{0};
    fs::path file;
    do {
        file = roll / ("IMG_" + std::to_string(Clock::nowMillis()) + "_" + std::to_string(++counter) + ".png");
    } while (fs::exists(file, error));
    if (!sandbox::writeFileAtomically(file, bytes)) return "the picture could not be written: " + file.string();
    return std::nullopt;
}

}  // namespace

std::shared_ptr<PhotoLibrary> PhotoLibrary::sharedPhotoLibrary() {
    static SharedSlot<PhotoLibrary> slot;
    return slot.get();
}

PhotoLibrary::PhotoLibrary() : PhotoLibrary(sandbox::root() / kDefaultFolderName) {}

PhotoLibrary::PhotoLibrary(fs::path folder) : folder_(std::move(folder)) {}

void PhotoLibrary::saveImage(std::shared_ptr<ui::Image> image, SaveCompletion completion) {
    auto report = [completion](std::optional<std::string> error) {
        dispatch::main().async([completion, error] {
            if (completion) completion(error);
        });
    };
    if (!image) {
        report(std::string("no picture to save"));
        return;
    }
    const fs::path roll = cameraRoll();
    dispatch::global().async([roll, image, report] { report(writeIntoCameraRoll(roll, *image)); });
}

}  // namespace platform
