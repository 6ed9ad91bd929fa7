#pragma once
// The alert of the goods exchange: a box 290 points wide under an orange
// title band, with the message (and an optional smaller sub-message), a row
// of buttons and, above the box, a pet picture ("alertSucPet" for type 1,
// "alertPet" for type 0; other types show neither picture nor title), over
// a dimming layer that covers the main window. It fades in over 0.2 s; the
// first button touched tells the delegate at once and fades the alert out
// over 0.2 s, after which it goes. Once a button was touched the alert
// takes no further touch. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class PetAlertViewDelegate;

class PetAlertView : public platform::ui::View {
public:
    static constexpr int64_t kSuccessType = 1;
    static constexpr int64_t kQuestionType = 0;
    static constexpr double kBoxWidth = 290;
    static constexpr double kBoxHeight = 181;
    static constexpr platform::Duration kFadeDuration{200};

    // No button titles: an alert without buttons.
    PetAlertView(std::optional<std::string> title, std::optional<std::string> message,
                 std::optional<std::string> subMessage, int64_t alertType, std::weak_ptr<PetAlertViewDelegate> delegate,
                 std::vector<std::string> buttonTitles);

    const std::optional<std::string> title;
    const std::optional<std::string> message;
    const std::optional<std::string> subMessage;
    const int64_t alertType;
    std::weak_ptr<PetAlertViewDelegate> delegate;

    // Puts it on the main window at alpha 0 and fades it in.
    void show();
    // Whether a button was touched (the alert is going).
    bool isClosing() const { return closing_; }

    std::shared_ptr<platform::ui::View> box() const { return box_; }
    std::shared_ptr<platform::ui::Label> titleLb() const { return titleLb_; }
    std::shared_ptr<platform::ui::Label> messageLb() const { return messageLb_; }
    std::shared_ptr<platform::ui::Label> subMessageLb() const { return subMessageLb_; }
    std::shared_ptr<platform::ui::ImageView> petImgView() const { return petImgView_; }
    const std::vector<std::shared_ptr<platform::ui::Button>>& buttons() const { return buttons_; }

private:
    void initSubViews();
    void setAlertInfoWithType();
    void addActionButton(const std::vector<std::string>& titles);
    void buttonTouched(int64_t index);

    bool closing_ = false;
    std::shared_ptr<platform::ui::View> dimming_, box_;
    std::shared_ptr<platform::ui::Label> titleLb_, messageLb_, subMessageLb_;
    std::shared_ptr<platform::ui::ImageView> petImgView_;
    std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
};

}  // namespace quv
