/*
 * Lays out homework comments with their replies and pictures, and the full-screen popup that shows
 * a long reply whole. A comment row goes to CheckStudentHomeworkCell, which passes the replies to
 * an embedded CommentTableView; that list takes its height from the data and fills one reply cell
 * per entry, or a reason cell when made in the other style. Row heights come from static functions
 * that use only the data and the screen width, so a layout offset changed in a setter must be
 * changed in the matching height function too. Taps travel back through weak delegates or to the
 * picture openers. Cells must be owned by a shared_ptr before data is set, because they then hand
 * out weak references to themselves.
 */
#include "homework/HomeworkCommentCells.h"

#include <algorithm>
#include <cstdio>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "helpers/UIViewCategory.h"
#include "homework/HomeworkDetailRows.h"
#include "homework/HomeworkModels.h"
#include "images/ImageViewerOpener.h"
#include "images/PhotoPagerOpener.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {

double commentsScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

// The comment text's width, and the reply's.
double commentTextWidth() {
    // 82 is the text column's left edge at 72 plus a right margin of 10. The cell's label is built
    // with the same width; if the two differ, the text wraps differently from what the row height
    // assumes.
    return commentsScreenWidth() - 82;
}
double replyTextWidth() {
    // The reply list is 82 narrower than the screen and its labels start 5 inside it, which leaves
    // 3 on the right: on a 320 wide screen the list is 238 wide and the label runs from 5 to 235.
    return commentsScreenWidth() - 90;
}

// The text as it is shown: without the blanks and line breaks around it.
double measuredHeight(const std::optional<std::string>& text, double width) {
    // An absent text is measured as an empty one. The limit of 20000 leaves the height practically
    // unbounded, so callers see the full height and do the cutting themselves.
    return BaseHelperText::getSizeWithString(platform::text::trimWhitespaceAndNewlines(text.value_or("")),
                                             Font::system(14), width, 20000)
        .height;
}

// The reply text's label height for a measured height.
double replyLabelHeight(double measured) {
    // Zero keeps an empty reply from taking up a line, and a single short line is rounded up to
    // 20. From kCutHeight on the label stops growing, and the cell offers the full text through
    // its "show more" button.
    if (measured == 0) return 0;
    if (measured < 18) return 20;
    if (measured < CheckCommentCell::kCutHeight) return measured;
    return CheckCommentCell::kCutHeight;
}

// The range constructor converts each picture to a PhotoItem in the same order, so an index tapped
// in the grid is also the right index in the pager.
std::vector<PhotoItem> photoItems(const std::vector<std::shared_ptr<ImageModel>>& photos) {
    return std::vector<PhotoItem>(photos.begin(), photos.end());
}

// Every comment cell's button: a 60 x 16 grey title with its picture.
std::shared_ptr<platform::ui::Button> commentLineButton(const std::string& title, const std::string& image) {
    // The origin is only a placeholder, since each new row moves the button. The width of 60
    // matters already, because the row layout reads it back to place both buttons.
    auto button = View::make<platform::ui::Button>(Rect(0, 0, 60, 16));
    button->setTitle(title);
    button->setTitleColor(Color::withWhite(0.4));
    button->titleLabel()->setFont(Font::system(13));
    button->setTitleEdgeInsets({2, 10, 0, 0});
    button->setImage(BaseHelperTheme::themeImageWithImageName(image));
    return button;
}

}  // namespace

// ---- CheckStudentHomeworkCell ----

CheckStudentHomeworkCell::CheckStudentHomeworkCell(platform::ui::TableViewCellStyle style,
                                                   const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    build();
}

// Works only once a shared_ptr owns the cell, so it cannot be called from the constructor or
// build(); the grid's delegate is therefore set when a row arrives.
std::shared_ptr<CheckStudentHomeworkCell> CheckStudentHomeworkCell::self() {
    return std::static_pointer_cast<CheckStudentHomeworkCell>(sharedView());
}

