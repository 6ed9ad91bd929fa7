/*
 * Edits the description of one photo in a text view with a length counter below it. Each change of
 * the text passes through textViewDidChange, which applies the limit and refreshes the counter.
 * The bar button leads to submit, which trims the text, refuses an empty result and sends the
 * rest. The photo model is written only after the request has succeeded.
 */
#include "albums/EditPhotoViewController.h"

#include "albums/AlbumModels.h"
#include "albums/AlbumModuleData.h"
#include "albums/DescriptionLimit.h"
#include "data/RootModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/foundation/Text.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Label.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/input/PlaceholderTextView.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(EditPhotoViewController)

EditPhotoViewController::EditPhotoViewController() = default;

void EditPhotoViewController::createFields() {
    field_ = View::make<PlaceholderTextView>(Rect{0, 5, screenSize.width, 100});
    counter_ = View::make<platform::ui::Label>(Rect{screenSize.width - 105, 105, 100, 20});
}

void EditPhotoViewController::createViews() {
    setTitle("编辑相片");
    field_->setFont(platform::ui::Font::boldSystem(16));
    field_->setPlaceholder("顺便描述一下吧");
    field_->setBackgroundColor(Color::white());
    field_->layer().setBorderWidth(1);
    field_->layer().setBorderColor(Color::lightGray());
    // A missing photo or a missing description both open an empty field.
    const std::string desc = photo ? photo->desc.value_or("") : std::string();
    field_->setText(desc);
    counter_->setBackgroundColor(Color::clear());
    counter_->setTextColor(Color::lightGray());
    counter_->setTextAlignment(platform::ui::TextAlignment::Center);
    counter_->setFont(platform::ui::Font::system(13));
    // The description as it came, its real length even above 15.
    counter_->setText("限定字符 " + std::to_string(platform::text::utf16Length(desc)) + "/" +
                      std::to_string(DescriptionLimit::kMostUnits));
    view()->addSubview(field_);
    view()->addSubview(counter_);
}

void EditPhotoViewController::createEvents() {
    field_->delegate = asDelegate<platform::ui::TextViewDelegate>();
    navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::withTitle(
        "确定", platform::ui::BarButtonItemStyle::Plain,
        [submit = weakly(&EditPhotoViewController::submit)](platform::ui::BarButtonItem&) { submit(); }));
}

void EditPhotoViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    field_->becomeFirstResponder();
}

void EditPhotoViewController::textViewDidChange(platform::ui::TextView& textView) {
    const std::string typed = textView.text();
    const std::string kept = DescriptionLimit::limited(typed, false, DescriptionLimit::inputLanguage());
    // Written back only when something was cut, so ordinary typing does not have its text
    // replaced.
    if (kept != typed) textView.setText(kept);
    // Counts the text before the cut and leaves the cap to counter: 18 units typed show 15/15.
    counter_->setText(DescriptionLimit::counter(platform::text::utf16Length(typed)));
}

void EditPhotoViewController::submit() {
    // Only the copy to be sent is trimmed; the field keeps what was typed, including after a
    // refusal or a failure.
    const std::string text = NSStringCategory::trimWithSpace(field_->text());
    if (text.empty()) {
        BaseHelperPrompts::showProgressHudInView(*view(), std::string(kEmptyText), std::nullopt, false, true);
        return;
    }
    if (!photo) return;
    // The callbacks hold this strong reference, so the controller and its photo outlive the
    // request even if the user leaves the screen before the reply.
    auto keep = self<EditPhotoViewController>();
    AlbumModuleData::requestEditPhoto(
        photo->photoId, text, [keep] { keep->showProgressLoading(); },
        [keep, text](const std::shared_ptr<RootModel>&) {
            keep->hideProgressHud();
            BaseHelperPrompts::showProgressHudInView(*keep->view(), std::string(kSavedText), std::nullopt, false, true);
            // Set before going back, so the screen beneath already finds the new text in the model
            // it shares.
            keep->photo->desc = text;
            keep->popViewController();
        },
        [keep](const std::string&, int64_t) {
            keep->hideProgressHud();

            BaseHelperPrompts::showProgressHudInView(*keep->view(), std::string(kNotSavedText), std::nullopt, false,
                                                     true);
        });
}

}  // namespace quv
