// The address-book row: its views, the buttons by edition and the taps.
#include "contacts/ContactView.h"

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/Edition.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageCategory.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "utilities/NSStringCategory.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

namespace {

// Equals the 40-point step between slots in slotX, so buttons in neighbouring slots touch without
// overlapping; change both together.
constexpr double kRowButtonSize = 40;
constexpr double kRowButtonTop = 9;
constexpr double kRowLabelWidth = 120;
const Color kRowGreyTint = Color::withWhite(0.702);

std::shared_ptr<ui::Image> tintedPicture(const std::shared_ptr<ui::Image>& picture, const Color& color) {
    return UIImageCategory::changeImageColor(picture, color);
}

// Theme colour for the normal state, grey for selected. The disabled picture is set only on
// request, which the SMS button makes because setContactPerson disables it. The theme colour is
// read when this runs, not when the row is drawn.
void setRowIcon(ui::Button& button, const std::shared_ptr<ui::Image>& picture, bool greyWhenDisabled) {
    button.setImage(tintedPicture(picture, BaseHelperTheme::currentThemeColor()), ui::StateNormal);
    button.setImage(tintedPicture(picture, kRowGreyTint), ui::StateSelected);
    if (greyWhenDisabled) button.setImage(tintedPicture(picture, kRowGreyTint), ui::StateDisabled);
}

}  // namespace

// Left edge of a button slot, counted from the right edge of the main screen rather than of the
// row. On a screen 320 wide D, C, B and A start at 150, 190, 230 and 270, leaving 10 points after
// A. Any letter other than B, C or D gives slot A.
double ContactView::slotX(char slot) {
    const double w = ui::Screen::main().bounds.width();
    switch (slot) {
        case 'D':
            return w - 170;
        case 'C':
            return w - 130;
        case 'B':
            return w - 90;
        default:
            return w - 50;
    }
}

// Builds the views once; setContactPerson then refills and rearranges them for each person. The
// name label must exist before its font is set, and the buttons get only starting slots here,
// since the look's button set may move them.
ContactView::ContactView(const Rect& frame) : ui::View(frame) {
    headImageView_ = ui::View::make<ui::ImageView>(Rect(10, 8, 44, 44));
    UIImageViewCategory::setImageWithLocalOrRemoteURLStr(headImageView_,
                                                         BaseHelperTheme::bundlePathWithName(kPlaceholderImage));
    addSubview(headImageView_);

    nameLabel_ = ui::View::make<ui::Label>(Rect(64, 2, kRowLabelWidth, 30));
    nameLabel_->setTextColor(Color::black());
    nameLabel_->setBackgroundColor(Color::clear());
    addSubview(nameLabel_);
    setNameLabelFontWithSystemFont();

    signLabel_ = ui::View::make<ui::Label>(Rect(64, 30, kRowLabelWidth, 25));
    signLabel_->setFont(ui::Font::system(13));
    signLabel_->setTextColor(Color::withRGBA(0.581, 0.585, 0.585));
    signLabel_->setBackgroundColor(Color::clear());
    addSubview(signLabel_);

    statusImageView_ = ui::View::make<ui::ImageView>(Rect(0, 10, 20, 20));
    addSubview(statusImageView_);

    // The handler holds a plain pointer to the row, so the superview test has to come before the
    // member call: a button that has left the row does nothing when tapped. The cast holds because
    // the handler is added only to the Buttons made here.
    auto makeButton = [this](char slot, int64_t tag, void (ContactView::*action)(ui::Button&)) {
        auto button = ui::View::make<ui::Button>(Rect(slotX(slot), kRowButtonTop, kRowButtonSize, kRowButtonSize));
        button->setBackgroundColor(Color::clear());
        button->setTag(tag);
        // The row owns its buttons: a button still inside it reaches the row.
        button->addAction(ui::TouchUpInside, [this, action](ui::Control& sender) {
            if (sender.superview() == this) (this->*action)(static_cast<ui::Button&>(sender));
        });
        addSubview(button);
        return button;
    };
    // Shares phoneCallAction with the call button, so the tag is what tells the two apart there
    // and in the delegate.
    inviteBtn_ = makeButton('D', kInviteTag, &ContactView::phoneCallAction);
    inviteBtn_->setTitle(std::string(kInviteTitle));
    inviteBtn_->setTitleColor(BaseHelperTheme::currentThemeColor());
    inviteBtn_->titleLabel()->setFont(ui::Font::system(14));
    inviteBtn_->setHidden(true);
    statusButton_ = makeButton('C', kCallTag, &ContactView::phoneCallAction);
    setRowIcon(*statusButton_, BaseHelperTheme::themeImageWithImageName("send_phone_icon"), false);
    smsButton_ = makeButton('B', kSmsTag, &ContactView::sendSMSAction);
    setRowIcon(*smsButton_, BaseHelperTheme::themeImageWithImageName("sms"), true);
    iMButton_ = makeButton('A', kChatTag, &ContactView::sendInstantMessagAction);
    setRowIcon(*iMButton_, BaseHelperTheme::themeImageWithImageName("contact_im"), false);
}