// Creates every subview once. Heights of 0 and y positions here are provisional:
// setHomeworkCommentInfoRow stacks the parts anew for each row.
void CheckStudentHomeworkCell::build() {
    const double width = commentsScreenWidth();
    setBackgroundColor(Color::clear());
    auto content = contentView();

    imvPhoto = View::make<platform::ui::ImageView>(Rect(10, 10, 52, 52));
    imvPhoto->layer().setCornerRadius(26);
    imvPhoto->setClipsToBounds(true);
    content->addSubview(imvPhoto);

    // The photo ends at 62, so the name starts at 72, the left edge shared by the text, the
    // replies and the pictures. The width of 0 is replaced by sizeToFit once the name is known.
    lblName = View::make<platform::ui::Label>(Rect(imvPhoto->frame().maxX() + 10, 10, 0, 16));
    lblName->setFont(Font::system(14));
    lblName->setTextColor(BaseHelperTheme::currentThemeColor());
    lblName->setBackgroundColor(Color::clear());
    content->addSubview(lblName);

    lblTime = View::make<platform::ui::Label>(Rect(67, 10, 80, 13));
    lblTime->setFont(Font::system(11));
    lblTime->setTextColor(Color::darkGray());
    lblTime->setBackgroundColor(Color::clear());
    content->addSubview(lblTime);

    deletemySelfCommentButton = View::make<platform::ui::Button>(Rect(lblTime->frame().maxX(), 10, 30, 13));
    deletemySelfCommentButton->setTitle(std::string(kDeleteTitle));
    deletemySelfCommentButton->setTitleColor(BaseHelperTheme::currentThemeColor());
    deletemySelfCommentButton->titleLabel()->setFont(Font::system(11));
    deletemySelfCommentButton->setHidden(true);
    // The action captures the plain pointer: the cell owns the button, so a shared_ptr to the cell
    // held in the action would form a cycle and neither would be freed.
    deletemySelfCommentButton->addAction(platform::ui::TouchUpInside,
                                         [this](platform::ui::Control& sender) { deleteMySelfCommentAction(sender); });
    content->addSubview(deletemySelfCommentButton);

    lblHomeworkCommentCotent = View::make<platform::ui::Label>(Rect(72, 30, width - 82, 0));
    lblHomeworkCommentCotent->setFont(Font::system(14));
    lblHomeworkCommentCotent->setTextColor(Color::black());
    lblHomeworkCommentCotent->setNumberOfLines(0);
    lblHomeworkCommentCotent->setLineBreakMode(platform::ui::LineBreakMode::CharWrap);
    lblHomeworkCommentCotent->setBackgroundColor(Color::clear());
    content->addSubview(lblHomeworkCommentCotent);

    // Made through CommentTableView::make, which also connects the inner table to its data source
    // and delegate; the constructor alone leaves it without rows.
    commentTableView = CommentTableView::make(Rect(72, 30, width - 82, 0), CommentTableView::kReplyStyle);
    commentTableView->setHidden(true);
    content->addSubview(commentTableView);

    photosView = View::make<GridPhotoCollectionView>(Rect(72, 0, width - 82, 70));
    photosView->setHidden(true);
    content->addSubview(photosView);

    btnComment = commentLineButton(kReplyTitle, kReplyImage);
    btnComment->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control& sender) { onBtnComment(sender); });
    content->addSubview(btnComment);
    btnLike = commentLineButton("0", kNotLikedImage);
    btnLike->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control& sender) { onButtonLike(sender); });
    content->addSubview(btnLike);
}

