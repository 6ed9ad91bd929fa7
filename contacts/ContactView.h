#pragma once
// One address-book person as a row: a circular avatar, the name, a second
// line in brackets (a parent's child, a student's own name) and up to four
// buttons: call (tag 0), SMS or notice (tag 1), chat (tag 2) and invite
// (tag 3). Which buttons show depends on the edition (ContactViewLook), on
// the signed-in role and on the person; the row decides them again at every
// setContactPerson, so a reused row keeps nothing of its previous person.
// The row never acts itself: a tap goes to the delegate with the button
// and the person. Hosts (the contacts tab's search results, the picker) may
// hide or move the subviews through the accessors. Main thread only.
//
// ContactPersonInfo is a small record of a contact that nothing fills.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "contacts/ContactViewLook.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class PersonModel;

class ContactViewDelegate {
public:
    virtual ~ContactViewDelegate() = default;
    // The tapped button (its tag is the action) and the row's person.
    virtual void contactViewWithButtonAction(platform::ui::Button& /*button*/,
                                             const std::shared_ptr<PersonModel>& /*person*/) {}
};

class ContactView : public platform::ui::View {
public:
    static constexpr int64_t kCallTag = 0;
    static constexpr int64_t kSmsTag = 1;
    static constexpr int64_t kChatTag = 2;
    static constexpr int64_t kInviteTag = 3;
    static constexpr const char* kInviteTitle = "邀请";
    static constexpr const char* kOnlineTitle = "在线";
    static constexpr const char* kPlaceholderImage = "person_chat";
    // The width of the labels when the row shows its own person (no buttons).
    static constexpr double kOwnRowLabelWidth = 200;

    explicit ContactView(const platform::ui::Rect& frame);

    std::weak_ptr<ContactViewDelegate> delegate;

    // Keeps the person and decides the row (see the header).
    void setContactPerson(const std::shared_ptr<PersonModel>& person);
    void setNameLabelFontWithSystemFont();

    std::shared_ptr<platform::ui::ImageView> headImageView() const { return headImageView_; }
    std::shared_ptr<platform::ui::ImageView> statusImageView() const { return statusImageView_; }
    std::shared_ptr<platform::ui::Label> nameLabel() const { return nameLabel_; }
    std::shared_ptr<platform::ui::Label> signLabel() const { return signLabel_; }
    std::shared_ptr<platform::ui::Button> inviteBtn() const { return inviteBtn_; }
    std::shared_ptr<platform::ui::Button> statusButton() const { return statusButton_; }
    std::shared_ptr<platform::ui::Button> smsButton() const { return smsButton_; }
    std::shared_ptr<platform::ui::Button> iMButton() const { return iMButton_; }

    // The button actions.
    void phoneCallAction(platform::ui::Button& sender);
    void sendSMSAction(platform::ui::Button& sender);
    void sendInstantMessagAction(platform::ui::Button& sender);

    // The x of the four button places: D W-170, C W-130, B W-90, A W-50
    // (W the main screen's width).
    static double slotX(char slot);

private:
    void placeButton(platform::ui::Button& button, char slot, bool shown);
    void tell(platform::ui::Button& sender);
    // Decides the buttons for the person; returns the labels' width.
    double decideButtons(const PersonModel& person, bool teacherViewer);
    double decideLunvarButtons(const PersonModel& person, bool roleType1, bool parentViewer, bool personParent);
    void decideSorvikButtons(const PersonModel& person, bool teacherViewer, bool personParent);

    std::shared_ptr<PersonModel> userInfo_;
    std::shared_ptr<platform::ui::ImageView> headImageView_, statusImageView_;
    std::shared_ptr<platform::ui::Label> nameLabel_, signLabel_;
    std::shared_ptr<platform::ui::Button> inviteBtn_, statusButton_, smsButton_, iMButton_;
};

// A contact as a plain record; nothing in the client makes one from data.
class ContactPersonInfo {
public:
    int32_t type = 0;
    std::optional<std::string> className, name, signatureText, phoneNum, remarkText;
    std::shared_ptr<platform::ui::Image> headImage;
};

}  // namespace quv
