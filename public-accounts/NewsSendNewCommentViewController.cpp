/*
 * Carries a news comment from the keyboard to the server. The prompt is ordinary text in the same
 * text view as the comment, so the typed text is also kept in content, which decides whether there
 * is anything to send. Each change runs through newsCommentLength, whose result drives the alert,
 * the counter and content together. releaseAction ends editing, checks content and sends; on
 * success it posts the notice and then closes the screen.
 */
#include "public-accounts/NewsSendNewCommentViewController.h"

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "desk/DeskItemModels.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "public-accounts/PublicAccountNames.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(NewsSendNewCommentViewController)

NewsCommentLength newsCommentLength(const std::string& text, int64_t limit) {
    NewsCommentLength result{.length = NSStringCategory::getTextLength(text), .kept = text};
    // Equal to the limit already counts as reaching it: with a limit of 250, a weighted length of
    // 249 returns here unchanged, while 250 goes on to the cut and sets reachesLimit.
    if (result.length < limit) return result;
    result.reachesLimit = true;
    result.kept = NSStringCategory::subStringWithText(text, limit);
    // Measured again because the cut changes the text, so that length and kept describe the same
    // string.
    result.length = NSStringCategory::getTextLength(result.kept);
    return result;
}

void NewsSendNewCommentViewController::createFields() {
    const double width = screenSize.width;
    contentTextView = ui::View::make<ui::TextView>(ui::Rect{10, 20, width - 20, 150});
    textLabel = ui::View::make<ui::Label>(ui::Rect{width - 80, contentTextView->frame().maxY() + 10, 60, 20});
}

void NewsSendNewCommentViewController::createViews() {
    setTitle(kTitle);
    view()->setBackgroundColor(ui::Color::withWhite(244 / 255.0));
    contentTextView->setText(kPrompt);
    contentTextView->setTextColor(ui::Color::lightGray());
    contentTextView->setFont(ui::Font::system(15));
    contentTextView->setBackgroundColor(ui::Color::white());
    contentTextView->layer().setCornerRadius(4);
    contentTextView->setClipsToBounds(true);
    textLabel->setFont(ui::Font::system(13));
    textLabel->setTextColor(ui::Color::black());
    textLabel->setNumberOfLines(1);
    textLabel->setTextAlignment(ui::TextAlignment::Right);
    showCount(0);
    view()->addSubview(contentTextView);
    view()->addSubview(textLabel);
}

void NewsSendNewCommentViewController::createEvents() {
    sendButton =
        navItemIsLeft(false, std::string(kSendTitle), weakly(&NewsSendNewCommentViewController::releaseAction));
    contentTextView->delegate = asDelegate<ui::TextViewDelegate>();
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    // Taps still go on to the view under the finger, so the recognizer that ends editing does not
    // swallow touches meant for the text view.
    tap->cancelsTouchesInView = false;
    tap->addTarget(whileShown([this](ui::GestureRecognizer&) { contentTextView->resignFirstResponder(); }));
    view()->addGestureRecognizer(tap);
}

void NewsSendNewCommentViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // The composer is opened to write: its text view takes the typing at once.
    contentTextView->becomeFirstResponder();
}

void NewsSendNewCommentViewController::showCount(int64_t length) {
    textLabel->setText(std::to_string(length) + "/" + std::to_string(contentLength));
}

// Swaps the prompt for the last accepted text each time editing starts; while nothing has been
// typed, content holds no value and the field opens empty. Without this the prompt would be edited
// as if the user had written it.
bool NewsSendNewCommentViewController::textViewShouldBeginEditing(ui::TextView& textView) {
    textView.setText(content.value_or(""));
    textView.setTextColor(ui::Color::black());
    return true;
}

void NewsSendNewCommentViewController::textViewDidChange(ui::TextView& textView) {
    const NewsCommentLength checked = newsCommentLength(textView.text(), contentLength);
    if (checked.reachesLimit) {
        ui::AlertView::show(std::string(kLimitTitle),
                            publicAccounts::withValue(kLimitMessage, std::to_string(contentLength)),
                            std::string("确定"), {}, nullptr);
        if (checked.kept != textView.text()) textView.setText(checked.kept);
    } else {
        textView.setTextColor(ui::Color::black());
    }
    showCount(checked.length);
    // The kept text is stored, not the typed one, so content holds what the view shows after a
    // cut.
    content = checked.kept;
}

void NewsSendNewCommentViewController::textViewDidEndEditing(ui::TextView& textView) {
    // content is not touched here: the prompt goes back into the view only, and releaseAction
    // still sees that nothing was typed.
    if (!textView.text().empty()) return;
    textView.setText(kPrompt);
    textView.setTextColor(ui::Color::lightGray());
}

std::shared_ptr<CampusNewsCmtModel> NewsSendNewCommentViewController::createLocalData() const {
    auto comment = std::make_shared<CampusNewsCmtModel>();
    // Without a current role the author fields keep their defaults and the comment is still built.
    if (auto role = QuvGlobal::sharedQuvGlobal()->currentRole()) {
        comment->userId = role->roleId;
        comment->userType = role->roleType;
        comment->userName = role->roleName;
        comment->userThumb = role->avatarThumb;
    }
    comment->dt = platform::Date::now();
    comment->comment = contentTextView->text();
    return comment;
}

void NewsSendNewCommentViewController::releaseAction() {
    // A second tap while a comment is out sends nothing.
    if (sending_) return;
    // Ending editing can put the prompt back into an empty text view, so the check that follows
    // reads content and not the view's text.
    contentTextView->resignFirstResponder();
    // Nothing typed (the prompt still shows) or only blanks: no comment to send.
    if (NSStringCategory::isNullOrEmpty(content)) return;
    // Raised before the request goes out; both the success and the failure handler lower it, so a
    // failed comment can be sent again from the same screen.
    sending_ = true;
    MainIndexModuleData::requestSubmitCampusNewsComment(
        contentTextView->text(), model ? model->newsId : 0,
        whileShown([this] { showProgressHud(std::nullopt, true, true); }),
        whileShown([this](const std::shared_ptr<RootModel>&) {
            sending_ = false;
            hideProgressHud();
            // NewsViewController reads "id" from this dictionary to find the card whose count goes
            // up.
            nlohmann::json item = model ? model->toDictionary() : nlohmann::json::object();
            platform::NotificationCenter::defaultCenter()->post(
                publicAccounts::kNewsCommentNotification, createLocalData(), {{publicAccounts::kNewsModelKey, item}});
            popViewController();
        }),
        whileShown([this](const std::string& text, int64_t) {
            sending_ = false;
            showProgressHudWithText(text);
        }));
}

}  // namespace quv
