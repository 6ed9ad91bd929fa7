/*
 * Sets up a QR scanner screen in one pass: initView checks the camera permission first and only
 * then builds the reader, so without permission the reader and its overlay are not created and an
 * alert shows instead. All positions derive from the screen size, with the reader's square as the
 * reference for masks and corner marks. The order in which views are added decides what covers
 * what, and the reader starts last.
 */
#include "login/QRNewCodeViewController.h"

#include "helpers/BaseHelperTheme.h"
#include "helpers/TzImageHelper.h"
#include "platform/foundation/Console.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(QRNewCodeViewController)

std::shared_ptr<platform::ui::Image> QRNewCodeViewController::changeColorForImageThemeName(const std::string& name) {
    // A missing theme image comes back as null, and a tint that does not parse leaves the image in
    // its own colours.
    auto image = BaseHelperTheme::themeImageWithImageName(name);
    auto tint = Color::fromHexString(kTintHex);
    if (!image || !tint) return image;
    return image->tinted(*tint);
}

void QRNewCodeViewController::initView() {
    if (TzImageHelper::isOpenCameraPermissions()) {
        buildTippedReader();
    } else {
        showCameraPermissionAlert();
    }
    // Set on both paths, so the screen can also be left when the permission is missing.
    navItemType(kBackItem, true, weakly(&QRNewCodeViewController::backAction));
}

void QRNewCodeViewController::buildTippedReader() {
    const platform::ui::Size screen = platform::ui::Screen::main().bounds.size;
    const double w = screen.width;
    const double hs = screen.height;
    // On a 320 x 480 screen the side is 200 and the top 100, so the reader covers x 60 to 260 and
    // y 100 to 300.
    const double side = w - 120;
    const double top = hs * 100 / 480;
    platform::console::log("初始化QRCode,由於需要啟動攝像頭,使用異步線程");
    qrCodeReaderView = makeReader(Rect(60, top, side, side));
    auto mask = [](const Rect& frame) {
        auto v = View::make<View>(frame);
        v->setBackgroundColor(Color::withRGBA(0, 0, 0, 0.6));
        return v;
    };
    const std::vector<std::string> names = {"qr.pics/qr_left_top", "qr.pics/qr_left_bottom", "qr.pics/qr_right_top",
                                            "qr.pics/qr_right_bottom"};
    // The four masks leave a clear window 10 points larger than the reader on each side: with the
    // numbers above, x 50 to 270 and y 90 to 310. The lower mask is as tall as the whole screen
    // and simply runs past its bottom edge.
    std::vector<std::shared_ptr<View>> overlay = {
        mask(Rect(0, 0, 50, hs)),
        mask(Rect(50, top + side + 10, w - 100, hs)),
        mask(Rect(50, 0, w - 100, top - 10)),
        mask(Rect(w - 50, 0, 50, hs)),
        cornerMark({60, top}, changeColorForImageThemeName(names[0])),
        cornerMark({60, top + side}, changeColorForImageThemeName(names[1])),
        cornerMark({w - 60, top}, changeColorForImageThemeName(names[2])),
        cornerMark({w - 60, top + side}, changeColorForImageThemeName(names[3])),
    };
    platform::console::log("初始化QRCode,回到主线程");
    qrView = View::make<View>(view()->frame());
    view()->addSubview(qrView);
    lblTips = View::make<platform::ui::Label>(Rect(20, 30, w - 40, 30));
    lblTips->setNumberOfLines(2);
    lblTips->setText(kTipsText);
    lblTips->setFont(platform::ui::Font::boldSystem(16));
    lblTips->setTextAlignment(platform::ui::TextAlignment::Center);
    lblTips->setTextColor(Color::white());
    // The label is a later sibling of qrView, so it stays above the masks even though they are
    // added to qrView afterwards.
    view()->addSubview(lblTips);
    // The reader goes in before the overlay; added later, it would cover the corner marks.
    qrView->addSubview(qrCodeReaderView);
    for (const auto& v : overlay) qrView->addSubview(v);
    qrCodeReaderView->start();
}

}  // namespace quv
