/*
 * Lists the comments on one photo and lets the user add one through an input bar that follows the
 * keyboard. The pulls edit one shared parameter object, requestAlbumCommtentList sends a copy, and
 * merge puts the reply into rows_, from which the table and the count in the title are drawn.
 * Sending a comment reloads the newest page instead of adding a row locally. The bar's position
 * depends on heightForKeyboard_, which the keyboard callbacks and updateToolView keep current and
 * placeBar reads. requestPhotoId must be set before the parameters are first built, and
 * albumCommentTitleString before createViews uses it.
 */
#include "albums/AlbumCommentViewController.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "albums/AlbumModels.h"
#include "albums/AlbumModuleData.h"
#include "albums/AlbumViewKit.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSStringCategory.h"
#include "views/input/PlaceholderTextView.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(AlbumCommentViewController)

namespace {

// Measures with the width and font of commentLabel, the screen width less 80 at size 12. If the
// label changes, this must change too, or text is cut off or rows get gaps.
double commentTextHeight(const std::optional<std::string>& text) {
    if (!text || text->empty()) return 0;
    return NSStringCategory::getHeightWithText(text, albumkit::screenSize().width - 80, platform::ui::Font::system(12))
        .height;
}

}  // namespace

// ---- The row ----

CommentTableViewCell::CommentTableViewCell(const std::string& reuseIdentifier, int64_t cellType)
    : platform::ui::TableViewCell(platform::ui::TableViewCellStyle::Default, reuseIdentifier), cellType_(cellType) {
    // One class draws three layouts, chosen by cellType_: 1 has a description label and a date
    // under the comment, 2 has the label with the name and date set lower, 3 has neither the label
    // nor a selection highlight.
    const double width = albumkit::screenSize().width;
    setBackgroundColor(Color::withWhite(0.946));
    contentView()->setBackgroundColor(Color::withWhite(0.946));
    if (cellType_ == 3) setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    // Tops of name and date: 5 and 10 for type 1, 18 and 20 for type 2, 5 and 8 for any other
    // type. Type 1 gets a new date position in sizeComment.
    nameY_ = cellType_ == 2 ? 18 : 5;
    dateY_ = cellType_ == 1 ? 10 : cellType_ == 2 ? 20 : 8;

    headImageView = View::make<platform::ui::ImageView>(Rect{10, 8, 44, 44});
    headImageView->setImage(BaseHelperTheme::imageFromBundle(std::string("Albums"), "lod_def_home"));
    headImageView->setClipsToBounds(true);
    // Half of the 44 side, so the picture becomes a circle; this relies on setClipsToBounds above.
    if (cellType_ == 3) headImageView->layer().setCornerRadius(22);
    contentView()->addSubview(headImageView);

    userNameLabel = View::make<platform::ui::Label>(Rect{60, nameY_, width - 80, 20});
    userNameLabel->setFont(platform::ui::Font::system(12));
    userNameLabel->setTextColor(BaseHelperTheme::currentThemeColor());
    contentView()->addSubview(userNameLabel);

    // Starts with no height; sizeComment gives the real one once a text is known.
    commentLabel = View::make<platform::ui::Label>(Rect{60, 30, width - 80, 0});
    commentLabel->setFont(platform::ui::Font::system(12));
    commentLabel->setNumberOfLines(0);
    commentLabel->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
    contentView()->addSubview(commentLabel);

    dateLabel = View::make<platform::ui::Label>(Rect{width - 120, dateY_, 100, 15});
    dateLabel->setFont(platform::ui::Font::system(10));
    dateLabel->setTextAlignment(platform::ui::TextAlignment::Right);
    contentView()->addSubview(dateLabel);

    // descLabel stays null for other types, so code that touches it must check the type first, as
    // sizeComment does.
    if (cellType_ == 1 || cellType_ == 2) {
        descLabel = View::make<platform::ui::Label>(Rect{width - 220, nameY_, 130, 20});
        descLabel->setFont(platform::ui::Font::system(12));
        descLabel->setTextAlignment(platform::ui::TextAlignment::Right);
        descLabel->setText(cellType_ == 1 ? kCommentedText : kLikedText);
        contentView()->addSubview(descLabel);
    }
}

