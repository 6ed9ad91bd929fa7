#pragma once
// The comments on one class-album photo ("评论(n)", n the rows loaded), 20 a
// page: pull down for the newest page, pull up for the page older than the
// last row; a one-line input bar at the bottom sends a top-level comment
// (at most 250 UTF-16 units as typed: "输入字数不能超过250个"), then "评论成功"
// and the newest page again, or "评论失败" (the server's own text for code
// 102) with the typed text kept. A load that fails with no comment shown
// shows its failure with "再试一次" in the list, which asks for the newest
// page again; comments shown stay.
//
// A page is merged by the request it answers: a reply to a newest-page
// request replaces the rows, a reply to an older-page request is appended,
// whatever the pull type the screen's parameters hold when it arrives, and
// an appended page never repeats a comment already shown.
//
// CommentTableViewCell is the row of this screen (type 3) and of the
// interactions lists (types 1 comments on and 2 likes of the user's
// photos). Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "input/ChatToolHelperView.h"
#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class PhotoCommentModel;
class PhotoCommentParams;
class PhotoMyInteractionModel;

class CommentTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "CommentCell";
    static constexpr const char* kCommentedText = "对你的照片作出了评价:";
    static constexpr const char* kLikedText = "赞了你的照片";

    CommentTableViewCell(const std::string& reuseIdentifier, int64_t cellType);

    int64_t cellType() const { return cellType_; }
    std::shared_ptr<platform::ui::ImageView> headImageView;
    std::shared_ptr<platform::ui::Label> userNameLabel;
    std::shared_ptr<platform::ui::Label> commentLabel;
    std::shared_ptr<platform::ui::Label> dateLabel;
    std::shared_ptr<platform::ui::Label> descLabel;

    // A comment of a photo (type 3).
    void loadCommentData(const std::shared_ptr<PhotoCommentModel>& comment);
    // An interaction on the user's photo (types 1 and 2).
    void loadPhotoMyInteractionList(const std::shared_ptr<PhotoMyInteractionModel>& interaction);

    // The row heights: a comment's text in the system font of 12 within the
    // width less 80, plus 40 (comments) or 50 (interactions; 50 without text).
    static double commentRowHeight(const PhotoCommentModel& comment);
    static double interactionRowHeight(const PhotoMyInteractionModel& interaction);

private:
    void sizeComment(const std::optional<std::string>& text);

    int64_t cellType_;
    double nameY_ = 5;
    double dateY_ = 8;
};

class AlbumCommentViewController : public BaseTableViewLogicViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate,
                                   public ChatToolsViewHelperDelegate {
public:
    static constexpr const char* kClassName = "AlbumCommentViewController";
    static constexpr int64_t kPageSize = 20;
    static constexpr size_t kMostUnits = 250;
    static constexpr const char* kTooLongText = "输入字数不能超过250个";
    static constexpr const char* kSentText = "评论成功";
    static constexpr const char* kNotSentText = "评论失败";
    static constexpr int64_t kServerTextCode = 102;
    static constexpr const char* kNoCommentsText = "该图片还没有收到评论哦，赶紧评论吧";

    explicit AlbumCommentViewController(int64_t tableType = 3);

    int64_t requestPhotoId = 0;
    std::string albumCommentTitleString;
    int64_t commentType = 3;

    const std::vector<std::shared_ptr<PhotoCommentModel>>& commentDataSource() const { return rows_; }
    int64_t pageCount() const { return pageCount_; }
    std::shared_ptr<PhotoCommentParams> photoCommentParams();
    std::shared_ptr<ChatToolHelperView> chatToolView() const { return chatToolView_; }
    double heightForKeyboard() const { return heightForKeyboard_; }

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The newest page (pull down) and the page older than the last row (pull up).
    void loadNewest();
    void loadOlder();
    void requestAlbumCommtentList();
    void updateAlbumCommmentTitleStringCount();
    void updateToolView();

    // ---- The bar ----------------------------------------------------------------------------
    void sendText(const std::string& text) override;
    void chatToolsViewDidChange(platform::ui::TextView& textView) override;

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void scrollViewWillBeginDragging(platform::ui::ScrollView&) override;

private:
    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    void placeBar(double fieldHeight, platform::Duration duration);
    void merge(const std::vector<std::shared_ptr<PhotoCommentModel>>& page, bool newest);
    // The network-broken or load-failed prompt with "再试一次" as the table's footer.
    void showListFailure(int64_t code);

    std::vector<std::shared_ptr<PhotoCommentModel>> rows_;
    std::shared_ptr<PhotoCommentParams> params_;
    int64_t pageCount_ = 0;
    double heightForKeyboard_ = 0;
    std::shared_ptr<ChatToolHelperView> chatToolView_;
};

}  // namespace quv
