#pragma once
// One hot topic of the province edition's interest home: a white card (10
// points in from the left, right and bottom of a warm grey row) with the
// author's round picture and name at its top, the topic's picture across the
// card with its title on a dark strip at the picture's foot, and along the
// card's bottom the time on the left and the read and reply counts on the
// right. Main thread only.
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class JXQItemModel;

class TopicTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr double kHeight = 215;

    explicit TopicTableViewCell(const std::string& reuseIdentifier);

    std::shared_ptr<platform::ui::View> backView;
    std::shared_ptr<platform::ui::ImageView> userHeadView;
    std::shared_ptr<platform::ui::Label> userNameLabel;
    std::shared_ptr<platform::ui::ImageView> topicImageView;
    std::shared_ptr<platform::ui::View> topicTitleBackView;
    std::shared_ptr<platform::ui::Label> topicTitleLabel;
    std::shared_ptr<platform::ui::Label> recommendTimeLabel;
    std::shared_ptr<platform::ui::ImageView> readCountImageView;
    std::shared_ptr<platform::ui::Label> readCountLabel;
    std::shared_ptr<platform::ui::ImageView> replyCountImageView;
    std::shared_ptr<platform::ui::Label> replyCountLabel;

    // Fills the card from a hot topic; none leaves it empty.
    void setTopic(const std::shared_ptr<JXQItemModel>& topic);
    void layoutSubviews() override;
};

}  // namespace quv