// Sets the comment's text and frame together. In type 1 the date goes directly under the comment:
// a text 28.6 high is rounded up to 29, starts at 30, and the date follows at 59.
void CommentTableViewCell::sizeComment(const std::optional<std::string>& text) {
    const double width = albumkit::screenSize().width;
    // Rounded up in the same way as in the row height functions, so that label and row agree and
    // the last line is not clipped.
    const double height = std::ceil(commentTextHeight(text));
    commentLabel->setFrame(Rect{60, 30, width - 80, height});
    // Written for missing text as well, so a reused row does not keep the comment of another one.
    commentLabel->setText(text.value_or(""));
    if (cellType_ == 1) {
        descLabel->setFrame(Rect{width - 140, nameY_, 130, 20});
        dateLabel->setFrame(Rect{width - 175, height + 30, 165, 15});
    }
}

void CommentTableViewCell::loadCommentData(const std::shared_ptr<PhotoCommentModel>& comment) {
    // Without a comment the row is left exactly as it was.
    if (!comment) return;
    UIImageViewCategory::setCornerImageWithURLStr(
        headImageView, comment->userThumb, BaseHelperTheme::imageFromBundle(std::string("Contacts"), "person_chat"));
    userNameLabel->setText(comment->username.value_or(""));
    dateLabel->setText(NSDateCategory::formatDate(comment->dt, 1));
    sizeComment(comment->content);
}

void CommentTableViewCell::loadPhotoMyInteractionList(const std::shared_ptr<PhotoMyInteractionModel>& interaction) {
    if (!interaction) return;
    UIImageViewCategory::setImageWithURLStr(
        headImageView, interaction->thumb,
        BaseHelperTheme::imageFromBundle(std::string("Settings"), "login_head_image"));
    userNameLabel->setText(interaction->responder.value_or(""));
    dateLabel->setText(BaseHelperDates::pastDateFormat(interaction->dt));
    // An interaction without a comment leaves the comment label untouched and moves neither the
    // description nor the date.
    if (interaction->comment) sizeComment(interaction->comment);
}

// 30 above the comment, where the label starts, and 10 below it: a text 28.6 high gives 29 + 40 =
// 69.
double CommentTableViewCell::commentRowHeight(const PhotoCommentModel& comment) {
    return std::ceil(commentTextHeight(comment.content)) + 40;
}

// 30 above the text, 15 for the date under it and 5 to spare: a text of 29 gives 79, with the date
// from 59 to 74. Without a comment the row is 50 high.
double CommentTableViewCell::interactionRowHeight(const PhotoMyInteractionModel& interaction) {
    return std::ceil(commentTextHeight(interaction.comment)) + 50;
}

// ---- The screen ----

AlbumCommentViewController::AlbumCommentViewController(int64_t tableType) : commentType(tableType) {}

// Built on first use and then kept. The caller gets the shared object itself, so what a pull
// writes into it lasts until the next change. requestPhotoId is read on the first call alone;
// setting it later does not reach these parameters.
std::shared_ptr<PhotoCommentParams> AlbumCommentViewController::photoCommentParams() {
    if (!params_) {
        params_ = std::make_shared<PhotoCommentParams>();
        params_->photoId = requestPhotoId;
        params_->size = kPageSize;
        params_->pullType = 1;
    }
    return params_;
}

void AlbumCommentViewController::loadData() {
    photoCommentParams();
}

void AlbumCommentViewController::createFields() {
    tableView = View::make<platform::ui::TableView>(Rect{0, 0, screenSize.width, screenSize.height - 44});
    chatToolView_ = View::make<ChatToolHelperView>(Rect{0, screenSize.height - 44, screenSize.width, 44});
}

