// What the user does on the post detail: the input bar and its keyboard,
// writing and deleting comments, like and unlike, deleting the post,
// favourite, growth tree, share and report, and what the feeds learn of it.
#include <algorithm>

#include "circles/CircleModel.h"
#include "circles/CirclesListViewController.h"
#include "circles/CirclesLook.h"
#include "circles/CirclesMainContainerViewController.h"
#include "circles/HomeSchoolDynamicViewController.h"
#include "circles/JXQCommentModels.h"
#include "circles/JXQModels.h"
#include "circles/JXQModuleData.h"
#include "circles/ReportViewController.h"
#include "circles/SquareContainerViewController.h"
#include "helpers/BaseHelperFaces.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperSharing.h"
#include "helpers/BaseHelperText.h"
#include "helpers/UserLevelHelper.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "session/BasicModuleData.h"
#include "shell/base/ScreenClass.h"
#include "statistics/UserBehaviorStatistics.h"
#include "utilities/NSStringCategory.h"
#include "views/input/PlaceholderTextView.h"
#include "web/ShareHelper.h"

namespace quv {

namespace ui = platform::ui;

namespace {

constexpr const char* kActionLevel = "LevelFor_LimiteDoperate";
constexpr double kLikePulse = 2.5;
// A circle post, as the growth tree files it.
constexpr int64_t kGrowthTreePostType = 3;

double actionScreenHeight() {
    return ui::Screen::main().bounds.height();
}

}  // namespace

// ---- Gates ----

bool HomeSchoolDynamicViewController::levelAllows() {
    // Asked before a like or unlike, both deletions and the growth tree; sending a comment,
    // favouriting, sharing and reporting do not pass here. The callback hands the level to
    // alertOpenBusinessWithLevel, so callers simply stop on false.
    return UserLevelHelper::haveLevelToDoWithFunctionName(
        kActionLevel, whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }));
}

bool HomeSchoolDynamicViewController::isLimitAction() const {
    // True means the action is blocked. The gate needs a look that turns it on and a known circle
    // that is not followed; without a circleModel nothing is blocked.
    if (!CirclesLook::current().detailFollowGate || !circleModel || circleModel->following == 1) return false;
    // Types 1 to 4 and from 7 up are gated, while 0, 5 and 6 are not: in an unfollowed circle,
    // type 4 is refused and type 5 goes through.
    return (circleType >= 1 && circleType <= 4) || circleType > 6;
}

bool HomeSchoolDynamicViewController::followAllows() {
    if (!isLimitAction()) return true;
    // The refusal is shown here, so callers return without a message of their own.
    showProgressHudWithText(kNotFollowedText);
    return false;
}

void HomeSchoolDynamicViewController::announce(const char* name) const {
    // The payload is the post object itself, so its counts have to be changed before this call for
    // observers to read the new values.
    platform::NotificationCenter::defaultCenter()->post(name, itemInfo);
}

// ---- The input bar and the keyboard ----

void HomeSchoolDynamicViewController::keyboardEvent(const platform::Notification& notification) {
    if (!chataToolHelperView_) return;
    auto info = ui::KeyboardInfo::from(notification);
    if (!info) return;
    // Kept for placeBar, which has to seat a growing bar above the keyboard when no keyboard
    // notification comes.
    heightForKeyboard_ = info->frameEnd.height();
    const double screenHeight = actionScreenHeight();
    ui::Rect bar = chataToolHelperView_->frame();
    if (notification.name == ui::Keyboard::kWillShowNotification) {
        // On a screen 568 high, with a keyboard of 216 and a bar of 44, y is 568 - 64 - 216 - 44 =
        // 244.
        bar.origin.y = screenHeight - 64 - heightForKeyboard_ - bar.height();
    } else {
        // With no text the bar and its field return to their resting heights; a draft keeps the
        // height it has grown to.
        if (chataToolHelperView_->placeHolderTextView()->text().empty()) {
            bar.size.height = ChatToolHelperView::kHeight;
            auto field = chataToolHelperView_->placeHolderTextView();
            ui::Rect fieldFrame = field->frame();
            fieldFrame.size.height = 32;
            field->setFrame(fieldFrame);
        }
        // Uses the height after the reset above, so this line must stay below it.
        bar.origin.y = screenHeight - 64 - bar.height();
    }
    // The animation holds the bar by its own shared pointer and does not touch the screen.
    auto toolBar = chataToolHelperView_;
    ui::View::animate(info->duration, [toolBar, bar] { toolBar->setFrame(bar); });
}

