/*
 * Moves a form up when the keyboard would cover the field being edited, and back when the keyboard
 * leaves. Fields are registered with their offsets and extra heights in parallel lists; the show
 * notification stores the keyboard's frame and starts the calculation. Positions are worked out
 * relative to restingFrame_, not to wherever the view stands at the moment. Observation begins
 * only with RegisterKeyboardNotify and ends at the latest on destruction.
 */
#include "views/input/TzTextFieldScrollView.h"

#include "helpers/UIViewCategory.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"

using platform::ui::Keyboard;

namespace quv {

TzTextFieldScrollView::TzTextFieldScrollView(const platform::ui::Rect& frame)
    : ScrollView(frame), restingFrame_(frame) {}

TzTextFieldScrollView::~TzTextFieldScrollView() {
    RemoveKeyboardNotify();
}

void TzTextFieldScrollView::setRestingFrame(const platform::ui::Rect& frame) {
    restingFrame_ = frame;
    setFrame(frame);
}

void TzTextFieldScrollView::RegisterKeyboardNotify() {
    auto center = platform::NotificationCenter::defaultCenter();
    // Dropping the old observers first makes repeated registration harmless; otherwise each
    // notification would be handled twice.
    RemoveKeyboardNotify();
    center->addObserver(this, Keyboard::kWillShowNotification,
                        [this](const platform::Notification& n) { keyboardWillShow(n); });
    center->addObserver(this, Keyboard::kWillHideNotification,
                        [this](const platform::Notification& n) { keyboardWillHide(n); });
}

void TzTextFieldScrollView::RemoveKeyboardNotify() {
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

void TzTextFieldScrollView::handleTextFieldWithKeyboardShow(const Fields& fields) {
    handleTextFieldWithKeyboardShow(fields, nullptr);
}

// The caller's list is padded in place, so three fields with {20} turn it into {20, 0, 0}. It is
// read again whenever the keyboard comes, so later changes by the caller count, but it must not
// become shorter than the field list.
void TzTextFieldScrollView::handleTextFieldWithKeyboardShow(const Fields& fields, ExtraHeights extraHeightList) {
    extraHeights_ = extraHeightList ? std::move(extraHeightList) : std::make_shared<std::vector<double>>();
    while (extraHeights_->size() < fields.size()) extraHeights_->push_back(0);
    fields_ = fields;
    offsets_.clear();
    for (const auto& field : fields_) {
        // A null field still takes a slot, which keeps offsets_ in step with fields_.
        offsets_.push_back(field ? UIViewCategory::offsetyFromSuperView(*field, nullptr) : 0);
    }
}

void TzTextFieldScrollView::keyboardWillShow(const platform::Notification& notification) {
    if (fields_.empty()) return;
    auto info = platform::ui::KeyboardInfo::from(notification);
    if (!info) return;
    keyboardFrame_ = info->frameEnd;
    calculateTextFieldPositionOnKeyboardAppear();
}

void TzTextFieldScrollView::calculateTextFieldPositionOnKeyboardAppear() {
    for (size_t i = 0; i < fields_.size(); ++i) {
        const auto& field = fields_[i];
        if (!field || !field->isFirstResponder()) continue;
        // Where the field lies in the window with the view at rest: measured
        // now when the view is in one (the screen may have been placed below
        // a bar since the fields were registered), else as registered.
        double offset = offsets_[i];
        if (field->window()) {
            // Takes out the shift already applied. If the view rests at 64 and now stands at 14, a
            // field measured at 350 counts as 400, so a second show notification does not add to
            // the first move.
            offset = field->convertRect(field->bounds(), nullptr).y() - (frame().y() - restingFrame_.y());
        }
        // Offsets and extra heights are read in single precision.
        double overlap = static_cast<float>(offset) + field->frame().height() +
                         static_cast<float>((*extraHeights_)[i]) - keyboardFrame_.y();
        // An offset of 400, a height of 40 and an extra 10 against a keyboard top of 420 overlap
        // by 30, so a view resting at 64 goes to 34. With no overlap nothing is moved.
        if (overlap > 0) UIViewCategory::scrollToY(*this, restingFrame_.y() - overlap, 0.25, {});
    }
}

void TzTextFieldScrollView::keyboardWillHide(const platform::Notification&) {
    View::animate(kMoveDuration, platform::Duration(0), {.curve = platform::ui::AnimationCurve::Linear},
                  [this] { setFrame(restingFrame_); });
}

}  // namespace quv
