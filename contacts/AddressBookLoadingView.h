#pragma once
// The address book's refresh panel (150 points high), the contacts tab's
// list footer in the editions that refresh from inside the list: a button
// "更新通讯录", an animated picture with a title that changes every 5
// seconds while the download runs, and a failure state with "再试一次". It
// starts and stops nothing itself: its buttons ask the delegate, and the
// host tells it the state (1 idle or done, 2 loading, 3 failed). Main
// thread only; its timer runs on the main run loop.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class Button;
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class AddressBookLoadingViewDelegate {
public:
    virtual ~AddressBookLoadingViewDelegate() = default;
    virtual void loadingAddressBookStart() {}
    virtual void loadingAddressBookCancel() {}
};

class AddressBookLoadingView : public platform::ui::View {
public:
    static constexpr double kHeight = 150;
    static constexpr int64_t kIdle = 1;
    static constexpr int64_t kLoading = 2;
    static constexpr int64_t kFailed = 3;
    static constexpr const char* kFailedTitle = "哎呀！网络连接不好，差一点就成功了！";
    static constexpr const char* kTips = "（Wi-Fi环境下更新，更省流量哦）";

    // At (0, y), the screen's width, 150 high.
    explicit AddressBookLoadingView(double y);
    // Near the bottom of the screen.
    AddressBookLoadingView();
    ~AddressBookLoadingView() override;

    std::weak_ptr<AddressBookLoadingViewDelegate> delegate;
    // Whether the update button takes part in the states.
    bool showRefreshButton = false;

    void setLoadingResult(int64_t state);
    int64_t loadingType() const { return loadingType_; }
    int64_t selectIndex() const { return selectIndex_; }
    void startLoading();
    void cancelLoading();
    // The timer's step: the next title.
    void startRefreshTips();
    // The edition's animation frames (names without a picture are left out).
    static std::vector<std::shared_ptr<platform::ui::Image>> getRefreshImages();
    static const std::array<std::string, 4>& arrayTitle();

    std::shared_ptr<platform::ui::ImageView> imageLogo() const { return imageLogo_; }
    std::shared_ptr<platform::ui::Label> lblTitle() const { return lblTitle_; }
    std::shared_ptr<platform::ui::Label> lblTips() const { return lblTips_; }
    std::shared_ptr<platform::ui::Button> btnAgain() const { return btnAgain_; }
    std::shared_ptr<platform::ui::Button> btnCancel() const { return btnCancel_; }
    std::shared_ptr<platform::ui::Button> btnUpdate() const { return btnUpdate_; }
    bool hasTimer() const;

private:
    void build();
    void stopTimer();
    void placeLogo();

    std::shared_ptr<platform::ui::ImageView> imageLogo_;
    std::shared_ptr<platform::ui::Label> lblTitle_, lblTips_;
    std::shared_ptr<platform::ui::Button> btnAgain_, btnCancel_, btnUpdate_;
    std::shared_ptr<platform::Timer> timerAnimation_;
    int64_t selectIndex_ = 1;
    int64_t loadingType_ = 0;
};

}  // namespace quv