void HomeSchoolDynamicViewController::placeBar(double fieldHeight, platform::Duration duration) {
    // Callers must have checked that the bar exists, as it is dereferenced straight away.
    auto toolBar = chataToolHelperView_;
    auto field = toolBar->placeHolderTextView();
    const double barHeight = std::max(fieldHeight + 12, ChatToolHelperView::kHeight);
    // The field's height is subtracted, so the bar grows upwards and its lower edge stays in
    // place: a field going from 32 to 50 moves y up by 18.
    const double y = actionScreenHeight() - 64 - heightForKeyboard_ - (fieldHeight + 12);
    const double width = toolBar->frame().width();
    ui::View::animate(duration, [toolBar, field, fieldHeight, barHeight, y, width] {
        ui::Rect fieldFrame = field->frame();
        fieldFrame.size.height = fieldHeight;
        field->setFrame(fieldFrame);
        toolBar->setFrame({0, y, width, barHeight});
    });
}

void HomeSchoolDynamicViewController::chatToolsViewDidChange(ui::TextView& textView) {
    if (!chataToolHelperView_) return;
    // An empty text measures no line at all, so the empty bar is the bar at rest.
    const std::string text = textView.text();
    const double textHeight =
        text.empty() ? 0
                     : NSStringCategory::getHeightWithText(text, screenSize.width - 65, ui::Font::system(15)).height;
    // On a screen 480 high the upper limit is 150: a text 18 high gives 38, one of 200 is cut to
    // 150, and an empty one is raised from 20 to 32.
    const double fieldHeight = std::clamp(textHeight + 20, 32.0, actionScreenHeight() * 150 / 480);
    placeBar(fieldHeight, platform::Duration(300));
}

bool HomeSchoolDynamicViewController::textView(ui::TextView&, ui::Range, const std::string&) {
    // Returning false refuses the edit, so nothing can be typed while the follow gate is closed,
    // and each attempt shows the hint again.
    return followAllows();
}

void HomeSchoolDynamicViewController::updateToolView() {
    if (!chataToolHelperView_) return;
    // The text is cleared before the measuring below, which then finds an empty field and gives
    // the lowest height.
    chataToolHelperView_->resetText();
    chataToolHelperView_->resignTextView();
    // Set after resignTextView, because keyboardEvent stores a height for the hide notification
    // too. With 0 here, placeBar puts the bar at the foot of the screen.
    heightForKeyboard_ = 0;
    chatToolsViewDidChange(*chataToolHelperView_->placeHolderTextView());
}

// ---- Comments ----

