#pragma once
// "我要提问": a question to customer service of at most 250 counted
// characters (a character below code 128 counts a half, the sum rounded up).
// The counter under the field follows every change and turns the number
// red past 250; typing is never blocked, the check comes with "提交". A
// question sent returns to "客户服务", refreshed from the top.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TextView.h"
#include "shell/base/BaseViewController.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

class TzUILabel;

class CustomerQuestionViewController : public BaseViewController, public platform::ui::TextViewDelegate {
public:
    static constexpr const char* kClassName = "CustomerQuestionViewController";
    static constexpr const char* kTitle = "我要提问";
    static constexpr const char* kPlaceholder =
        "您好！我是客服“Tonlet”，欢迎您来提各种疑惑的问题，我们将尽快给您答复！";
    static constexpr int64_t kLimit = 250;
    static constexpr const char* kEmptyText = "请输入提问的内容";
    static constexpr const char* kTooLongTitle = "提醒";
    static constexpr const char* kTooLongText = "输入字数不能超过250个汉字";
    static constexpr const char* kSentText = "提交成功";
    static constexpr const char* kListName = "CustomerServiceViewController";

    // How the counter shows a count: its text only (the colour stays), the
    // composing grey, or the number in red past the limit.
    enum class CounterKind { Plain, Grey, RedNumber };
    struct CounterLook {
        std::string text;
        CounterKind kind = CounterKind::Plain;
    };
    // The counter for the field's text, by the input mode's language and
    // whether a composition is open.
    static CounterLook counterLook(const std::string& text, bool chineseInput, bool composing);
    // What "提交" does with the latest text: ask for one, refuse it as too
    // long, or send the trimmed text.
    enum class Check { Empty, TooLong, Send };
    static Check checkQuestion(const std::optional<std::string>& content, std::string* trimmed = nullptr);

    // Set by the opener before the push.
    std::string servicePhoneNumber;

    std::shared_ptr<platform::ui::Label> serviceNumberLabel() const { return serviceNumberLabel_; }
    std::shared_ptr<platform::ui::TextView> questionTextView() const { return questionTextView_; }
    std::shared_ptr<TzUILabel> textLabel() const { return textLabel_; }
    std::shared_ptr<platform::ui::Button> submitButton() const { return submitButton_; }
    const std::optional<std::string>& content() const { return content_; }

    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void submitData();
    void serviceNumberLabelTap();
    void keyboardEvent(const platform::Notification& notification);

    bool textViewShouldBeginEditing(platform::ui::TextView&) override;
    void textViewDidEndEditing(platform::ui::TextView&) override;
    void textViewDidChange(platform::ui::TextView&) override;

private:
    void showCounter(const CounterLook& look);

    std::shared_ptr<platform::ui::Label> serviceNumberLabel_;
    std::shared_ptr<platform::ui::TextView> questionTextView_;
    std::shared_ptr<TzUILabel> textLabel_;
    std::shared_ptr<platform::ui::Button> submitButton_;
    std::optional<std::string> content_;
};

}  // namespace quv
