/*
 * Scans codes with the camera and opens a scanned web address in the web screen. viewDidLoad lays
 * out the dimmed surround, the scan window and the texts, then beginScanning builds the capture
 * session; the window has to come before the tip and the session, which both read its frame.
 * session stays null without camera permission or a camera, and the methods that use it later
 * check for that. viewWillAppear starts it, and a detected code, backAction or disMiss stops it.
 */
#include "login/QRAVCodeViewController.h"

#include "helpers/BaseHelperTheme.h"
#include "helpers/TzImageHelper.h"
#include "login/QRCodeViewController.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(QRAVCodeViewController)

void QRAVCodeViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setClipsToBounds(true);
    view()->setBackgroundColor(Color::black());
    setupMaskView();
    setupScanWindowView();
    setupBottomBar();
    setupTipTitleView();
    beginScanning();
}

void QRAVCodeViewController::setupMaskView() {
    const Rect bounds = view()->bounds();
    const double v = bounds.width();
    maskView = View::make<View>(Rect(0, 0, v, v));
    maskView->layer().setBorderColor(Color::withRGBA(0, 0, 0, 0.7));
    // The border is drawn inside the square's edges, so it dims a 40-point rim and leaves the
    // middle clear. With a view 320 wide the clear part is 240 square, exactly where
    // setupScanWindowView puts the window; the two values of 40 must stay equal.
    maskView->layer().setBorderWidth(40);
    view()->addSubview(maskView);
    // Dims what lies below the square: in a view 320 by 480 it is 160 high. The lower limit of 0
    // avoids a negative height when the view is wider than it is high.
    supplementMaskView = View::make<View>(Rect(0, v, v, std::max(0.0, bounds.height() - v)));
    supplementMaskView->setBackgroundColor(Color::withRGBA(0, 0, 0, 0.7));
    view()->addSubview(supplementMaskView);
}

void QRAVCodeViewController::setupScanWindowView() {
    const double v = view()->bounds().width();
    scanWindow = View::make<View>(Rect(40, 40, v - 80, v - 80));
    scanWindow->setClipsToBounds(true);
    scanWindow->layer().setBorderColor(Color::white());
    scanWindow->layer().setBorderWidth(0.5);
    view()->addSubview(scanWindow);
    const Rect w = scanWindow->frame();
    const struct {
        const char* image;
        double x, y;
    } marks[] = {
        {"qr.pics/qr_left_top_blue", w.minX() - 6, w.minY() - 6},
        {"qr.pics/qr_right_top_blue", w.maxX() + 6 - 20, w.minY() - 6},
        {"qr.pics/qr_left_bottom_blue", w.minX() - 6, w.maxY() + 6 - 20},
        {"qr.pics/qr_right_bottom_blue", w.maxX() + 6 - 20, w.maxY() + 6 - 20},
    };
    // The 20-point corner marks stick out 6 points beyond the window. For a window from 40 to 280,
    // the left marks start at 34 and the right ones at 280 + 6 - 20 = 266, ending at 286. They are
    // added to the screen's view because the window clips its contents and would cut them off.
    for (const auto& m : marks) {
        auto mark = View::make<platform::ui::Button>(Rect(m.x, m.y, 20, 20));
        mark->layer().setContents(BaseHelperTheme::themeImageWithImageName(m.image));
        view()->addSubview(mark);
    }
}

void QRAVCodeViewController::setupBottomBar() {
    const Rect bounds = view()->bounds();
    const double barHeight = 0.1 * bounds.height();
    auto bar = View::make<View>(Rect(0, bounds.height() - barHeight, bounds.width(), barHeight));
    bar->setBackgroundColor(Color::clear());
    // The button keeps a width to height ratio of 130 to 175: in a view 700 high the bar is 70
    // high and the button 52 wide.
    const double buttonWidth = barHeight * 130 / 175;
    auto button = View::make<platform::ui::Button>(Rect((bounds.width() - buttonWidth) / 2, 0, buttonWidth, barHeight));
    button->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
    bar->addSubview(button);
    view()->addSubview(bar);
}

void QRAVCodeViewController::setupTipTitleView() {
    const double v = view()->bounds().width();
    const double w = platform::ui::Screen::main().bounds.width();
    // Placed from the window's lower edge, so scanWindow must exist by now. In a view 320 wide the
    // window ends at 280, the label covers 295 to 335 and the cancel button starts at 355.
    tipsLabel = View::make<platform::ui::Label>(Rect(0, scanWindow->frame().maxY() + 15, v, 40));
    tipsLabel->setText(kTipsText);
    tipsLabel->setTextColor(Color::white());
    tipsLabel->setTextAlignment(platform::ui::TextAlignment::Center);
    tipsLabel->setNumberOfLines(0);
    tipsLabel->setFont(platform::ui::Font::named("HelveticaNeue-Light", 16));
    tipsLabel->setBackgroundColor(Color::clear());
    view()->addSubview(tipsLabel);
    // A tenth of the screen's width stays free on each side: on 320 points the button starts at 32
    // and is 256 wide.
    cancelBtn = View::make<platform::ui::Button>(Rect(0.1 * w, tipsLabel->frame().maxY() + 20, w - 0.2 * w, 45));
    cancelBtn->setBackgroundColor(Color::fromHexString("F77F21"));
    cancelBtn->setTitle(kCancelTitle);
    cancelBtn->layer().setCornerRadius(3);
    cancelBtn->addAction(platform::ui::TouchUpInside, weakly(&QRAVCodeViewController::backAction));
    view()->addSubview(cancelBtn);
}

