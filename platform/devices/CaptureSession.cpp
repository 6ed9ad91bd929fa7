/*
 * Moves queued picture files through a running session to its outputs. A shared frame source holds
 * the files and the current session; each job it puts on that session's capture queue decodes one
 * file, calls deliver() and then asks for the next. Outputs are told outside the session's lock,
 * and each then works from a copy of its own settings: one calls a handler, one scans for codes
 * and tells a delegate, and one passes the picture to a layer on the main queue.
 */
#include "platform/devices/CaptureSession.h"

#include <algorithm>
#include <deque>

#include "platform/devices/CodeReader.h"
#include "platform/devices/MediaSources.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Image.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// The files the camera will see, and the session that takes them.
class FrameSource : public std::enable_shared_from_this<FrameSource> {
public:
    static std::shared_ptr<FrameSource> shared() {
        static SharedSlot<FrameSource> slot;
        return slot.get();
    }

    void queue(const fs::path& file) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            files_.push_back(file);
        }
        pump();
    }
    // A file leaves the list before it is decoded, so zero does not mean that the last frame has
    // reached the outputs.
    size_t pending() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return files_.size();
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        files_.clear();
    }
    void started(const std::shared_ptr<CaptureSession>& session) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            current_ = session;
        }
        pump();
    }

    // Gives the next file to the running session, one frame at a time.
    void pump() {
        std::shared_ptr<CaptureSession> session;
        fs::path file;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            session = current_.lock();
            if (busy_ || files_.empty() || !session || !session->isRunning()) return;
            // Set in the same locked step that takes the file, so concurrent calls cannot put two
            // frames in flight or change their order.
            busy_ = true;
            file = files_.front();
            files_.pop_front();
        }
        std::weak_ptr<FrameSource> weakSource = shared_from_this();
        std::weak_ptr<CaptureSession> weakSession = session;
        session->captureQueue().async([weakSource, weakSession, file] {
            auto source = weakSource.lock();
            auto taker = weakSession.lock();
            // Stays true for a file that gives no picture, so that file is dropped instead of
            // being retried forever at the head of the list.
            bool taken = true;
            if (taker) {
                auto image = ui::Image::fromFile(file);
                auto upright = image && !image->isPlaceholder() ? image->normalized() : nullptr;
                if (upright) taken = taker->deliver(upright);
            }
            if (!source) return;
            {
                std::lock_guard<std::mutex> lock(source->mutex_);
                // With A in flight and B waiting, a session that stops before A is delivered
                // leaves the list as A, B again, ready for the next start.
                if (!taken) source->files_.push_front(file);
                source->busy_ = false;
            }
            // busy_ must be cleared and the lock released first: pump() returns at once while
            // busy_ is set, and it takes the same mutex.
            source->pump();
        });
    }

private:
    mutable std::mutex mutex_;
    std::deque<fs::path> files_;
    std::weak_ptr<CaptureSession> current_;
    bool busy_ = false;
};

}  // namespace

namespace cameraFrames {
void queueFile(const fs::path& file) {
    FrameSource::shared()->queue(file);
}
size_t pendingCount() {
    return FrameSource::shared()->pending();
}
void clear() {
    FrameSource::shared()->clear();
}
}  // namespace cameraFrames

std::shared_ptr<CaptureDevice> CaptureDevice::defaultVideoDevice() {
    if (!MediaSources::isCameraDeviceAvailable(CameraDevice::Rear)) return nullptr;
    return std::make_shared<CaptureDevice>();
}

// ---- The session ---------------------------------------------------------------------

CaptureSession::CaptureSession() : queue_(dispatch::serial("camera.capture")) {}

CaptureSession::~CaptureSession() = default;

void CaptureSession::addInput(const std::shared_ptr<CaptureDevice>& device) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (device) input_ = device;
}

void CaptureSession::addOutput(const std::shared_ptr<CaptureOutput>& output) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An output added twice would otherwise receive each frame twice.
    if (output && std::find(outputs_.begin(), outputs_.end(), output) == outputs_.end()) outputs_.push_back(output);
}

void CaptureSession::startRunning() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!input_) return;
    }
    // Must come before started(), which pumps at once and takes no file for a session that is not
    // running. shared_from_this() also requires the session to be owned by a shared_ptr.
    running_ = true;
    FrameSource::shared()->started(shared_from_this());
}

// Does not wait: a frame that has already passed the check in deliver() still reaches the outputs
// after this returns.
void CaptureSession::stopRunning() {
    running_ = false;
}

