#pragma once
// Icon-text rows: a round icon with a red flag dot or a number badge, a
// bold title, a time at the right, a grey subtitle that may hold face codes,
// and an arrow. `TzIconTextCell` fills itself from a `TzIconTextCellModel`
// and can show a follow button whose taps go to its delegate;
// `TzIconTextCellExt` adds a short text right after the title;
// `TzIconTextCell2` has a number badge and no arrow; `TzIconLabelCell` is a
// fixed 44-point row with a small icon. Rows are as wide as the screen.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class NumberCircle;
class QuvMLEmojiLabel;
class TzIconTextCell;

class TzIconTextCellModel {
public:
    virtual ~TzIconTextCellModel() = default;
    int64_t modelId = 0;
    std::string iconUrl;
    // "person_chat" when none.
    std::shared_ptr<platform::ui::Image> placeImage;
    // A red flag dot; otherwise the number badge with `count`.
    bool isIconFlag = false;
    std::string titleText;
    // Face codes allowed.
    std::string subTitleText;
    std::string timeText;
    // For the owner's sorting; not shown.
    std::optional<platform::Date> dateTime;
    int64_t count = 0;
    int64_t typeFlag = 0;
    std::any obj;
    std::string key;
};

class TzIconTextCellModelExt : public TzIconTextCellModel {
public:
    // The short text after the title.
    std::string attacthTitle;
};

class TzIconTextCellDelegate {
public:
    virtual ~TzIconTextCellDelegate() = default;
    // The right button was tapped; its selected state is the follow state.
    virtual void rightButtonActionWithSelf(TzIconTextCell&) {}
};

class TzIconTextCell : public platform::ui::TableViewCell {
public:
    TzIconTextCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier, double cellHeight,
                   bool haveLine = false);

    std::shared_ptr<TzIconTextCellModel> model() const { return model_; }
    // Fills the row; no model leaves it as it is.
    void setModel(std::shared_ptr<TzIconTextCellModel> model);
    // Puts the time right behind the title (a count after a name).
    void updateTimeLabelAfterTitlePosition();
    // Sizes the time to its text at the right and ends the title 10 before it.
    void updateLabelTitleWidthAfterTimeSet();

    // Made on first read: the follow button (a plain button in one edition
    // for a teacher), a line left of it and a line under the row.
    std::shared_ptr<platform::ui::Button> rightButton();
    std::shared_ptr<platform::ui::View> rightSeparatorLine();
    std::shared_ptr<platform::ui::View> bottomSeparatorLine();

    std::weak_ptr<TzIconTextCellDelegate> delegate;
    std::any data;

    std::shared_ptr<platform::ui::ImageView> iconImgView() const { return icon_; }
    std::shared_ptr<platform::ui::ImageView> flagImgView() const { return flag_; }
    std::shared_ptr<NumberCircle> numberView() const { return number_; }
    std::shared_ptr<platform::ui::Label> titleLabel() const { return title_; }
    std::shared_ptr<platform::ui::Label> timeLabel() const { return time_; }
    std::shared_ptr<QuvMLEmojiLabel> subTitleLabel() const { return subtitle_; }
    std::shared_ptr<platform::ui::View> lineView() const { return line_; }
    std::shared_ptr<platform::ui::ImageView> arrowImgView() const { return arrow_; }
    double cellHeight() const { return height_; }

protected:
    void fill(const TzIconTextCellModel& model);
    double height_;
    double width_;
    std::shared_ptr<TzIconTextCellModel> model_;
    std::shared_ptr<platform::ui::ImageView> icon_;
    std::shared_ptr<NumberCircle> number_;
    std::shared_ptr<platform::ui::ImageView> flag_;
    std::shared_ptr<platform::ui::ImageView> arrow_;
    std::shared_ptr<platform::ui::Label> time_;
    std::shared_ptr<platform::ui::Label> title_;
    std::shared_ptr<QuvMLEmojiLabel> subtitle_;
    std::shared_ptr<platform::ui::View> line_;
    std::shared_ptr<platform::ui::Button> rightButton_;
    std::shared_ptr<platform::ui::View> rightSeparator_;
    std::shared_ptr<platform::ui::View> bottomSeparator_;
};

class TzIconTextCellExt : public TzIconTextCell {
public:
    TzIconTextCellExt(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier, double cellHeight,
                      bool haveLine = false);

    std::shared_ptr<TzIconTextCellModelExt> iconTextCellModelExt() const { return ext_; }
    void setIconTextCellModelExt(std::shared_ptr<TzIconTextCellModelExt> model);
    std::shared_ptr<platform::ui::Label> attachTitleLabel() const { return attach_; }
    // Title, extra text and time side by side, the title cut to leave room.
    void updateUI();

private:
    std::shared_ptr<TzIconTextCellModelExt> ext_;
    std::shared_ptr<platform::ui::Label> attach_;
};

class TzIconTextCell2 : public platform::ui::TableViewCell {
public:
    TzIconTextCell2(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier, double cellHeight);
    std::shared_ptr<platform::ui::ImageView> iconImgView() const { return icon_; }
    std::shared_ptr<NumberCircle> numberCircle() const { return number_; }
    std::shared_ptr<platform::ui::Label> titleLabel() const { return title_; }
    std::shared_ptr<platform::ui::Label> timeLabel() const { return time_; }
    std::shared_ptr<QuvMLEmojiLabel> subTitleLabel() const { return subtitle_; }
    double cellHeight() const { return height_; }

private:
    double height_;
    std::shared_ptr<platform::ui::ImageView> icon_;
    std::shared_ptr<NumberCircle> number_;
    std::shared_ptr<platform::ui::Label> title_;
    std::shared_ptr<platform::ui::Label> time_;
    std::shared_ptr<QuvMLEmojiLabel> subtitle_;
};

class TzIconLabelCell : public platform::ui::TableViewCell {
public:
    static constexpr double kHeight = 44;
    TzIconLabelCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::shared_ptr<platform::ui::ImageView> iconImgView() const { return icon_; }
    std::shared_ptr<platform::ui::Label> titleLabel() const { return title_; }
    std::shared_ptr<platform::ui::Label> subTitleLabel() const { return subtitle_; }
    std::shared_ptr<platform::ui::ImageView> arrowImgView() const { return arrow_; }

private:
    std::shared_ptr<platform::ui::ImageView> icon_;
    std::shared_ptr<platform::ui::Label> title_;
    std::shared_ptr<platform::ui::Label> subtitle_;
    std::shared_ptr<platform::ui::ImageView> arrow_;
};

}  // namespace quv
