// The detail screen's comments: pages of ten by the last comment's time,
// likes, replies, deleting one's own comment and writing a new one.
#include <algorithm>

#include "data/PagingParams.h"
#include "helpers/BaseHelperPrompts.h"
#include "homework/CheckStudentHomeworkViewController.h"
#include "homework/HomeworkModels.h"
#include "homework/HomeworkModuleData.h"
#include "homework/PublicationCommentViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "views/alerts/TzAlertView.h"

using platform::ui::IndexPath;
using platform::ui::View;

namespace quv {

namespace {

// Feeds table section 2 from comments_, the list that the page requests fill and commentCell reads
// by row. A first page replaces the list and a later page is appended, using the date of the last
// loaded comment as its starting point. Likes and deletions hold their comment weakly while the
// server is asked and then look it up by pointer, because the list may have been replaced in the
// meantime. likesOut_ and deleting_ keep the same request from going out twice, and both the
// success and the failure callback clear them.
std::set<long> commentSection() {
    return {2};
}

}  // namespace

std::shared_ptr<platform::ui::TableViewCell> CheckStudentHomeworkViewController::commentCell(const IndexPath& path) {
    auto cell = View::make<CheckStudentHomeworkCell>(platform::ui::TableViewCellStyle::Default,
                                                     CheckStudentHomeworkCell::kIdentifier);
    cell->delegate = asDelegate<CheckStudentHomeworkCellDelegate>();
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    // A negative row counts as row 0, since the cast to an unsigned type would otherwise turn it
    // into a huge number.
    const auto row = static_cast<size_t>(std::max<long>(path.row, 0));
    // The table may ask for a row the list no longer has; it then gets a blank cell instead of a
    // read past the end.
    if (row >= comments_.size()) return cell;
    // The first real comment replaces the no-comments picture with an empty footer. The flag
    // limits this to one time, so later cells don't set the footer again.
    if (!footerReplaced_) {
        footerReplaced_ = true;
        table_->setTableFooterView(View::make<View>());
    }
    cell->setHomeworkCommentInfoRow(comments_[row]);
    return cell;
}

// Reloads the comment section alone, so the homework and the teacher's pages above it aren't
// rebuilt for each page of comments.
void CheckStudentHomeworkViewController::reloadComments() {
    View::performWithoutAnimation([this] {
        table_->beginUpdates();
        table_->reloadSections(commentSection(), platform::ui::TableViewRowAnimation::None);
        table_->endUpdates();
    });
}

// Compares addresses, not comment ids. A comment fetched again is a new object and isn't found
// through the old one; callers then skip the row reload.
std::optional<long> CheckStudentHomeworkViewController::indexOfComment(const HomeworkCommentRow* row) const {
    for (size_t i = 0; i < comments_.size(); ++i) {
        if (comments_[i].get() == row) return static_cast<long>(i);
    }
    return std::nullopt;
}

void CheckStudentHomeworkViewController::requestNewHomeworkCommentInfoByHomeworkId() {
    if (!homeworkRow) {
        // The pull has already started its spinner, so it must be ended even when there is nothing
        // to ask for.
        headerEndRefreshing();
        return;
    }
    HomeworkModuleData::sharedHomeworkModuleData()->requestHomeworkCommentFirstPage(
        homeworkRow->homeworkId, kPageSize, [] {},
        whileShown([this](const std::vector<std::shared_ptr<HomeworkCommentRow>>& comments) {
            // An empty first page leaves the comments already on screen as they are.
            if (!comments.empty()) {
                if (!comments_.empty()) {
                    comments_.clear();
                    // The table takes note of the emptied list before the new rows go in, so the
                    // section reload below starts from zero rows and not from the old count.
                    table_->reloadData();
                }
                comments_.insert(comments_.end(), comments.begin(), comments.end());
                reloadComments();
            }
            headerEndRefreshing();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            // A refusal ends the pull as well; the spinner would otherwise never stop.
            headerEndRefreshing();
            showProgressHudWithFailText(text, code);
        }));
}

void CheckStudentHomeworkViewController::setupLastDateWithHomeworkCommentRow() {
    // The last comment's time marks where the next page begins. With an empty list, or a null last
    // entry, no date is set. This has to run before each request for older comments, as the list
    // grows with every page.
    nextPageParams_->dt = comments_.empty() || !comments_.back() ? std::nullopt : comments_.back()->dt;
}

void CheckStudentHomeworkViewController::requestOldHomeworkCommentInfoByHomeworkId() {
    if (!homeworkRow) {
        footerEndRefreshing();
        return;
    }
    setupLastDateWithHomeworkCommentRow();
    HomeworkModuleData::sharedHomeworkModuleData()->requestHomeworkCommentNextPage(
        homeworkRow->homeworkId, *nextPageParams_, [] {},
        whileShown([this](const std::vector<std::shared_ptr<HomeworkCommentRow>>& comments) {
            // No older comments are left: the list stays unchanged and no reload is needed.
            if (comments.empty()) {
                noticeNoMoreData();
                return;
            }
            footerEndRefreshing();
            comments_.insert(comments_.end(), comments.begin(), comments.end());
            reloadComments();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            footerEndRefreshing();
            showProgressHudWithFailText(text, code);
        }));
}

// ---- Likes ----

void CheckStudentHomeworkViewController::onHomeworkCommentBtnLike(platform::ui::Button& button,
                                                                  const std::shared_ptr<HomeworkCommentRow>& row) {
    // Checked before the button changes, so a tap during a running request doesn't flip the button
    // without a request behind it.
    if (!row || likesOut_.count(row->commentId)) return;
    // The button shows the new state at once, ahead of the answer; the row itself changes only on
    // success.
    button.setSelected(!row->isLike);
    requestFavourHomeworkComment(!row->isLike, row);
}

void CheckStudentHomeworkViewController::requestFavourHomeworkComment(bool isFavour,
                                                                      const std::shared_ptr<HomeworkCommentRow>& row) {
    if (!row || !homeworkRow) return;
    // One like request per comment at a time: a double tap would move the count twice.
    if (!likesOut_.insert(row->commentId).second) return;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    // The request doesn't keep the comment alive. The id is copied separately, so likesOut_ can be
    // cleared even if the comment is gone by then.
    std::weak_ptr<HomeworkCommentRow> weakRow = row;
    const int64_t commentId = row->commentId;
    HomeworkModuleData::sharedHomeworkModuleData()->requestFavourHomeworkComment(
        commentId, homeworkRow->homeworkId, isFavour, [] {}, whileShown([this, weakRow, commentId, isFavour](bool) {
            likesOut_.erase(commentId);
            BaseHelperPrompts::hideProgressHudInView(*view());
            auto liked = weakRow.lock();
            if (!liked) return;
            // The count moves only if the state really changes. A comment with 4 likes that wasn't
            // liked goes to 5; if it is already marked as liked, it stays at 4. The lower bound
            // keeps an unlike at 0 from giving -1.
            if (liked->isLike != isFavour) {
                liked->isLike = isFavour;
                liked->likeCount = std::max<int64_t>(0, liked->likeCount + (isFavour ? 1 : -1));
            }
            if (auto index = indexOfComment(liked.get())) {
                table_->reloadRowsAtIndexPaths({IndexPath::forRow(*index, 2)},
                                               platform::ui::TableViewRowAnimation::Automatic);
            }
        }),
        whileShown([this, weakRow, commentId](const std::string&, int64_t) {
            likesOut_.erase(commentId);
            BaseHelperPrompts::hideProgressHudInView(*view());
            // The button shows the comment's own state again.
            auto liked = weakRow.lock();
            if (!liked) return;
            if (auto index = indexOfComment(liked.get())) {
                table_->reloadRowsAtIndexPaths({IndexPath::forRow(*index, 2)},
                                               platform::ui::TableViewRowAnimation::None);
            }
        }));
}

// ---- Writing ----

void CheckStudentHomeworkViewController::onBtnHomeworkComment(platform::ui::Button&,
                                                              const std::shared_ptr<HomeworkCommentRow>& row) {
    auto* nav = navigationController();
    if (!nav || !homeworkRow || !row) return;
    auto composer = std::make_shared<PublicationCommentViewController>();
    composer->setTitle(kReplyTitle);
    composer->isNewComment = false;
    composer->homeworkingId = homeworkRow->homeworkId;
    // The row being answered travels with the composer; pulsCommentViewController leaves it unset
    // for a new comment.
    composer->homeworkCommentRow = row;
    nav->pushViewController(composer, true);
}

void CheckStudentHomeworkViewController::pulsCommentViewController() {
    auto* nav = navigationController();
    if (!nav || !homeworkRow) return;
    auto composer = std::make_shared<PublicationCommentViewController>();
    composer->setTitle(kCommentTitle);
    composer->isNewComment = true;
    composer->homeworkingId = homeworkRow->homeworkId;
    nav->pushViewController(composer, true);
}

// ---- Deleting one's own ----

void CheckStudentHomeworkViewController::deleteMySelfComment(platform::ui::Button&,
                                                             const std::shared_ptr<HomeworkCommentRow>& row) {
    if (!row) return;
    // The alert hands back just itself and a button index, so the chosen comment has to be
    // remembered here for alertView.
    deleteCommentRow_ = row;
    auto alert = View::make<TzAlertView>(
        std::nullopt, std::string(kDeleteQuestion), asDelegate<TzAlertViewDelegate>(),
        std::vector<ButtonDescription>{{"确定", platform::ui::Color::withRGBA(0.088, 0.678, 0.443)},
                                       {"暂不", platform::ui::Color::withRGBA(0.622, 0.702, 0.263)}});
    alert->setTag(kDeleteAlertTag);
    alert->show();
}

void CheckStudentHomeworkViewController::alertView(TzAlertView& alert, int64_t index) {
    // Index 0 is "确定", the first button in the list above; "暂不" has index 1 and ends here without
    // a request. The tag tells this question from other alerts of the same delegate.
    if (alert.tag() != kDeleteAlertTag || index != 0 || !deleteCommentRow_ || !homeworkRow) return;
    // One deletion at a time.
    if (deleting_) return;
    deleting_ = true;
    showProgressHud(std::string(kDeletingText), true, false);
    // The callback holds on to the comment that was asked about, as deleteCommentRow_ may already
    // name another one when the answer comes.
    std::weak_ptr<HomeworkCommentRow> weakRow = deleteCommentRow_;
    HomeworkModuleData::sharedHomeworkModuleData()->requestDeleteComment(
        deleteCommentRow_->commentId, homeworkRow->homeworkId, [] {}, whileShown([this, weakRow](bool) {
            hideProgressHud();
            deleting_ = false;
            showProgressHudWithText(kDeletedText);
            if (auto deleted = weakRow.lock()) {
                // If the list was fetched again meanwhile, no address matches and nothing is
                // removed.
                std::erase_if(comments_, [&](const auto& each) { return each.get() == deleted.get(); });
            }
            table_->reloadData();
        }),
        whileShown([this](const std::string&, int64_t) {
            hideProgressHud();
            deleting_ = false;
            showProgressHudWithText(kDeleteFailedText);
        }));
}

}  // namespace quv
