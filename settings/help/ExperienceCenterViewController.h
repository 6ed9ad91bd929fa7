#pragma once
// An unfinished feedback form: a text area of at most 250 characters
// (UTF-16 units) with a live counter, and "发送", which only answers that
// sending is not there. Nothing opens it; it sends and stores nothing.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TextView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Label;
}

namespace quv {

class ExperienceCenterViewController : public BaseViewController, public platform::ui::TextViewDelegate {
public:
    static constexpr const char* kClassName = "ExperienceCenterViewController";
    static constexpr const char* kHint = "请用力吐槽，越吐槽越进步";
    static constexpr const char* kNotThereText = "该接口未实现";
    static constexpr const char* kTooLongText = "输入字数不能超过250个字";
    static constexpr size_t kLimit = 250;

    std::shared_ptr<platform::ui::TextView> textView() const { return textVeiw_; }
    std::shared_ptr<platform::ui::Label> textCountLabel() const { return textCountLabel_; }
    const std::optional<std::string>& content() const { return content_; }

    void viewDidLoad() override;
    void createViews() override;
    void rightBarButtionAction();

    bool textViewShouldBeginEditing(platform::ui::TextView&) override;
    void textViewDidChange(platform::ui::TextView&) override;
    void textViewDidEndEditing(platform::ui::TextView&) override;

private:
    std::shared_ptr<platform::ui::TextView> textVeiw_;
    std::shared_ptr<platform::ui::Label> textCountLabel_;
    std::optional<std::string> content_;
};

}  // namespace quv