void AlbumCommentViewController::createViews() {
    setTitle(albumCommentTitleString);
    tableView->setBackgroundColor(Color::withWhite(0.946));
    BaseHelperText::setExtraCellLineHidden(*tableView);
    // Copied into a local so that the cell factory does not have to capture the screen.
    const int64_t type = commentType;
    tableView->registerCell(CommentTableViewCell::kIdentifier, [type](const std::string& identifier) {
        return View::make<CommentTableViewCell>(identifier, type);
    });
    view()->addSubview(tableView);
    // Added after the table, so the bar lies on top when it grows or rises with the keyboard.
    view()->addSubview(chatToolView_);
}

// Connects the pulls but starts none: the first request comes from viewWillAppear.
void AlbumCommentViewController::createEvents() {
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    chatToolView_->setChatToolsViewHelperDelegate(asDelegate<ChatToolsViewHelperDelegate>());
    initUpPullRefreshWithBlock(weakly(&AlbumCommentViewController::loadOlder));
    initDownPullRefreshWithBlock(weakly(&AlbumCommentViewController::loadNewest));
}

// Runs on each appearance, so coming back to the screen asks for the comments again. The observers
// added here are removed in viewWillDisappear, and the two lists must stay paired.
void AlbumCommentViewController::viewWillAppear(bool animated) {
    BaseTableViewLogicViewController::viewWillAppear(animated);
    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(this, platform::ui::Keyboard::kWillShowNotification,
                        weakly(&AlbumCommentViewController::keyboardWillShow));
    center->addObserver(this, platform::ui::Keyboard::kWillHideNotification,
                        weakly(&AlbumCommentViewController::keyboardWillHide));
    photoCommentParams()->pullType = 1;
    requestAlbumCommtentList();
}

void AlbumCommentViewController::viewWillDisappear(bool animated) {
    BaseTableViewLogicViewController::viewWillDisappear(animated);
    auto center = platform::NotificationCenter::defaultCenter();
    // Without this, a keyboard opened on another screen would go on moving this screen's bar.
    center->removeObserver(this, platform::ui::Keyboard::kWillShowNotification);
    center->removeObserver(this, platform::ui::Keyboard::kWillHideNotification);
}

void AlbumCommentViewController::loadNewest() {
    auto params = photoCommentParams();
    params->pullType = 1;
    // The kept parameters may still carry the cursor of an older pull; a request for the newest
    // page must go without it.
    params->dt.reset();
    requestAlbumCommtentList();
}

void AlbumCommentViewController::loadOlder() {
    auto params = photoCommentParams();
    params->pullType = 2;
    // The last row's date is the cursor for the next page. With no rows there is none.
    params->dt = rows_.empty() ? std::nullopt : rows_.back()->dt;
    requestAlbumCommtentList();
}

void AlbumCommentViewController::requestAlbumCommtentList() {
    // The request carries its own copy: a later pull does not change what this reply answers.
    auto sent = std::make_shared<PhotoCommentParams>(*photoCommentParams());
    const bool newest = sent->pullType == 1;
    AlbumModuleData::requestPhotoComment(
        sent, nullptr, whileShown([this, newest](const std::vector<std::shared_ptr<PhotoCommentModel>>& page) {
            hideProgressHud();
            BaseHelperText::setExtraCellLineHidden(*tableView);
            if (!page.empty()) {
                // Removes the "no comments" prompt, which would otherwise lie over the new rows.
                TzUIViewHelper::removePromptViewInView(*tableView);
                merge(page, newest);
                tableView->reloadData();
                // Counts the rows loaded so far, not a total from the server, so it has to follow
                // merge: 10 rows and an older page of 4 new ones give 14.
                pageCount_ = static_cast<int64_t>(rows_.size());
                updateAlbumCommmentTitleStringCount();
            } else if (rows_.empty()) {
                TzUIViewHelper::showPromptViewInView(*tableView, Rect{0, 0, screenSize.width, 120}, nullptr,
                                                     kNoCommentsText, nullptr);
            }
            headerEndRefreshing();
            footerEndRefreshing();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            // The text appears for every failure, while showListFailure adds its prompt only to an
            // empty list.
            showProgressHudWithFailText(text, code);
            showListFailure(code);
            headerEndRefreshing();
            footerEndRefreshing();
        }));
}

