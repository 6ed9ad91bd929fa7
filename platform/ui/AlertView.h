#pragma once
// System prompts. An alert view is a box in the middle of the screen with a
// title, a message, optional text fields and buttons, in a window of its
// own above the application's over a dimmed screen. An action sheet is a
// panel of buttons that slides up from the bottom. Both keep themselves
// alive while they are shown and tell their delegate (or handler) which
// button was tapped; button indexes count in the order the buttons were
// given (an alert's cancel button first, a sheet's destructive button first
// and its cancel button last).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {

class ActionSheet;
class AlertView;
class Button;
class Label;
class TextField;
class Window;

// What alerts and action sheets share: buttons by index, shown in a window
// of their own.
class PromptView : public View {
public:
    long addButtonWithTitle(const std::string& title);
    std::optional<std::string> buttonTitleAtIndex(long index) const;
    long numberOfButtons() const { return static_cast<long>(buttons_.size()); }
    long cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(long index);
    // The button view for an index (for tests and tools).
    std::shared_ptr<Button> buttonAtIndex(long index) const;
    bool isVisible() const { return visible_; }

protected:
    explicit PromptView(const Rect& frame) : View(frame) {}
    // Makes the button views again (while shown).
    virtual void rebuild() = 0;
    // Takes the prompt and its window off the screen.
    void closeWindow();

    std::vector<std::string> buttons_;
    long cancelIndex_ = -1;
    std::vector<std::shared_ptr<Button>> buttonViews_;
    std::shared_ptr<Window> window_;
    bool visible_ = false;
    bool dismissing_ = false;
};

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(AlertView&, long /*buttonIndex*/) {}
    virtual void willPresentAlertView(AlertView&) {}
    virtual void didPresentAlertView(AlertView&) {}
    virtual void willDismissWithButtonIndex(AlertView&, long /*buttonIndex*/) {}
    virtual void didDismissWithButtonIndex(AlertView&, long /*buttonIndex*/) {}
    // Asked whenever the text of an input style changes.
    virtual bool shouldEnableFirstOtherButton(AlertView&) { return true; }
};

enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

class AlertView : public PromptView {
public:
    using Handler = std::function<void(AlertView&, long buttonIndex)>;
    static constexpr double kWidth = 270;
    static constexpr Duration kAnimationDuration{200};

    AlertView(std::optional<std::string> title, std::optional<std::string> message,
              std::weak_ptr<AlertViewDelegate> delegate, std::optional<std::string> cancelButtonTitle,
              std::vector<std::string> otherButtonTitles);
    ~AlertView() override;

    // The block form: made and shown at once; the handler hears the tapped button.
    static std::shared_ptr<AlertView> show(std::optional<std::string> title, std::optional<std::string> message,
                                           std::optional<std::string> cancelButtonTitle,
                                           std::vector<std::string> otherButtonTitles, Handler handler);

    // A button that carries its own action (none: the button only closes the alert).
    struct ButtonAction {
        std::string title;
        std::function<void()> action;
    };
    // Made and shown at once; each tapped button runs its own action.
    static std::shared_ptr<AlertView> showWithActions(std::optional<std::string> title,
                                                      std::optional<std::string> message, ButtonAction cancel,
                                                      std::vector<ButtonAction> others = {});

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> message);
    std::weak_ptr<AlertViewDelegate> delegate;
    // Runs after the delegate's clickedButtonAtIndex.
    Handler handler;

    AlertViewStyle alertViewStyle() const { return style_; }
    void setAlertViewStyle(AlertViewStyle style);
    // The text fields of the input styles (login: 0 login, 1 password); nullptr otherwise.
    std::shared_ptr<TextField> textFieldAtIndex(long index) const;

    // -1 when there is none.
    long firstOtherButtonIndex() const;

    void show();
    // Dismisses as if the button had been tapped, without clickedButtonAtIndex.
    void dismissWithClickedButtonIndex(long index, bool animated);

    // Alerts on the screen now, oldest first.
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;

private:
    void rebuild() override;
    void tapped(long index);
    void updateFirstOtherButton();

    std::optional<std::string> title_, message_;
    AlertViewStyle style_ = AlertViewStyle::Default;
    std::shared_ptr<Label> titleLabel_, messageLabel_;
    std::vector<std::shared_ptr<TextField>> fields_;
    std::vector<std::shared_ptr<View>> separators_;
    std::weak_ptr<Window> previousKey_;
};

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void clickedButtonAtIndex(ActionSheet&, long /*buttonIndex*/) {}
    virtual void willPresentActionSheet(ActionSheet&) {}
    virtual void didPresentActionSheet(ActionSheet&) {}
    virtual void willDismissWithButtonIndex(ActionSheet&, long /*buttonIndex*/) {}
    virtual void didDismissWithButtonIndex(ActionSheet&, long /*buttonIndex*/) {}
};

class ActionSheet : public PromptView {
public:
    using Handler = std::function<void(ActionSheet&, long buttonIndex)>;
    static constexpr Duration kAnimationDuration{300};

    ActionSheet(std::optional<std::string> title, std::weak_ptr<ActionSheetDelegate> delegate,
                std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
                std::vector<std::string> otherButtonTitles);
    ~ActionSheet() override;

    const std::optional<std::string>& title() const { return title_; }
    std::weak_ptr<ActionSheetDelegate> delegate;
    Handler handler;

    long destructiveButtonIndex() const { return destructiveIndex_; }
    void setDestructiveButtonIndex(long index);
    long firstOtherButtonIndex() const;

    // Slides up over the screen (in its own window; `view` is where it was asked for).
    virtual void showInView(View& view);
    void dismissWithClickedButtonIndex(long index, bool animated);

    void layoutSubviews() override;
    // A tap on the dimmed screen around the panel cancels.
    void touchesEnded(const TouchSet& touches, const Event& event) override;

private:
    void rebuild() override;
    void tapped(long index);
    Rect panelFrame() const;

    std::optional<std::string> title_;
    long destructiveIndex_ = -1;
    std::shared_ptr<View> panel_;
    std::shared_ptr<View> cancelPanel_;
    std::shared_ptr<Label> titleLabel_;
    std::vector<std::shared_ptr<View>> lines_;
};

}  // namespace platform::ui
