#pragma once
// The code reader's two parts, over the code detector: a live reader view
// that shows the camera and reads every frame it delivers, and a still
// reader that scans one picture.
//
// The live reader view makes its camera pipeline when it is created (none
// when there is no camera); start() and stop() run and halt it. Frames are
// read off the main thread on the camera's queue; the symbols a frame held
// reach the reader delegate on the main queue, one call per frame with at
// least one symbol, while the reader runs. Create the view, set it up and
// attach it on the main thread.
#include <memory>
#include <vector>

#include "platform/devices/CodeReader.h"
#include "platform/ui/View.h"

namespace platform {

class CaptureSession;
class CaptureVideoPreviewLayer;
class ZBarReaderView;

class ZBarReaderViewDelegate {
public:
    virtual ~ZBarReaderViewDelegate() = default;
    virtual void readerViewDidReadSymbols(ZBarReaderView& reader, const std::vector<codes::Symbol>& symbols,
                                          const std::shared_ptr<ui::Image>& image) = 0;
};

class ZBarReaderView : public ui::View {
public:
    ZBarReaderView();
    ~ZBarReaderView() override;

    void setFrame(const ui::Rect& frame) override;

    // The colour of the outline drawn around a found code.
    ui::Color trackingColor = ui::Color::green();
    // The part of each frame read, normalised in the sensor's axes (see
    // codes::pictureRectOfSensorCrop); the whole frame by default.
    void setScanCrop(const ui::Rect& crop);
    ui::Rect scanCrop() const;
    void setReaderDelegate(std::weak_ptr<ZBarReaderViewDelegate> delegate);

    void start();
    void stop();
    bool isRunning() const;
    // Whether there is a camera behind the view.
    bool hasCamera() const { return session_ != nullptr; }
    std::shared_ptr<CaptureSession> session() const { return session_; }

private:
    class Reader;

    std::shared_ptr<CaptureSession> session_;
    std::shared_ptr<CaptureVideoPreviewLayer> preview_;
    std::shared_ptr<Reader> reader_;
};

// Scans still pictures.
class ZBarReaderController {
public:
    // The symbols of the picture, first found first.
    std::vector<codes::Symbol> scanImage(const ui::Image& image) const;
};

}  // namespace platform