// Stacks the cell from top to bottom: replies, comment text, pictures, then the line with time,
// delete, like and reply. Each part is placed from the end of the one above, so the order of the
// steps matters. Both branches of each choice reset their views, because a reused cell still
// carries the previous row's state. A null row is stored, but what is on screen stays as it was.
void CheckStudentHomeworkCell::setHomeworkCommentInfoRow(std::shared_ptr<HomeworkCommentRow> row) {
    row_ = std::move(row);
    if (!row_) return;
    // The grid hears taps once the cell is shared.
    photosView->setGridPhotoDelegate(std::weak_ptr<GridPhotoCollectionViewDelegate>(self()));
    const double width = commentsScreenWidth();
    UIImageViewCategory::setImageWithURLStr(imvPhoto, row_->userThumb,
                                            BaseHelperTheme::themeImageWithImageName(kAvatarPlaceholder));
    lblName->setText(row_->username.value_or(""));
    lblName->sizeToFit();
    lblTime->setText(BaseHelperDates::pastDateFormat(row_->dt));

    const std::string text = platform::text::trimWhitespaceAndNewlines(row_->comment.value_or(""));
    lblHomeworkCommentCotent->setText(text);
    const double textHeight = measuredHeight(text, width - 82);

    if (!row_->replyItems.empty()) {
        commentTableView->setHidden(false);
        // Assigning the replies also resizes the list, so this must come before its end is read to
        // place the text.
        commentTableView->setHomeworkInfoArray(row_->replyItems);
        UIViewCategory::setFrameY(*lblHomeworkCommentCotent, UIViewCategory::getEndYwith(*commentTableView, 5));
    } else {
        commentTableView->setHidden(true);
        // The vector type is spelled out because a bare {} would fit both overloads. The empty
        // list brings the table down to height 0.
        commentTableView->setHomeworkInfoArray(std::vector<std::shared_ptr<HomeworkCmtReply>>{});
        UIViewCategory::setFrameY(*lblHomeworkCommentCotent, 30);
    }
    UIViewCategory::setFrameHeight(*lblHomeworkCommentCotent, textHeight);

    double line = 0;
    if (!row_->images.empty()) {
        photosView->setHidden(false);
        UIViewCategory::setFrameY(*photosView, UIViewCategory::getEndYwith(*lblHomeworkCommentCotent, 5));
        photosView->setPhotoURLs(row_->images);
        // Read after the pictures are handed over, so that a change they make to the grid's height
        // is counted.
        line = UIViewCategory::getEndYwith(*photosView, 5);
    } else {
        photosView->setHidden(true);
        photosView->setPhotoURLs({});
        line = UIViewCategory::getEndYwith(*lblHomeworkCommentCotent, 10);
    }

    // With a button width of 60 the reply button sits at width - 80 and the like button at width -
    // 150, or 240 and 170 on a 320 wide screen. Reply must be placed first, as like takes its x
    // from it.
    btnComment->setFrame(Rect(width - btnComment->frame().width() - 20, line - 3, 60, 16));
    btnLike->setTitle(numberString(row_->likeCount));
    btnLike->setImage(BaseHelperTheme::themeImageWithImageName(row_->isLike ? kLikedImage : kNotLikedImage));
    btnLike->setSelected(row_->isLike);
    btnLike->setFrame(Rect(btnComment->frame().x() - btnComment->frame().width() - 10, line - 3, 60, 16));
    UIViewCategory::setFrameY(*lblTime, line);

    // Only the author's own comments show the delete button; without a current role it stays
    // hidden.
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    const bool mine = role && role->roleId == row_->userId;
    deletemySelfCommentButton->setHidden(!mine);
    if (mine) UIViewCategory::setFrameY(*deletemySelfCommentButton, line);
}

// Mirrors the layout of setHomeworkCommentInfoRow without a cell. For a 17 high text alone it
// gives 17 + 10 + 56 = 83: the text runs from 30 to 47, the bottom line is at 57 and its buttons
// end at 70, which leaves 13 below them.
double CheckStudentHomeworkCell::getHeightWithHomeworkCommentRow(const HomeworkCommentRow& row) {
    const double width = commentTextWidth();
    double height = measuredHeight(row.comment, width);
    if (!row.images.empty()) {
        // The grid function's result is 10 more than the height the grid takes in the layout.
        // Taking 10 off here and adding 10 below covers the gaps of 5 above and below the
        // pictures.
        height += GridPhotoCollectionView::getGridPhotoCollectionViewHeightWithPhotoUrlsArray(row.images, width) - 10;
    }
    height += 10;
    for (const auto& reply : row.replyItems) {
        // A null reply adds nothing, in step with the list, which gives such a row a height of 0.
        if (reply) height += CheckCommentCell::getCheckCommentCellHeightAt(*reply);
    }
    return height + 30 + 16 + 10;
}

// Zero and negative counts show "0", and up to 9999 the number is shown in full. Above that it is
// given in units of ten thousand with one rounded decimal: 12345 becomes "1.2万" and 99999 becomes
// "10.0万".
std::string CheckStudentHomeworkCell::numberString(int64_t count) {
    if (count <= 0) return "0";
    if (count <= 9999) return std::to_string(count);
    // Even the largest int64_t leaves 15 digits before the point, so with the decimal, the UTF-8
    // suffix and the terminator the text needs 21 bytes at most.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f万", static_cast<double>(count) / 10000.0);
    return text;
}

// Only reports the tap with the current row; the count and picture change when a row is set again.
// The cast holds because this handler is registered on a Button alone, as are the two below.
void CheckStudentHomeworkCell::onButtonLike(platform::ui::Control& sender) {
    if (auto d = delegate.lock()) d->onHomeworkCommentBtnLike(static_cast<platform::ui::Button&>(sender), row_);
}

