// The contact picker's row buttons: call, message, chat and invite, each as
// the running edition's look says.
#include "contacts/AddressBookViewController.h"

#include "contacts/AddressBookSms.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/ui/Button.h"
#include "shell/RouteHelper.h"

namespace quv {

namespace ui = platform::ui;

// ---- Row buttons ------------------------------------------------------------------------------

void AddressBookViewController::contactViewWithButtonAction(ui::Button& button,
                                                            const std::shared_ptr<PersonModel>& person) {
    // The field is set before the null check, so a press without a person clears it instead of
    // leaving the person of an earlier row there.
    personModel = person;
    if (!person) return;
    // The tag alone decides the action, so a row button needs one of these four ContactView tags;
    // any other tag does nothing.
    switch (button.tag()) {
        case ContactView::kCallTag:
            showPhoneActionSheetWithPerson(person);
            break;
        case ContactView::kSmsTag:
            messageButton(person);
            break;
        case ContactView::kChatTag:
            RouteHelper::navigationToVCWithSelf(sharedController(), "YqChatViewController",
                                                [person](RouteParameters& p) {
                                                    // The lambda holds its own shared_ptr, so the person
                                                    // stays alive until the parameters are filled. The
                                                    // id travels as decimal text, for example 1024 as
                                                    // "1024", while the type is widened to int64_t.
                                                    p["personModel"] = person;
                                                    p["chatId"] = std::to_string(person->personId);
                                                    p["chatType"] = static_cast<int64_t>(person->type);
                                                    p["chatName"] = person->name.value_or("");
                                                    p["navTitle"] = person->name.value_or("");
                                                    // A person without a thumbnail leaves this key out
                                                    // altogether, whereas a missing name still fills
                                                    // chatName and navTitle with empty text.
                                                    if (person->avatarThumb) p["chatThumb"] = *person->avatarThumb;
                                                });
            break;
        case ContactView::kInviteTag:
            inviteButton(person);
            break;
        default:
            break;
    }
}

void AddressBookViewController::messageButton(const std::shared_ptr<PersonModel>& person) {
    // In a look with parentTextsTeachers, a parent never reaches the screens below: a teacher gets
    // an SMS with an empty body, and for any other person type the press ends here without effect.
    if (look().parentTextsTeachers && QuvGlobal::sharedQuvGlobal()->isParent()) {
        if (person->type == personType::kTeacher) sendSMSWithPhone(person->phone.value_or(""), "");
        return;
    }
    auto open = whileShown([this, person] {
        const bool form = look().messageOpensNoticeForm;
        // Both screens take the same parameter, a list under the plural key, so the single person
        // is wrapped in a PersonList.
        RouteHelper::navigationToVCWithSelf(sharedController(),
                                            form ? "SendNotifyViewController" : "SendNewMessageViewController",
                                            [person](RouteParameters& p) { p["personModels"] = PersonList{person}; });
    });
    // The opening step runs here only when the PIN call returns false. On true it is left to that
    // call, which received it as its success block; running it here as well could open the screen
    // twice.
    if (!needEnterPINWithSuccessBlock(open, nullptr)) open();
}

// The look picks one of three ways to invite. A class invitation and the final fallback are
// requests that report through the shared sent and failed blocks, while ShareInfo fetches a text
// and opens the message composer with it.
void AddressBookViewController::inviteButton(const std::shared_ptr<PersonModel>& person) {
    // Takes no arguments because the two requests using it deliver different results, a RootModel
    // and a string, which their lambdas drop.
    auto sent = whileShown([this] { showProgressHudWithText("短信邀请发送成功"); });
    auto failed =
        whileShown([this](const std::string&, int64_t) { showProgressHudWithText("短信邀请发送失败，请重试"); });

    if (look().invite == AddressBookLook::Invite::ClassInvitation) {
        ContactModuleData::requestInviteUserJoinClassByUserId(
            person->personId, nullptr, [sent](const std::shared_ptr<RootModel>&) { sent(); }, failed);
        return;
    }
    if (look().invite == AddressBookLook::Invite::ShareInfo) {
        auto params = std::make_shared<ShareInfoParams>();
        params->inviteUserId = person->personId;
        params->inviteUserType = person->type;
        MainIndexModuleData::requestShareInfo(
            params, nullptr, whileShown([this, person](const std::shared_ptr<ShareInfoModel>& share) {
                // An answer without a model ends quietly. Otherwise content and url are joined by
                // one space, so "Join" and "abc" give "Join abc", and a missing part counts as
                // empty text.
                if (!share) return;
                showMessageViewWithBody(share->content.value_or("") + " " + share->url.value_or(""),
                                        person->phone.value_or(""));
            }),
            whileShown([this](const std::string& text, int64_t code) {
                // Unlike the shared failed block, which shows a fixed text, this passes on the
                // text and code of the failure.
                BaseHelperPrompts::showProgressHudInView(*view(), text, code);
            }));
        return;
    }
    ContactModuleData::sendMessageWithInvertUserIds(
        std::to_string(person->personId), nullptr, [sent](const std::string&) { sent(); }, failed);
}

void AddressBookViewController::showMessageViewWithBody(const std::string& body, const std::string& phone) {
    // The controller hands itself over as the compose delegate, so the outcome comes back through
    // messageComposeDidFinish.
    address_book_sms::compose(*this, asDelegate<platform::MessageComposeDelegate>(), body, phone);
}

void AddressBookViewController::messageComposeDidFinish(platform::MessageComposeViewController& composer,
                                                        platform::MessageComposeResult result) {
    address_book_sms::finished(progressHud(), composer, result);
}

}  // namespace quv