void HomeSchoolDynamicViewController::sendText(const std::string& text) {
    // The gate is asked first, so its hint appears even when there is no post.
    if (!followAllows() || !itemInfo) return;
    if (NSStringCategory::isNullOrEmpty(text)) {
        if (auto alert =
                BaseHelperPrompts::showAlertViewWithTitle(std::string("提示"), std::string(kEmptyCommentText))) {
            alert->show();
        }
        return;
    }
    // The limit applies to what stands in the field, which may differ from the text passed in;
    // that text counts only when there is no bar.
    const std::string typed = chataToolHelperView_ ? chataToolHelperView_->placeHolderTextView()->text() : text;
    // Counted in UTF-16 units, so a character such as "好" counts one and an emoji such as "😀"
    // counts two.
    if (platform::text::utf16Length(typed) > kMostCommentUnits) {
        showProgressHudWithText(kTooLongText);
        return;
    }
    CommentShareParams params;
    params.shareId = itemInfo->jxqId;
    params.content = text;
    // The parameter called circleId is filled with circleType, here and in the other requests of
    // the post detail that carry it.
    params.circleId = circleType;
    // Captured by the success handler, so the count goes to the post that was commented on even if
    // itemInfo has changed by then.
    auto post = itemInfo;
    JXQModuleData::requestCommentShare(
        params, whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this, post](const JXQModuleData::SentComment& sent) {
            // The new comment goes to the front of the list. If the answer carries none, the list
            // stays as it is but the count below still rises.
            if (sent.comment) {
                std::vector<std::shared_ptr<JXQCommentRow>> shown{sent.comment};
                shown.insert(shown.end(), comments_.begin(), comments_.end());
                comments_ = std::move(shown);
            }
            noticeNoMoreData();
            // Raised before the header is refreshed and the notification posted, so that both work
            // with the new number.
            post->commentCount += 1;
            handleFooterView();
            tableView->reloadData();
            refreshHeaderView();
            platform::NotificationCenter::defaultCenter()->post(circleNotification::kSubmitNewShareComment, post);
            BaseHelperPrompts::hideProgressHudInView(*view());
            // The field is emptied only on success; after a failure the typed text stays and can
            // be sent again.
            updateToolView();
        }),
        whileShown([this](const std::string& failure, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(failure, code);
        }));
}

void HomeSchoolDynamicViewController::onBtnCommentDelete(const std::shared_ptr<JXQCommentRow>& comment) {
    // The checks stop at the first refusal, so the user sees one prompt at most.
    if (!comment || !levelAllows() || !followAllows()) return;
    // The alert's action takes no argument, so the comment waits in this member until
    // deleteComment picks it up.
    delJxqCommentRow_ = comment;
    ui::AlertView::showWithActions(std::nullopt, std::string(kDeleteCommentQuestion), {"取消", nullptr},
                                   {{"删除", weakly(&HomeSchoolDynamicViewController::deleteComment)}});
}

void HomeSchoolDynamicViewController::deleteComment() {
    // The local copy ties the answer to this comment, even if the member is given another one
    // before it arrives.
    auto comment = delJxqCommentRow_;
    if (!comment) return;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    RemoveShareParams params;
    params.commentId = comment->commentId;
    params.circleId = circleType;
    JXQModuleData::requestRemoveComment(params, nullptr, whileShown([this, comment](const std::shared_ptr<RootModel>&) {
                                            BaseHelperPrompts::hideProgressHudInView(*view());
                                            removeCellWithJxqCommentRow(comment);
                                        }),
                                        whileShown([this](const std::string& failure, int64_t code) {
                                            BaseHelperPrompts::hideProgressHudInView(*view());
                                            showProgressHudWithFailText(failure, code);
                                        }));
}

void HomeSchoolDynamicViewController::removeCellWithJxqCommentRow(const std::shared_ptr<JXQCommentRow>& comment) {
    // Compared by pointer, not by id. A comment no longer in the list changes neither the count
    // nor the table, so the same row cannot be counted off twice.
    auto found = std::find(comments_.begin(), comments_.end(), comment);
    if (found == comments_.end()) return;
    // Held at 0, since the count kept here may already be lower than the rows suggest.
    if (itemInfo) itemInfo->commentCount = std::max<int64_t>(0, itemInfo->commentCount - 1);
    refreshHeaderView();
    // Erased before the reload, so that the table asks only for rows that still exist.
    comments_.erase(found);
    tableView->reloadData();
    announce(circleNotification::kDeleteComment);
    handleFooterView();
}

// ---- Like and unlike ----

