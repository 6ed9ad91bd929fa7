#pragma once
// One comment of a news item: round avatar (a tap shows it full screen),
// the writer's name, the time and the text wrapped by character. The row is
// as high as the text needs, 20 higher for the role's own comments, at
// least 50. The "删除" button stays hidden. Main thread.
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class GestureRecognizer;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class CampusNewsCmtModel;

class NewsCommentTableViewCellDelegate {
public:
    virtual ~NewsCommentTableViewCellDelegate() = default;
    virtual void onBtnCommentDelete(const std::shared_ptr<CampusNewsCmtModel>& comment) = 0;
};

class NewsCommentTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "NewsCommentsCell";

    static std::shared_ptr<NewsCommentTableViewCell> create();
    NewsCommentTableViewCell();

    std::shared_ptr<CampusNewsCmtModel> info;
    std::shared_ptr<platform::ui::ImageView> imvPhoto;
    std::shared_ptr<platform::ui::Label> lblName;
    std::shared_ptr<platform::ui::Label> lblTime;
    std::shared_ptr<platform::ui::Label> lblContent;
    std::shared_ptr<platform::ui::Button> btnDelete;
    std::weak_ptr<NewsCommentTableViewCellDelegate> delegate;

    void configWithJXQComment(std::shared_ptr<CampusNewsCmtModel> comment);
    static double heightWithJXQComment(const CampusNewsCmtModel& comment);
    void showHeadImage(platform::ui::GestureRecognizer& recognizer);
    void onBtnCommentDelete();
};

}  // namespace quv