void QRAVCodeViewController::beginScanning() {
    // Without permission no session is built, and the user chooses between the settings and going
    // back.
    if (!TzImageHelper::isOpenCameraPermissions()) {
        platform::ui::AlertView::show(
            QRCodeViewController::kPermissionTitle, QRCodeViewController::kPermissionMessage,
            std::string(QRCodeViewController::kCancelTitle), {QRCodeViewController::kGoToSettingsTitle},
            [pop = weakly(&QRAVCodeViewController::popViewController)](platform::ui::AlertView&, long index) {
                // Index 1 is the settings button; any other answer leaves the screen, as there is
                // nothing to scan with.
                if (index == 1) {
                    platform::ui::Application::shared()->openURL(QRCodeViewController::kCameraSettingsAddress);
                } else {
                    pop();
                }
            });
        return;
    }
    device_ = platform::CaptureDevice::defaultVideoDevice();
    if (!device_) return;
    auto output = std::make_shared<platform::CaptureMetadataOutput>();
    // Results are delivered on the main queue, because handling them opens another screen.
    output->setMetadataObjectsDelegate(
        std::static_pointer_cast<platform::CaptureMetadataOutputObjectsDelegate>(self<QRAVCodeViewController>()),
        &platform::dispatch::main());
    // The scan area is computed from the frames of the window and the view, so pending layout has
    // to be settled first.
    view()->layoutIfNeeded();
    output->setRectOfInterest(QRCodeViewController::getScanCrop(scanWindow->frame(), view()->frame()));
    session = std::make_shared<platform::CaptureSession>();
    session->sessionPreset = platform::CaptureSession::kPresetHigh;
    session->addInput(device_);
    session->addOutput(output);
    // The supported types are asked for only once the output has joined the session; in
    // AVFoundation, whose model these classes follow, an output lists none before that.
    output->setMetadataObjectTypes(output->availableMetadataObjectTypes());
    auto preview = platform::CaptureVideoPreviewLayer::layerWithSession(session);
    preview->setContentsGravity(platform::ui::ContentMode::ScaleAspectFill);
    preview->setFrame(view()->layer().bounds());
    // At index 0 the camera picture lies beneath the masks, the window and the texts; placed
    // higher it would cover them.
    view()->layer().insertSublayer(preview, 0);
}

void QRAVCodeViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Runs after viewDidLoad has built the session, and again on return from the web screen, where
    // it restarts the scanning that the detected code had stopped.
    if (session) session->startRunning();
}

void QRAVCodeViewController::captureOutputDidOutputMetadataObjects(
    platform::CaptureMetadataOutput&, const std::vector<platform::MachineReadableCodeObject>& objects) {
    for (const auto& object : objects) {
        // Stopped before the text is handled, so the camera does not keep reporting the same code
        // while the next screen opens.
        if (session) session->stopRunning();
        parseQRSymbolData(object.stringValue);
    }
}

void QRAVCodeViewController::parseQRSymbolData(const std::string& text) {
    if (text.rfind("http", 0) != 0) return;
    RouteHelper::navigationToVCWithSelf(sharedController(), "BaseWebViewController",
                                        [&](RouteParameters& p) { p["urlString"] = text; });
}

void QRAVCodeViewController::backAction() {
    // The camera is stopped before the screen goes, so it does not run on behind the next one.
    if (session) session->stopRunning();
    popViewController();
}

void QRAVCodeViewController::turnTorchOn(bool on) {
    auto device = platform::CaptureDevice::defaultVideoDevice();
    if (!device || !device->hasTorch() || !device->hasFlash()) return;
    torchOn_ = on;
}

void QRAVCodeViewController::openFlash(platform::ui::Button& sender) {
    sender.setSelected(!sender.isSelected());
    turnTorchOn(sender.isSelected());
}

void QRAVCodeViewController::resumeAnimation() {
    if (!scanNetImageView || !scanWindow) return;
    const double v = view()->bounds().width();
    // The strip starts 4 points above the window's top edge, where the window's clipping hides it,
    // and is as wide as the window: 240 points in a view 320 wide.
    scanNetImageView->setFrame(Rect(0, -4, v - 80, 4));
    // A strip that already has a parent is only moved back to the start, not added again.
    if (!scanNetImageView->superview()) scanWindow->addSubview(scanNetImageView);
}

void QRAVCodeViewController::disMiss() {
    if (session) session->stopRunning();
    if (auto* nav = navigationController()) nav->popViewController(true);
}

}  // namespace quv
