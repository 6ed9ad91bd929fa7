#pragma once
// A one-field editor of at most 250 characters (UTF-16 units) with a live
// counter. With `mySignType` 1 its "发表" saves the text as the signed-in
// role's signature (the role's cached picture uploaded with it, command
// 10007); with 2 it is the feedback editor under the caller's title and
// "发表" does nothing; any other value starts empty and sends nothing. The
// grey placeholder is real text that editing clears and an empty text
// brings back. Longer text is cut to 250 after each change, except while
// a Chinese input method's composition is marked. The about screen opens
// it by name in feedback mode. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TextView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Label;
}

namespace quv {

class NbButton;

class SignatureViewController : public BaseViewController, public platform::ui::TextViewDelegate {
public:
    static constexpr const char* kClassName = "SignatureViewController";
    static constexpr int64_t kSignatureType = 1;
    static constexpr int64_t kFeedbackType = 2;
    static constexpr size_t kMaxLength = 250;
    static constexpr const char* kEmptyText = "内容不能为空";
    static constexpr const char* kSavedText = "设置成功";
    static constexpr const char* kFailedText = "设置失败,稍后再试";

    // The two placeholders, looked up in their bundles by key.
    static std::string signaturePlaceholder();
    static std::string feedbackPlaceholder();

    int64_t mySignType = 0;
    void setMySignType(int64_t type) { mySignType = type; }

    void viewDidLoad() override;
    void createViews() override;

    // Checks the text and saves it as the signature with the role's cached picture.
    void updateSignature(const std::string& text);

    void textViewDidBeginEditing(platform::ui::TextView& textView) override;
    void textViewDidEndEditing(platform::ui::TextView& textView) override;
    void textViewDidChange(platform::ui::TextView& textView) override;
    bool shouldChangeTextInRange(platform::ui::TextView& textView, platform::ui::Range range,
                                 const std::string& replacement) override;

    std::shared_ptr<platform::ui::TextView> conTextView() const { return conTextView_; }
    std::shared_ptr<platform::ui::Label> numLabel() const { return numLabel_; }
    std::shared_ptr<NbButton> sendButton() const { return send_; }

private:
    std::string placeholder() const;
    std::shared_ptr<platform::ui::TextView> conTextView_;
    std::shared_ptr<platform::ui::Label> numLabel_;
    std::shared_ptr<NbButton> send_;
};

}  // namespace quv