void CheckStudentHomeworkCell::onBtnComment(platform::ui::Control& sender) {
    if (auto d = delegate.lock()) d->onBtnHomeworkComment(static_cast<platform::ui::Button&>(sender), row_);
}

void CheckStudentHomeworkCell::deleteMySelfCommentAction(platform::ui::Control& sender) {
    if (auto d = delegate.lock()) d->deleteMySelfComment(static_cast<platform::ui::Button&>(sender), row_);
}

void CheckStudentHomeworkCell::gridPhotoCollectionViewDidSelectItemAtIndexPath(
    GridPhotoCollectionView& grid, const platform::ui::IndexPath& indexPath) {
    if (grid.photoURLs().empty()) return;
    PhotoPagerOpener::shared()->showPhotos(photoItems(grid.photoURLs()), indexPath.item());
}

// ---- CheckCommentCell ----

CheckCommentCell::CheckCommentCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    initUI();
}

std::shared_ptr<CheckCommentCell> CheckCommentCell::self() {
    return std::static_pointer_cast<CheckCommentCell>(sharedView());
}

// Builds the parts once, with provisional positions below the name. The content label must keep
// the width from replyTextWidth(), since the height function measures with that same value.
void CheckCommentCell::initUI() {
    const double width = replyTextWidth();
    auto content = contentView();
    commentUserNameLabel = View::make<platform::ui::Label>(Rect(5, 0, width, 20));
    commentUserNameLabel->setFont(Font::system(13));
    commentUserNameLabel->setTextColor(BaseHelperTheme::currentThemeColor());
    commentUserNameLabel->setBackgroundColor(Color::clear());
    content->addSubview(commentUserNameLabel);

    commentContentLabel = View::make<platform::ui::Label>(Rect(5, commentUserNameLabel->frame().maxY(), width, 30));
    commentContentLabel->setFont(Font::system(14));
    commentContentLabel->setBackgroundColor(Color::clear());
    commentContentLabel->setNumberOfLines(3);
    commentContentLabel->setLineBreakMode(platform::ui::LineBreakMode::CharWrap);
    content->addSubview(commentContentLabel);

    commentImageView = View::make<platform::ui::ImageView>(Rect(5, commentContentLabel->frame().maxY() + 5, 80, 80));
    commentImageView->setBackgroundColor(Color::clear());
    commentImageView->setHidden(true);
    // The picture has to accept touches itself, otherwise the tap recognizer attached below would
    // not fire.
    commentImageView->setUserInteractionEnabled(true);
    auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
    tap->cancelsTouchesInView = false;
    tap->addTarget([this](platform::ui::GestureRecognizer& g) { showImage(g); });
    commentImageView->addGestureRecognizer(tap);
    content->addSubview(commentImageView);

    photosView = View::make<GridPhotoCollectionView>(Rect(5, 0, width, 70));
    photosView->setHidden(true);
    content->addSubview(photosView);

    showMoreButton = View::make<platform::ui::Button>(Rect(5, commentContentLabel->frame().maxY() + 5, 50, 15));
    showMoreButton->setTitle(std::string(kShowMoreTitle));
    showMoreButton->setTitleColor(BaseHelperTheme::currentThemeColor());
    showMoreButton->titleLabel()->setFont(Font::system(11));
    showMoreButton->setHidden(true);
    showMoreButton->addAction(platform::ui::TouchUpInside,
                              [this](platform::ui::Control& sender) { showMoreContentAction(sender); });
    content->addSubview(showMoreButton);
}

void CheckCommentCell::setHomeworkCmtReply(std::shared_ptr<HomeworkCmtReply> reply) {
    reply_ = std::move(reply);
    refreshCheckCommentCellByDataSource();
}

