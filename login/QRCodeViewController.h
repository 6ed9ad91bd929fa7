#pragma once
// The QR scanner. It reads codes live through the camera (the code
// reader's live view) or from a picture picked in the photo album, and hands
// every text to one classifier, parseQRSymbolData, which decides from the
// text and from what the screen was opened for (qrcodeType) what it holds:
//
// - a PC sign-in code (an address on the product's web site containing
//   "scantologin.do"): an app token is fetched (command 10084), the address
//   with "&t=" and the token is opened, and an accepted sign-in leads to
//   the confirmation screen;
// - a class code (a "classcode" query parameter carrying an enciphered
//   payload), on screens opened for a general scan (0) or for joining a
//   class (8): the class is looked up (100220, type 1) and introduced, or
//   the screen shows that the code is closed;
// - a service-order code, on screens opened for one (2): a code that
//   deciphers opens the service-opening form;
// - a web link: it opens in the in-app browser.
// A sign-in code or a web link makes the screen's type 1 or 4 for the rest
// of its life, so later texts of no kind of their own are taken as that.
//
// Scanned texts are outside input: the classifier and the class-code reader
// take any bytes (they answer with the texts below, never crash), and the
// token of a sign-in goes only to the product's web site or our own servers
// (LoginReqService). The reader's views are made and attached on the main
// thread; only the camera's frames are read off it. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>
#include "platform/devices/ImagePickerController.h"
#include "platform/devices/ZBarReader.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "shell/base/BaseNibViewController.h"

namespace platform::ui {
class Button;
class View;
}  // namespace platform::ui

namespace quv {

class PictureSource;

class ClassInfo4CodeModel;

class QRCodeViewController : public BaseNibViewController, public platform::ZBarReaderViewDelegate {
public:
    static constexpr const char* kClassName = "QRCodeViewController";

    // What the screen was opened for.
    static constexpr uint64_t kGeneralScan = 0;
    static constexpr uint64_t kPcSignIn = 1;
    static constexpr uint64_t kServiceOrder = 2;
    static constexpr uint64_t kWebLink = 4;
    static constexpr uint64_t kJoinClass = 8;

    static constexpr const char* kClassCodeParameter = "classcode";
    static constexpr const char* kPcSignInMarker = "scantologin.do";
    static constexpr const char* kTokenFormat = "%@&t=%@";

    static constexpr const char* kAlbumTitle = "相册";
    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kPermissionTitle = "提示";
    static constexpr const char* kPermissionMessage = "请在设备的\"设置-隐私-相机\"中允许访问相机";
    static constexpr const char* kGoToSettingsTitle = "前往设置";
    static constexpr const char* kCameraSettingsAddress = "prefs:root=CAMERA";
    static constexpr const char* kNoCodeText = "未发现二维码";
    static constexpr const char* kUnparsableText = "无法解析";
    static constexpr const char* kNoClassCodeText = "解析出错";
    static constexpr const char* kBadSignatureText = "连接地址包含非法签名!";
    static constexpr const char* kServiceCodeErrorText = "二维码解析错误，请重试";
    static constexpr const char* kAuthorisingText = "Selvane正在授权认证...";
    static constexpr const char* kClosedText = "您扫描的二维码已关闭\n请联系老师或者家长重新打开";
    static constexpr const char* kClosedTitle = "已关闭";
    static constexpr const char* kClosedImage = "qrClosed";
    static constexpr int64_t kClosedCode = 13;
    // The screens a code leads to, opened by class name.
    static constexpr const char* kServiceFormName = "RegisterGuideViewController";

    // ---- What a scanned text is --------------------------------------------------------------
    enum class Action { PcSignIn, WebLink, ClassCode, ServiceOrder, Unparsable };
    struct Classification {
        // The screen's type after the text.
        uint64_t type = kGeneralScan;
        Action action = Action::Unparsable;
    };
    // The classifier's decision for a text on a screen of a type; pure.
    static Classification classify(const std::string& text, uint64_t type);
    // Whether the text is a PC sign-in code: it starts with the product's web
    // site address and contains "scantologin.do", both in any case.
    static bool isPcSignInCode(const std::string& text);

    // What the class code of a text reads as.
    struct ClassCodeReading {
        enum class Outcome { NoParameter, BadSignature, NotHandled, Code };
        Outcome outcome = Outcome::NoParameter;
        // The class code, when read.
        std::string code;
    };
    // The "classcode" parameter of the text: Base64 of Base64 of a
    // Triple-DES ciphertext (the reply key pair) of a JSON object whose
    // "type" 1 carries the code in "data"; pure, for any bytes.
    static ClassCodeReading readClassCode(const std::string& text);
    // The crop of the code reader for a square on the screen: (y / bh,
    // x / bw, h / (bh - 20), w / bw) for reader bounds bw x bh.
    static platform::ui::Rect getScanCrop(const platform::ui::Rect& rect, const platform::ui::Rect& readerViewBounds);
    // The green of the scanner's album button and of the sign-in confirmation.
    static platform::ui::Color confirmColor();

    QRCodeViewController();
    ~QRCodeViewController() override;

    uint64_t qrcodeType = kGeneralScan;
    void setQrcodeType(uint64_t type) { qrcodeType = type; }
    // The last class a class code found.
    std::shared_ptr<ClassInfo4CodeModel> model;

    // The screen's parts, laid out in code: the scanning area, the bottom
    // bar with the album and cancel buttons, and the live reader.
    std::shared_ptr<platform::ui::View> qrView;
    std::shared_ptr<platform::ui::View> bottomView;
    std::shared_ptr<platform::ui::Button> albumBtn;
    std::shared_ptr<platform::ui::Button> cancelBtn;
    std::shared_ptr<platform::ZBarReaderView> qrCodeReaderView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Styles the buttons and builds the reader, or asks for camera access.
    virtual void initView();

    // Classifies a scanned text and acts on it.
    void parseQRSymbolData(const std::string& text);
    void openQRImage();
    // Stops the reader and leaves the screen.
    void backAction();
    // The PC asks for a confirmation at that address: the confirmation screen.
    void showPcSignInConfirmation(const std::string& commitUrl);
    void handleQRCodeBusinessWithDic(const std::optional<nlohmann::json>& dic);
    void requestClassInfoByClassCodeWithClassCode(const std::string& classCode);

    // The reader's and the picker's calls.
    void readerViewDidReadSymbols(platform::ZBarReaderView& reader, const std::vector<platform::codes::Symbol>& symbols,
                                  const std::shared_ptr<platform::ui::Image>& image) override;

protected:
    // The alert for refused camera access.
    void showCameraPermissionAlert();
    // The reader over the whole view with the scan square's crop, made and
    // attached now; the caller adds the overlay and starts it.
    std::shared_ptr<platform::ZBarReaderView> makeReader(const platform::ui::Rect& square);
    // A mark of 20 x 20 points centred on the point, showing the image.
    static std::shared_ptr<platform::ui::View> cornerMark(platform::ui::Point centre,
                                                          const std::shared_ptr<platform::ui::Image>& image);
    // The corner images' names, top-left, bottom-left, top-right, bottom-right.
    static std::vector<std::string> cornerImageNames();

private:
    PictureSource& pictureSource();
    void buildNibViews();
    void buildReader();
    void openWebLink(const std::string& text);
    void openServiceOrder(const std::string& text);
    void signInOnPc(const std::string& text);
    void openClassCode(const std::string& text);
    void showClosedState();

    std::shared_ptr<PictureSource> pictureSource_;
};

}  // namespace quv
