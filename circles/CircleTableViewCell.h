#pragma once
// One circle of the partner-circle tab, in a 170-point row: a white card 10
// points in from the row's left and top edges holding the cover (100 points
// wide, the card's height), the name, two lines of description (the newest
// reply's title when there is one), a strip of up to five round member
// pictures and the reply and member counters. A recycled cell clears the
// member places its new circle does not fill. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class QojCircle;

class CircleTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CircleCell";
    static constexpr double kRowHeight = 170;
    static constexpr size_t kMemberPlaces = 5;

    CircleTableViewCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<QojCircle> circleData() const { return circleData_; }
    void setCircleData(std::shared_ptr<QojCircle> circle);

    std::shared_ptr<platform::ui::View> cardView;
    std::shared_ptr<platform::ui::ImageView> circleImageView;
    std::shared_ptr<platform::ui::Label> nameLbl;
    std::shared_ptr<platform::ui::Label> descLbl;
    std::shared_ptr<platform::ui::View> userImageView;
    std::vector<std::shared_ptr<platform::ui::ImageView>> memberImageViews;
    std::shared_ptr<platform::ui::Label> commentCountLbl;
    std::shared_ptr<platform::ui::Label> userCountLbl;

private:
    void initUI(const platform::ui::Rect& frame);
    std::shared_ptr<QojCircle> circleData_;
};

}  // namespace quv
