#pragma once
// One collected post in the collections list, 60 points high: the author's
// round avatar, name and one line of the post's text, and at the right the
// first picture's thumbnail (hidden for a post without pictures). Touching
// the avatar or the thumbnail opens that one picture full screen.
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class JXQItemInfo;
class QuvMLEmojiLabel;

class TopicCollectTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CollectionCell";
    static constexpr double kHeight = 60;

    TopicCollectTableViewCell();
    void setPost(const JXQItemInfo& post);

    std::shared_ptr<platform::ui::ImageView> avatarView() const { return avatar_; }
    std::shared_ptr<platform::ui::Label> nameLabel() const { return name_; }
    std::shared_ptr<QuvMLEmojiLabel> contentLabel() const { return content_; }
    std::shared_ptr<platform::ui::ImageView> thumbView() const { return thumb_; }

private:
    void showPicture(const std::shared_ptr<platform::ui::ImageView>& picture);
    std::shared_ptr<platform::ui::ImageView> avatar_, thumb_;
    std::shared_ptr<platform::ui::Label> name_;
    std::shared_ptr<QuvMLEmojiLabel> content_;
    bool tapsWired_ = false;
};

}  // namespace quv
