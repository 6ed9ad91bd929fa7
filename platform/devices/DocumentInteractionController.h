#pragma once
// The system's preview of a local document, as a screen presented from the
// delegate's screen: the file's name, its size and, for a text file, its
// text, with "完成" to close it. On this machine nothing else opens the file:
// the preview records every file it was asked to show (reset between tests).
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform {

class DocumentInteractionController;

class DocumentInteractionControllerDelegate {
public:
    virtual ~DocumentInteractionControllerDelegate() = default;
    // The screen the preview is presented from; none: no preview.
    virtual std::shared_ptr<ui::ViewController> documentInteractionControllerViewControllerForPreview(
        DocumentInteractionController& /*controller*/) {
        return nullptr;
    }
};

class DocumentInteractionController {
public:
    // A preview of the local file.
    static std::shared_ptr<DocumentInteractionController> interactionControllerWithURL(std::filesystem::path file);
    explicit DocumentInteractionController(std::filesystem::path file) : url_(std::move(file)) {}

    const std::filesystem::path& URL() const { return url_; }
    std::weak_ptr<DocumentInteractionControllerDelegate> delegate;

    // Presents the preview from the delegate's screen. False, and nothing
    // shown or recorded, without such a screen or when the path names no
    // regular file.
    bool presentPreviewAnimated(bool animated);
    // The preview screen while it is shown.
    std::shared_ptr<ui::ViewController> previewController() const { return preview_.lock(); }

    // The files previewed, in order, over every preview of the process.
    static std::vector<std::filesystem::path> previewedFiles();

private:
    std::filesystem::path url_;
    std::weak_ptr<ui::ViewController> preview_;
};

}  // namespace platform
