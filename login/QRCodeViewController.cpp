/*
 * Runs the scanner screen: sets out its views, feeds the camera's or an album picture's first code
 * into one decision, and carries that decision out as a push, a request or a prompt. The decision
 * and the reading of class codes are static functions without side effects; the member functions
 * then show the result. The screen's type is shared state: it enters each decision and is
 * overwritten by the outcome, so one scan can change how the next is taken. The live reader exists
 * only if the camera was permitted at load, so code that uses it later checks for null first.
 */
#include "login/QRCodeViewController.h"

#include "login/ClassIntroductionViewController.h"

#include <nlohmann/json.hpp>

#include "contacts/ContactModuleData.h"
#include "contacts/ContactRequestModels.h"
#include "data/NetworkHelper.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/TzImageHelper.h"
#include "images/PictureSource.h"
#include "login/ClassIntroductionViewController.h"
#include "login/LoginForm.h"
#include "login/PcLoginAuthViewController.h"
#include "login/QRScanLook.h"
#include "platform/devices/MediaSources.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/LoginReqService.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"
#include "utilities/Encryption.h"
#include "utilities/NSDictionaryCategory.h"
#include "utilities/NSStringCategory.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(QRCodeViewController)

// Makes the scanner with the route's "qrcodeType" and "title" (each when
// given), then goes as the generic route goes.
class RouterForQRCodeViewController : public BaseRoute {
public:
    // The type is set before navigation, so the first text scanned is already judged by it.
    // Without "qrcodeType" the scanner keeps 0, the general scan.
    void navigationToViewControllerAction() override {
        auto scanner = std::make_shared<QRCodeViewController>();
        if (parameters.count("qrcodeType"))
            scanner->setQrcodeType(static_cast<uint64_t>(route::number(parameters, "qrcodeType")));
        if (parameters.count("title")) scanner->setTitle(route::text(parameters, "title"));
        navigationViewController = scanner;
        navigate(scanner);
    }
};

QUV_REGISTER_ROUTE(RouterForQRCodeViewController)

