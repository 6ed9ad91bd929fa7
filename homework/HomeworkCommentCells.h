#pragma once
// The comments of the homework detail.
//
// CheckStudentHomeworkCell draws one comment: avatar, name, the replies
// (a CommentTableView in reply style), the text, the pictures, and a line
// with the time, "删除" on the reader's own comments, the like button with
// its count and "回复". CheckCommentCell draws one reply: the name, the text
// cut to three lines with "显示更多", the pictures and an optional single
// picture. Both lay themselves out from their model, compute their row
// height from the model alone and hand every tap that needs a request or a
// screen to their delegate; they send nothing.
//
// CommentTableView is a small list that does not scroll and takes the
// height of its rows: replies (style 0, one CheckCommentCell each) or the
// parents' reasons for not finishing (any other style, one
// NotFinishFeedbackCell each). "显示更多" opens CommentReviewPopupsView, the
// whole text over the screen until a tap. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "images/GridPhotoCollectionView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class GestureRecognizer;
class ImageView;
class Label;
class TextView;
}  // namespace platform::ui

namespace quv {

class CommentTableView;
class HomeworkCmtReply;
class HomeworkCommentRow;
class HomeworkUndoComment;

// ---- One comment ----

// Every call is optional.
class CheckStudentHomeworkCellDelegate {
public:
    virtual ~CheckStudentHomeworkCellDelegate() = default;
    virtual void onHomeworkCommentBtnLike(platform::ui::Button&, const std::shared_ptr<HomeworkCommentRow>&) {}
    virtual void onBtnHomeworkComment(platform::ui::Button&, const std::shared_ptr<HomeworkCommentRow>&) {}
    virtual void deleteMySelfComment(platform::ui::Button&, const std::shared_ptr<HomeworkCommentRow>&) {}
};

class CheckStudentHomeworkCell : public platform::ui::TableViewCell, public GridPhotoCollectionViewDelegate {
public:
    static constexpr const char* kIdentifier = "CheckStudentHomeworkCell";
    static constexpr const char* kDeleteTitle = "删除";
    static constexpr const char* kReplyTitle = "回复";
    static constexpr const char* kLikedImage = "love_icons";
    static constexpr const char* kNotLikedImage = "un_love_icons";
    static constexpr const char* kReplyImage = "comment_image";
    static constexpr const char* kAvatarPlaceholder = "default_person";

    CheckStudentHomeworkCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<HomeworkCommentRow> homeworkCommentInfoRow() const { return row_; }
    // Fills and lays the cell out.
    void setHomeworkCommentInfoRow(std::shared_ptr<HomeworkCommentRow> row);
    std::weak_ptr<CheckStudentHomeworkCellDelegate> delegate;

    static double getHeightWithHomeworkCommentRow(const HomeworkCommentRow& row);
    // A like count as its title: the number up to 9999, then "%.1f万"; a
    // negative count reads 0.
    static std::string numberString(int64_t count);

    std::shared_ptr<platform::ui::Label> lblTime;
    std::shared_ptr<platform::ui::Label> lblName;
    std::shared_ptr<platform::ui::Label> lblHomeworkCommentCotent;
    std::shared_ptr<GridPhotoCollectionView> photosView;
    std::shared_ptr<platform::ui::Button> btnComment;
    std::shared_ptr<platform::ui::Button> btnLike;
    std::shared_ptr<platform::ui::ImageView> imvPhoto;
    std::shared_ptr<CommentTableView> commentTableView;
    std::shared_ptr<platform::ui::Button> deletemySelfCommentButton;

    void onButtonLike(platform::ui::Control& sender);
    void onBtnComment(platform::ui::Control& sender);
    void deleteMySelfCommentAction(platform::ui::Control& sender);

    bool handlesGridPhotoTaps() const override { return true; }
    void gridPhotoCollectionViewDidSelectItemAtIndexPath(GridPhotoCollectionView& grid,
                                                         const platform::ui::IndexPath& indexPath) override;

private:
    void build();
    std::shared_ptr<HomeworkCommentRow> row_;
    std::shared_ptr<CheckStudentHomeworkCell> self();
};

// ---- One reply ----

// Every call is optional.
class CheckCommentCellDelegate {
public:
    virtual ~CheckCommentCellDelegate() = default;
    virtual void shouMoreCommentContent(platform::ui::Button&, const std::shared_ptr<HomeworkCmtReply>&) {}
};

class CheckCommentCell : public platform::ui::TableViewCell, public GridPhotoCollectionViewDelegate {
public:
    static constexpr const char* kIdentifier = "CheckCommentCell";
    static constexpr const char* kShowMoreTitle = "显示更多";
    // A text measuring this much or more is cut to it and offers "显示更多".
    static constexpr double kCutHeight = 51;

    CheckCommentCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::weak_ptr<CheckCommentCellDelegate> delegate;
    std::shared_ptr<HomeworkCmtReply> homeworkCmtReply() const { return reply_; }
    void setHomeworkCmtReply(std::shared_ptr<HomeworkCmtReply> reply);
    void refreshCheckCommentCellByDataSource();

    // The text block, the pictures and, unlike the layout it copies, the
    // single picture, so that it never draws over the next row.
    static double getCheckCommentCellHeightAt(const HomeworkCmtReply& reply);

    std::shared_ptr<platform::ui::Label> commentUserNameLabel;
    std::shared_ptr<platform::ui::Label> commentContentLabel;
    std::shared_ptr<platform::ui::ImageView> commentImageView;
    std::shared_ptr<platform::ui::Button> showMoreButton;
    std::shared_ptr<GridPhotoCollectionView> photosView;

    void showMoreContentAction(platform::ui::Control& sender);
    void showImage(platform::ui::GestureRecognizer& tap);

    bool handlesGridPhotoTaps() const override { return true; }
    void gridPhotoCollectionViewDidSelectItemAtIndexPath(GridPhotoCollectionView& grid,
                                                         const platform::ui::IndexPath& indexPath) override;

private:
    void initUI();
    std::shared_ptr<HomeworkCmtReply> reply_;
    std::shared_ptr<CheckCommentCell> self();
};

// ---- The list ----

class CommentTableViewDelegate {
public:
    virtual ~CommentTableViewDelegate() = default;
};

class CommentTableView : public platform::ui::View,
                         public platform::ui::TableViewDataSource,
                         public platform::ui::TableViewDelegate,
                         public CheckCommentCellDelegate {
public:
    static constexpr int64_t kReplyStyle = 0;
    static constexpr int64_t kReasonStyle = 1;
    static constexpr double kGrey = 0.922;

    // Made through make (the inner table holds the list weakly).
    static std::shared_ptr<CommentTableView> make(const platform::ui::Rect& frame, int64_t viewStyle = kReplyStyle);
    CommentTableView(const platform::ui::Rect& frame, int64_t viewStyle);

    int64_t viewStyle() const { return viewStyle_; }
    std::shared_ptr<platform::ui::TableView> tableView() const { return table_; }
    // Kept for the owner; the list tells it nothing.
    std::weak_ptr<CommentTableViewDelegate> delegate;

    // Replace every row, take the rows' height and reload.
    void setHomeworkInfoArray(std::vector<std::shared_ptr<HomeworkCmtReply>> replies);
    void setHomeworkInfoArray(std::vector<std::shared_ptr<HomeworkUndoComment>> reasons);
    const std::vector<std::shared_ptr<HomeworkCmtReply>>& replies() const { return replies_; }
    const std::vector<std::shared_ptr<HomeworkUndoComment>>& reasons() const { return reasons_; }

    // The height a list of these rows takes.
    static double heightOfReplies(const std::vector<std::shared_ptr<HomeworkCmtReply>>& replies);
    static double heightOfReasons(const std::vector<std::shared_ptr<HomeworkUndoComment>>& reasons);
    // One reason row: its cell's height, plus 5 above 25.
    static double reasonRowHeight(const HomeworkUndoComment& reason);

    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void shouMoreCommentContent(platform::ui::Button&, const std::shared_ptr<HomeworkCmtReply>&) override;

private:
    void initUI(const platform::ui::Rect& frame);
    void takeHeight(double height);
    int64_t viewStyle_;
    std::shared_ptr<platform::ui::TableView> table_;
    std::vector<std::shared_ptr<HomeworkCmtReply>> replies_;
    std::vector<std::shared_ptr<HomeworkUndoComment>> reasons_;
};

// ---- The whole text of a reply ----

class CommentReviewPopupsView : public platform::ui::View {
public:
    static constexpr platform::Duration kFadeDuration{250};

    CommentReviewPopupsView(const platform::ui::Rect& frame, const std::string& commentContent);

    // Kept for callers; the popup shows the text it was made with.
    std::string commentContent;
    std::shared_ptr<platform::ui::Control> overlayView;

    std::shared_ptr<platform::ui::TextView> textView() const { return textView_; }
    // On the key window, from half size and transparent to whole in 0.25 s.
    void show();
    // Back to half size and transparent in 0.25 s, then off the window.
    void dismiss();

private:
    void initCommentUI(const std::string& text);
    void fadeIn();
    void fadeOut();
    std::shared_ptr<platform::ui::TextView> textView_;
    bool leaving_ = false;
};

}  // namespace quv
