#pragma once
// Opening a service for another phone by an order SMS: once the server sent
// the SMS (asked for at once, with no checks), a form asks for the number
// to open and "确 定 发 送" opens the SMS composer addressed to that
// number with the server's text; its user forwards the SMS to the
// server's number. Nothing in this version opens it.
#include <memory>
#include <string>

#include "platform/ui/TextField.h"
#include "services/OpenAccountSmsScreen.h"

namespace quv {

class NbButton;
class TzTextFieldScrollView;

class OtherPhoneOpenAccountViewController : public OpenAccountSmsScreen, public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "OtherPhoneOpenAccountViewController";
    static constexpr const char* kSendTitle = "确 定 发 送";

    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void requestSMSContent();
    // Builds the form below the text the server sent.
    void createInfoView();
    // Refuses an empty number; else the composer with the number as typed.
    void confirm();

    std::shared_ptr<TzTextFieldScrollView> scrollView() const { return scrollView_; }
    std::shared_ptr<platform::ui::TextField> phoneTF() const { return phoneTF_; }
    std::shared_ptr<NbButton> confirmButton() const { return confirmButton_; }
    std::shared_ptr<platform::ui::Label> guideLabel() const { return guideLabel_; }

protected:
    std::string ownClassName() const override { return kClassName; }

private:
    std::shared_ptr<TzTextFieldScrollView> scrollView_;
    std::shared_ptr<platform::ui::Label> guideLabel_;
    std::shared_ptr<platform::ui::TextField> phoneTF_;
    std::shared_ptr<NbButton> confirmButton_;
};

}  // namespace quv
