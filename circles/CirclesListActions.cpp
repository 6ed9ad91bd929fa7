// What a feed does with its cells' taps (like and unlike, delete, homework
// report, visible classes, a picture that arrived) and with the post changes
// other screens announce. A like count shown in a feed never goes below 0.
#include <algorithm>

#include "circles/CircleModel.h"
#include "circles/CirclesListViewController.h"
#include "circles/CirclesLook.h"
#include "circles/JXQModels.h"
#include "circles/JXQModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/UserLevelHelper.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "shell/RouteHelper.h"

namespace quv {

namespace ui = platform::ui;

namespace {

// Both onBtnDelete and the login branch of onBtnLike ask for this one name, so changing it moves
// the limit for liking and deleting together.
constexpr const char* kPostActionLevel = "LevelFor_LimiteDoperate";
constexpr double kUnlikePulseScale = 4.5;
constexpr double kLikePulseScale = 2.5;

// The post a circle notification carries, or none.
std::shared_ptr<JXQItemInfo> changedPostOf(const platform::Notification& notification) {
    // The pointer form of any_cast gives null instead of throwing when the notification holds
    // something else. The held type has to be exactly a shared_ptr to JXQItemInfo; anything else
    // counts as no post and the handlers do nothing.
    const auto* post = std::any_cast<std::shared_ptr<JXQItemInfo>>(&notification.object);
    return post ? *post : nullptr;
}

}  // namespace

// ---- Rows ----

std::optional<long> CirclesListViewController::rowOf(const JXQItemInfo* post) const {
    // Compares addresses, not jxqId: another object for the same post is not found here. The
    // search runs over the list dataSource() picks at this moment, so an index must not be kept
    // across a reload or a change of class.
    const auto& shown = dataSource();
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].get() == post) return static_cast<long>(i);
    }
    return std::nullopt;
}

// Does nothing when the post is not in the list on show or the table is not built yet, so
// notification handlers can call it without checks of their own. The feed has one section, hence
// section 0.
void CirclesListViewController::reloadRowOf(const JXQItemInfo* post, ui::TableViewRowAnimation animation) {
    auto row = rowOf(post);
    if (!row || !tableView) return;
    tableView->reloadRowsAtIndexPaths({ui::IndexPath::forRow(*row, 0)}, animation);
}

// The row has to be inside the list. The post is erased before the table is told, because
// numberOfRowsInSection counts dataSource(): with 5 posts and row 2 removed, the table must
// already get 4 when the updates close.
void CirclesListViewController::removeRow(long row) {
    auto& shown = dataSource();
    shown.erase(shown.begin() + row);
    if (!tableView) return;
    tableView->beginUpdates();
    tableView->deleteRowsAtIndexPaths({ui::IndexPath::forRow(row, 0)}, ui::TableViewRowAnimation::Top);
    tableView->endUpdates();
}

// Finds the row by the object itself, whereas removeCellWithJxqID goes by the id and so also
// reaches a post held as a different object.
void CirclesListViewController::removeCellWithJxqItemInfo(const std::shared_ptr<JXQItemInfo>& post) {
    if (!post) return;
    if (auto row = rowOf(post.get())) removeRow(*row);
}

void CirclesListViewController::removeCellWithJxqID(const std::optional<std::string>& jxqId) {
    if (!jxqId) return;
    const auto& shown = dataSource();
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i]->jxqId == *jxqId) {
            // The search has to stop after a removal, since later posts have moved up by one
            // index. Should two rows share an id, the first one goes.
            removeRow(static_cast<long>(i));
            return;
        }
    }
}

// Carries a like over to this feed's own object for the same post. If the list holds the very
// object passed in, it is skipped, so a count its sender already changed is not changed twice.
void CirclesListViewController::finishLikeWithJxqID(const std::shared_ptr<JXQItemInfo>& post, bool like) {
    if (!post) return;
    for (const auto& shown : dataSource()) {
        if (shown == post || shown->jxqId != post->jxqId) continue;
        shown->isLike = like;
        // A count of 3 becomes 4 on a like and 2 on an unlike; 0 stays 0 on an unlike. max is
        // given int64_t by name because the literal 0 is an int and the two types would not match.
        shown->likeCount = like ? shown->likeCount + 1 : std::max<int64_t>(0, shown->likeCount - 1);
        reloadRowOf(shown.get(), ui::TableViewRowAnimation::None);
        return;
    }
}

void CirclesListViewController::finishcommentWithJXQ(const std::shared_ptr<JXQItemInfo>& post) {
    if (!post) return;
    for (const auto& shown : dataSource()) {
        if (shown == post || shown->jxqId != post->jxqId) continue;
        // Copies the total instead of adding one, so a repeated call leaves the same number.
        shown->commentCount = post->commentCount;
        reloadRowOf(shown.get(), ui::TableViewRowAnimation::None);
        return;
    }
}

