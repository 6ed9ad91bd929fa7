// Ordering service packages from the logic screen: the confirmation alert
// (tag 103 for a teacher's joint opening, 104 for one's own) and its
// answer, sent once per confirmation; the same alert delegate dials the
// contact for an alert tagged 202.
#include <nlohmann/json.hpp>

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/ConfirmedCommand.h"
#include "logic-bases/BaseLogicViewController.h"
#include "logic-bases/ServiceChangeLook.h"
#include "platform/ui/Application.h"
#include "session/BusinessModels.h"
#include "session/UnknownOutcomes.h"
#include "study/CPModuleData.h"
#include "utilities/NSDictionaryCategory.h"
#include "utilities/TzStaticHelper.h"

namespace quv {

namespace ui = platform::ui;

// Returns the alert it has shown, or nullptr when an opening is still out or this service has one
// with an unknown outcome. Nothing is sent here; that waits for clickedButtonAtIndex.
std::shared_ptr<ui::AlertView> BaseLogicViewController::openBusinessWithBusinessDetailModel(
    std::shared_ptr<BusinessDetailModel> detail, std::shared_ptr<BusinessListModel> member) {
    if (isOpeningOut()) return nullptr;
    // An opening of this service whose outcome is not known yet: where to look, and no second one.
    if (auto unknown = UnknownOutcomes::find(openingKeyOf(detail.get(), member.get()))) {
        showProgressHudWithText(unknown->text);
        return nullptr;
    }
    // The models are kept for the alert's answer, which brings only a tag and a button index. The
    // move has to come after the key above is built, since it leaves both parameters empty.
    businessDetailModel = std::move(detail);
    businessListModel = std::move(member);
    // A missing model is replaced by a default one, so the message can be put together without
    // null checks.
    const BusinessDetailModel package = businessDetailModel ? *businessDetailModel : BusinessDetailModel();
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    std::string message;
    int64_t tag = kOwnOpeningTag;
    if (role && role->roleType == 1) {
        const BusinessListModel who = businessListModel ? *businessListModel : BusinessListModel();
        message =
            "您将为" + who.userName + "(" + who.phone + ")协办开通\"" + package.name + "\",\n" + package.desc + "。";
        // The tag carries the choice of message over to the answer, where it selects the command,
        // the texts and the request.
        tag = kJointOpeningTag;
    } else {
        message = "您开通的业务套餐\"" + package.name + "\",\n" + package.desc + "。";
    }
    auto alert = ui::View::make<ui::AlertView>(std::string("提示"), message, asDelegate<ui::AlertViewDelegate>(),
                                               std::string(kCancelTitle), std::vector<std::string>{"去开通"});
    alert->setTag(tag);
    alert->show();
    return alert;
}

// Before the first confirmation there is no command, which counts as nothing being out.
bool BaseLogicViewController::isOpeningOut() const {
    return opening_ && opening_->isOut();
}

// The lookup before the alert and the command sent after it both take their key from here, so that
// they speak of the same opening. Without a package the key is empty; a teacher without a member
// gets family 0.
std::string BaseLogicViewController::openingKeyOf(const BusinessDetailModel* detail, const BusinessListModel* member) {
    if (!detail) return "";
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // A teacher opens for the member's family; anyone else for the role's own.
    const int64_t family = role && role->roleType == 1 ? (member ? JsonValue::longLongValue(member->userId) : 0)
                                                       : UnknownOutcomes::ownFamilyId();
    return UnknownOutcomes::serviceKey(family, detail->businessCode);
}

// Answers every system alert of this screen by its tag; a tag that is none of the three does
// nothing.
void BaseLogicViewController::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) {
    if (buttonIndex == alert.cancelButtonIndex()) return;
    const bool joint = alert.tag() == kJointOpeningTag;
    if (joint || alert.tag() == kOwnOpeningTag) {
        // What an unknown end says follows who opens; an opening still out or
        // unsettled keeps its command (and nothing new goes out meanwhile).
        using Who = ServiceChangeLook::Who;
        const std::string unknown = ServiceChangeLook::current().unknownResultText(joint ? Who::Teacher : Who::Family);
        // A new command is made only when there is none, or when the present one is not out and
        // carries the other text, as when a joint opening is followed by one's own.
        if (!opening_ || (!opening_->isOut() && opening_->unknownText() != unknown))
            opening_ = ConfirmedCommand::make(unknown, kOpeningText);
        // A second confirmation while the first is still out sends nothing.
        if (opening_->isOut()) return;
        // The command is tied to its item before it is sent; the key names family and service, the
        // second argument the kind of opening.
        opening_->forItem(openingKeyOf(businessDetailModel.get(), businessListModel.get()),
                          joint ? CPModuleData::kBusinessOpenCmd : CPModuleData::kBusinessOpenByMyselfCmd);
        const std::string code = businessDetailModel ? businessDetailModel->businessCode : std::string();
        BusinessMsnParams params;
        params.familyId = businessListModel ? JsonValue::longLongValue(businessListModel->userId) : 0;
        params.businessCode = code;
        params.open = true;
        const char* opened = joint ? kJointOpenedText : kOwnOpenedText;
        opening_->send(whileShown([this, opened](const std::string&) { showProgressHudWithText(opened); }),

                       whileShown([this](const std::string& text, int64_t failure) {
                           BaseHelperPrompts::showProgressHudInView(*view(), text, failure);
                       }),
                       [&](auto answered, auto failed, auto ended) {
                           // Only the joint request uses params with the family id; one's own
                           // opening passes the code and true for opening.
                           if (joint) {
                               CPModuleData::requestBusinessOpen(params, nullptr, answered, failed, ended);
                           } else {
                               CPModuleData::requestBusinessOpenOrCancelByMyself(code, true, nullptr, answered, failed,
                                                                                 ended);
                           }
                       });
        return;
    }
    if (alert.tag() == kDialContactTag && contactPerson && contactPerson->phone &&
        TzStaticHelper::isValidateTelNumber(*contactPerson->phone))
        ui::Application::shared()->openURL("tel://" + *contactPerson->phone);
}

}  // namespace quv
