#pragma once
// The first two rows of the points centre: the points card of the current
// role (avatar, name, "%@ 积分", "Lv.%@" with a bar filled to the progress,
// and the daily sign-in button) and the picture that tells the role how
// points are earned. The card sends the sign-in itself, straight through
// the data core; a reply of state 1 flips the button to "已签到", anything
// else leaves it for another try. Main thread only.
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class TlPointsHomeModel;

class TlPointsCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "kTlPointsCell";
    static constexpr double kHeight = 110;
    static constexpr const char* kSignInTitle = "签到";
    static constexpr const char* kSignedInTitle = "已签到";

    TlPointsCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    std::shared_ptr<TlPointsHomeModel> model;
    // The fraction of the bar last filled.
    double progressBarPercent = 0;

    void setModel(const std::shared_ptr<TlPointsHomeModel>& summary);
    void signBtnTouched();
    void loadRequest();

    std::shared_ptr<platform::ui::View> backView;
    std::shared_ptr<platform::ui::ImageView> portrait;
    std::shared_ptr<platform::ui::Label> userName, userPoints, pointLevel;
    std::shared_ptr<platform::ui::View> progressBarBackgroundIV, progressBarForegroundIV;
    std::shared_ptr<platform::ui::Button> signBtn;

private:
    void layoutTexts();
    void showSignState();
};

class TlPointsHelpCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "kTlPointsHelpCell";
    static constexpr double kHeight = 170;

    TlPointsHelpCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    std::shared_ptr<platform::ui::View> backView;
    std::shared_ptr<platform::ui::ImageView> helpIV;

private:
    void configUI();
};

}  // namespace quv
