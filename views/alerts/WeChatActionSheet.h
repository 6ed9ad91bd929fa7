#pragma once
// A custom action sheet: a dimmed full-screen layer with a grey panel that
// slides up from the bottom as soon as it is made, holding an optional title,
// an optional red destructive button, any number of white buttons and an
// optional dark cancel button. A tap on a button reports it and slides the
// panel away; a tap on the dimmed area outside the panel dismisses it; a tap
// on the panel itself does nothing. Button indexes run destructive, ordinary
// buttons in order, cancel. The platform's action sheet is only its base; its
// own display is not used.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"

namespace platform::ui {
class Control;
class Label;
}  // namespace platform::ui

namespace quv {

// Every call is optional, sent in this order for one tap.
class WeChatActionSheetDelegate {
public:
    virtual ~WeChatActionSheetDelegate() = default;
    virtual void didClickOnDestructiveButton() {}
    virtual void didClickOnCancelButton() {}
    virtual void didClickOnButtonIndex(int64_t /*index*/) {}
    virtual void actionSheetDidDismissAtButtonIndex(int64_t /*index*/) {}
};

class WeChatActionSheet : public platform::ui::ActionSheet {
public:
    static constexpr double kButtonWidth = 260;
    static constexpr double kButtonHeight = 40;
    static constexpr platform::Duration kSlideDuration{250};

    WeChatActionSheet(const std::optional<std::string>& title, std::shared_ptr<WeChatActionSheetDelegate> delegate,
                      const std::optional<std::string>& cancelButtonTitle,
                      const std::optional<std::string>& destructiveButtonTitle,
                      const std::vector<std::string>& otherButtonTitles);

    // Held by the sheet.
    std::shared_ptr<WeChatActionSheetDelegate> sheetDelegate;

    // Adds the sheet to the view of the key window's root screen (the argument is not used).
    void showInView(platform::ui::View& view) override;
    void clickOnButtonWith(platform::ui::Control& button);
    void tappedCancel();
    void tappedBackGroundView() {}

    std::shared_ptr<platform::ui::View> backGroundView() const { return panel_; }
    std::optional<std::string> actionTitle;
    int64_t postionIndexNumber() const { return nextIndex_; }
    bool isHadTitle() const { return hadTitle_; }
    bool isHadDestructionButton() const { return hadDestructive_; }
    bool isHadOtherButton() const { return hadOthers_; }
    bool isHadCancelButton() const { return hadCancel_; }
    double sheetHeight() const { return sheetHeight_; }
    int64_t currentSelectedIndex() const { return currentSelectedIndex_; }
    // The button of an index (for tests and tools).
    std::shared_ptr<platform::ui::Button> sheetButton(int64_t index) const;

    void layoutSubviews() override {}
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

private:
    void creatButtonsWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& cancel,
                               const std::optional<std::string>& destructive, const std::vector<std::string>& others);
    void creatTitleLabelWith(const std::string& title);
    std::shared_ptr<platform::ui::Button> creatButton(const std::string& title, double y);

    std::shared_ptr<platform::ui::View> panel_;
    std::vector<std::shared_ptr<platform::ui::Button>> sheetButtons_;
    int64_t nextIndex_ = 0;
    bool hadTitle_ = false, hadDestructive_ = false, hadOthers_ = false, hadCancel_ = false;
    double sheetHeight_ = 0;
    int64_t currentSelectedIndex_ = 0;
};

}  // namespace quv
