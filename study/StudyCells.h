#pragma once
// The cells that show learning apps in lists. None reacts to a tap itself:
// the screen that owns the table gives the cell's button a tag (the row)
// and an action of its own.
//
// StudyCPTableViewCell (reuse "StudyCell") is the app card: on a white card
// 110 points high the icon, the name, "适合:<ages>" ("所有" without ages),
// "浏览量: <count> 次" with the count in orange, the description (two lines)
// and the button "打开" (an ordered app) or "详情"; the editions that mark
// ordered apps put the corner mark "ordered" on the icon. The row's height
// is the screen's.
//
// StudyAppRecordCell is the compact row of the search results and of the
// recently used and ordered apps: a 44-point icon, a bold title in the
// theme colour, in the subtitle style a grey line under it, and "进入".
//
// CPSearchTableViewCell is a plain cell with an icon, a name and a detail.
// Main thread only.
#include <memory>

#include "views/base/BaseTableViewCell.h"

namespace platform::ui {
class ImageView;
class Label;
class Button;
class View;
}  // namespace platform::ui

namespace quv {

class CellButton;
class CPModel;
class CPShortcutModel;

class StudyCPTableViewCell : public BaseTableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "StudyCell";
    static constexpr const char* kPlaceholderName = "businessCombo";
    static constexpr const char* kOrderedName = "ordered";
    static constexpr const char* kOpenTitle = "打开";
    static constexpr const char* kDetailTitle = "详情";
    static constexpr double kCardHeight = 110;

    explicit StudyCPTableViewCell(platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::Default,
                                  std::string reuseIdentifier = kReuseIdentifier);

    void setupModel(const std::shared_ptr<CPModel>& model);

    std::shared_ptr<CPModel> model() const { return model_; }
    std::shared_ptr<platform::ui::View> backView() const { return backView_; }
    std::shared_ptr<platform::ui::ImageView> iconImageView() const { return iconImageView_; }
    // Only in the editions that mark ordered apps.
    std::shared_ptr<platform::ui::ImageView> orderedImageView() const { return orderedImageView_; }
    std::shared_ptr<platform::ui::Label> nameLabel() const { return nameLabel_; }
    std::shared_ptr<platform::ui::Label> ageLabel() const { return ageLabel_; }
    std::shared_ptr<platform::ui::Label> pageCountLb() const { return pageCountLb_; }
    std::shared_ptr<platform::ui::Label> detailLabel() const { return detailLabel_; }
    std::shared_ptr<CellButton> handleBtn() const { return handleBtn_; }

    void layoutSubviews() override;

private:
    void setupContent();
    std::shared_ptr<CPModel> model_;
    std::shared_ptr<platform::ui::View> backView_;
    std::shared_ptr<platform::ui::ImageView> iconImageView_;
    std::shared_ptr<platform::ui::ImageView> orderedImageView_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<platform::ui::Label> ageLabel_;
    std::shared_ptr<platform::ui::Label> pageCountLb_;
    std::shared_ptr<platform::ui::Label> detailLabel_;
    std::shared_ptr<CellButton> handleBtn_;
};

class StudyAppRecordCell : public BaseTableViewCell {
public:
    static constexpr const char* kEnterTitle = "进入";

    explicit StudyAppRecordCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    // Shows the app's name and its icon; the search passes apps.
    void setCpShortcutModel(const std::shared_ptr<CPModel>& app);
    void setCpShortcutModel(const std::shared_ptr<CPShortcutModel>& app);
    std::shared_ptr<CPModel> cpShortcutModel() const { return app_; }

    std::shared_ptr<platform::ui::ImageView> headerImageView() const { return headerImageView_; }
    std::shared_ptr<platform::ui::Label> titleLabel() const { return titleLabel_; }
    // Only in the subtitle style.
    std::shared_ptr<platform::ui::Label> descLabel() const { return descLabel_; }
    std::shared_ptr<platform::ui::Button> rightBtn() const { return rightBtn_; }

    void layoutSubviews() override;

private:
    void setupWithStyle(platform::ui::TableViewCellStyle style);
    std::shared_ptr<CPModel> app_;
    std::shared_ptr<platform::ui::ImageView> headerImageView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> descLabel_;
    std::shared_ptr<platform::ui::Button> rightBtn_;
};

class CPSearchTableViewCell : public BaseTableViewCell {
public:
    CPSearchTableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    std::shared_ptr<platform::ui::ImageView> iconImageView() const { return iconImageView_; }
    std::shared_ptr<platform::ui::Label> nameLabel() const { return nameLabel_; }
    std::shared_ptr<platform::ui::Label> detailLabel() const { return detailLabel_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::ImageView> iconImageView_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<platform::ui::Label> detailLabel_;
};

}  // namespace quv
