#pragma once
// A PIN pad: a prompt, one circle per digit and the number keys with a
// cancel and a delete key. When the PIN is complete it asks its delegate
// whether it is valid; a valid PIN closes the pad (the delegate hears of it
// just before), an invalid one is cleared (with a shake when switched on)
// while the delegate allows retries. Cancel closes it too.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

class Button;
class Label;
class PinViewController;

class PinViewControllerDelegate {
public:
    virtual ~PinViewControllerDelegate() = default;
    virtual size_t pinLengthForPinViewController(PinViewController&) = 0;
    virtual bool pinViewControllerIsPinValid(PinViewController&, const std::string& pin) = 0;
    virtual bool userCanRetryInPinViewController(PinViewController&) = 0;
    virtual void incorrectPinEnteredInPinViewController(PinViewController&) {}
    virtual void pinViewControllerWillDismissAfterPinEntryWasSuccessful(PinViewController&) {}
    virtual void pinViewControllerWillDismissAfterPinEntryWasCancelled(PinViewController&) {}
};

class PinViewController : public ViewController {
public:
    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kDeleteTitle = "删除";

    explicit PinViewController(std::weak_ptr<PinViewControllerDelegate> delegate);

    // The prompt may change while the pad is shown: it is shown anew after every digit.
    std::string promptTitle;
    Color promptColor = Color::black();
    bool shouldShake = false;
    bool translucentBackground = false;
    Color backgroundColor = Color::white();

    // The digits typed so far.
    const std::string& enteredPin() const { return entered_; }
    // How often the pad shook.
    int shakes() const { return shakes_; }
    void enterDigit(int digit);
    void deleteDigit();
    void cancel();
    // The key with the title ("0" to "9", kCancelTitle, kDeleteTitle).
    std::shared_ptr<Button> keyWithTitle(const std::string& title) const;

    void loadView() override;

private:
    void refreshCircles();
    void close(bool success);
    std::weak_ptr<PinViewControllerDelegate> delegate_;
    std::string entered_;
    int shakes_ = 0;
    bool closing_ = false;
    std::shared_ptr<Label> prompt_;
    std::vector<std::shared_ptr<View>> circles_;
    std::vector<std::shared_ptr<Button>> keys_;
};

}  // namespace platform::ui
