#pragma once
// The SMS-sent confirmation: over a dimmed cover of a screen's view, a white
// panel at the bottom with the picture "register.pics/register_done",
// "发送成功", a text telling the user that an SMS will reach this phone and
// must be forwarded to the service number, and "返回登录页", which asks the
// delegate (the screen beneath) what to do. The manager puts it over a
// screen once (tag 111000) and shows it again on later calls.
#include <memory>

#include "views/base/BaseView.h"

namespace platform::ui {
class Control;
class Label;
class ViewController;
}  // namespace platform::ui

namespace quv {

class NbButton;
class OpenAccountSuccessViewDelegate;

class OpenAccountSuccessView : public BaseView {
public:
    static constexpr int64_t kTag = 111000;
    static constexpr double kPanelHeight = 290;
    static constexpr const char* kTitle = "发送成功";
    static constexpr const char* kBackTitle = "返回登录页";
    static constexpr const char* kPicture = "register.pics/register_done";
    // The number the opening SMS is forwarded to; one for every edition.
    static constexpr const char* kServiceSmsNumber = "10658000";

    explicit OpenAccountSuccessView(const platform::ui::Rect& frame) : BaseView(frame) {}

    std::weak_ptr<OpenAccountSuccessViewDelegate> delegate;

    void createFields() override;
    void createViews() override;
    void createEvents() override;
    // The button's action: the delegate's backLoginAction when there is one.
    void backLoginAction(platform::ui::Control& button);

    std::shared_ptr<platform::ui::View> panel() const { return panel_; }
    std::shared_ptr<platform::ui::Label> titleLabel() const { return title_; }
    std::shared_ptr<platform::ui::Label> textLabel() const { return text_; }
    std::shared_ptr<NbButton> backButton() const { return back_; }
    // The text of the panel for the edition's brand word.
    static std::string confirmationText();

private:
    std::shared_ptr<platform::ui::View> panel_;
    std::shared_ptr<platform::ui::ImageView> picture_;
    std::shared_ptr<platform::ui::Label> title_, text_;
    std::shared_ptr<NbButton> back_;
};

class OpenAccountSuccessViewManager {
public:
    OpenAccountSuccessViewManager() = delete;
    // The confirmation over the screen's view: the one it holds made visible,
    // or a new one below the navigation bar as its topmost subview. The
    // caller makes itself the delegate.
    static std::shared_ptr<OpenAccountSuccessView> showInViewController(platform::ui::ViewController& screen);
    // Hides the screen's confirmation when it has one.
    static void hideInViewController(platform::ui::ViewController& screen);
};

}  // namespace quv
