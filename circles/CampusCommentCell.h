#pragma once
// The row of one comment on the post detail: the writer's round avatar,
// name and date ("今天 HH:mm", "昨天 HH:mm" or "yyyy-MM-dd HH:mm"), the text
// as stored (whom it answers is not shown), and "删除" after the date on the
// signed-in role's own comments. The row height comes from the comment
// alone (heightWithJXQComment). A delete tap only tells the delegate, which
// asks first. Main thread only.
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class GestureRecognizer;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class CampusCommentCell;
class JXQCommentRow;
class PersonModel;

// Both calls are optional; the cell never sends the second.
class CampusCommentCellDelegate {
public:
    virtual ~CampusCommentCellDelegate() = default;
    virtual void onBtnCommentDelete(const std::shared_ptr<JXQCommentRow>&) {}
    virtual void commentCell(CampusCommentCell&, const std::shared_ptr<PersonModel>&) {}
};

class CampusCommentCell : public platform::ui::TableViewCell {
public:
    static constexpr double kTextX = 63;
    static constexpr double kTextTop = 59;
    static constexpr double kFontSize = 15;

    CampusCommentCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<JXQCommentRow> info;
    std::weak_ptr<CampusCommentCellDelegate> delegate;
    std::shared_ptr<platform::ui::ImageView> imvPhoto;
    std::shared_ptr<platform::ui::Label> lblName;
    std::shared_ptr<platform::ui::Label> lblTime;
    std::shared_ptr<platform::ui::Label> lblContent;
    std::shared_ptr<platform::ui::Button> btnDelete;

    // The text's height at the screen width less 73, plus 70.
    static double heightWithJXQComment(const std::shared_ptr<JXQCommentRow>& comment);
    void configWithJXQComment(const std::shared_ptr<JXQCommentRow>& comment);

    void layoutSubviews() override;

    void onBtnCommentDelete();
    // The avatar takes no taps, so nothing calls this.
    void showHeadImage(platform::ui::GestureRecognizer& tap);
};

}  // namespace quv
