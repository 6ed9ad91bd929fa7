/*
 * Runs a capture session, scans its video frames for codes and hands what it finds to a delegate.
 * The frame handler copies the crop out of the shared Reader state under its mutex, scans without
 * the lock and posts non-empty results to the main queue, where the delegate and the view are
 * looked up afresh. Results get through only after start(), which records the view in that state.
 * Without a camera session_ and preview_ stay null, and the methods that use them skip that work.
 */
#include "platform/devices/ZBarReader.h"

#include <mutex>

#include "platform/devices/CaptureSession.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Image.h"

namespace platform {

// The reader's half that lives on the camera's queue: the crop and the
// delegate, shared with the main thread under a lock.
class ZBarReaderView::Reader {
public:
    std::mutex mutex;
    ui::Rect crop{0, 0, 1, 1};
    std::weak_ptr<ZBarReaderViewDelegate> delegate;
    // Empty until start() fills it; a result that finds it empty is dropped.
    std::weak_ptr<ZBarReaderView> view;
};

ZBarReaderView::ZBarReaderView() : reader_(std::make_shared<Reader>()) {
    setBackgroundColor(ui::Color::black());
    setClipsToBounds(true);
    auto device = CaptureDevice::defaultVideoDevice();
    if (!device) return;
    session_ = std::make_shared<CaptureSession>();
    session_->addInput(device);
    preview_ = CaptureVideoPreviewLayer::layerWithSession(session_);
    preview_->setContentsGravity(ui::ContentMode::ScaleAspectFill);
    layer().addSublayer(preview_);
    auto frames = std::make_shared<CaptureVideoDataOutput>();
    // The handler does not own the Reader. Once the view that owns it is gone, lock() fails and
    // late frames are ignored.
    std::weak_ptr<Reader> weakReader = reader_;
    frames->setHandler([weakReader](const std::shared_ptr<ui::Image>& frame) {
        auto reader = weakReader.lock();
        if (!reader || !frame) return;
        ui::Rect crop;
        {
            // Held only for the copy, so that setScanCrop() never waits for a whole scan.
            std::lock_guard<std::mutex> lock(reader->mutex);
            crop = reader->crop;
        }
        auto symbols = codes::scan(*frame, crop);
        if (symbols.empty()) return;
        dispatch::main().async([weakReader, symbols, frame] {
            auto alive = weakReader.lock();
            if (!alive) return;
            std::shared_ptr<ZBarReaderViewDelegate> delegate;
            std::shared_ptr<ZBarReaderView> view;
            {
                // The lock ends before the delegate is called: a delegate that calls setScanCrop()
                // or setReaderDelegate() takes this same non-recursive mutex and would deadlock.
                std::lock_guard<std::mutex> lock(alive->mutex);
                delegate = alive->delegate.lock();
                view = alive->view.lock();
            }
            // Checked here again because stop() may have run after the scan but before this task.
            if (delegate && view && view->isRunning()) delegate->readerViewDidReadSymbols(*view, symbols, frame);
        });
    });
    session_->addOutput(frames);
}

ZBarReaderView::~ZBarReaderView() {
    if (session_) session_->stopRunning();
}

void ZBarReaderView::setFrame(const ui::Rect& frame) {
    ui::View::setFrame(frame);
    if (preview_) preview_->setFrame(ui::Rect(0, 0, frame.width(), frame.height()));
}

void ZBarReaderView::setScanCrop(const ui::Rect& crop) {
    std::lock_guard<std::mutex> lock(reader_->mutex);
    reader_->crop = crop;
}

ui::Rect ZBarReaderView::scanCrop() const {
    std::lock_guard<std::mutex> lock(reader_->mutex);
    return reader_->crop;
}

void ZBarReaderView::setReaderDelegate(std::weak_ptr<ZBarReaderViewDelegate> delegate) {
    std::lock_guard<std::mutex> lock(reader_->mutex);
    reader_->delegate = std::move(delegate);
}

void ZBarReaderView::start() {
    {
        std::lock_guard<std::mutex> lock(reader_->mutex);
        reader_->view = std::static_pointer_cast<ZBarReaderView>(sharedView());
    }
    if (session_) session_->startRunning();
}

void ZBarReaderView::stop() {
    if (session_) session_->stopRunning();
}

bool ZBarReaderView::isRunning() const {
    return session_ && session_->isRunning();
}

std::vector<codes::Symbol> ZBarReaderController::scanImage(const ui::Image& image) const {
    return codes::scan(image);
}

}  // namespace platform