// True when the edition has open likes, a circle is set that is not followed, and circleType is
// none of 0, 5 and 6. With following at 0, type 4 is limited and type 5 is not. Without a
// circleModel nothing is limited.
bool CirclesListViewController::isLimitAction() const {
    if (!CirclesLook::current().openLikes || !circleModel || circleModel->following == 1) return false;
    return circleType != 0 && circleType != 5 && circleType != 6;
}

// ---- Notifications of other screens ----

void CirclesListViewController::likeAction(const platform::Notification& notification) {
    // The feed that sent the like hears its own notice too, as createEvents observes the name
    // sendLike and sendUnlike post. This must therefore just redraw the row and leave likeCount
    // alone.
    auto post = changedPostOf(notification);
    if (post) reloadRowOf(post.get(), ui::TableViewRowAnimation::None);
}

void CirclesListViewController::delCommentAction(const platform::Notification& notification) {
    auto post = changedPostOf(notification);
    if (post) reloadRowOf(post.get(), ui::TableViewRowAnimation::None);
}

void CirclesListViewController::onNewComment(const platform::Notification& notification) {
    auto post = changedPostOf(notification);
    if (!post || !tableView) return;
    auto row = rowOf(post.get());
    if (!row) return;
    // The number is written straight into the cell, which spares a row reload. When the table has
    // no cell for the row nothing is written; the count stays in the post for the next time a cell
    // is filled from it.
    auto cell =
        std::dynamic_pointer_cast<CampusShareCell>(tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(*row, 0)));
    if (cell) cell->btnComment->setTitle(std::to_string(post->commentCount));
}

// ---- The cells' taps ----

void CirclesListViewController::reloadCellWith(const std::shared_ptr<JXQItemInfo>& info) {
    if (info) reloadRowOf(info.get(), ui::TableViewRowAnimation::Automatic);
}

// The square's follow check comes first in either case. With openLikes the tap then goes straight
// to setLike; otherwise it passes login, level and follow checks in that order, and a failed one
// ends the tap with nothing sent.
void CirclesListViewController::onBtnLike(ui::Button& button, const std::shared_ptr<JXQItemInfo>& info) {
    if (!info) return;
    const CirclesLook& look = CirclesLook::current();
    if (look.squareFollowGateOnLike && isSquare && (!circleModel || circleModel->following != 1)) {
        showProgressHudWithText(kNotFollowedText);
        return;
    }
    if (look.openLikes) {
        setLike(button, info);
        return;
    }
    // The login step may outlast the cell, so the button is held weakly and the like is dropped if
    // it has gone. The post is held strongly.
    auto weakButton = std::static_pointer_cast<ui::Button>(button.shared_from_this());
    needLoginFunctionWithAction(whileShown([this, weakButton = std::weak_ptr<ui::Button>(weakButton), info] {
        const bool allowed = UserLevelHelper::haveLevelToDoWithFunctionName(
            kPostActionLevel, whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }));
        if (!allowed) return;
        if (isLimitAction()) {
            showProgressHudWithText(kNotFollowedText);
            return;
        }
        if (auto liveButton = weakButton.lock()) setLike(*liveButton, info);
    }));
}

// The button stays disabled from here until the request is answered or the question is declined,
// which stops a second tap from sending the same change again. Any new way out of this flow has to
// enable it again.
void CirclesListViewController::setLike(ui::Button& button, const std::shared_ptr<JXQItemInfo>& post) {
    button.setEnabled(false);
    std::weak_ptr<ui::Button> weakButton = std::static_pointer_cast<ui::Button>(button.shared_from_this());
    if (!post->isLike) {
        sendLike(weakButton, post);
        return;
    }
    if (!CirclesLook::current().asksBeforeUnlike) {
        sendUnlike(weakButton, post);
        return;
    }
    ui::AlertView::showWithActions("提示", std::string(kUnlikeQuestion),
                                   {"否",
                                    [weakButton] {
                                        // Declining sends nothing, so the button has to be freed
                                        // here.
                                        if (auto live = weakButton.lock()) live->setEnabled(true);
                                    }},
                                   {{"是", whileShown([this, weakButton, post] { sendUnlike(weakButton, post); })}});
}

// The post changes when the server agrees, not at the tap, so a failure needs no undoing beyond
// enabling the button.
void CirclesListViewController::sendUnlike(const std::weak_ptr<ui::Button>& button,
                                           const std::shared_ptr<JXQItemInfo>& post) {
    JXQModuleData::requestCancelPraiseShare(
        BaseShareParams::of(*post, circleType), nullptr,
        whileShown([this, button, post](const std::shared_ptr<RootModel>&) {
            // The button may be gone by now; the post, its row and the notice are still brought up
            // to date.
            if (auto live = button.lock()) {
                live->setEnabled(true);
                if (live->imageView()) BaseHelperText::animationWithView(*live->imageView(), kUnlikePulseScale);
            }
            // Both fields are set before reloadRowOf and the notice, because the cell and the
            // observers read them from this same object.
            post->isLike = false;
            post->likeCount = std::max<int64_t>(0, post->likeCount - 1);
            reloadRowOf(post.get(), ui::TableViewRowAnimation::None);
            if (CirclesLook::current().announcesLikes) {
                platform::NotificationCenter::defaultCenter()->post(circleNotification::kCirclesLike, post);
            }
        }),
        whileShown([this, button](const std::string& text, int64_t code) {
            showProgressHudWithFailText(text, code);
            if (auto live = button.lock()) live->setEnabled(true);
        }));
}

