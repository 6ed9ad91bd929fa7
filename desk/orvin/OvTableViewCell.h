#pragma once
// One row of the Orvin home's education news: the item's picture on the
// left, its title, two lines of its description and its time at the right
// edge, laid out when the cell is made (80 points high). Main thread only.
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class EducationAidModel;

class OvTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "OvTableViewCell";
    static constexpr double kRowHeight = 80;
    // The description is cut to this many wide characters and gets "...".
    static constexpr int64_t kDescriptionWidth = 26;
    static constexpr double kContentLineHeight = 18;

    explicit OvTableViewCell(const std::string& reuseIdentifier = kReuseIdentifier);

    std::shared_ptr<platform::ui::ImageView> headImageView;
    std::shared_ptr<platform::ui::Label> titleLabel;
    std::shared_ptr<platform::ui::Label> contentLabel;
    std::shared_ptr<platform::ui::Label> timeLabel;

    // Shows the item: its picture by address, its time, title and description.
    void showItem(const EducationAidModel& item);
    // The description as the row shows it.
    static std::string contentText(const EducationAidModel& item);
    // Lines of the content label at least and at most this high.
    void setContentLabelLineHeight(double height);
};

}  // namespace quv