void HomeSchoolDynamicViewController::onBtnLike(ui::Button& button, const std::shared_ptr<JXQItemInfo>& info) {
    // The argument is only tested for null; the like or unlike applies to itemInfo.
    if (!info || !itemInfo || !levelAllows() || !followAllows()) return;
    // Weak, because the button may be gone by the time the server or the user answers.
    std::weak_ptr<ui::Button> weakButton = std::static_pointer_cast<ui::Button>(button.shared_from_this());
    if (!itemInfo->isLike) {
        sendLike(weakButton);
        return;
    }
    if (!CirclesLook::current().asksBeforeUnlike) {
        sendUnlike();
        return;
    }
    // "否" sends nothing and only enables the button again if it still exists; "是" goes on to
    // sendUnlike.
    ui::AlertView::showWithActions("提示", std::string(kUnlikeQuestion),
                                   {"否",
                                    [weakButton] {
                                        if (auto live = weakButton.lock()) live->setEnabled(true);
                                    }},
                                   {{"是", weakly(&HomeSchoolDynamicViewController::sendUnlike)}});
}

void HomeSchoolDynamicViewController::sendLike(const std::weak_ptr<ui::Button>& button) {
    // Dereferenced below without a test, so the caller must have checked itemInfo, as onBtnLike
    // does.
    auto post = itemInfo;
    JXQModuleData::requestPraiseShare(
        BaseShareParams::of(*post, circleType), nullptr,
        whileShown([this, button, post](const std::shared_ptr<RootModel>&) {
            if (auto live = button.lock()) {
                if (live->imageView()) BaseHelperText::animationWithView(*live->imageView(), kLikePulse);
            }
            // The post changes only after the server has accepted the like, so a failure has
            // nothing to undo.
            post->isLike = true;
            post->likeCount += 1;
            refreshHeaderView();
            platform::NotificationCenter::defaultCenter()->post(circleNotification::kCirclesLike, post);
        }),
        whileShown([this](const std::string& failure, int64_t code) { showProgressHudWithFailText(failure, code); }));
}

void HomeSchoolDynamicViewController::sendUnlike() {
    auto post = itemInfo;
    // Tested again because this may run from the alert, some time after onBtnLike made its own
    // check.
    if (!post) return;
    JXQModuleData::requestCancelPraiseShare(
        BaseShareParams::of(*post, circleType),
        whileShown([this] { showProgressHud(std::string(kUnlikingText), true, false); }),
        whileShown([this, post](const std::shared_ptr<RootModel>&) {
            hideProgressHud();
            post->isLike = false;
            // Kept from going below 0: a count of 0 stays 0.
            post->likeCount = std::max<int64_t>(0, post->likeCount - 1);
            refreshHeaderView();
            // The same notification serves like and unlike, so observers have to read isLike to
            // tell them apart.
            platform::NotificationCenter::defaultCenter()->post(circleNotification::kCirclesLike, post);
        }),
        whileShown([this](const std::string& failure, int64_t code) {
            hideProgressHud();
            showProgressHudWithFailText(failure, code);
        }));
}

// ---- Deleting the post ----

void HomeSchoolDynamicViewController::onBtnDeleteWithJXQInfo(const std::shared_ptr<JXQItemInfo>& info) {
    if (!levelAllows() || !followAllows() || !itemInfo) return;
    // The argument only decides which object the deletion notice carries; the request and the
    // removal from the feed use itemInfo.
    deletePost(info ? info : itemInfo);
}

