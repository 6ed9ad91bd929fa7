#pragma once
// Who answers the button of the SMS-sent confirmation (OpenAccountSuccessView).
namespace platform::ui {
class Control;
}

namespace quv {

class OpenAccountSuccessViewDelegate {
public:
    virtual ~OpenAccountSuccessViewDelegate() = default;
    // "返回登录页" was tapped.
    virtual void backLoginAction(platform::ui::Control& button) = 0;
};

}  // namespace quv