void AlbumCommentViewController::showListFailure(int64_t code) {
    // Comments shown stay, with the failure's text alone.
    if (!rows_.empty()) return;
    // Not "no comments": the list did not load.
    TzUIViewHelper::removePromptViewInView(*tableView);
    QuvUIDataPromptHelper::FailureAsTableFooter(*tableView, code, whileShown([this] {
        BaseHelperText::setExtraCellLineHidden(*tableView);
        loadNewest();
    }));
}

// The newest page replaces the list, so older pages loaded before are dropped. An older page is
// appended without comments already shown: rows 9, 8, 7 and a page of 7, 6 give 9, 8, 7, 6.
void AlbumCommentViewController::merge(const std::vector<std::shared_ptr<PhotoCommentModel>>& page, bool newest) {
    if (newest) {
        rows_ = page;
        return;
    }
    std::set<int64_t> shown;
    for (const auto& row : rows_) shown.insert(row->commentId);
    for (const auto& comment : page) {
        // insert reports false for an id already in the set. As the set grows along the way, an id
        // repeated within the page is caught too, and null entries are skipped.
        if (comment && shown.insert(comment->commentId).second) rows_.push_back(comment);
    }
}

void AlbumCommentViewController::updateAlbumCommmentTitleStringCount() {
    // Built anew from the plain title each time, so counts replace one another instead of adding
    // up.
    setTitle(albumCommentTitleString + "(" + std::to_string(pageCount_) + ")");
}

void AlbumCommentViewController::sendText(const std::string& text) {
    const std::string typed = chatToolView_->placeHolderTextView()->text();
    // Counted in UTF-16 units, so an emoji outside the basic plane counts as 2. A text of exactly
    // kMostUnits passes. A longer one returns before anything is sent or cleared, so the user can
    // shorten it.
    if (platform::text::utf16Length(typed) > kMostUnits) {
        showProgressHudWithText(kTooLongText);
        return;
    }
    auto params = std::make_shared<CommentPhotoParams>();
    params->photoId = requestPhotoId;
    params->commentId = 0;
    params->content = text;
    // Both callbacks hold keep, so the screen lives until the answer arrives, even if the user has
    // left it by then.
    auto keep = self<AlbumCommentViewController>();
    AlbumModuleData::requestCommentPhoto(
        params, nullptr,
        [keep](int64_t) {
            keep->showProgressHud(std::string(kSentText), false, true);
            // The new comment appears through this reload, with the id and date the server gave
            // it.
            keep->loadNewest();
            // The field is emptied on success alone; after a failure the typed text stays and can
            // be sent again.
            keep->updateToolView();
        },
        [keep](const std::string& failure, int64_t code) {
            // Only under this code is the failure text shown to the user; any other code gets the
            // fixed kNotSentText.
            if (code == kServerTextCode) {
                keep->showProgressHudWithFailText(failure, code);
            } else {
                keep->showProgressHud(std::string(kNotSentText), false, true);
            }

            BaseHelperPrompts::hideProgressHudInView(*keep->view());
        });
}

void AlbumCommentViewController::updateToolView() {
    chatToolView_->resetText();
    chatToolView_->resignTextView();
    // Must be 0 before the next call, since placeBar puts the bar above a keyboard of this height.
    // The emptied field is then measured like any edit, which brings the bar back to its small
    // size.
    heightForKeyboard_ = 0;
    chatToolsViewDidChange(*chatToolView_->placeHolderTextView());
}

// Keeps the bar's lower edge on the keyboard, or on the screen's bottom when heightForKeyboard_ is
// 0, and lets it grow upwards. With a screen of 504, a keyboard of 216 and a field of 60, the bar
// is 72 high and starts at 504 - 216 - 72 = 216.
void AlbumCommentViewController::placeBar(double fieldHeight, platform::Duration duration) {
    const double barHeight = std::max(fieldHeight + 12, 44.0);
    auto field = chatToolView_->placeHolderTextView();
    View::animate(duration, [this, field, fieldHeight, barHeight] {
        Rect fieldFrame = field->frame();
        fieldFrame.size.height = fieldHeight;
        field->setFrame(fieldFrame);
        chatToolView_->setFrame(
            Rect{0, screenSize.height - heightForKeyboard_ - barHeight, screenSize.width, barHeight});
    });
}

