#pragma once
// A modal message box: a title, a scrollable text and one or two buttons
// ("取消" and "确定"). Made, it already dims the key window with the box
// waiting below the screen; show slides the box up, and a button runs its
// block and slides it away again (a confirm block that answers false keeps
// it up). The delegate is held by the view.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class Label;
class TextView;
}  // namespace platform::ui

namespace quv {

class TzPopView;

class TzPopViewDelegate {
public:
    virtual ~TzPopViewDelegate() = default;
    // The box has come up.
    virtual void popupControllerDidPresent(TzPopView&) {}
};

class TzPopView : public platform::ui::View {
public:
    static constexpr double kShownY = 100;
    static constexpr double kButtonWidth = 95;
    static constexpr platform::Duration kShowDuration{500};
    static constexpr platform::Duration kDismissDuration{250};

    TzPopView(const std::string& title, const std::string& content, bool isShowCancelButton);
    // Made and added to the key window at once, as the initialiser does.
    static std::shared_ptr<TzPopView> make(const std::string& title, const std::string& content,
                                           bool isShowCancelButton);

    void show();
    void dismiss();
    void actionButtonPressed(platform::ui::Control& button);

    std::function<bool()> confirmBlock;
    std::function<void()> cancelBlock;
    std::shared_ptr<TzPopViewDelegate> delegate;

    std::shared_ptr<platform::ui::View> contentView() const { return contentView_; }
    std::shared_ptr<platform::ui::Label> titleLabel() const { return titleLabel_; }
    std::shared_ptr<platform::ui::TextView> contentTextView() const { return contentTextView_; }
    // nullptr without a cancel button.
    std::shared_ptr<platform::ui::Button> cancleButton() const { return cancleButton_; }
    std::shared_ptr<platform::ui::Button> confirmButton() const { return confirmButton_; }

private:
    std::string title_, content_;
    bool isShowCancelButton_;
    platform::ui::Rect contentViewFrame_;
    double buttonPaddingLeft_ = 0;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::TextView> contentTextView_;
    std::shared_ptr<platform::ui::Button> cancleButton_;
    std::shared_ptr<platform::ui::Button> confirmButton_;
};

}  // namespace quv