// Lays out name, text, pictures, "show more" and the single picture in that order, each from the
// end of the part before. Every optional part is explicitly hidden or shown, because the cell is
// reused. With no reply set it changes nothing.
void CheckCommentCell::refreshCheckCommentCellByDataSource() {
    if (!reply_) return;
    photosView->setGridPhotoDelegate(std::weak_ptr<GridPhotoCollectionViewDelegate>(self()));
    commentUserNameLabel->setText(reply_->username);
    commentContentLabel->setText(reply_->comment.value_or(""));
    const double measured = measuredHeight(reply_->comment, commentContentLabel->frame().width());
    UIViewCategory::setFrameHeight(*commentContentLabel, replyLabelHeight(measured));
    // Tests the measured height, not the label's: the label is capped at kCutHeight, and its
    // height alone would not tell how much text there is.
    const bool cut = measured >= kCutHeight;
    showMoreButton->setHidden(!cut);

    double next = 0;
    if (!reply_->images.empty()) {
        photosView->setHidden(false);
        UIViewCategory::setFrameY(*photosView, UIViewCategory::getEndYwith(*commentContentLabel, 5));
        photosView->setPhotoURLs(reply_->images);
        next = UIViewCategory::getEndYwith(*photosView, 5);
    } else {
        photosView->setHidden(true);
        photosView->setPhotoURLs({});
        next = UIViewCategory::getEndYwith(*commentContentLabel, 10);
    }
    // The button must be in place before the single picture, which reads the button's end when the
    // text is cut. While the button is hidden its old position is harmless, because nothing reads
    // it.
    if (cut) UIViewCategory::setFrameY(*showMoreButton, next + 2);

    if (!reply_->image) {
        commentImageView->setHidden(true);
        return;
    }
    UIImageViewCategory::setImageWithURLStr(commentImageView, reply_->image->original);
    UIViewCategory::setFrameY(*commentImageView, cut ? UIViewCategory::getEndYwith(*showMoreButton, 5) : next + 5);
    commentImageView->setHidden(false);
}

// Gives the row height before any cell exists, so it repeats the offsets of
// refreshCheckCommentCellByDataSource. The name takes 20; a one-line text measured at 17 gets a 20
// high label and the row is 40, while one measured at 34 and below the cut gives 54.
double CheckCommentCell::getCheckCommentCellHeightAt(const HomeworkCmtReply& reply) {
    const double width = replyTextWidth();
    const double measured = measuredHeight(reply.comment, width);
    double height = 0;
    if (measured == 0) {
        height = 20;
    } else if (measured < 18) {
        height = 40;
    } else if (measured >= kCutHeight) {
        height = 95;
    } else {
        height = measured + 20;
    }
    double grid = 0;
    if (!reply.images.empty()) {
        grid = GridPhotoCollectionView::getGridPhotoCollectionViewHeightWithPhotoUrlsArray(reply.images, width);
        height += grid;
    }
    if (!reply.image) return height;
    // Where the layout puts the single picture: below the text (or the
    // pictures), or below "显示更多".
    const double textBottom = 20 + replyLabelHeight(measured);
    const double next = reply.images.empty() ? textBottom + 10 : textBottom + 5 + (grid - 10) + 5;
    // With cut text the picture goes below the button: 2 of gap, 15 of button, 5 of gap. Example
    // without a cut: a text measured at 17 ends at 40, next is 50, the picture starts at 55, and
    // the row becomes max(40, 55 + 80 + 5) = 140.
    const double top = measured >= kCutHeight ? next + 2 + 15 + 5 : next + 5;
    return std::max(height, top + 80 + 5);
}

void CheckCommentCell::showMoreContentAction(platform::ui::Control& sender) {
    if (auto d = delegate.lock()) d->shouMoreCommentContent(static_cast<platform::ui::Button&>(sender), reply_);
}

// The viewer receives the single picture's own view, both as the whole set and as the one to start
// from. Grid pictures take another path, through the pager in the method below.
void CheckCommentCell::showImage(platform::ui::GestureRecognizer&) {
    if (!reply_ || (reply_->images.empty() && !reply_->image)) return;
    ImageViewerOpener::shared()->showWithImageViews({commentImageView}, commentImageView);
}

void CheckCommentCell::gridPhotoCollectionViewDidSelectItemAtIndexPath(GridPhotoCollectionView& grid,
                                                                       const platform::ui::IndexPath& indexPath) {
    if (grid.photoURLs().empty()) return;
    PhotoPagerOpener::shared()->showPhotos(photoItems(grid.photoURLs()), indexPath.item());
}

// ---- CommentTableView ----

std::shared_ptr<CommentTableView> CommentTableView::make(const Rect& frame, int64_t viewStyle) {
    auto list = View::make<CommentTableView>(frame, viewStyle);
    list->table_->setDataSource(std::weak_ptr<platform::ui::TableViewDataSource>(list));
    list->table_->setDelegate(std::weak_ptr<platform::ui::TableViewDelegate>(list));
    return list;
}

