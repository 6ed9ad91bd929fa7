#pragma once
// The learning-app detail's header (CPInfoItemView: the icon, the name, the
// ages, the page views and the price tag, which shows only with a text)
// and its text rows
// (CPInfoTableViewCell: a title over a detail text that wraps by
// character). Main thread only.
#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "views/base/BaseTableViewCell.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class CPInfoItemView : public platform::ui::View {
public:
    static constexpr const char* kPlaceholderName = "businessCombo";
    static constexpr const char* kPriceTagName = "free_red";
    static constexpr double kHeight = 80;

    explicit CPInfoItemView(const platform::ui::Rect& frame);
    std::shared_ptr<platform::ui::ImageView> iconImageView() const { return iconImageView_; }
    std::shared_ptr<platform::ui::Label> name() const { return name_; }
    std::shared_ptr<platform::ui::Label> agesLabel() const { return agesLabel_; }
    std::shared_ptr<platform::ui::Label> openLabel() const { return openLabel_; }
    std::shared_ptr<platform::ui::ImageView> freeImageView() const { return freeImageView_; }
    std::shared_ptr<platform::ui::Label> freeLabel() const { return freeLabel_; }
    // The price tag's text; no tag shows without one.
    void setPriceTag(const std::string& text);

private:
    void setup();
    std::shared_ptr<platform::ui::ImageView> iconImageView_;
    std::shared_ptr<platform::ui::Label> name_;
    std::shared_ptr<platform::ui::Label> agesLabel_;
    std::shared_ptr<platform::ui::Label> openLabel_;
    std::shared_ptr<platform::ui::ImageView> freeImageView_;
    std::shared_ptr<platform::ui::Label> freeLabel_;
};

class CPInfoTableViewCell : public BaseTableViewCell {
public:
    CPInfoTableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    std::shared_ptr<platform::ui::View> backView() const { return backView_; }
    std::shared_ptr<platform::ui::Label> infoTitlelbl() const { return infoTitlelbl_; }
    std::shared_ptr<platform::ui::Label> infoDetaillbl() const { return infoDetaillbl_; }
    // The text, the label as high as the text, the card ending 5 points below it.
    void sizeToFitDetail(const std::string& detail);

private:
    void setup();
    std::shared_ptr<platform::ui::View> backView_;
    std::shared_ptr<platform::ui::Label> infoTitlelbl_;
    std::shared_ptr<platform::ui::Label> infoDetaillbl_;
};

}  // namespace quv
