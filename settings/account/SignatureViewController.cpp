/*
 * Edits one text under a length limit and, in signature mode, saves it for the current role. The
 * route sets the mode before the screen is shown, since createViews picks the placeholder by it.
 * While the user types, shouldChangeTextInRange refuses edits at the limit, and textViewDidChange
 * cuts what still got past it and renews the counter. The send button passes the text view's
 * content to updateSignature, which must tell a placeholder from real input, as both sit in the
 * same view.
 */
#include "settings/account/SignatureViewController.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BundleTexts.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/buttons/NbButton.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(SignatureViewController)

namespace {

// The base screen's text button "发表" on the right of the bar.
constexpr int64_t kSignatureSendItem = 2;

Color signatureGrey() {
    return Color::withRGB255(179, 179, 179);
}

// A length of 12 gives "12/250".
std::string signatureCounterText(size_t length) {
    return std::to_string(length) + "/" + std::to_string(SignatureViewController::kMaxLength);
}

}  // namespace

// Makes the editor with the route's "mySignType" and "title" (each when
// given), then goes as the generic route goes.
class RouterForSignatureViewController : public BaseRoute {
public:
    // Type and title are set before navigate, because the placeholder is put in when the views are
    // built; setMySignType alone does not change it afterwards. Without "mySignType" the type
    // stays 0 and the editor starts empty.
    void navigationToViewControllerAction() override {
        auto editor = std::make_shared<SignatureViewController>();
        if (parameters.count("mySignType")) editor->setMySignType(route::number(parameters, "mySignType"));
        if (parameters.count("title")) editor->setTitle(route::text(parameters, "title"));
        navigationViewController = editor;
        navigate(editor);
    }
};

QUV_REGISTER_ROUTE(RouterForSignatureViewController)

std::string SignatureViewController::signaturePlaceholder() {
    return BundleTexts::text("Base", "pls_input_content", "");
}

std::string SignatureViewController::feedbackPlaceholder() {
    return BundleTexts::text("Settings", "welcome_offer_advice", "");
}

std::string SignatureViewController::placeholder() const {
    if (mySignType == kSignatureType) return signaturePlaceholder();
    if (mySignType == kFeedbackType) return feedbackPlaceholder();
    return "";
}

void SignatureViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // The button is made in every mode; the mode is looked at when it is touched, so a type set
    // later still counts.
    send_ = navItemType(kSignatureSendItem, false, whileShown([this] {
                            if (mySignType == kSignatureType) updateSignature(conTextView_->text());
                        }));
}

void SignatureViewController::createViews() {
    const double width = ui::Screen::main().bounds.width();
    auto box = ui::View::make<ui::View>(Rect(10, 10, width - 20, 180));
    box->setBackgroundColor(Color::white());
    box->layer().setCornerRadius(5);
    box->layer().setBorderWidth(0.8);
    box->layer().setBorderColor(Color::withRGBA(0.905, 0.909, 0.92));
    conTextView_ = ui::View::make<ui::TextView>(Rect(3, 3, box->frame().width() - 6, 150));
    conTextView_->setBackgroundColor(Color::clear());
    conTextView_->setFont(ui::Font::system(15));
    conTextView_->setTextColor(signatureGrey());
    conTextView_->setText(placeholder());
    conTextView_->delegate = asDelegate<ui::TextViewDelegate>();
    box->addSubview(conTextView_);
    // The text view ends at 153 in a box 180 high, and the counter takes the strip from 152 to
    // 177, its right edge 3 points inside the box.
    numLabel_ = ui::View::make<ui::Label>(Rect(box->frame().width() - 63, 152, 60, 25));
    // Starts at 0 although the view may already hold the placeholder, which does not count as
    // input.
    numLabel_->setText(signatureCounterText(0));
    numLabel_->setFont(ui::Font::system(13));
    numLabel_->setTextColor(signatureGrey());
    numLabel_->setTextAlignment(ui::TextAlignment::Center);
    numLabel_->setBackgroundColor(Color::clear());
    box->addSubview(numLabel_);
    view()->addSubview(box);
}

void SignatureViewController::textViewDidBeginEditing(ui::TextView& textView) {
    // The text is compared with both placeholders, not with the one of the current mode. Typed
    // text differs from them and is kept when editing starts again.
    if (textView.text() == signaturePlaceholder() || textView.text() == feedbackPlaceholder()) {
        textView.setText("");
        textView.setTextColor(Color::black());
    }
}

void SignatureViewController::textViewDidEndEditing(ui::TextView& textView) {
    if (!textView.text().empty()) return;
    textView.setText(placeholder());
    textView.setTextColor(signatureGrey());
}

bool SignatureViewController::shouldChangeTextInRange(ui::TextView& textView, ui::Range range,
                                                      const std::string& replacement) {
    // Judged by where the edit begins, not by the resulting length: 20 characters pasted at
    // position 240 pass here and are cut to 250 in textViewDidChange.
    if (range.location >= kMaxLength) return false;
    // The return key closes the keyboard instead of adding a line. A pasted text that merely
    // contains line breaks is not caught by this comparison.
    if (replacement == "\n") {
        textView.resignFirstResponder();
        return false;
    }
    return true;
}

void SignatureViewController::textViewDidChange(ui::TextView& textView) {
    const auto& languages = ui::Keyboard::shared()->activeInputLanguages();
    // The first active language decides. For other languages the limit applies at once, even while
    // text is marked.
    const bool chinese = !languages.empty() && languages.front() == "zh-Hans";
    // A Chinese composition in progress is never cut: the text is cut once it is committed.
    if ((!chinese || !textView.hasMarkedText()) && platform::text::utf16Length(textView.text()) > kMaxLength) {
        const std::string& text = textView.text();
        // Never half a character: a pair that straddles the limit goes whole.
        textView.setText(text.substr(0, platform::text::byteOffsetForUtf16(text, kMaxLength)));
    }
    // Counted after the cut, so it stays within 250 except during a Chinese composition, when it
    // can read for example "253/250".
    numLabel_->setText(signatureCounterText(platform::text::utf16Length(textView.text())));
}

void SignatureViewController::updateSignature(const std::string& text) {
    // An untouched editor still holds the placeholder as its text, so that has to be refused like
    // a blank one, or it would be saved as the signature.
    if (platform::text::isBlank(text) || text == signaturePlaceholder()) {
        BaseHelperPrompts::showProgressHudInView(*view(), std::string(kEmptyText), std::nullopt, false, true);
        return;
    }
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!role) return;
    // The picture is looked up under the role's id as file name.
    auto picture = UserModuleData::getUserImageWithFileName(std::to_string(role->roleId));
    // Without the role's cached picture nothing is sent and nothing shown.
    if (!picture) return;
    ModifyUserInfoParams params;
    params.signature = text;
    params.avatar = picture;
    // The editor stays open after either answer, with the text still in it, so a failed save can
    // be sent again.
    UserModuleData::requestModifyUserInfo(
        params, nullptr, whileShown([this](const std::shared_ptr<RootModel>&) {
            BaseHelperPrompts::showProgressHudInView(*view(), std::string(kSavedText), std::nullopt, false, true);
        }),
        whileShown(
            [this](const std::string&, int64_t code) { showProgressHudWithFailText(std::string(kFailedText), code); }));
}

}  // namespace quv