bool CaptureSession::deliver(const std::shared_ptr<ui::Image>& frame) {
    if (!running_) return false;
    std::vector<std::shared_ptr<CaptureOutput>> outputs;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The copy lets an output call addOutput() from its callback without deadlock; the added
        // output joins in from the next frame.
        outputs = outputs_;
    }
    // Counts frames, not calls: one frame handed to three outputs adds 1.
    ++delivered_;
    for (const auto& output : outputs) output->didCaptureFrame(frame);
    return true;
}

// ---- Outputs ----------------------------------------------------------------------------

void CaptureVideoDataOutput::setHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handler_ = std::move(handler);
}

void CaptureVideoDataOutput::didCaptureFrame(const std::shared_ptr<ui::Image>& frame) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Called from a copy outside the lock, so a handler may replace itself through
        // setHandler().
        handler = handler_;
    }
    if (handler) handler(frame);
}

void CaptureMetadataOutput::setMetadataObjectsDelegate(std::weak_ptr<CaptureMetadataOutputObjectsDelegate> delegate,
                                                       dispatch::Queue* queue) {
    std::lock_guard<std::mutex> lock(mutex_);
    delegate_ = std::move(delegate);
    // The queue is kept as a plain pointer, so it must outlive its use here. A null queue means
    // the delegate is called directly on the capture queue.
    queue_ = queue;
}

std::vector<std::string> CaptureMetadataOutput::availableMetadataObjectTypes() const {
    return codes::symbolTypes();
}

void CaptureMetadataOutput::setMetadataObjectTypes(std::vector<std::string> types) {
    std::lock_guard<std::mutex> lock(mutex_);
    types_ = std::move(types);
}

std::vector<std::string> CaptureMetadataOutput::metadataObjectTypes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return types_;
}

void CaptureMetadataOutput::setRectOfInterest(const ui::Rect& rect) {
    std::lock_guard<std::mutex> lock(mutex_);
    rectOfInterest_ = rect;
}

ui::Rect CaptureMetadataOutput::rectOfInterest() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return rectOfInterest_;
}

void CaptureMetadataOutput::didCaptureFrame(const std::shared_ptr<ui::Image>& frame) {
    std::vector<std::string> types;
    ui::Rect interest;
    dispatch::Queue* queue;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        types = types_;
        interest = rectOfInterest_;
        queue = queue_;
    }
    // With no kinds asked for nothing could be reported, so the costly scan is skipped.
    if (!frame || types.empty()) return;
    std::vector<MachineReadableCodeObject> objects;
    for (auto& symbol : codes::scan(*frame, interest)) {
        if (std::find(types.begin(), types.end(), symbol.type) == types.end()) continue;
        objects.push_back({.type = symbol.type, .stringValue = std::move(symbol.data), .bounds = symbol.bounds});
    }
    if (objects.empty()) return;
    std::weak_ptr<CaptureMetadataOutput> weak = shared_from_this();
    auto tell = [weak, objects] {
        auto self = weak.lock();
        if (!self) return;
        std::shared_ptr<CaptureMetadataOutputObjectsDelegate> delegate;
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            // The delegate is looked up when the report runs, not when the frame was scanned, so
            // one that was replaced or destroyed in between is not called.
            delegate = self->delegate_.lock();
        }
        if (delegate) delegate->captureOutputDidOutputMetadataObjects(*self, objects);
    };
    if (queue) {
        queue->async(tell);
    } else {
        tell();
    }
}

// ---- The preview ----------------------------------------------------------------------------

class CaptureVideoPreviewLayer::Feed : public CaptureOutput {
public:
    // Weak because the layer owns this feed and the session holds the feed among its outputs; a
    // strong pointer would form a cycle and the layer would never be freed.
    std::weak_ptr<CaptureVideoPreviewLayer> layer;
    void didCaptureFrame(const std::shared_ptr<ui::Image>& frame) override {
        std::weak_ptr<CaptureVideoPreviewLayer> weak = layer;
        dispatch::main().async([weak, frame] {
            if (auto l = weak.lock()) l->setContents(frame);
        });
    }
};

std::shared_ptr<CaptureVideoPreviewLayer> CaptureVideoPreviewLayer::layerWithSession(
    const std::shared_ptr<CaptureSession>& session) {
    auto layer = std::make_shared<CaptureVideoPreviewLayer>();
    layer->feed_ = std::make_shared<Feed>();
    // Set before the feed joins the session, since a running session may deliver a frame to it at
    // once.
    layer->feed_->layer = layer;
    if (session) session->addOutput(layer->feed_);
    return layer;
}

}  // namespace platform
