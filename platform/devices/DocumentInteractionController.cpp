/*
 * Presents a plain preview screen for a local file and keeps a process-wide log of the files
 * shown. The presenting call asks the delegate for a screen and checks the file first, then logs
 * the path, then builds and presents the preview controller. That controller reads the start of
 * the file when its view loads, not when it is made. The log sits behind its own mutex and is
 * emptied by a reset hook.
 */
#include "platform/devices/DocumentInteractionController.h"

#include <fstream>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

// The most of a text file the preview shows.
constexpr size_t kPreviewShownBytes = 64 * 1024;

struct PreviewPreviewLog {
    std::mutex mutex;
    std::vector<std::filesystem::path> files;
};

PreviewPreviewLog& previewPreviewLog() {
    static PreviewPreviewLog log;
    // The initialiser of a static runs once, so the first call registers the hook and later calls
    // don't add another.
    static const bool registered = [] {
        SharedInstances::registerReset([] {
            std::lock_guard<std::mutex> lock(previewPreviewLog().mutex);
            previewPreviewLog().files.clear();
        });
        return true;
    }();
    (void)registered;
    return log;
}

// The start of the file when it reads as text; "" otherwise.
std::string previewTextStartOf(const std::filesystem::path& file) {
    // A file that can't be opened gives a count of zero below, so the result is an empty text and
    // not an error.
    std::ifstream in(file, std::ios::binary);
    std::string bytes(kPreviewShownBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    // A cut through the last character is not a fault of the file.
    for (size_t trim = 0; trim < 4 && !bytes.empty() && !text::isValidUtf8(bytes); ++trim) bytes.pop_back();
    // A zero byte is valid UTF-8, so it needs its own test to keep binary data out of the text
    // view.
    if (!text::isValidUtf8(bytes) || bytes.find('\0') != std::string::npos) return {};
    return bytes;
}

class DocumentPreviewController : public ui::ViewController {
public:
    DocumentPreviewController(std::filesystem::path file, uintmax_t size) : file_(std::move(file)), size_(size) {}

    void loadView() override {
        const ui::Rect bounds = ui::Screen::main().bounds;
        auto root = ui::View::make<ui::View>(bounds);
        root->setBackgroundColor(ui::Color::white());
        auto name = ui::View::make<ui::Label>(ui::Rect(16, 30, bounds.width() - 96, 24));
        name->setText(file_.filename().string());
        name->setLineBreakMode(ui::LineBreakMode::TruncateMiddle);
        root->addSubview(name);
        auto size = ui::View::make<ui::Label>(ui::Rect(16, 56, bounds.width() - 32, 20));
        size->setFont(ui::Font::system(13));
        size->setTextColor(ui::Color::gray());
        // Rounds up to whole kilobytes: 1 byte shows as 1 KB, 1025 bytes as 2 KB, and 0 bytes as 0
        // KB.
        size->setText(std::to_string((size_ + 1023) / 1024) + " KB");
        root->addSubview(size);
        auto text = ui::View::make<ui::TextView>(ui::Rect(16, 84, bounds.width() - 32, bounds.height() - 100));
        text->setEditable(false);
        text->setText(previewTextStartOf(file_));
        root->addSubview(text);
        auto done = ui::View::make<ui::Button>(ui::Rect(bounds.width() - 76, 28, 60, 28));
        done->setTitle("完成");
        done->setTitleColor(ui::Color::withRGB255(0, 122, 255));
        // The controller holds the view, which holds the button and its action. A strong pointer
        // in the action would close that ring and keep the controller alive after dismissal.
        std::weak_ptr<ui::ViewController> weak = sharedController();
        done->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto self = weak.lock()) self->dismissViewController(true);
        });
        root->addSubview(done);
        setView(root);
    }

private:
    std::filesystem::path file_;
    uintmax_t size_;
};

}  // namespace

std::shared_ptr<DocumentInteractionController> DocumentInteractionController::interactionControllerWithURL(
    std::filesystem::path file) {
    return std::make_shared<DocumentInteractionController>(std::move(file));
}

bool DocumentInteractionController::presentPreviewAnimated(bool animated) {
    auto owner = delegate.lock();
    auto from = owner ? owner->documentInteractionControllerViewControllerForPreview(*this) : nullptr;
    std::error_code error;
    // The error_code overloads report a failed lookup through error instead of throwing; a path
    // that can't be examined counts as no regular file.
    if (!from || !std::filesystem::is_regular_file(url_, error)) return false;
    const uintmax_t size = std::filesystem::file_size(url_, error);
    {
        // The inner block releases the lock before any screen code runs, so that code may call
        // previewedFiles() without a deadlock.
        std::lock_guard<std::mutex> lock(previewPreviewLog().mutex);
        previewPreviewLog().files.push_back(url_);
    }
    // If the size can't be read after the check above, the preview still appears and shows 0 KB.
    auto preview = ui::ViewController::make<DocumentPreviewController>(url_, error ? 0 : size);
    // Held weakly, so this object doesn't keep a dismissed screen alive and previewController()
    // turns null once the screen is gone.
    preview_ = preview;
    from->presentViewController(preview, animated);
    return true;
}

std::vector<std::filesystem::path> DocumentInteractionController::previewedFiles() {
    std::lock_guard<std::mutex> lock(previewPreviewLog().mutex);
    return previewPreviewLog().files;
}

}  // namespace platform
