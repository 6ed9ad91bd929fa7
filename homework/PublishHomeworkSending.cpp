// Publishing from the homework form (the checks, the SMS text, the
// confirmation, the request and the return) and leaving it (the draft
// question, saving and updating drafts).
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperSharing.h"
#include "homework/HomeworkMainViewController.h"
#include "homework/HomeworkModels.h"
#include "homework/HomeworkModuleData.h"
#include "homework/HomeworkParams.h"
#include "homework/PublishHomeworkForm.h"
#include "homework/PublishHomeworkLook.h"
#include "homework/PublishHomeworkViewController.h"
#include "platform/ui/AlertView.h"
#include "session/BasicModuleData.h"
#include "session/UserModuleData.h"
#include "views/buttons/NbButton.h"

namespace quv {

// Copies the form's state into the shared params_. It has to run before verification,
// combinationSMSContentByString, saveDraftConfigurationParameters and hasInput, which read params_
// and would otherwise see values from an earlier call.
void PublishHomeworkViewController::configurationParameters() {
    HomeworkIssueParams& params = homeworkIssueParame();
    params.content = currentText();
    params.images = imagesArray_;
    params.audios = audios_;
    params.subject = requestSubjectModel_;
    if (!params.subject && look().otherSubject) {
        params.subject = SubjectModel::initWithNameId(0, PublishHomeworkForm::kOtherSubject);
    }
    params.classes = requestAllClassArray_;
    params.lastDt = homeworkFinishDataTime_;
    if (look().signatureRow) params.sign = signText_;
    // The choice is recognised by its title: kAppAndSms gives 0, and another title gives 1. The
    // titles offered by buildSendMethodRow must therefore stay the same constants.
    if (look().sendMethodRow && sendMethodView_) params.msgSendType = sendMethodView_->signTitle == kAppAndSms ? 0 : 1;
}

// Reads the clock at the moment of the check, so a deadline that was valid when the form opened
// can fail here. A form without its date field counts as having an empty one.
std::optional<std::string> PublishHomeworkViewController::verification(const HomeworkIssueParams& params) const {
    return PublishHomeworkForm::verification(params, dateField_ ? dateField_->text() : std::string(),
                                             platform::Date::now(), look());
}

std::string PublishHomeworkViewController::combinationSMSContentByString() const {
    // Reads params_ directly, because homeworkIssueParame() would create the object and this
    // method is const. Without parameters the text comes from the screen and the subject stays
    // empty.
    const HomeworkIssueParams* params = params_.get();
    const std::string text = params ? params->content.value_or("") : currentText();
    const std::string body = PublishHomeworkForm::smsBody(text, imagesArray_.size(), audios_.size());
    const std::string subject = params && params->subject ? params->subject->name : std::string();
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Stays unset for Space and when function 4 is not found; downloadPart then answers with a
    // single space.
    std::optional<std::string> address;
    switch (look().download) {
        case PublishHomeworkLook::Download::FunctionFour:
            if (auto function = UserModuleData::getFunctionModelWithId(4)) address = function->url;
            break;
        case PublishHomeworkLook::Download::ShortLink:
        case PublishHomeworkLook::Download::DownloadPage:
            address = BaseHelperSharing::appURL();
            break;
        case PublishHomeworkLook::Download::Space:
            break;
    }
    return PublishHomeworkForm::smsContent(role ? role->schoolName : std::string(), subject, body,
                                           role ? role->roleName : std::string(),
                                           PublishHomeworkForm::downloadPart(look().download, address), look());
}

void PublishHomeworkViewController::combinationOfInterfaceDataAndCombineContent() {
    // One publish at a time: a second "发布" while the question is open or
    // the homework is on its way would send it twice.
    if (isPublishing()) return;
    configurationParameters();
    HomeworkIssueParams& params = homeworkIssueParame();
    // Stops before confirming_ is set, so the user can correct the form and publish again.
    if (auto failed = verification(params)) {
        showProgressHudWithText(*failed);
        return;
    }
    params.type = 1;
    // Built after the checks, when a subject is known to be there to name in the message.
    params.smsContent = combinationSMSContentByString();
    if (look().sensitiveWords && haveSensitivePrompt(params.content.value_or(""))) return;
    // Set before the question opens and cleared by both of its buttons. A new way out of the
    // question must clear it too, or later attempts to publish would be held back.
    confirming_ = true;
    platform::ui::AlertView::showWithActions(std::string(kConfirmTitle), std::nullopt,
                                             {"取消", whileShown([this] { confirming_ = false; })},
                                             {{"确定", whileShown([this] {
                                                   confirming_ = false;
                                                   publishHomeworkToServer();
                                               })}});
}

bool PublishHomeworkViewController::contentAlertView(ContentAlertView&, uint64_t index) {
    // Button 0 publishes; the others do nothing. The answer is true in both cases.
    if (index != 0) return true;
    homeworkIssueParame().smsEnable = true;
    publishHomeworkToServer();
    return true;
}

void PublishHomeworkViewController::publishHomeworkToServer() {
    // Needed besides the check in combinationOfInterfaceDataAndCombineContent, because
    // contentAlertView reaches this method without passing through it.
    if (sending_) return;
    HomeworkIssueParams& params = homeworkIssueParame();
    params.smsEnable = true;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (role) {
        if (!params.subject || params.subject->name != PublishHomeworkForm::kOtherSubject) {
            HomeworkModuleData::saveSubjectDataToDisk(params.subject, *role);
        }
        HomeworkModuleData::saveClassesDataToDisk(params.classes, *role);
    }
    hideKeyboard();
    showProgressHud(std::string(kPublishingText), true, false);
    // Raised before the request starts, so a second call is turned away even before the publish
    // button is disabled. Both published and refused lower it again.
    sending_ = true;
    // The draft goes once its homework is published, even when the form went meanwhile.
    std::shared_ptr<HomeworkDraftRow> draft = isDrafts ? homeworkDraftRow : nullptr;
    // With isHomeJump one screen is popped. Otherwise the stack goes back to the homework list,
    // which is asked to reload so that the new homework appears.
    auto published = whileShown([this] {
        hideProgressHud();
        sending_ = false;
        publishButton_->setEnabled(true);
        if (isHomeJump) {
            popViewController();
            return;
        }
        popToViewControllerName(HomeworkMainViewController::kClassName, [](platform::ui::ViewController& found) {
            if (auto* list = dynamic_cast<HomeworkMainViewController*>(&found)) list->requestNewHomeworkListData();
        });
    });
    // Leaves the form open with its content and enables the button again, so the user can retry
    // after a failure.
    auto refused = whileShown([this](const std::string& text, int64_t code) {
        hideProgressHud();
        showProgressHudWithFailText(text, code);
        sending_ = false;
        publishButton_->setEnabled(true);
    });
    HomeworkModuleData::sharedHomeworkModuleData()->requestIssueHomework(
        params, whileShown([this] { publishButton_->setEnabled(false); }),
        [published, draft](bool) {
            // The deletion works on the captured draft and not on the form, and stands outside
            // whileShown. It comes before published(), which may pop the screen.
            if (draft) HomeworkModuleData::sharedHomeworkModuleData()->deleteHomeworkDraft(*draft);
            published();
        },
        refused);
}

// Copies the form into the draft row in memory; storing it is left to updateHomeworkDraft in
// leaveForm. The text comes from params_, so configurationParameters must have run first.
void PublishHomeworkViewController::saveDraftConfigurationParameters() {
    if (!homeworkDraftRow) return;
    const HomeworkIssueParams& params = homeworkIssueParame();
    homeworkDraftRow->audios = audios_;
    homeworkDraftRow->images = imagesArray_;
    homeworkDraftRow->content = params.content;
    homeworkDraftRow->subject = requestSubjectModel_;
    homeworkDraftRow->classes = requestAllClassArray_;
    homeworkDraftRow->lastDt = homeworkFinishDataTime_;
}

// True when there is content of some kind and also a class, a subject and a deadline. Text with a
// class and a deadline but no subject gives false, and leaveForm then goes back without asking
// about a draft.
bool PublishHomeworkViewController::hasInput() const {
    const HomeworkIssueParams* params = params_.get();
    if (!params) return false;
    const bool content = !params->images.empty() || !params->audios.empty() || !params->content.value_or("").empty();
    return content && !params->classes.empty() && params->subject && params->lastDt;
}

void PublishHomeworkViewController::leaveForm() {
    closeDatePanel();
    // Comes first because both the draft row and hasInput are worked out from params_.
    configurationParameters();
    if (isDrafts) saveDraftConfigurationParameters();
    if (!hasInput()) {
        popViewController();
        return;
    }
    // The first action saves and leaves, the second leaves without saving, and the third, which is
    // empty, keeps the form open.
    auto alert = platform::ui::View::make<TzAlertView>(
        std::nullopt, std::string(kLeaveQuestion), TzAlertView::ThreeButtons(), whileShown([this] {
            auto data = HomeworkModuleData::sharedHomeworkModuleData();
            // A form opened from a draft writes back to its own row; inserting here would leave
            // two drafts of the same homework.
            if (isDrafts && homeworkDraftRow) {
                data->updateHomeworkDraft(*homeworkDraftRow);
            } else {
                data->insertHomeworkDraftWithIssueParams(homeworkIssueParame());
            }
            popViewController();
        }),
        whileShown([this] { popViewController(); }), [] {});
    alert->show();
}

}  // namespace quv
