#pragma once
// Two ways of showing desk functions that no screen of this edition puts
// up: a row card with an icon, the name "通知", a line of description, a
// count badge and a right-hand button (ExpantFunctionCell), and a grid of
// square function buttons, three to a row, that tells its delegate the
// index of the function chosen (FunctionContainerView). Only the function
// named "孩子在哪" carries the "new" badge, which chooses it too. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "views/base/BaseTableViewCell.h"

namespace platform::ui {
class Button;
class GestureRecognizer;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class FunctionModel;
class NumberCircle;

class ExpantFunctionCell : public BaseTableViewCell {
public:
    static constexpr const char* kName = "通知";
    static constexpr const char* kContent = "短信、语音、图片一应俱全，还有作业报告喔！";

    ExpantFunctionCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    std::shared_ptr<platform::ui::View> cardView() const { return card_; }
    std::shared_ptr<platform::ui::ImageView> iconImageView() const { return iconImageView_; }
    std::shared_ptr<platform::ui::Label> nameLabel() const { return nameLabel_; }
    std::shared_ptr<platform::ui::Label> contentLabel() const { return contentLabel_; }
    std::shared_ptr<platform::ui::Button> rightBtn() const { return rightBtn_; }
    // Made on first use, in the content view over the icon's corner.
    std::shared_ptr<NumberCircle> numberView();

private:
    void configUI();
    std::shared_ptr<platform::ui::View> card_;
    std::shared_ptr<platform::ui::ImageView> iconImageView_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<platform::ui::Label> contentLabel_;
    std::shared_ptr<platform::ui::Button> rightBtn_;
    std::shared_ptr<NumberCircle> numberView_;
};

class FunctionContainerDelegate {
public:
    virtual ~FunctionContainerDelegate() = default;
    virtual void didSelectedFunctionWithIndex(int64_t index) = 0;
};

class FunctionContainerView : public platform::ui::View {
public:
    static constexpr const char* kNewFunction = "孩子在哪";
    static constexpr const char* kNewBadgeImage = "new";
    static constexpr double kButtonSide = 95;
    static constexpr double kRowHeight = 105;

    FunctionContainerView();
    explicit FunctionContainerView(const platform::ui::Rect& frame);
    // Lays the buttons out for the functions (nothing for none).
    explicit FunctionContainerView(const std::vector<std::shared_ptr<FunctionModel>>& functions);

    // Width of the screen, rows x 105 + 10 high; zero for no functions.
    static platform::ui::Size sizeWithFunctionCount(size_t count);

    std::weak_ptr<FunctionContainerDelegate> delegate;
    const std::vector<std::shared_ptr<platform::ui::Button>>& buttons() const { return buttons_; }
    // The "new" badge on the button of "孩子在哪" (none without that function).
    std::shared_ptr<platform::ui::ImageView> newBadge() const { return newBadge_; }

    void btnAction(platform::ui::Button& button);
    void tapAction(platform::ui::GestureRecognizer& recognizer);

private:
    void configUIWithFunctionArray(const std::vector<std::shared_ptr<FunctionModel>>& functions);
    std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
    std::shared_ptr<platform::ui::ImageView> newBadge_;
};

}  // namespace quv