void CirclesListViewController::sendLike(const std::weak_ptr<ui::Button>& button,
                                         const std::shared_ptr<JXQItemInfo>& post) {
    JXQModuleData::requestPraiseShare(
        BaseShareParams::of(*post, circleType), nullptr,
        whileShown([this, button, post](const std::shared_ptr<RootModel>&) {
            if (auto live = button.lock()) {
                live->setEnabled(true);
                if (live->imageView()) BaseHelperText::animationWithView(*live->imageView(), kLikePulseScale);
            }
            post->isLike = true;
            post->likeCount += 1;
            reloadRowOf(post.get(), ui::TableViewRowAnimation::None);
            if (CirclesLook::current().announcesLikes) {
                platform::NotificationCenter::defaultCenter()->post(circleNotification::kCirclesLike, post);
                // rowOf gives an optional, and an empty one is not equal to 0, so a post that has
                // left the list does not clean the flag. isSendDynamicLater is set by haveNewJXQ.
                if (rowOf(post.get()) == 0 && isSendDynamicLater) cleanUnreadFlag();
            }
        }),
        [button](const std::string& text, int64_t) {
            // This handler uses the weak button and nothing of the screen, so it has no need of
            // the whileShown wrapper the other answers have.
            ui::AlertView::showWithActions("错误", text, {"确定", nullptr});
            if (auto live = button.lock()) live->setEnabled(true);
        });
}

// Level and follow checks run before the login step here, the reverse of onBtnLike. Nothing is
// deleted yet: the post is put aside and clickedButtonAtIndex does the work once the alert is
// answered.
void CirclesListViewController::onBtnDelete(const std::shared_ptr<JXQItemInfo>& info) {
    if (!info) return;
    const bool allowed = UserLevelHelper::haveLevelToDoWithFunctionName(
        kPostActionLevel, whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }));
    if (!allowed) return;
    if (isLimitAction()) {
        showProgressHudWithText(kNotFollowedText);
        return;
    }
    needLoginFunctionWithAction(whileShown([this, info] {
        // The alert's answer brings just a button index, so the post must be stored before the
        // alert is shown.
        awaitingDeletion_ = info;
        auto alert = ui::View::make<ui::AlertView>(std::nullopt, std::string(kDeleteQuestion),
                                                   asDelegate<ui::AlertViewDelegate>(), std::string("取消"),
                                                   std::vector<std::string>{"删除"});
        deleteAlert_ = alert;
        alert->show();
    }));
}

void CirclesListViewController::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) {
    // deleteAlert_ is weak and serves to recognise this feed's own question; answers to other
    // alerts go on to the base class.
    if (deleteAlert_.lock().get() != &alert) {
        BaseTableViewLogicViewController::clickedButtonAtIndex(alert, buttonIndex);
        return;
    }
    // Index 0 is the cancel button and 1 is the single other button, the one that deletes.
    if (buttonIndex != 1 || !awaitingDeletion_) return;
    // The local copy keeps this post for the answer even if a later tap puts another into
    // awaitingDeletion_.
    auto post = awaitingDeletion_;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    JXQModuleData::requestRemoveShare(
        BaseShareParams::of(*post, circleType), nullptr, whileShown([this, post](const std::shared_ptr<RootModel>&) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // The row is looked up again now, since the list may have changed while the request
            // ran. A post no longer in it removes no row, yet the deletion is still announced.
            removeCellWithJxqItemInfo(post);
            if (CirclesLook::current().announcesDeletions) {
                platform::NotificationCenter::defaultCenter()->post(circleNotification::kDeleteCircle, post);
            }
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

void CirclesListViewController::onHomeworkReportClicked(const std::shared_ptr<JXQItemInfo>& info) {
    if (!info || !CirclesLook::current().homeworkReports) return;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Without a current role this is false, and the parent page is opened.
    const bool teacher = role && role->roleType == 1;
    RouteHelper::navigationToVCWithSelf(self<ui::ViewController>(),
                                        teacher ? "HomeworkReportForTeacherView" : "HomeworkReportForParentView",
                                        [info](RouteParameters& p) { p["homeworkId"] = info->homeworkId; });
}

void CirclesListViewController::onvisibleClassesBtnClicked(const std::shared_ptr<JXQItemInfo>& info) {
    if (!info) return;
    // The feed opens nothing itself; it hands the post's classes to whoever observes this name.
    platform::NotificationCenter::defaultCenter()->post(circleNotification::kPushCircleSendRangeListVC,
                                                        info->targetClasses);
}

}  // namespace quv
