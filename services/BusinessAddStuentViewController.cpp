/*
 * Builds the form for a new student, steers what is typed into it and sends the result.
 * createFields makes the controls, createViews places and fills them, and createEvents connects
 * them; they must run in that order, as the later two use the controls without checking for null.
 * Edits of both text fields pass through shouldChangeCharactersInRange, which tells them apart by
 * tag. Confirming copies the texts, checks them with validationMessage and only then sends the
 * request.
 */
#include "services/BusinessAddStuentViewController.h"

#include "circles/ClassCircleParams.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "services/OpenAccountSuccessView.h"
#include "session/BasicModuleData.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(BusinessAddStuentViewController)

namespace {

// Eleven digits and two spaces, 3 + 1 + 4 + 1 + 4 = 13, as in "123 4567 8901".
constexpr size_t kGroupedPhoneLength = 13;
// Counted in UTF-16 units, so a character outside the basic plane, such as most emoji, takes two
// of the ten.
constexpr size_t kNameLimit = 10;

std::string addStudentExplanation() {
    // The text has to begin as a std::string, so that + joins the pieces.
    return std::string("说明:\n\n1.请输入SorvikHaldorn号码，作为家长接收信息的号码。\n2.被邀请家长将收到") +
           OpenAccountSuccessView::kServiceSmsNumber +
           "开通提醒短信，家长需要在24小时予以同意，逾期未同意的邀请将失效，可再次邀请。";
}

}  // namespace

// Places an already created field in a row with an icon. The field starts at 38 and is 50 narrower
// than the screen, so on a width of 320 it runs from 38 to 308.
std::shared_ptr<View> BusinessAddStuentViewController::makeInputRow(
    double y, const char* background, const char* icon, const std::shared_ptr<platform::ui::TextField>& field) {
    const double w = screenSize.width;
    auto row = View::make<platform::ui::ImageView>(Rect(0, y, w, 49));
    row->setImage(BaseHelperTheme::themeImageWithImageName(background));
    row->setBackgroundColor(Color::clear());
    // The field lies inside an image view, so interaction is switched on for touches to reach it.
    row->setUserInteractionEnabled(true);
    auto iconView = View::make<platform::ui::ImageView>(Rect(10, 7, 24, 24));
    iconView->setImage(BaseHelperTheme::themeImageWithImageName(icon));
    row->addSubview(iconView);
    field->setFrame(Rect(38, 5, w - 50, 36));
    field->setFont(Font::system(16));
    field->setContentVerticalAlignment(platform::ui::ContentVerticalAlignment::Center);
    field->setClearButtonMode(platform::ui::ViewMode::WhileEditing);
    // Makes this screen the judge of every edit in the field; without it the phone number would
    // not be grouped while typing.
    field->delegate = asDelegate<platform::ui::TextFieldDelegate>();
    row->addSubview(field);
    return row;
}

// The frames are empty or provisional here; createViews and makeInputRow set the final ones for
// everything but the class label.
void BusinessAddStuentViewController::createFields() {
    classLabel_ = View::make<platform::ui::Label>(Rect(20, 0, screenSize.width - 20, 40));
    nameField_ = View::make<platform::ui::TextField>(Rect());
    phoneField_ = View::make<platform::ui::TextField>(Rect());
    checkBox_ = View::make<platform::ui::Button>(Rect(), platform::ui::ButtonType::Custom);
    checkLabel_ = View::make<platform::ui::Label>(Rect());
    explanation_ = View::make<platform::ui::Label>(Rect());
}

void BusinessAddStuentViewController::createViews() {
    setTitle(kTitle);
    const double w = screenSize.width;
    classLabel_->setFont(Font::system(14));
    classLabel_->setTextColor(Color::withHex(0xB2B2B2));
    classLabel_->setText(classInfo ? classInfo->name : std::string());
    view()->addSubview(classLabel_);

    nameField_->setTag(kNameTag);
    nameField_->setPlaceholder("请输入学生姓名");
    userNameView_ = makeInputRow(40, "cell_BackImage_Top", "userName_icon", nameField_);
    view()->addSubview(userNameView_);
    phoneField_->setTag(kPhoneTag);
    phoneField_->setPlaceholder("请输入家长手机号码（限SorvikHaldorn）");
    phoneField_->keyboardType = platform::ui::KeyboardType::PhonePad;
    // The name row covers 40 to 89 and this one starts at 84, so they overlap by 5 points, with
    // the phone row, added later, on top.
    studentPhoneView_ = makeInputRow(84, "cell_BackImage_Bottom", "phone_icon", phoneField_);
    view()->addSubview(studentPhoneView_);

    // The rest of the form hangs on the phone row: it ends at 84 + 49 = 133, the box covers 143 to
    // 168, and the explanation starts at 168. Moving the row moves them too.
    checkBox_->setFrame(Rect(10, studentPhoneView_->frame().maxY() + 10, 25, 25));
    checkBox_->setBackgroundImage(BaseHelperTheme::themeImageWithImageName("checkCell_normal"));
    checkBox_->setBackgroundImage(BaseHelperTheme::themeImageWithImageName("circle_synch_selected"),
                                  platform::ui::StateSelected);
    // Inviting the parent is the default; the teacher has to tap the box to turn it off.
    checkBox_->setSelected(true);
    view()->addSubview(checkBox_);
    checkLabel_->setFrame(Rect(checkBox_->frame().maxX() + 10, checkBox_->frame().y(), w - 45, 25));
    checkLabel_->setFont(Font::system(15));
    checkLabel_->setTextColor(Color::withHex(0x7A7A7A));
    checkLabel_->setText("邀请家长加入班圈");
    view()->addSubview(checkLabel_);

    explanation_->setFrame(Rect(10, checkBox_->frame().maxY(), w - 20, 140));
    explanation_->setNumberOfLines(0);
    explanation_->setBackgroundColor(Color::clear());
    const Font light = Font::named("HelveticaNeue-Light", 13);
    // "说明:" is passed on its own to be styled apart from the rest, so it must stay spelled as in
    // addStudentExplanation().
    explanation_->setAttributedText(BaseHelperText::setSourceString(
        addStudentExplanation(), "说明:", light, Color::withHex(0x383838), light, Color::withHex(0x8F8F8E)));
    view()->addSubview(explanation_);
}

