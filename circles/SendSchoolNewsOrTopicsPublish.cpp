// Publishing from the compose screen: the checks, the parameters, the
// sending indicator and the announcement; and, in the edition that has
// them, the sync rows and their follow-ups after a publish.
#include <algorithm>

#include "albums/AlbumModels.h"
#include "albums/AlbumModuleData.h"
#include "circles/CircleModel.h"
#include "circles/CirclesListViewController.h"
#include "circles/CirclesLook.h"
#include "circles/JXQModels.h"
#include "circles/JXQModuleData.h"
#include "circles/SendSchoolNewsOrTopicsViewController.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "session/BasicModuleData.h"
#include "statistics/StatisticsService.h"
#include "views/input/PlaceholderTextView.h"

namespace quv {

namespace ui = platform::ui;

namespace {

// A circle post, as the growth tree files it.
constexpr int64_t kPublishedPostInfoType = 3;
constexpr const char* kCollectedText = "已经添加成功，你可以去成长树查看了";
constexpr const char* kAlbumSyncedText = "同步到班级相册成功";
constexpr const char* kAlbumSyncFailedText = "同步到班级相册失败";

}  // namespace

// ---- Publishing ----

void SendSchoolNewsOrTopicsViewController::publishShareAction() {
    contentTextView->resignFirstResponder();
    hiddenChatFaceView();
    // An empty refusal text means the post may go out. Otherwise the refusal itself chooses
    // between an alert to be confirmed and a passing message, and the screen stays as it was.
    const Refusal refusal = publishRefusal();
    if (!refusal.text.empty()) {
        if (refusal.alert) {
            ui::AlertView::show(std::string("提示"), refusal.text, std::string("确定"), {}, nullptr);
        } else {
            showProgressHudWithText(refusal.text);
        }
        return;
    }
    send();
}

// Collects the fields of the screen into one request. Its three callbacks show the sending
// indicator, pass the new post's id to finishPublish, or replace the indicator with the failure
// text and leave the screen open for another try.
void SendSchoolNewsOrTopicsViewController::send() {
    const CirclesLook& look = CirclesLook::current();
    AddShareParams params;
    params.content = contentTextView->text();
    params.images = images;
    params.classIds = classIds;
    params.circleId = circleIdType;
    // The first part depends on sendCirclesType_, and the sync rows may add a second. With type 1
    // and the class group row ticked the result is "2,3", with no row ticked "2,0", and with only
    // the album row ticked it stays "2", since that copy is made by a request of its own after the
    // publish.
    std::string syncType = sendCirclesType_ == 1 ? "2" : "1";
    params.topicCircleId = circleModel ? circleModel->circleId : 0;
    if (look.composeSyncs) {
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        if (role && role->isParent()) params.classId = std::to_string(role->classId);
        // Remembered here because runFollowUps reports it later, so the statistics agree with what
        // was sent.
        classGroupTicked_ = syncTicked(kClassGroupRow);
        if (synchToWhere.empty()) {
            syncType += ",0";
        } else if (classGroupTicked_) {
            syncType += ",3";
        }
    }
    params.syncType = syncType;
    // The callbacks share ownership of the screen, so it is still there to answer when the request
    // ends.
    auto keep = self<SendSchoolNewsOrTopicsViewController>();
    JXQModuleData::requestAddShare(
        params, [keep] { keep->showProgressHud(std::string(kSendingText), true, false); },
        [keep](const std::string& id) { keep->finishPublish(id); },
        [keep](const std::string& text, int64_t code) {
            keep->hideProgressHud();
            keep->showProgressHudWithFailText(text, code);
        });
}

// Takes over once the post exists. The notification goes out before the screen leaves or any
// follow-up starts, so the result of a follow-up has no effect on it. With the sync rows in use,
// runFollowUps also takes charge of the closing message and of leaving.
void SendSchoolNewsOrTopicsViewController::finishPublish(const std::string& id) {
    hideProgressHud();
    jxqItemInfoId = id;
    platform::NotificationCenter::defaultCenter()->post(circleNotification::kSubmitNewShare);
    if (CirclesLook::current().composeSyncs) {
        runFollowUps(id);
        return;
    }
    showProgressHudWithText(kSentText);
    popViewController();
}

// ---- The sync rows and their follow-ups ----

std::vector<std::string> SendSchoolNewsOrTopicsViewController::syncRowTexts() const {
    // Row numbers depend on role, pictures and isHiddenClassGroup. With pictures and the class
    // group shown, a parent has class group 0, growth tree 1 and album 2, while a teacher has the
    // album at 1. Code that needs a certain row therefore compares its text, not its number.
    const bool pictures = !images.empty();
    auto global = QuvGlobal::sharedQuvGlobal();
    std::vector<std::string> rows;
    if (!isHiddenClassGroup) rows.emplace_back(kClassGroupRow);
    if (!pictures) return rows;
    if (global->isParent()) rows.emplace_back(kGrowthTreeRow);
    if (global->isParent() || global->isTeacher()) rows.emplace_back(kAlbumRow);
    return rows;
}

// Turns the ticked numbers back into texts using the rows now in the view. Tick 2 is the album for
// a parent with all three rows, but matches nothing in a list of two; numbers outside the list are
// passed over.
bool SendSchoolNewsOrTopicsViewController::syncTicked(const std::string& row) const {
    if (!synchView) return false;
    const auto& texts = synchView->dataSource();
    for (int64_t ticked : synchToWhere) {
        if (ticked >= 0 && ticked < static_cast<int64_t>(texts.size()) && texts[static_cast<size_t>(ticked)] == row) {
            return true;
        }
    }
    return false;
}

// Fits the rows to whether the post has pictures, since the growth tree and the album are offered
// only with them, and then places them again.
void SendSchoolNewsOrTopicsViewController::rebuildSyncRows() {
    if (!synchView) return;
    auto global = QuvGlobal::sharedQuvGlobal();
    if (!images.empty()) {
        // Other roles keep the rows as they were.
        if (global->isParent() || global->isTeacher()) {
            synchView->reloadWithselectType(SelectTableViewCellView::kMultipleSelect, syncRowTexts(), synchToWhere);
            // Also brings the view back after the last branch has hidden it.
            synchView->setHidden(synchView->dataSource().empty());
        }
    } else if (!isHiddenClassGroup) {
        // Without pictures only the class group row remains. It is row 0 in the longer list too,
        // so its tick can be carried over by number: {0, 2} becomes {0}, and {2} becomes empty.
        // synchToWhere is set here because a reload does not call didSelectCell.
        const bool first = std::find(synchToWhere.begin(), synchToWhere.end(), 0) != synchToWhere.end();
        synchToWhere = first ? std::vector<int64_t>{0} : std::vector<int64_t>{};
        synchView->reloadWithselectType(SelectTableViewCellView::kMultipleSelect, {kClassGroupRow}, synchToWhere);
        synchView->setHidden(false);
    } else {
        synchView->setHidden(true);
    }
    placeSyncRows();
}

// Stacks what lies below the text panel and sets the scrollable height to match. It uses synchView
// unchecked, so the caller has to make sure there is one.
void SendSchoolNewsOrTopicsViewController::placeSyncRows() {
    const double w = screenSize.width;
    const double panelBottom = contentContainerView->frame().maxY();
    if (!dynamicBtn) {
        ui::Rect rows = synchView->frame();
        rows.origin.y = panelBottom + 15;
        synchView->setFrame(rows);
        scrollView->setContentSize({w, rows.maxY() + 50});
        return;
    }
    // The animation holds the views themselves and not the screen, so it does not depend on the
    // screen still being there.
    auto button = dynamicBtn;
    auto rowsView = synchView;
    auto scroll = scrollView;
    ui::View::animate(kPanelDuration, [button, rowsView, scroll, panelBottom, w] {
        // With the panel ending at 200, a button 44 high and rows 88 high, the button takes 215 to
        // 259, the rows 274 to 362, and the content ends at 471. The rows are placed from the
        // button's new frame, so the button has to move first.
        ui::Rect range = button->frame();
        range.origin.y = panelBottom + 15;
        button->setFrame(range);
        ui::Rect rows = rowsView->frame();
        rows.origin.y = range.maxY() + 15;
        rowsView->setFrame(rows);
        scroll->setContentSize({w, rows.maxY() + 109});
    });
}

void SendSchoolNewsOrTopicsViewController::didSelectCell(SelectTableViewCellView& view,
                                                         const std::vector<int64_t>& selectedIndex,
                                                         int64_t touchIndex) {
    // The view sends the full set of ticks each time, so it replaces the old one; syncTicked and
    // the publish read it from here.
    synchToWhere = selectedIndex;
    const auto& texts = view.dataSource();
    const bool growthTree = touchIndex >= 0 && touchIndex < static_cast<int64_t>(texts.size()) &&
                            texts[static_cast<size_t>(touchIndex)] == kGrowthTreeRow;
    // The call comes for ticking and unticking alike. Only a touched row that is now in the set
    // was ticked, and only then does the growth tree panel open.
    const bool ticked = std::find(selectedIndex.begin(), selectedIndex.end(), touchIndex) != selectedIndex.end();
    if (growthTree && ticked && QuvGlobal::sharedQuvGlobal()->isParent()) {
        if (!growthTree_) {
            growthTree_ = ui::View::make<FavoriteGrowingTreeView>(ui::Rect{30, 104, screenSize.width - 60, 230},
                                                                  asDelegate<FavoriteGrowingTreeViewDelegate>());
        }
        growthTree_->show();
    }
}

// Only kept for now; runFollowUps sends it as the tagId of the growth tree request.
void SendSchoolNewsOrTopicsViewController::favoriteGrowingTreeMutipleBoxData(int64_t tagId) {
    growingTreeIndex = tagId;
}

// Cancelling the panel takes back the tick that opened it. cancelSelectedCellWithIndex calls
// didSelectCell, which brings synchToWhere up to date and, the row no longer being ticked, does
// not open the panel again.
void SendSchoolNewsOrTopicsViewController::favoriteGrowingTreeMutipleBoxCancelBtnClicked() {
    if (!synchView) return;
    const auto& texts = synchView->dataSource();
    for (size_t row = 0; row < texts.size(); ++row) {
        if (texts[row] == kGrowthTreeRow) synchView->cancelSelectedCellWithIndex(static_cast<int64_t>(row));
    }
}

// Makes the extra copies of a post that is already published. Growth tree and album are separate
// requests that do not wait for each other, and a failure of either leaves the post as it is.
void SendSchoolNewsOrTopicsViewController::runFollowUps(const std::string& id) {
    const bool album = syncTicked(kAlbumRow);
    const bool growthTree = syncTicked(kGrowthTreeRow) && QuvGlobal::sharedQuvGlobal()->isParent();
    if (sendCirclesType_ == 1) {
        // Joins the ticked kinds in fixed order, whatever the order of ticking: class group and
        // growth tree give "1,3". Nothing is reported when no row is ticked.
        std::string kinds;
        for (const auto& [on, kind] :
             {std::pair{classGroupTicked_, "1"}, std::pair{album, "2"}, std::pair{growthTree, "3"}}) {
            if (!on) continue;
            if (!kinds.empty()) kinds += ",";
            kinds += kind;
        }
        if (!kinds.empty()) StatisticsService::sharedStatisticsService()->moduleClassSynchronizeWithSyncType(kinds);
    }
    // The class group needs no request here, as it went out within syncType, so a post with only
    // that row ticked ends like a plain one.
    if (!album && !growthTree) {
        showProgressHudWithText(kSentText);
        popViewController();
        return;
    }
    // Each completion leaves the screen if it is still shown, and says how
    // it went also when the screen has left already.
    auto leave = whileShown([this] {
        // With both requests running this is called twice. The first call pops the screen; the
        // second must find that it is no longer on top, or it would pop the screen beneath.
        auto* navigation = navigationController();
        if (navigation && navigation->topViewController().get() == this) popViewController();
    });
    auto keep = self<SendSchoolNewsOrTopicsViewController>();
    if (growthTree) {
        auto params = std::make_shared<ShareToGrowTreeParams>();
        params->infoId = id;
        params->infoType = kPublishedPostInfoType;
        params->tagId = growingTreeIndex;
        params->content = contentTextView->text();
        BasicModuleData::sharedBasicModuleData()->requestShareToGrowTree(
            params, nullptr,
            [leave, keep](const std::string&) {
                keep->showProgressHudWithText(kCollectedText);
                leave();
            },
            [leave, keep](const std::string& text, int64_t code) {
                // A failed copy closes the screen as well: the post is out, and staying would
                // invite sending it twice.
                leave();
                keep->showProgressHudWithFailText(text, code);
            });
    }
    if (album) {
        auto params = std::make_shared<UploadAlbumPhotoParams>();
        params->photos = images;
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        // Only a parent's role supplies a class; for anyone else, or without a role, 0 is sent.
        params->classId = role && role->isParent() ? role->classId : 0;
        AlbumModuleData::requestUploadPhotos(
            params, nullptr,
            [leave, keep](const std::string&) {
                keep->showProgressHudWithText(kAlbumSyncedText);
                leave();
            },
            [leave, keep](const std::string&, int64_t code) {
                leave();
                // The text that came with the failure is dropped for a fixed one that says the
                // album copy failed, not the post; the code is still passed on.
                keep->showProgressHudWithFailText(std::string(kAlbumSyncFailedText), code);
            });
    }
}

}  // namespace quv