void HomeSchoolDynamicViewController::deletePost(const std::shared_ptr<JXQItemInfo>& deleted) {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    auto post = itemInfo;
    JXQModuleData::requestRemoveShare(
        BaseShareParams::of(*post, circleType), nullptr,
        whileShown([this, post, deleted](const std::shared_ptr<RootModel>&) {
            // Hidden while the detail is still on the stack, before one of the pops below removes
            // it.
            BaseHelperPrompts::hideProgressHudInView(*view());
            // Holds the post by value, because the pop callbacks use it. A null list or another
            // kind of screen fails the cast and is passed over.
            auto removeFrom = [post](ui::ViewController* list) {
                if (auto* feed = dynamic_cast<CirclesListViewController*>(list)) feed->removeCellWithJxqItemInfo(post);
            };
            std::shared_ptr<ui::ViewController> below;
            if (auto* navigation = navigationController()) {
                const auto& stack = navigation->viewControllers();
                // Takes the screen directly under the top: with two on the stack that is index 0.
                // With fewer, below stays null and the last branch is used.
                if (stack.size() >= 2) below = stack[stack.size() - 2];
            }
            // The two containers hold their feed in currentVC, so it has to be fetched from them;
            // in the last branch the list is itself the screen returned to.
            if (below && isScreenOfKind(*below, SquareContainerViewController::kClassName)) {
                popToViewControllerName(SquareContainerViewController::kClassName,
                                        [removeFrom](ui::ViewController& found) {
                                            auto* square = dynamic_cast<SquareContainerViewController*>(&found);
                                            // currentVC is weak in this container, so it is locked
                                            // and held while the row is removed.
                                            if (auto list = square ? square->currentVC.lock() : nullptr) {
                                                removeFrom(list.get());
                                            }
                                        });
            } else if (below && isScreenOfKind(*below, CirclesMainContainerViewController::kClassName)) {
                popToViewControllerName(CirclesMainContainerViewController::kClassName,
                                        [removeFrom](ui::ViewController& found) {
                                            auto* tab = dynamic_cast<CirclesMainContainerViewController*>(&found);
                                            if (tab) removeFrom(tab->currentVC.get());
                                        });
            } else {
                popToViewControllerName(CirclesListViewController::kClassName,
                                        [removeFrom](ui::ViewController& found) { removeFrom(&found); });
            }
            if (CirclesLook::current().announcesDeletions) {
                platform::NotificationCenter::defaultCenter()->post(circleNotification::kDeleteCircle, deleted);
            }
        }),
        whileShown([this](const std::string& failure, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(failure, code);
        }));
}

// ---- Favourite and growth tree ----

void HomeSchoolDynamicViewController::handleFavorite() {
    if (!followAllows() || !itemInfo) return;
    auto post = itemInfo;
    FavoriteShareParams params;
    // The request carries the wanted state, not the present one: a post that is not a favourite
    // sends true.
    params.isFavorite = !post->isFavorite;
    params.shareId = post->jxqId;
    params.circleId = circleType;
    // Only the request is altered: types 0 and 6 go out as 4 under such a look, while circleType
    // keeps its value for the test after the answer.
    if (CirclesLook::current().favouritesTopicsAsSquare && (circleType == 0 || circleType == 6)) params.circleId = 4;
    const bool wasFavourite = post->isFavorite;
    JXQModuleData::requestFavoriteShare(
        params, whileShown([this, wasFavourite] {
            BaseHelperPrompts::showProgressHudInView(
                *view(), std::string(wasFavourite ? "正在取消收藏..." : "正在收藏..."), std::nullopt, true, true);
        }),
        whileShown([this, post](const std::shared_ptr<RootModel>&) {
            // Flipped before the message is chosen, so the text describes the new state: false
            // becomes true and shows "收藏成功".
            post->isFavorite = !post->isFavorite;
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithText(post->isFavorite ? "收藏成功" : "取消收藏成功");
            // For type 5 a change in either direction returns to the list and takes the post out
            // of it.
            if (circleType == 5) {
                popToViewControllerName(CirclesListViewController::kClassName, [post](ui::ViewController& found) {
                    if (auto* feed = dynamic_cast<CirclesListViewController*>(&found)) {
                        feed->removeCellWithJxqItemInfo(post);
                    }
                });
            }
        }),
        whileShown([this](const std::string& failure, int64_t code) { showProgressHudWithFailText(failure, code); }));
}

