#include "messages/SendNewMessageViewController.h"

#include "contacts/ContactModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/NSStringCategory.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MessageRequestModels.h"
#include "messages/MsgModuleData.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/input/PlaceholderTextView.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

QUV_REGISTER_SCREEN(SendNewMessageViewController)

// The composer with the route's "personModels" (and "groupsModels") as its receivers, pushed.
class RouterForSendNewMessageViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto composer = std::make_shared<SendNewMessageViewController>();
        if (const auto* persons =
                route::valueOf<SendNewMessageViewController::PersonList>(parameters, "personModels")) {
            composer->setPersonModels(*persons);
        }
        if (const auto* groups = route::valueOf<SendNewMessageViewController::GroupList>(parameters, "groupsModels")) {
            composer->setGroupInfos(*groups);
        }
        pushTarget(composer);
    }
};

QUV_REGISTER_ROUTE(RouterForSendNewMessageViewController)

std::string SendNewMessageViewController::receiversText() const {
    std::string names;
    auto add = [&names](const std::string& name) {
        if (name.empty()) return;
        if (!names.empty()) names += "、";
        names += name;
    };
    for (const auto& group : groupInfos_) {
        if (group) add(group->name.value_or(""));
    }
    for (const auto& person : personModels_) {
        if (person) add(person->name.value_or(std::to_string(person->personId)));
    }
    return names;
}

void SendNewMessageViewController::createViews() {
    if (title().empty()) setTitle(messageSendType_ == 1 ? kSmsTitle : kClientTitle);
    const double width = view()->bounds().width();
    auto receivers = ui::View::make<ui::Label>(Rect{15, 12, width - 30, 40});
    receivers->setNumberOfLines(2);
    receivers->setFont(ui::Font::system(14));
    receivers->setTextColor(ui::Color::darkGray());
    receivers->setText("发送给：" + receiversText());
    view()->addSubview(receivers);
    textView_ = ui::View::make<PlaceholderTextView>(Rect{15, 60, width - 30, 150});
    textView_->setFont(ui::Font::system(16));
    textView_->setPlaceholder(kEmptyText);
    textView_->setBackgroundColor(ui::Color::white());
    view()->addSubview(textView_);
}

void SendNewMessageViewController::createEvents() {
    navItemIsLeft(false, std::string(kSendTitle), weakly(&SendNewMessageViewController::send));
}

void SendNewMessageViewController::send() {
    if (sending_) return;
    const std::string text = NSStringCategory::trimWithSpace(textView_ ? textView_->text() : "");
    if (text.empty()) {
        BaseHelperPrompts::showProgressHudWithText(kEmptyText);
        return;
    }
    if (personModels_.empty() && groupInfos_.empty() && !defaultSendAll_) {
        BaseHelperPrompts::showProgressHudWithText(kNoReceiverText);
        return;
    }
    if (haveSensitivePrompt(text)) return;
    MultiSendMsgParams params;
    params.receivers = personModels_;
    params.groups = groupInfos_;
    params.isSendToAll = defaultSendAll_;
    params.content = text;
    params.messageType = messageType::kText;
    params.sendType = static_cast<uint64_t>(messageSendType_);
    params.localGroupId = localGroupId_;
    sending_ = true;
    MsgModuleData::requestMultiSendMsg(params, nullptr, nullptr,
                                       whileShown([this](const std::shared_ptr<MessageInfo>&) {
                                           sending_ = false;
                                           BaseHelperPrompts::showProgressHudWithText(kSentText);
                                           popViewController();
                                       }),
                                       whileShown([this](const std::string& failure, int64_t code) {
                                           sending_ = false;
                                           BaseHelperPrompts::showProgressHudWithFailText(failure, code);
                                       }));
}

}  // namespace quv
