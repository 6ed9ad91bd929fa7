#pragma once
// The row of a class or discussion group: a round avatar, the name and the
// member count under it. Used by the group list and the contacts tab's
// search results.
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class GroupInfo;

class DiscussGroupCell : public platform::ui::TableViewCell {
public:
    DiscussGroupCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<platform::ui::ImageView> headImageView() const { return headImageView_; }
    std::shared_ptr<platform::ui::Label> titleLabel() const { return titleLabel_; }
    std::shared_ptr<platform::ui::Label> personCountLabel() const { return personCountLabel_; }

    // The group's name, its "(%ld人)" and the picture of its type ("classgroup_chat" for a class group).
    void showGroup(const GroupInfo& group);
    // "(%ld人)" with the group's count for a class or discussion group, else "".
    static std::string groupDesc(const GroupInfo& group);

private:
    std::shared_ptr<platform::ui::ImageView> headImageView_;
    std::shared_ptr<platform::ui::Label> titleLabel_, personCountLabel_;
};

}  // namespace quv