void BusinessAddStuentViewController::createEvents() {
    navItemIsLeft(false, std::string("确认"), weakly(&BusinessAddStuentViewController::confirmButtonClick));
    checkBox_->addAction(platform::ui::TouchUpInside, weakly(&BusinessAddStuentViewController::clickInviteParentsBtn));
    setupForDismissKeyboard();
}

// The button's selected state is the only record of the choice; isInviting() reads it back when
// the request is built.
void BusinessAddStuentViewController::clickInviteParentsBtn() {
    checkBox_->setSelected(!checkBox_->isSelected());
}

bool BusinessAddStuentViewController::isInviting() const {
    return checkBox_->isSelected();
}

bool BusinessAddStuentViewController::shouldChangeCharactersInRange(platform::ui::TextField& field,
                                                                    platform::ui::Range range,
                                                                    const std::string& replacement) {
    // The position and the length are both in UTF-16 units, so they can be compared with the same
    // limits.
    const size_t at = range.location;
    const size_t length = platform::text::utf16Length(field.text());
    if (field.tag() == kPhoneTag) {
        // Positions 3 and 8 are where the groups end. Typing "0" after "123" gives "123 0", and
        // typing "8" after "123 0456" gives "123 0456 8". An empty replacement is a deletion and
        // goes through unchanged.
        if (at == 3 || at == 8) {
            if (replacement.empty()) return true;
            // The group's space goes in before the typed character.
            field.setText(field.text() + " " + replacement);
            // The text has already been set above; returning true would put the character in a
            // second time.
            return false;
        }
        // Refuses typing on at the end once 13 units are there. The exact length is settled only
        // by validationMessage on confirming.
        return at < kGroupedPhoneLength || length <= kGroupedPhoneLength - 1;
    }
    // Likewise stops an eleventh unit typed at the end of the name; validationMessage applies the
    // limit to the whole text.
    if (field.tag() == kNameTag) return at < kNameLimit || length <= kNameLimit - 1;
    return true;
}

// The checks run in the order of the fields, and the first failure wins. Both texts are trimmed
// for checking, so a name of blanks counts as empty.
std::string BusinessAddStuentViewController::validationMessage(const std::string& name, const std::string& phone) {
    const std::string trimmedName = platform::text::trimWhitespaceAndNewlines(name);
    if (trimmedName.empty()) return "学生姓名不能为空";
    if (platform::text::utf16Length(trimmedName) > kNameLimit) return "学生姓名最多为10个字符";
    // The length includes the two group spaces: "123 4567 8901" passes with 13, while the same
    // eleven digits without spaces are refused.
    if (platform::text::utf16Length(platform::text::trimWhitespaceAndNewlines(phone)) != kGroupedPhoneLength)
        return "请输入11位手机号";
    return "";
}

void BusinessAddStuentViewController::confirmButtonClick() {
    // The texts are copied once, so that what was checked is exactly what is sent.
    stuName = nameField_->text();
    stuPhone = phoneField_->text();
    const std::string message = validationMessage(stuName, stuPhone);
    if (!message.empty()) {
        showMultiLineProgressHub(message);
        return;
    }
    sendRequestInviteParentsWithName(stuName, stuPhone);
}

void BusinessAddStuentViewController::sendRequestInviteParentsWithName(const std::string& name,
                                                                       const std::string& phone) {
    auto params = std::make_shared<AddClassCricleParams>();
    // Without a class from the opener the request carries class id 0.
    params->classId = classInfo ? classInfo->classId : 0;
    params->isInvited = isInviting() ? 1 : 0;
    params->isNewStudent = 1;
    params->studentName = name;
    // The spaces serve only the display; "123 4567 8901" is sent as "12345678901".
    params->stuPhoneNum = NSStringCategory::replaceStringWithRegular(phone, " ", "");
    MainIndexModuleData::invateParentToClassCricle(
        params, nullptr, whileShown([this](const std::shared_ptr<RootModel>&) {
            showMultiLineProgressHub(isInviting() ? kInvitedText : kAddedText);
            // The delayed closing has its own whileShown, since it runs a second after the
            // answer's callback has finished.
            platform::performAfterDelay(platform::Duration(1000), whileShown([this] { popViewController(); }));
        }),
        whileShown([this](const std::string& text, int64_t) { showProgressHud(text, false, true); }));
}

}  // namespace quv