void ContactView::setNameLabelFontWithSystemFont() {
    // The preferred body style of the platform is 17 points.
    nameLabel_->setFont(ui::Font::system(ContactViewLook::current().dynamicNameFont ? 17 : 15));
}

// Sets frame and visibility together, so nothing stays from the slot used for the previous person.
// A hidden button is moved as well, and decideLunvarButtons relies on this when it reads the SMS
// button's frame.
void ContactView::placeButton(ui::Button& button, char slot, bool shown) {
    button.setFrame(Rect(slotX(slot), kRowButtonTop, kRowButtonSize, kRowButtonSize));
    button.setHidden(!shown);
}

// Can be called again with another person. Null clears the stored person but leaves the labels and
// buttons as they were. Otherwise it fills the texts, lets decideButtons arrange the buttons and
// return the label width, and only then sets the label frames.
void ContactView::setContactPerson(const std::shared_ptr<PersonModel>& person) {
    userInfo_ = person;
    if (!person) return;
    const ContactViewLook& look = ContactViewLook::current();
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    const bool teacherViewer = role && role->roleType == personType::kTeacher;

    // SMS normally depends on quvEnable alone. Under smsNeedsOA, a teacher looking at another
    // teacher also needs canUseOA on the own role.
    bool smsEnabled = person->quvEnable;
    if (look.smsNeedsOA && teacherViewer && person->type == personType::kTeacher)
        smsEnabled = smsEnabled && role && role->canUseOA;
    smsButton_->setEnabled(smsEnabled);

    // An empty second line later selects the one-line layout. A parent without a student name
    // gives "()", which is not empty, so that row keeps two lines.
    std::string second;
    if (person->type == personType::kParent) second = "(" + person->stuName.value_or("") + ")";
    if (person->type == personType::kStudent) second = "(" + person->name.value_or("") + ")";
    signLabel_->setText(second);
    nameLabel_->setText(person->name.value_or(""));

    double width = kRowLabelWidth;
    // The signed-in person's own row offers no buttons, which frees the space for a wider label.
    if (role && role->isSelfWithRoleId(person->personId, person->type)) {
        for (const auto& button : {statusButton_, iMButton_, smsButton_, inviteBtn_}) button->setHidden(true);
        width = kOwnRowLabelWidth;
    } else {
        // Shown again before the buttons are decided, because an own row displayed earlier hid it
        // and the Unchanged set places no button.
        iMButton_->setHidden(false);
        width = decideButtons(*person, teacherViewer);
    }

    const double rowHeight = frame().height();
    if (!second.empty()) {
        nameLabel_->setFrame(Rect(64, 2, width, 30));
    } else {
        // Centres the name when there is no second line: a row 60 high puts it at y = 15. This
        // layout takes the standard 120 width, not the one decided above.
        nameLabel_->setFrame(Rect(64, (rowHeight - 30) / 2, kRowLabelWidth, 30));
    }
    signLabel_->setFrame(Rect(64, 30, width, 30));
    UIImageViewCategory::setCornerImageWithURLStr(headImageView_, person->avatarThumb,
                                                  BaseHelperTheme::themeImageWithImageName(kPlaceholderImage));
}

