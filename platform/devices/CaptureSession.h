#pragma once
// The camera's capture pipeline on this machine. The camera "sees" picture
// files queued in order (cameraFrames::queueFile; tests queue theirs): a
// running session takes them one at a time and hands each frame, upright,
// to its outputs on the session's own capture queue, off the main thread.
// Outputs: a frame output for readers of their own, a code output that
// detects machine-readable codes in each frame and reports them on the
// queue its delegate names, and a preview layer that shows the last frame.
//
// One camera: frames go to the session started last that still runs; a
// stopped session takes no frame, and a frame taken by a session that
// stopped before delivering it goes back to the front of the queue.
// Everything is forgotten between test cases. Thread-safe.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Layer.h"

namespace platform::ui {
class Image;
}
namespace platform::dispatch {
class Queue;
}

namespace platform {

namespace cameraFrames {
// What the camera sees next: a PNG or JPEG file (a file that cannot be
// read makes no frame).
void queueFile(const std::filesystem::path& file);
// Files queued and not taken yet.
size_t pendingCount();
void clear();
}  // namespace cameraFrames

// The camera: the rear one, when MediaSources says it exists. This camera
// has no torch and no flash.
class CaptureDevice {
public:
    static std::shared_ptr<CaptureDevice> defaultVideoDevice();
    bool hasTorch() const { return false; }
    bool hasFlash() const { return false; }
};

class CaptureOutput {
public:
    virtual ~CaptureOutput() = default;
    // A frame, upright, on the session's capture queue.
    virtual void didCaptureFrame(const std::shared_ptr<ui::Image>& frame) = 0;
};

class CaptureSession : public std::enable_shared_from_this<CaptureSession> {
public:
    static constexpr const char* kPresetHigh = "AVCaptureSessionPresetHigh";

    CaptureSession();
    ~CaptureSession();
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    std::string sessionPreset = kPresetHigh;

    bool canAddInput(const std::shared_ptr<CaptureDevice>& device) const { return device != nullptr; }
    void addInput(const std::shared_ptr<CaptureDevice>& device);
    void addOutput(const std::shared_ptr<CaptureOutput>& output);
    // Starts taking frames (nothing without a camera input).
    void startRunning();
    void stopRunning();
    bool isRunning() const { return running_; }
    // Frames handed to the outputs so far.
    size_t framesDelivered() const { return delivered_; }

    // The capture queue's step: hands the frame to the outputs, or answers
    // false when the session stopped meanwhile.
    bool deliver(const std::shared_ptr<ui::Image>& frame);
    dispatch::Queue& captureQueue() const { return *queue_; }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<CaptureDevice> input_;
    std::vector<std::shared_ptr<CaptureOutput>> outputs_;
    std::shared_ptr<dispatch::Queue> queue_;
    std::atomic<bool> running_{false};
    std::atomic<size_t> delivered_{0};
};

// Hands each frame to a handler on the capture queue.
class CaptureVideoDataOutput : public CaptureOutput {
public:
    using Handler = std::function<void(const std::shared_ptr<ui::Image>& frame)>;
    void setHandler(Handler handler);
    void didCaptureFrame(const std::shared_ptr<ui::Image>& frame) override;

private:
    std::mutex mutex_;
    Handler handler_;
};

// A code found in a frame: its kind, its text and where it was, in pixels
// of the frame.
struct MachineReadableCodeObject {
    std::string type;
    std::string stringValue;
    ui::Rect bounds;
};

class CaptureMetadataOutput;

class CaptureMetadataOutputObjectsDelegate {
public:
    virtual ~CaptureMetadataOutputObjectsDelegate() = default;
    // Every code of the kinds asked for found in one frame, at least one.
    virtual void captureOutputDidOutputMetadataObjects(CaptureMetadataOutput& output,
                                                       const std::vector<MachineReadableCodeObject>& objects) = 0;
};

// Detects machine-readable codes in the frames, within the area of
// interest (normalised, in the sensor's axes: see
// codes::pictureRectOfSensorCrop), and tells its delegate on its queue.
class CaptureMetadataOutput : public CaptureOutput, public std::enable_shared_from_this<CaptureMetadataOutput> {
public:
    void setMetadataObjectsDelegate(std::weak_ptr<CaptureMetadataOutputObjectsDelegate> delegate,
                                    dispatch::Queue* queue);
    // Every kind it can detect.
    std::vector<std::string> availableMetadataObjectTypes() const;
    // The kinds to report; none until set.
    void setMetadataObjectTypes(std::vector<std::string> types);
    std::vector<std::string> metadataObjectTypes() const;
    void setRectOfInterest(const ui::Rect& rect);
    ui::Rect rectOfInterest() const;

    void didCaptureFrame(const std::shared_ptr<ui::Image>& frame) override;

private:
    mutable std::mutex mutex_;
    std::weak_ptr<CaptureMetadataOutputObjectsDelegate> delegate_;
    dispatch::Queue* queue_ = nullptr;
    std::vector<std::string> types_;
    ui::Rect rectOfInterest_{0, 0, 1, 1};
};

// A layer that shows the session's last frame (set on the main queue),
// placed by its contents gravity.
class CaptureVideoPreviewLayer : public ui::Layer {
public:
    static std::shared_ptr<CaptureVideoPreviewLayer> layerWithSession(const std::shared_ptr<CaptureSession>& session);

private:
    class Feed;
    std::shared_ptr<Feed> feed_;
};

}  // namespace platform
