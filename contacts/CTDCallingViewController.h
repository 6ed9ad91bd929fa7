#pragma once
// The full-screen call-back overlay laid over the key window while a free
// call-back is placed for one contact: the brand's line, the call's state
// ("正在拨打" with six moving dots, then "请等待接听" or "拨打失败"), the
// operator's charges hint, "返回" and, after a failure, "重拨". It sends the
// edition's call-back as soon as it is given the persons: the Km request
// through the server, the Wd request straight to the first person's
// call-back address (only an address of the deployment's own servers; any
// other fails unsent), nothing in the other editions, this one included.
// It goes away by "返回" (a fade) or at once when the application becomes
// active, telling its delegate either way. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "contacts/CTDCallingViewDelegate.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/ui/View.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class Button;
class Image;
class Label;
}  // namespace platform::ui

namespace quv {

class PersonModel;

// Six dots, one lit, the light moving on every second.
class PointMovingView : public platform::ui::View {
public:
    explicit PointMovingView(const platform::ui::Rect& frame);
    ~PointMovingView() override;
    // The index of the lit dot.
    long selectedIndex() const;
    void animationTimerDidFired();
    void removeTimer();
    bool hasTimer() const;

private:
    std::shared_ptr<platform::Timer> animationTimer_;
};

class CTDCallingViewController : public platform::ui::View, public ProgressHudOwner {
public:
    static constexpr const char* kCallingText = "正在拨打";
    static constexpr const char* kCalledBackText = "请等待接听";
    static constexpr const char* kFailedText = "拨打失败";
    static constexpr const char* kBackTitle = "返回";
    static constexpr const char* kExitTitle = "退出";
    static constexpr const char* kRedialTitle = "重拨";

    explicit CTDCallingViewController(const platform::ui::Rect& frame);
    ~CTDCallingViewController() override;

    std::weak_ptr<CTDCallingViewDelegate> delegate;
    void setDelegate(std::weak_ptr<CTDCallingViewDelegate> d) { delegate = std::move(d); }

    // Takes the persons and sends the edition's call-back at once.
    void setPersonModelDataSource(const std::vector<std::shared_ptr<PersonModel>>& persons);
    const std::vector<std::shared_ptr<PersonModel>>& personModelDataSource() const { return persons_; }

    void doRequest();
    void setCallSuccess();
    void setCallFail();
    void repeatBtnClicked();
    void backBtnClicked();
    void enterBackgroundNotification();

    std::shared_ptr<platform::ui::Label> titleLabel() const { return titleLabel_; }
    std::shared_ptr<platform::ui::Label> callStateLabel() const { return callStateLabel_; }
    std::shared_ptr<PointMovingView> pointAnimationView() const { return points_; }
    std::shared_ptr<platform::ui::Label> hintLabel() const { return hintLabel_; }
    std::shared_ptr<platform::ui::Button> backBtn() const { return backBtn_; }
    // Made when first needed (the first failure); nullptr before.
    std::shared_ptr<platform::ui::Button> repeatBtn() const { return repeatBtn_; }

private:
    static std::string branded(const char* format);
    void showCalling();
    void statAnimation();
    void removeSelf(bool fade);
    std::shared_ptr<platform::ui::Button> makeButton(const std::shared_ptr<platform::ui::Image>& picture,
                                                     const char* title, double y);

    std::vector<std::shared_ptr<PersonModel>> persons_;
    std::shared_ptr<platform::ui::Label> titleLabel_, callStateLabel_, hintLabel_;
    std::shared_ptr<PointMovingView> points_;
    std::shared_ptr<platform::ui::Button> backBtn_, repeatBtn_;
    bool leaving_ = false;
};

}  // namespace quv