// Invitations of parents without the messaging service, in the SMS place.
double ContactView::decideLunvarButtons(const PersonModel& person, bool roleType1, bool parentViewer,
                                        bool personParent) {
    const Color theme = BaseHelperTheme::currentThemeColor();
    // Only a viewer of role type 2 looking at a parent gets no call button. The frames set here
    // are a first pass; the branches below override some of them.
    const bool call = !(parentViewer && personParent);
    double width = call ? 120 : 160;
    placeButton(*statusButton_, roleType1 ? 'C' : 'B', call);
    placeButton(*smsButton_, 'B', roleType1);
    if (!roleType1) width += 40;
    // The invitation takes over the SMS button's frame, slot B at this point because placeButton
    // has just run. It shows the share picture alone, so the title is emptied.
    if (roleType1 && personParent && !person.quvEnable) {
        inviteBtn_->setFrame(smsButton_->frame());
        inviteBtn_->setImage(BaseHelperTheme::themeImageWithImageName("share"));
        inviteBtn_->setTitle(std::string());
        inviteBtn_->setHidden(false);
        smsButton_->setHidden(true);
    } else if (parentViewer && personParent) {
        // Only chat remains here. The width is 160 + 40 = 200, so the label ends at 264, just
        // before slot A at 270 on a screen 320 wide.
        inviteBtn_->setHidden(true);
        smsButton_->setHidden(true);
    } else {
        // Covers the remaining pairs of viewer and person and overrides the first pass: SMS is
        // shown in slot B even if it was placed hidden above, and the call button moves 40 to its
        // left, into slot C.
        smsButton_->setHidden(false);
        smsButton_->setImage(tintedPicture(BaseHelperTheme::themeImageWithImageName("sms"), theme));
        statusButton_->setFrame(smsButton_->frame().offsetBy(-40, 0));
        inviteBtn_->setHidden(true);
        // Undoes the share picture and empty title that the invitation branch may have left for an
        // earlier person.
        inviteBtn_->setImage(nullptr);
        inviteBtn_->setTitle(std::string(kInviteTitle));
        placeButton(*inviteBtn_, 'D', false);
    }
    placeButton(*iMButton_, 'A', true);
    return width;
}

// Invitations, with the online state in place of the SMS button for parents.
void ContactView::decideSorvikButtons(const PersonModel& person, bool teacherViewer, bool personParent) {
    const Color theme = BaseHelperTheme::currentThemeColor();
    // A teacher gets call and SMS for anyone but a parent, and invitation and call for a parent.
    // Other viewers get no call button, and the invitation only on a parent's row.
    if (teacherViewer && !personParent) {
        inviteBtn_->setHidden(true);
        placeButton(*statusButton_, 'C', true);
        placeButton(*smsButton_, 'B', true);
    } else if (teacherViewer) {
        placeButton(*inviteBtn_, 'C', true);
        placeButton(*statusButton_, 'B', true);
        smsButton_->setHidden(true);
    } else {
        smsButton_->setHidden(true);
        placeButton(*inviteBtn_, 'C', personParent);
        placeButton(*statusButton_, 'B', false);
    }
    placeButton(*iMButton_, 'A', true);
    // Reads the visibility decided just above, so it has to stay after the branches. In effect it
    // runs for parents only. Title and colour are both set each time, so an online state shown for
    // an earlier person does not linger.
    if (!inviteBtn_->isHidden()) {
        const bool online = person.isLogin == 1;
        inviteBtn_->setTitle(std::string(online ? kOnlineTitle : kInviteTitle));
        inviteBtn_->setTitleColor(online ? theme : Color::withRGBA(0.878, 0.176, 0.141));
    }
}