// Also called by updateToolView after clearing the field, so it must cope with empty text: the
// lower limit of 32 then holds, which makes a bar of 44.
void AlbumCommentViewController::chatToolsViewDidChange(platform::ui::TextView& textView) {
    const double textHeight =
        NSStringCategory::getHeightWithText(textView.text(), screenSize.width - 65, platform::ui::Font::system(15))
            .height;
    const double most = albumkit::screenSize().height * 150 / 480;
    // Text 36 high gives a field of 56 and a bar of 68. The upper limit is 150 on a screen 480
    // high. std::clamp needs the lower limit not to exceed the upper one, which holds for any
    // screen higher than about 103 points.
    const double fieldHeight = std::clamp(textHeight + 20, 32.0, most);
    placeBar(fieldHeight, platform::Duration(200));
}

void AlbumCommentViewController::keyboardWillShow(const platform::Notification& notification) {
    auto info = platform::ui::KeyboardInfo::from(notification);
    if (!info) return;
    // Stored, not just used here: typing while the keyboard is up calls placeBar, which needs the
    // height again.
    heightForKeyboard_ = info->frameEnd.height();
    // The current height is kept, so a bar that grew over several lines is moved and not shrunk.
    const double barHeight = chatToolView_->frame().height();
    View::animate(info->duration, [this, barHeight] {
        chatToolView_->setFrame(
            Rect{0, screenSize.height - heightForKeyboard_ - barHeight, screenSize.width, barHeight});
    });
}

void AlbumCommentViewController::keyboardWillHide(const platform::Notification& notification) {
    auto info = platform::ui::KeyboardInfo::from(notification);
    // The bar has to come down even when the notification carries no keyboard data, so a default
    // duration stands in and there is no early return as in keyboardWillShow.
    const platform::Duration duration = info ? info->duration : platform::ui::Keyboard::kAnimationDuration;
    heightForKeyboard_ = 0;
    auto field = chatToolView_->placeHolderTextView();
    // An empty field goes back to one line, 32 in a bar of 44. A draft keeps its grown size: with
    // a screen of 504, a bar of 72 then rests at 432.
    if (field->text().empty()) {
        Rect fieldFrame = field->frame();
        fieldFrame.size.height = 32;
        field->setFrame(fieldFrame);
        Rect bar = chatToolView_->frame();
        bar.size.height = 44;
        chatToolView_->setFrame(bar);
    }
    const double barHeight = chatToolView_->frame().height();
    View::animate(duration, [this, barHeight] {
        chatToolView_->setFrame(Rect{0, screenSize.height - barHeight, screenSize.width, barHeight});
    });
}

// Dragging the list closes the keyboard; the bar comes down through keyboardWillHide.
void AlbumCommentViewController::scrollViewWillBeginDragging(platform::ui::ScrollView&) {
    dismissKeyboard();
}

long AlbumCommentViewController::numberOfRowsInSection(platform::ui::TableView&, long) {
    return static_cast<long>(rows_.size());
}

std::shared_ptr<platform::ui::TableViewCell> AlbumCommentViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<CommentTableViewCell>(
        table.dequeueReusableCellWithIdentifier(CommentTableViewCell::kIdentifier));
    // A row past the end of the list gives back the cell unfilled, and heightForRowAtIndexPath
    // answers 0 for it.
    if (cell && ip.row < static_cast<long>(rows_.size())) cell->loadCommentData(rows_[static_cast<size_t>(ip.row)]);
    return cell;
}

double AlbumCommentViewController::heightForRowAtIndexPath(platform::ui::TableView&,
                                                           const platform::ui::IndexPath& ip) {
    if (ip.row >= static_cast<long>(rows_.size())) return 0;
    return CommentTableViewCell::commentRowHeight(*rows_[static_cast<size_t>(ip.row)]);
}

}  // namespace quv