void HomeSchoolDynamicViewController::handleFavoriteToGrowingTree() {
    if (!levelAllows()) return;
    // The box leaves 30 points on each side, so it is 260 wide on a screen of 320. The choice
    // comes back through favoriteGrowingTreeMutipleBoxData with the tag's id.
    auto chooser = ui::View::make<FavoriteGrowingTreeView>(ui::Rect{30, 104, screenSize.width - 60, 230},
                                                           asDelegate<FavoriteGrowingTreeViewDelegate>());
    chooser->show();
}

void HomeSchoolDynamicViewController::favoriteGrowingTreeMutipleBoxData(int64_t tagId) {
    if (!itemInfo) return;
    BaseHelperPrompts::showProgressHudInView(*view(), true, false);
    auto params = std::make_shared<ShareToGrowTreeParams>();
    params->infoId = itemInfo->jxqId;
    params->infoType = kGrowthTreePostType;
    params->content = itemInfo->content;
    params->tagId = tagId;
    BasicModuleData::sharedBasicModuleData()->requestShareToGrowTree(
        params, nullptr, whileShown([this](const std::string&) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithText(kCollectedText);
        }),
        whileShown([this](const std::string& failure, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(failure, code);
        }));
}

// ---- Share and report ----

std::string HomeSchoolDynamicViewController::shareTextOf(const JXQItemInfo& post) {
    // Face codes look like tags, so they become their names before the markup goes.
    if (post.type == kHomeworkReportPostType && CirclesLook::current().markupReports) {
        return NSStringCategory::stringByConvertingHTMLToPlain(BaseHelperFaces::converFaceTextToHanz(post.content),
                                                               true);
    }
    return BaseHelperFaces::converFaceTextToHanz(post.content);
}

void HomeSchoolDynamicViewController::shareTopic() {
    if (!followAllows() || !itemInfo) return;
    const std::string text = shareTextOf(*itemInfo);
    if (!ShareHelper::canBeShareWX()) return;
    std::shared_ptr<ui::Image> image;
    // A loaded image comes first, then the first thumbnail if the disk cache has it, and last the
    // share icon. Nothing is downloaded here, so a cache miss ends at the icon.
    if (!itemInfo->loadedImages.empty()) {
        image = itemInfo->loadedImages.front();
    } else if (!itemInfo->images.empty() && itemInfo->images.front()) {
        const std::string& thumb = itemInfo->images.front()->thumb;
        if (!thumb.empty()) {
            image = platform::ImageCache::sharedImageCache()->imageFromDiskCacheForKey(
                platform::ImageDownloader::cacheKeyForURL(thumb));
        }
    }
    ShareHelperModel model;
    // An absent or empty link falls back to the app's address, and to an empty string if there is
    // none.
    model.url = itemInfo->link && !itemInfo->link->empty() ? *itemInfo->link : BaseHelperSharing::appURL().value_or("");
    model.content = text;
    model.image = image ? image : ui::Image::named(kShareIcon);
    // Copied so that the handler can count the share without reaching into the screen; only the
    // message goes through whileShown.
    const int64_t type = circleType;
    ShareHelper::sharedShareHelper()->shareMode(
        model, true, {NbWechat, NbWechatTimeline}, sharedController(),
        [type, shared = whileShown([this] { showProgressHudWithText(kSharedText); })] {
            if (CirclesLook::current().countsSquareShares && type == 4) {
                UserBehaviorStatistics::sharedUserBehaviorStatistics()->statisticalShareCircle();
            }
            shared();
        },

        [](int) {});
}

void HomeSchoolDynamicViewController::report() {
    auto screen = std::make_shared<ReportViewController>();
    // Set before the push, so the report screen has its post when it loads; without a navigation
    // controller nothing opens.
    screen->itemInfo = itemInfo;
    if (auto* navigation = navigationController()) navigation->pushViewController(screen, true);
}

}  // namespace quv