// Arranges the buttons for a person other than the signed-in one and returns the width left for
// the labels, which start at x = 64. Apart from Unchanged, the sets decide the visibility of all
// four buttons, so none carries over from the person shown before; a new set has to do the same.
double ContactView::decideButtons(const PersonModel& person, bool teacherViewer) {
    using B = ContactViewLook::Buttons;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    const bool roleType1 = role && role->roleType == 1;
    const bool parentViewer = role && role->roleType == 2;
    const bool personParent = person.type == personType::kParent;
    const Color theme = BaseHelperTheme::currentThemeColor();
    switch (ContactViewLook::current().buttons) {
        case B::TeacherCalls:
            inviteBtn_->setHidden(true);
            if (teacherViewer) {
                placeButton(*statusButton_, 'C', true);
                placeButton(*smsButton_, 'B', true);
            } else {
                smsButton_->setHidden(true);
                placeButton(*statusButton_, 'B', false);
            }
            placeButton(*iMButton_, 'A', true);
            return kRowLabelWidth;
        case B::Kesmar: {
            inviteBtn_->setHidden(true);
            // The label grows as buttons drop out. On a screen 320 wide, call and SMS leave 120
            // (ends at 184, slot C at 190), one of them leaves 160 (ends at 224, slot B at 230),
            // and neither leaves 200 (ends at 264, slot A at 270).
            const bool call = teacherViewer && personParent;
            const bool sms = teacherViewer && (person.type == 1 || person.type == 2 || person.type == 3);
            double width = call ? 120 : 160;
            placeButton(*statusButton_, sms ? 'C' : 'B', call);
            placeButton(*smsButton_, 'B', sms);
            if (!sms) width += 40;
            placeButton(*iMButton_, 'A', !(teacherViewer && person.type == 4));
            return width;
        }
        case B::RoleTypeCalls: {
            inviteBtn_->setHidden(true);
            // Call and SMS appear together or not at all, so the width is either 120 or 160 + 40 =
            // 200.
            double width = roleType1 ? 120 : 160;
            placeButton(*statusButton_, roleType1 ? 'C' : 'B', roleType1);
            placeButton(*smsButton_, 'B', roleType1);
            if (!roleType1) width += 40;
            placeButton(*iMButton_, 'A', true);
            return width;
        }
        case B::Lunvar:
            return decideLunvarButtons(person, roleType1, parentViewer, personParent);
        case B::Wendaro:
            inviteBtn_->setHidden(true);
            placeButton(*iMButton_, 'A', true);
            if (roleType1) {
                placeButton(*statusButton_, 'C', true);
                placeButton(*smsButton_, 'B', true);
                if (person.type == personType::kTeacher) {
                    // A teacher without a short number gets a grey call icon. Only the picture
                    // changes: the button stays enabled and its taps still reach the delegate.
                    const bool noShort = NSStringCategory::isNullOrEmpty(person.shortPhone);
                    statusButton_->setImage(tintedPicture(BaseHelperTheme::themeImageWithImageName("send_phone_icon"),
                                                          noShort ? kRowGreyTint : theme));
                }
                return kRowLabelWidth;
            }
            // With SMS gone the call button moves up to slot B, which leaves the label 160.
            smsButton_->setHidden(true);
            placeButton(*statusButton_, 'B', true);
            return 160;
        case B::Sorvik:
            decideSorvikButtons(person, teacherViewer, personParent);
            return kRowLabelWidth;
        // Leaves the buttons where they are; the label gets the standard width.
        case B::Unchanged:
            break;
    }
    return kRowLabelWidth;
}

// Common end of the three tap handlers. The delegate is held weakly, so a tap after it is gone is
// dropped; the locked pointer keeps it alive during the call. The person passed is the one last
// set, which may be null.
void ContactView::tell(ui::Button& sender) {
    if (auto d = delegate.lock()) d->contactViewWithButtonAction(sender, userInfo_);
}

// Serves both the call and the invitation button. Where the look asks for it, an invitation tap
// for a person whose isLogin is 1 stops here; taps on the call button always go on to the
// delegate.
void ContactView::phoneCallAction(ui::Button& sender) {
    if (sender.tag() == kInviteTag && ContactViewLook::current().inviteIgnoresSignedIn && userInfo_ &&
        userInfo_->isLogin == 1)
        return;
    tell(sender);
}

void ContactView::sendSMSAction(ui::Button& sender) {
    tell(sender);
}

void ContactView::sendInstantMessagAction(ui::Button& sender) {
    tell(sender);
}

}  // namespace quv