CommentTableView::CommentTableView(const Rect& frame, int64_t viewStyle) : View(frame), viewStyle_(viewStyle) {
    initUI(frame);
}

void CommentTableView::initUI(const Rect& frame) {
    table_ = View::make<platform::ui::TableView>(Rect(0, 0, frame.width(), frame.height()),
                                                 platform::ui::TableViewStyle::Plain);
    // The list is as tall as the height computed for its data and sits inside another row, so the
    // outer table does the scrolling.
    table_->setScrollEnabled(false);
    table_->setBackgroundColor(Color::withWhite(kGrey));
    table_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::SingleLine);
    table_->setSeparatorInset({0, 10, 0, 10});
    BaseHelperText::setExtraCellLineHidden(*table_);
    addSubview(table_);
}

double CommentTableView::heightOfReplies(const std::vector<std::shared_ptr<HomeworkCmtReply>>& replies) {
    double total = 0;
    for (const auto& reply : replies) {
        if (reply) total += CheckCommentCell::getCheckCommentCellHeightAt(*reply);
    }
    return total;
}

// Keeps a running height in which 25 is the least for any non-null reason and each later step adds
// 1. The test is on the sum so far, not on the single reason: heights 20, 20 and 30 give 25, then
// 46, then 77. An empty list gives 0.
double CommentTableView::heightOfReasons(const std::vector<std::shared_ptr<HomeworkUndoComment>>& reasons) {
    double total = 0;
    for (const auto& reason : reasons) {
        if (!reason) continue;
        const double height = NotFinishFeedbackCell::getNotFinishFeedbackCellHeightAt(*reason);
        total = total + height > 25 ? total + height + 1 : 25;
    }
    return total;
}

// Heights up to 25 are used as they are and larger ones get 5 more: 25 stays 25, 26 becomes 31.
double CommentTableView::reasonRowHeight(const HomeworkUndoComment& reason) {
    const double height = NotFinishFeedbackCell::getNotFinishFeedbackCellHeightAt(reason);
    return height > 25 ? height + 5 : height;
}

// Gives the list and its inner table the same height and leaves their widths alone. The reload
// comes last and asks for rows at once or later, so the arrays must already hold the new data.
void CommentTableView::takeHeight(double height) {
    Rect own = frame();
    own.size.height = height;
    setFrame(own);
    Rect inner = table_->frame();
    inner.size.height = height;
    table_->setFrame(inner);
    table_->reloadData();
}

// The two overloads exclude each other: each clears the other's data. The style fixed at
// construction decides which array is shown, so a list made with kReplyStyle must be given
// replies, and one of the other style reasons.
void CommentTableView::setHomeworkInfoArray(std::vector<std::shared_ptr<HomeworkCmtReply>> replies) {
    replies_ = std::move(replies);
    reasons_.clear();
    takeHeight(heightOfReplies(replies_));
}

void CommentTableView::setHomeworkInfoArray(std::vector<std::shared_ptr<HomeworkUndoComment>> reasons) {
    reasons_ = std::move(reasons);
    replies_.clear();
    takeHeight(heightOfReasons(reasons_));
}

long CommentTableView::numberOfRowsInSection(platform::ui::TableView&, long) {
    return static_cast<long>(viewStyle_ == kReplyStyle ? replies_.size() : reasons_.size());
}

std::shared_ptr<platform::ui::TableViewCell> CommentTableView::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& path) {
    // A negative row is raised to 0 before the cast, which would otherwise turn it into a huge
    // index. The size checks below then let an index past the end return a cell without touching
    // the array.
    const auto row = static_cast<size_t>(std::max<long>(path.row, 0));
    if (viewStyle_ == kReplyStyle) {
        auto cell = std::dynamic_pointer_cast<CheckCommentCell>(
            table.dequeueReusableCellWithIdentifier(CheckCommentCell::kIdentifier));
        if (!cell) {
            cell =
                View::make<CheckCommentCell>(platform::ui::TableViewCellStyle::Default, CheckCommentCell::kIdentifier);
            // Set only on creation: a dequeued cell comes from this same table and already points
            // to this list. The reference is weak because the list owns the table that holds its
            // cells.
            cell->delegate =
                std::weak_ptr<CheckCommentCellDelegate>(std::static_pointer_cast<CommentTableView>(sharedView()));
        }
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Color::withWhite(kGrey));
        if (row < replies_.size()) cell->setHomeworkCmtReply(replies_[row]);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<NotFinishFeedbackCell>(
        table.dequeueReusableCellWithIdentifier(NotFinishFeedbackCell::kIdentifier));
    if (!cell) {
        cell = View::make<NotFinishFeedbackCell>(platform::ui::TableViewCellStyle::Default,
                                                 NotFinishFeedbackCell::kIdentifier);
    }
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Color::withWhite(kGrey));
    if (row < reasons_.size()) cell->setHomeworkUndoComment(reasons_[row]);
    return cell;
}

