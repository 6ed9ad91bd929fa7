/*
 * Shows a class member or a student in the same set of views, with colours, sizes and the first
 * button title taken from the edition's BusinessListLook. make builds the row and binds its
 * button, and one of the two update methods fills it and keeps the record. On a tap the edition's
 * classCircle flag, not the last fill, decides which kept record goes to the delegate, so the list
 * must use the fill that matches the edition.
 */
#include "services/BusinessListCell.h"

#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/Label.h"
#include "services/BusinessDetailButtonDelegate.h"
#include "services/BusinessListLook.h"
#include "services/BusinessRecords.h"
#include "session/BusinessModels.h"
#include "views/buttons/CellButton.h"
#include "views/shapes/CellImageView.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {
const Color kClassRowBackground = Color::withRGBA(0.965, 0.966, 0.956);
}

std::shared_ptr<BusinessListCell> BusinessListCell::make(const Rect& frame) {
    auto cell = View::make<BusinessListCell>(frame);
    // Bound after construction, once a shared_ptr owns the cell; button_ already exists because
    // the constructor runs createUI.
    cell->button_->addAction(platform::ui::TouchUpInside, cell->weakly(&BusinessListCell::detailButtonAction));
    return cell;
}

BusinessListCell::BusinessListCell(const Rect& frame)
    : TableViewCell(platform::ui::TableViewCellStyle::Default, kIdentifier) {
    setFrame(frame);
    setBackgroundColor(kClassRowBackground);
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    createUI(frame);
}

void BusinessListCell::createUI(const Rect& frame) {
    const auto& look = BusinessListLook::current();
    auto content = contentView();
    head_ = View::make<CellImageView>(Rect(10, 15, 44, 44));
    head_->setMaskCornerRadius(4);
    // The same colour as the row's background, so the picture's fill does not stand out from it.
    head_->setFillColor(kClassRowBackground);
    // Leaves 10 points between name and button. With a width of 320 and a button of 75 the name
    // gets 163 points and ends at 225, and the button starts at 235.
    name_ = View::make<platform::ui::Label>(Rect(62, 10, frame.width() - 62 - look.buttonSize.width - 20, 25));
    name_->setFont(Font::system(15));
    name_->setTextColor(BaseHelperTheme::currentThemeColor());
    name_->setBackgroundColor(Color::clear());
    phone_ = View::make<platform::ui::Label>(Rect(62, 35, 100, 25));
    phone_->setFont(Font::system(13));
    phone_->setTextColor(look.phoneColour);
    phone_->setBackgroundColor(Color::clear());
    button_ = View::make<CellButton>(Rect(frame.width() - 10 - look.buttonSize.width, look.buttonTop,
                                          look.buttonSize.width, look.buttonSize.height));
    button_->setMaskCornerRadius(4);
    button_->setBackgroundColor(look.buttonColour);
    button_->setTitleColor(Color::white());
    button_->titleLabel()->setFont(Font::system(look.buttonFontSize));
    button_->setTitle(look.buttonTitle);
    for (const auto& view : std::vector<std::shared_ptr<View>>{head_, name_, phone_, button_})
        content->addSubview(view);
}

std::string BusinessListCell::invitationTitle(int64_t isInvitedClass) {
    switch (isInvitedClass) {
        case 0:
            return "已加入";
        case 1:
            return "待家长确认";
        case 2:
            return "立即邀请";
        default:
            return "";
    }
}

void BusinessListCell::updateParentBusinessInfo(const std::shared_ptr<BusinessListModel>& member) {
    // A missing record leaves the row as it was, with the previous record still kept for the
    // button.
    if (!member) return;
    dataItem_ = member;
    UIImageViewCategory::setImageWithURLStr(head_, member->userThumb);
    name_->setText(member->userName);
    phone_->setText(member->phone);
}

void BusinessListCell::updateStudentBusinessInfo(const std::shared_ptr<BusinessStudentListModel>& student) {
    if (!student) return;
    dataStudentItem_ = student;
    UIImageViewCategory::setImageWithURLStr(head_, student->studentThumb);
    name_->setText(student->studentName);
    phone_->setText(BusinessRecords::maskedPhone(student->phone));
    const std::string title = invitationTitle(student->isInvitedClass);
    // Set at every fill, so a reused row does not keep the last student's state. State 1 gives
    // "待家长确认"; a state such as 7 gives an empty title and falls back to the look's own.
    button_->setTitle(title.empty() ? BusinessListLook::current().buttonTitle : title);
}

// The record may be null if the row was not filled by the method that belongs to the edition.
void BusinessListCell::detailButtonAction() {
    auto answer = delegate.lock();
    if (!answer) return;
    if (BusinessListLook::current().classCircle) {
        answer->didSelectStudentDetailButtonWithData(dataStudentItem_);
    } else {
        answer->didSelectDetailButtonWithData(dataItem_);
    }
}

}  // namespace quv
