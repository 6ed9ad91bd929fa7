#pragma once
// The composer of a homework comment ("评论": text and at most one picture
// from the camera or the library) or of a reply to a comment ("回复评论":
// text only). The text holds at most 250 UTF-16 units; a paste past the
// limit puts in as much of its start as fits, never splitting a character.
// "发表" sends through the homework data class; on success the composer
// returns to the detail screen below it on the navigation stack and makes
// it load its newest comments. A send is refused while one is out; a failed
// one keeps the text and the picture. Main thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "images/PhotosGridView.h"
#include "input/BaseToolView.h"
#include "platform/ui/TextView.h"
#include "shell/base/BaseViewController.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Image;
class Label;
}  // namespace platform::ui

namespace quv {

class PictureSource;

class CommentHomeworkParams;
class HomeworkCommentRow;
class PlaceholderTextView;
class ReplyHomeworkCmtParams;

class PublicationCommentViewController : public BaseViewController,
                                         public platform::ui::TextViewDelegate,
                                         public PhotosGridViewDelegate,
                                         public ToolViewDelegate {
public:
    static constexpr const char* kClassName = "PublicationCommentViewController";
    static constexpr int64_t kTextLimit = 250;
    static constexpr const char* kPlaceholder = "随便说几句吧";
    static constexpr const char* kEmptyText = "请输入评论内容";
    static constexpr const char* kLimitText = "输入字数不能超过250个字";
    static constexpr const char* kLimitTitle = "提醒";
    static constexpr const char* kCommentingText = "正在发表评论…";
    static constexpr const char* kReplyingText = "正在回复评论…";
    static constexpr const char* kCommentFailedText = "发布评论失败，请重新发表评论";
    static constexpr const char* kReplyFailedText = "回复评论失败，请重新发送";
    static constexpr const char* kOnePictureText = "暂时只支持发送1张图片,长按删除后再重新选择";
    static constexpr const char* kSheetTitle = "选择资源图片";
    static constexpr size_t kMostPictures = 1;

    // A comment on the homework unless set otherwise.
    bool isNewComment = true;
    int64_t homeworkingId = 0;
    // The comment answered (reply mode).
    std::shared_ptr<HomeworkCommentRow> homeworkCommentRow;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void sendComment();
    void keyboardEvent(const platform::Notification& notification);

    // ---- Text ----
    bool shouldChangeTextInRange(platform::ui::TextView&, platform::ui::Range range,
                                 const std::string& replacement) override;
    void textViewDidChange(platform::ui::TextView&) override;

    // ---- The picture ----
    void choosePicture() override;
    void clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;
    void gridViewDidDeleteImageIndex(PhotosGridView&, uint64_t index) override;

    // ---- Read by tests ----
    const std::vector<std::shared_ptr<platform::ui::Image>>& imagesArray() const { return images_; }
    std::shared_ptr<PlaceholderTextView> publicationCommentTextView() const { return textView_; }
    std::shared_ptr<platform::ui::Label> textCountLabel() const { return countLabel_; }
    std::shared_ptr<PhotosGridView> publicationCommentGridView() const { return grid_; }
    std::shared_ptr<BaseToolView> toolView() const { return toolView_; }
    bool isSending() const { return sending_; }

private:
    PictureSource& pictureSource();
    void attachPictures(const std::vector<std::shared_ptr<platform::ui::Image>>& pictures);
    void refreshCounter(size_t length);

    std::vector<std::shared_ptr<platform::ui::Image>> images_;
    std::shared_ptr<CommentHomeworkParams> commentParams_;
    std::shared_ptr<ReplyHomeworkCmtParams> replyParams_;
    std::shared_ptr<PlaceholderTextView> textView_;
    std::shared_ptr<platform::ui::Label> countLabel_;
    std::shared_ptr<PhotosGridView> grid_;
    std::shared_ptr<BaseToolView> toolView_;
    std::shared_ptr<PictureSource> pictureSource_;
    bool sending_ = false;
};

}  // namespace quv