// For replies this is the same function that heightOfReplies sums, so the rows fill the list
// exactly. Null entries count as rows but get a height of 0.
double CommentTableView::heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) {
    const auto row = static_cast<size_t>(std::max<long>(path.row, 0));
    if (viewStyle_ == kReplyStyle) {
        return row < replies_.size() && replies_[row] ? CheckCommentCell::getCheckCommentCellHeightAt(*replies_[row])
                                                      : 0;
    }
    return row < reasons_.size() && reasons_[row] ? reasonRowHeight(*reasons_[row]) : 0;
}

void CommentTableView::didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
}

// Reached from a reply cell's "show more" button. The popup is held here only by a local pointer;
// afterwards the window keeps it alive, and if show() finds no key window it is destroyed on
// return.
void CommentTableView::shouMoreCommentContent(platform::ui::Button&, const std::shared_ptr<HomeworkCmtReply>& reply) {
    if (!reply) return;
    const Rect screen = platform::ui::Screen::main().bounds;
    auto popup =
        View::make<CommentReviewPopupsView>(Rect(0, 0, screen.width(), screen.height()), reply->comment.value_or(""));
    popup->setBackgroundColor(Color::withWhite(0.902));
    popup->show();
}

// ---- CommentReviewPopupsView ----

CommentReviewPopupsView::CommentReviewPopupsView(const Rect& frame, const std::string& text)
    : View(frame), commentContent(text) {
    setUserInteractionEnabled(true);
    setBackgroundColor(Color::white());
    initCommentUI(text);
    auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
    tap->addTarget([this](platform::ui::GestureRecognizer&) { dismiss(); });
    addGestureRecognizer(tap);
}

void CommentReviewPopupsView::initCommentUI(const std::string& text) {
    const Rect screen = platform::ui::Screen::main().bounds;
    // Leaves 40 at each side, 60 above and 44 below: on a 568 high screen the text view is 464
    // high and ends at 524.
    textView_ = View::make<platform::ui::TextView>(Rect(40, 60, screen.width() - 80, screen.height() - 104));
    textView_->setBackgroundColor(Color::white());
    textView_->setFont(Font::system(16));
    textView_->setText(text);
    textView_->setEditable(false);
    textView_->setAutoresizingMask(platform::ui::FlexibleHeight);
    addSubview(textView_);
}

// Does nothing without a key window. The view must be owned by a shared_ptr, since the window is
// given a shared reference to it.
void CommentReviewPopupsView::show() {
    auto window = platform::ui::Application::shared()->keyWindow();
    if (!window) return;
    window->addSubview(sharedView());
    fadeIn();
}

void CommentReviewPopupsView::dismiss() {
    fadeOut();
}

void CommentReviewPopupsView::fadeIn() {
    // The start state is set outside the animation block, so the popup jumps to half size and
    // transparent unseen and only the way back to full size is animated.
    setTransform(platform::ui::AffineTransform::makeScale(0.5, 0.5));
    setAlpha(0);
    View::animate(kFadeDuration, [this] {
        setTransform(platform::ui::AffineTransform::identity());
        setAlpha(1);
    });
}

void CommentReviewPopupsView::fadeOut() {
    // A second tap during the fade would start another animation and another removal. The flag is
    // never reset, so a popup serves for one showing and a new one has to be made for the next.
    if (leaving_) return;
    leaving_ = true;
    // The completion block holds this reference, so the view outlives the animation even if the
    // window drops it earlier; the animation block itself captures only the plain pointer.
    auto keep = sharedView();
    View::animate(
        kFadeDuration,
        [this] {
            setTransform(platform::ui::AffineTransform::makeScale(0.5, 0.5));
            setAlpha(0);
        },
        [keep](bool) { keep->removeFromSuperview(); });
}

}  // namespace quv