namespace {

// An empty prefix matches nothing; plain compare would match every text, and an empty site address
// would then make any text with the sign-in marker a sign-in code. A text shorter than the prefix
// is no error: "ht" against "http" compares as unequal.
bool startsWith(const std::string& text, const std::string& prefix) {
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

// The search is case-sensitive, so callers pass a lowered text and a part already in lower case.
bool containsText(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// ---- Reading texts -------------------------------------------------------------------------

bool QRCodeViewController::isPcSignInCode(const std::string& text) {
    // Only the text is lowered; the site address and the marker are compared as they stand, so
    // both have to be in lower case to match.
    const std::string lower = platform::text::toLower(text);
    return startsWith(lower, LoginReqService::productWebSiteAddress()) && containsText(lower, kPcSignInMarker);
}

QRCodeViewController::Classification QRCodeViewController::classify(const std::string& text, uint64_t type) {
    const std::string lower = platform::text::toLower(text);
    Classification result{.type = type};
    if (isPcSignInCode(text)) {
        result.type = kPcSignIn;
    } else if (startsWith(lower, "http") && !containsText(lower, kClassCodeParameter)) {
        // Links with the class code parameter are kept out here so that the next branch can take
        // them on types 0 and 8. On another type they match no branch and follow the type: on type
        // 2 such a link is handled as a service order.
        result.type = kWebLink;
    } else if ((type == kGeneralScan || type == kJoinClass) && containsText(lower, kClassCodeParameter)) {
        // Returns with the type unchanged, so a screen opened with 8 stays at 8 and can read
        // further class codes. Falling into the switch would give Unparsable, as 0 and 8 have no
        // case there.
        result.action = Action::ClassCode;
        return result;
    }
    switch (result.type) {
        case kWebLink:
            result.action = Action::WebLink;
            break;
        case kServiceOrder:
            result.action = Action::ServiceOrder;
            break;
        case kPcSignIn:
            result.action = Action::PcSignIn;
            break;
        default:
            result.action = Action::Unparsable;
            break;
    }
    return result;
}

// Peels the layers one at a time, and the outcome tells where it stopped: no usable parameter, an
// outer Base64 layer that fails or is empty, or a payload that does not decrypt, parse or carry
// type 1. Containing "classcode" somewhere, as classify checks, is not enough: a text with the
// word only in its path ends as NoParameter.
QRCodeViewController::ClassCodeReading QRCodeViewController::readClassCode(const std::string& text) {
    using Outcome = ClassCodeReading::Outcome;
    auto parameters = NSStringTzUrl::UrlParametersToDictionary(text);
    if (!parameters || !parameters->is_object()) return {.outcome = Outcome::NoParameter};
    auto found = parameters->find(kClassCodeParameter);
    // The string check guards the get below, which throws when the JSON value has another type.
    if (found == parameters->end() || !found->is_string()) return {.outcome = Outcome::NoParameter};
    auto inner = NSStringBase64::decodeBase64String(found->get<std::string>());
    if (!inner || NSStringCategory::isNullOrEmpty(*inner)) return {.outcome = Outcome::BadSignature};
    const auto& bundle = platform::Bundle::main();
    auto plain = NSStringBase64::Decrypt3DESWithText(*inner, bundle.settingString(settings::kReplyTripleDESKey),
                                                     bundle.settingString(settings::kReplyTripleDESIV));
    std::optional<nlohmann::json> payload;
    if (plain) payload = NSDictionaryCategory::DeserializeWithJsonString(*plain);
    // The order of the tests matters: the payload may be dereferenced only once it is known to be
    // present and an object.
    if (!payload || !payload->is_object() || NSDictionaryCategory::getIntValueWithKey(*payload, "type") != 1)
        return {.outcome = Outcome::NotHandled};
    return {.outcome = Outcome::Code, .code = NSDictionaryCategory::getNSStringValueWithKey(*payload, "data")};
}

// The axes are swapped: the vertical position and size on the screen become the crop's x and
// width. For a square at (60, 146) with side 255 in bounds of 375 x 667 the crop is about (0.219,
// 0.16, 0.394, 0.68), the third value being 255 / 647. The bounds need a width above 0 and a
// height above 20, or the divisions give no usable crop.
Rect QRCodeViewController::getScanCrop(const Rect& rect, const Rect& readerViewBounds) {
    const double bw = readerViewBounds.width();
    const double bh = readerViewBounds.height();
    return Rect(rect.y() / bh, rect.x() / bw, rect.height() / (bh - 20), rect.width() / bw);
}

Color QRCodeViewController::confirmColor() {
    return Color::withRGBA(0.087, 0.666, 0.077, 1);
}

// ---- The screen ------------------------------------------------------------------------------

QRCodeViewController::QRCodeViewController() = default;

QRCodeViewController::~QRCodeViewController() {
    // Covers a screen that goes away by another path than backAction. The reader is null if the
    // camera was refused or the view never loaded.
    if (qrCodeReaderView) qrCodeReaderView->stop();
}

void QRCodeViewController::viewDidLoad() {
    BaseNibViewController::viewDidLoad();
    // Has to run before initView, which styles the buttons and, through buildReader, fills the
    // scanning area made here.
    buildNibViews();
    initView();
}

void QRCodeViewController::buildNibViews() {
    const Rect bounds = view()->bounds();
    const double w = bounds.width();
    // A view not yet laid out can have no height; without the screen's height instead, the bottom
    // bar would land at -60, above the view.
    const double h = bounds.height() > 0 ? bounds.height() : screenSize.height;
    qrView = View::make<View>(Rect(0, 0, w, h));
    qrView->setBackgroundColor(Color::black());
    view()->addSubview(qrView);
    bottomView = View::make<View>(Rect(0, h - 60, w, 60));
    bottomView->setBackgroundColor(Color::withRGBA(0, 0, 0, 0.5));
    view()->addSubview(bottomView);
    // Leaves 20 points at both edges and between the buttons. For a width of 320 each is 130 wide:
    // the album button spans 20 to 150 and the cancel button 170 to 300.
    const double buttonWidth = (w - 60) / 2;
    albumBtn = View::make<platform::ui::Button>(Rect(20, 10, buttonWidth, 40));
    albumBtn->setTitle(kAlbumTitle);
    albumBtn->setTitleColor(Color::white());
    cancelBtn = View::make<platform::ui::Button>(Rect(40 + buttonWidth, 10, buttonWidth, 40));
    cancelBtn->setTitle(kCancelTitle);
    cancelBtn->setTitleColor(Color::white());
    cancelBtn->setBackgroundColor(Color::withWhite(0.6));
    albumBtn->addAction(platform::ui::TouchUpInside, weakly(&QRCodeViewController::openQRImage));
    cancelBtn->addAction(platform::ui::TouchUpInside, weakly(&QRCodeViewController::backAction));
    bottomView->addSubview(albumBtn);
    bottomView->addSubview(cancelBtn);
}

void QRCodeViewController::initView() {
    const QRScanLook& look = QRScanLook::current();
    if (look.albumBarItem) navItemIsLeft(false, std::string(kAlbumTitle), weakly(&QRCodeViewController::openQRImage));
    albumBtn->layer().setCornerRadius(3);
    cancelBtn->layer().setCornerRadius(3);
    albumBtn->setBackgroundColor(confirmColor());
    // Stretches the cancel button to four fifths of the screen: at a width of 320 it goes from
    // 170–300 to 32–288. It was added after the album button and so covers most of it; a look with
    // this setting relies on the album item in the navigation bar.
    if (look.wideCancel) {
        const double w = platform::ui::Screen::main().bounds.width();
        const Rect old = cancelBtn->frame();
        cancelBtn->setFrame(Rect(0.1 * w, old.y(), w - 0.2 * w, old.height()));
        cancelBtn->setBackgroundColor(Color::fromHexString("F77F21"));
    }
    // On refusal no reader is made and qrCodeReaderView stays null, but the album still works,
    // since pictures are decoded without the live reader.
    if (TzImageHelper::isOpenCameraPermissions()) {
        buildReader();
    } else {
        showCameraPermissionAlert();
    }
    navItemType(kBackItem, true, weakly(&QRCodeViewController::backAction));
}

void QRCodeViewController::showCameraPermissionAlert() {
    platform::ui::AlertView::show(kPermissionTitle, kPermissionMessage, std::string(kCancelTitle), {kGoToSettingsTitle},
                                  [](platform::ui::AlertView&, long index) {
                                      // Index 0 is the cancel button and 1 the first of the other
                                      // titles. The handler captures nothing, so it does not
                                      // depend on the screen still existing.
                                      if (index == 1)
                                          platform::ui::Application::shared()->openURL(kCameraSettingsAddress);
                                  });
}

// buildReader picks these names by index, so both sets must keep four entries in the same order.
std::vector<std::string> QRCodeViewController::cornerImageNames() {
    if (QRScanLook::current().blueCorners)
        return {"qr.pics/qr_left_top_blue", "qr.pics/qr_left_bottom_blue", "qr.pics/qr_right_top_blue",
                "qr.pics/qr_right_bottom_blue"};
    return {"qr.pics/qr_left_top", "qr.pics/qr_left_bottom", "qr.pics/qr_right_top", "qr.pics/qr_right_bottom"};
}

std::shared_ptr<View> QRCodeViewController::cornerMark(platform::ui::Point centre,
                                                       const std::shared_ptr<platform::ui::Image>& image) {
    auto mark = View::make<View>(Rect(centre.x - 10, centre.y - 10, 20, 20));
    mark->layer().setContents(image);
    return mark;
}

std::shared_ptr<platform::ZBarReaderView> QRCodeViewController::makeReader(const Rect& square) {
    auto reader = View::make<platform::ZBarReaderView>();
    reader->trackingColor = Color::green();
    reader->setFrame(view()->bounds());
    // The frame has to be set first, because the crop is divided by the reader's own bounds, which
    // are empty until then.
    reader->setScanCrop(getScanCrop(square, reader->bounds()));
    reader->setReaderDelegate(std::static_pointer_cast<platform::ZBarReaderViewDelegate>(self<QRCodeViewController>()));
    return reader;
}

// Places a square of side w - 120 so that it is centred in the area above the lowest 120 points.
// With a width of 320 and a height of 568 the side is 200 and the top 124, so the square runs from
// 124 to 324, around 224, the middle of 448.
void QRCodeViewController::buildReader() {
    const double w = platform::ui::Screen::main().bounds.width();
    const double h = view()->bounds().height();
    const double side = w - 120;
    const double top = (h - w) / 2;
    qrCodeReaderView = makeReader(Rect(60, top, side, side));
    auto mask = [](const Rect& frame) {
        auto v = View::make<View>(frame);
        v->setBackgroundColor(Color::withRGBA(0, 0, 0, 0.3));
        return v;
    };
    const auto names = cornerImageNames();
    // The four dark panels leave an opening 10 points larger than the square on each side, and all
    // end at h - 120 or above. In the 320 x 568 case the lower panel starts at 334 and is 114
    // high, ending at 448. The 20-point corner marks just fit the opening's corners: the first
    // covers 50 to 70 across and 114 to 134 down.
    std::vector<std::shared_ptr<View>> overlay = {
        mask(Rect(0, 0, 50, h - 120)),
        mask(Rect(50, top + side + 10, w - 100, top - 10)),
        mask(Rect(50, 0, w - 100, top - 10)),
        mask(Rect(w - 50, 0, 50, h - 120)),
        cornerMark({60, top}, BaseHelperTheme::themeImageWithImageName(names[0])),
        cornerMark({60, top + side}, BaseHelperTheme::themeImageWithImageName(names[1])),
        cornerMark({w - 60, top}, BaseHelperTheme::themeImageWithImageName(names[2])),
        cornerMark({w - 60, top + side}, BaseHelperTheme::themeImageWithImageName(names[3])),
    };
    // The reader goes in before the overlay, since later subviews are drawn on top; the other way
    // round the picture would hide the panels and marks.
    qrView->addSubview(qrCodeReaderView);
    for (const auto& v : overlay) qrView->addSubview(v);
    qrCodeReaderView->start();
}

void QRCodeViewController::viewWillAppear(bool animated) {
    BaseNibViewController::viewWillAppear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    // Also runs on return from a screen pushed over this one. At the first appearance it follows
    // the start in buildReader, so starting twice in a row has to be harmless.
    if (qrCodeReaderView) qrCodeReaderView->start();
}

void QRCodeViewController::backAction() {
    if (qrCodeReaderView) qrCodeReaderView->stop();
    popViewController();
}

// ---- Reading ---------------------------------------------------------------------------------

void QRCodeViewController::readerViewDidReadSymbols(platform::ZBarReaderView&,
                                                    const std::vector<platform::codes::Symbol>& symbols,
                                                    const std::shared_ptr<platform::ui::Image>&) {
    // The guard is needed because front() on an empty vector is undefined. If several codes are in
    // view, only the first is used.
    if (symbols.empty()) return;
    parseQRSymbolData(symbols.front().data);
}

void QRCodeViewController::openQRImage() {
    pictureSource().openAlbum(*this, platform::MediaSourceType::PhotoLibrary, true);
}

// The code read from the picture chosen, else a prompt that it holds none.
PictureSource& QRCodeViewController::pictureSource() {
    // Made at the first use and kept for later picks. The callback holds a bare pointer to this
    // screen and takes the first picture unchecked, so it must run only while the screen lives and
    // with at least one picture.
    if (!pictureSource_) {
        pictureSource_ = PictureSource::make(
            {}, {.attached = [this](const PictureSource::Pictures& pictures, PictureSource::From) {
                std::string text;
                auto symbols =
                    platform::ZBarReaderController().scanImage(*BaseHelperImages::fixOrientation(pictures.front()));
                // A picture without codes and a code with empty text both leave the text empty and
                // so end in the same prompt.
                if (!symbols.empty()) text = symbols.front().data;
                if (NSStringCategory::isNullOrEmpty(text)) {
                    LoginForm::textPrompt(progressHud(), kNoCodeText);
                    return;
                }
                parseQRSymbolData(text);
            }});
    }
    return *pictureSource_;
}

// ---- Acting on a text ----------------------------------------------------------------------------

void QRCodeViewController::parseQRSymbolData(const std::string& text) {
    const Classification kind = classify(text, qrcodeType);
    // Stored before acting, so the next text is judged by the new type. After a web link on a
    // screen opened with 8 the type is 4, and "abc", unparsable before, is then handed to
    // openWebLink.
    qrcodeType = kind.type;
    switch (kind.action) {
        case Action::ClassCode:
            openClassCode(text);
            break;
        case Action::WebLink:
            openWebLink(text);
            break;
        case Action::ServiceOrder:
            openServiceOrder(text);
            break;
        case Action::PcSignIn:
            signInOnPc(text);
            break;
        case Action::Unparsable:
            LoginForm::textPrompt(progressHud(), kUnparsableText);
            break;
    }
}

void QRCodeViewController::openWebLink(const std::string& text) {
    // The text goes on as scanned; the lowered copy served only the decision, and paths can depend
    // on case. The lambda refers to the caller's text, so it must run before this call returns.
    RouteHelper::navigationToVCWithSelf(sharedController(), "BaseWebViewController",
                                        [&](RouteParameters& p) { p["urlString"] = text; });
}

void QRCodeViewController::openServiceOrder(const std::string& text) {
    // Deciphering serves only as a check here: the result is not kept, and the form is pushed
    // without the scanned text.
    if (!TzMathHelper::tripleDES(text, 1)) {
        LoginForm::textPrompt(progressHud(), kServiceCodeErrorText);
        return;
    }
    auto form = ScreenRegistry::create(kServiceFormName);
    auto* nav = navigationController();
    if (form && nav) nav->pushViewController(form, true);
}

// Two requests in a row: the first fetches the grant, and its success handler sends the second
// with the token attached. The text is captured by copy, because the caller's string may be gone
// when the answer arrives. A missing grant does not stop the chain; the address then ends in "&t="
// with no token. Joining with "&" presumes that the address already has a query.
void QRCodeViewController::signInOnPc(const std::string& text) {
    CPModuleData::requestCPAppAuth(
        "", "", whileShown([this] { LoginForm::textPrompt(progressHud(), kAuthorisingText); }),
        whileShown([this, text](const std::shared_ptr<CPAppGrantModel>& grant) {
            hideProgressHud();
            LoginReqService::sharedLoginReqService()->requestPcSignIn(
                text + "&t=" + (grant ? grant->token : std::string()),
                whileShown([this](const std::string& commitUrl) { showPcSignInConfirmation(commitUrl); }),
                whileShown([this](const std::string& failure, int64_t) {
                    LoginForm::textPrompt(progressHud(), BaseHelperPrompts::getErrorDefault(failure));
                }));
        }),
        whileShown([this](const std::string& failure, int64_t code) {
            hideProgressHud();
            showProgressHudWithFailText(failure, code);
        }));
}

void QRCodeViewController::showPcSignInConfirmation(const std::string& commitUrl) {
    auto confirmation = std::make_shared<PcLoginAuthViewController>();
    confirmation->setCommitUrlString(commitUrl);
    if (auto* nav = navigationController()) nav->pushViewController(confirmation, true);
}

void QRCodeViewController::openClassCode(const std::string& text) {
    const ClassCodeReading reading = readClassCode(text);
    switch (reading.outcome) {
        case ClassCodeReading::Outcome::NoParameter:
            LoginForm::textPrompt(progressHud(), kNoClassCodeText);
            return;
        case ClassCodeReading::Outcome::BadSignature:
            LoginForm::textPrompt(progressHud(), kBadSignatureText);
            return;
        case ClassCodeReading::Outcome::NotHandled:
            // Without a dictionary the call returns at once, so this outcome leaves the screen as
            // it was and shows no prompt.
            handleQRCodeBusinessWithDic(std::nullopt);
            return;
        case ClassCodeReading::Outcome::Code:
            requestClassInfoByClassCodeWithClassCode(reading.code);
            return;
    }
}

void QRCodeViewController::handleQRCodeBusinessWithDic(const std::optional<nlohmann::json>& dic) {
    // Applies the same test as readClassCode, for callers that already hold the decoded object;
    // anything but an object of type 1 is ignored.
    if (!dic || !dic->is_object() || NSDictionaryCategory::getIntValueWithKey(*dic, "type") != 1) return;
    requestClassInfoByClassCodeWithClassCode(NSDictionaryCategory::getNSStringValueWithKey(*dic, "data"));
}

// Both handlers take the progress view down first, so that it does not stay over what follows. The
// class code is copied into the success handler, which needs it after this call has returned.
void QRCodeViewController::requestClassInfoByClassCodeWithClassCode(const std::string& classCode) {
    ContactModuleData::requestClassInfoByClassCode(
        classCode, 1, whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this, classCode](const std::shared_ptr<ClassInfo4CodeModel>& found) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // Stored before the checks, so an answer without a class also clears the one found
            // earlier.
            model = found;
            auto* nav = navigationController();
            if (!nav || !found) return;
            auto introduction = std::make_shared<ClassIntroductionViewController>();
            introduction->setGroupInfoModel(ClassGroupInfoModel::initWithClassInfo4CodeModel(*found));
            introduction->setClassCode(ClassIntroductionViewController::classCodeValue(classCode));
            introduction->setType(ClassIntroductionViewController::kScannedCode);
            nav->pushViewController(introduction, true);
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // Only code 13 means that the class's code is closed and changes the whole screen;
            // other failures show their text and leave the scanner usable.
            if (code == kClosedCode) {
                showClosedState();
            } else {
                showProgressHudWithFailText(text, code);
            }
        }));
}

// Replaces the scanner by the notice. The cancel button disappears with the bottom bar, so the
// back item set in initView is the way out. This class has no code that shows the two views again.
void QRCodeViewController::showClosedState() {
    const double w = platform::ui::Screen::main().bounds.width();
    TzUIViewHelper::showPromptViewInView(*view(), Rect(10, 15, w - 20, 180),
                                         BaseHelperTheme::themeImageWithImageName(kClosedImage), kClosedText, nullptr);
    setTitle(kClosedTitle);
    navItemIsLeft(false, std::string(), nullptr);
    bottomView->setHidden(true);
    qrView->setHidden(true);
}

}  // namespace quv
