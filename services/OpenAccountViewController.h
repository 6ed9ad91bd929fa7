#pragma once
// Opening a service for this phone by an order SMS: a summary of what the
// opening form holds (child, city, school and class, service, and the SMS
// text once the server sent it) and, below it, the prompt with
// "确认开通", which opens the SMS composer addressed to the server's number
// with the server's text. The SMS is asked for only when the class, the
// service and the child's name are there.
#include <memory>
#include <string>

#include "services/OpenAccountSmsScreen.h"

namespace platform::ui {
class Label;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class NbButton;

class OpenAccountViewController : public OpenAccountSmsScreen {
public:
    static constexpr const char* kClassName = "OpenAccountViewController";
    static constexpr const char* kTitle = "开通业务";
    static constexpr const char* kConfirmTitle = "确认开通";

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    // Asks for the SMS unless a refusal text applies (it is shown instead).
    void requestSMSContent();
    // The refusal of the SMS request, "" when it may go.
    std::string smsRefusal() const;
    // The send button: the checks in order, then the composer.
    void confirm();
    // The first failing check's text, "" when all pass.
    std::string confirmRefusal() const;

    std::shared_ptr<platform::ui::View> createInfoView();
    void createPromptView(platform::ui::View& infoView);
    static std::shared_ptr<platform::ui::Label> createNameLabelWithFrame(const platform::ui::Rect& frame);
    static std::shared_ptr<platform::ui::Label> createValueLabelWithFrame(const platform::ui::Rect& frame);

    std::shared_ptr<platform::ui::View> infoView() const { return infoView_; }
    std::shared_ptr<platform::ui::Label> smsValueLabel() const { return smsValueLabel_; }
    std::shared_ptr<platform::ui::Label> promptLabel() const { return promptLabel_; }
    std::shared_ptr<NbButton> confirmButton() const { return confirmButton_; }

protected:
    std::string ownClassName() const override { return kClassName; }

private:
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::View> infoView_;
    std::shared_ptr<platform::ui::Label> smsValueLabel_, promptLabel_;
    std::shared_ptr<NbButton> confirmButton_;
};

}  // namespace quv
