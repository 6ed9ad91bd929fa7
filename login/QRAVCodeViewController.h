#pragma once
// The second scanner: the camera's own code detection instead of the code
// reader's view. It recognises only web links (texts starting with "http",
// in that case) and opens them in the in-app browser; the first code
// delivered stops the capture, which starts again each time the screen
// appears. One edition's personal centre opens it. Main thread only (the
// code output reports on the main queue).
#include <memory>
#include <string>
#include <vector>

#include "platform/devices/CaptureSession.h"
#include "platform/ui/Geometry.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace platform::ui

namespace quv {

class QRAVCodeViewController : public BaseViewController, public platform::CaptureMetadataOutputObjectsDelegate {
public:
    static constexpr const char* kClassName = "QRAVCodeViewController";
    static constexpr const char* kTipsText = "将二维码放在取景框内\n即可自动扫描";
    static constexpr const char* kCancelTitle = "取 消";

    std::shared_ptr<platform::CaptureSession> session;
    std::shared_ptr<platform::ui::View> maskView;
    std::shared_ptr<platform::ui::View> supplementMaskView;
    std::shared_ptr<platform::ui::View> scanWindow;
    // The moving scan line; nothing creates it.
    std::shared_ptr<platform::ui::ImageView> scanNetImageView;
    std::shared_ptr<platform::ui::Button> cancelBtn;
    std::shared_ptr<platform::ui::Label> tipsLabel;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // A text starting with "http" opens in a new browser; any other is ignored.
    void parseQRSymbolData(const std::string& text);
    void backAction();
    void captureOutputDidOutputMetadataObjects(
        platform::CaptureMetadataOutput& output,
        const std::vector<platform::MachineReadableCodeObject>& objects) override;

    // Torch, scan line and leaving: nothing in the client calls them.
    void turnTorchOn(bool on);
    void openFlash(platform::ui::Button& sender);
    void resumeAnimation();
    void disMiss();

private:
    void setupMaskView();
    void setupScanWindowView();
    void setupBottomBar();
    void setupTipTitleView();
    void beginScanning();
    std::shared_ptr<platform::CaptureDevice> device_;
    bool torchOn_ = false;
};

}  // namespace quv
