#include "notifications/MoreNotifyReplyViewController.h"

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/NotificationModels.h"
#include "notifications/NotificationReplyCell.h"
#include "notifications/NotifyScreens.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(MoreNotifyReplyViewController)

void MoreNotifyReplyViewController::createViews() {
    setTitle(kTitle);
    const auto screen = platform::ui::Screen::main().bounds.size;
    tableView = View::make<platform::ui::TableView>(
        Rect{0, 0, screen.width, screen.height - platform::ui::Application::kStatusBarHeight - 44},
        platform::ui::TableViewStyle::Plain);
    BaseHelperText::setExtraCellLineHidden(*tableView);
    view()->addSubview(tableView);
}

void MoreNotifyReplyViewController::createEvents() {
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    initDownPullRefreshWithBlock(weakly(&MoreNotifyReplyViewController::loadNewerData));
    initUpPullRefreshWithBlock(weakly(&MoreNotifyReplyViewController::loadMoreData));
    headerBeginRefreshing();
}

void MoreNotifyReplyViewController::loadNewerData() {
    auto params = std::make_shared<PullNotiReplyParam>();
    params->msgId = model ? std::optional<std::string>(model->msgId) : std::nullopt;
    params->pullType = 1;
    params->size = kPageSize;
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestNotificationReplyList(
        params, [] {}, whileShown([this](const std::vector<std::shared_ptr<NotificationReplyModel>>& replies) {
            dataSource_ = replies;
            tableView->reloadData();
            headerEndRefreshing();
        }),
        whileShown([this](const std::string& text, int64_t) {
            showProgressHudWithText(text);
            headerEndRefreshing();
        }));
}

void MoreNotifyReplyViewController::loadMoreData() {
    auto params = std::make_shared<PullNotiReplyParam>();
    params->msgId = model ? std::optional<std::string>(model->msgId) : std::nullopt;
    params->notiDt = dataSource_.empty() || !dataSource_.back() ? std::nullopt : dataSource_.back()->dt;
    params->pullType = 2;
    params->size = kPageSize;
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestNotificationReplyList(
        params, [] {}, whileShown([this](const std::vector<std::shared_ptr<NotificationReplyModel>>& replies) {
            dataSource_.insert(dataSource_.end(), replies.begin(), replies.end());
            tableView->reloadData();
            footerEndRefreshing();
        }),
        whileShown([this](const std::string& text, int64_t) {
            showProgressHudWithText(text);
            footerEndRefreshing();
        }));
}

std::shared_ptr<platform::ui::TableViewCell> MoreNotifyReplyViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<NotificationReplyCell>(
        table.dequeueReusableCellWithIdentifier(NotificationReplyCell::kReuseIdentifier));
    if (!cell) {
        cell = View::make<NotificationReplyCell>();
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
        tap->addTarget(weakly(&MoreNotifyReplyViewController::tapAction));
        cell->iconImgView->setUserInteractionEnabled(true);
        cell->iconImgView->addGestureRecognizer(tap);
    }
    cell->iconImgView->setTag(path.row);
    cell->setNotificationReplyModel(dataSource_.at(static_cast<size_t>(path.row)));
    return cell;
}

double MoreNotifyReplyViewController::heightForRowAtIndexPath(platform::ui::TableView&,
                                                              const platform::ui::IndexPath& path) {
    const auto& reply = dataSource_.at(static_cast<size_t>(path.row));
    return reply ? NotificationReplyCell::getNotificationReplyCellHeightByNotificationReplyModel(*reply) : 40;
}

void MoreNotifyReplyViewController::tapAction(platform::ui::GestureRecognizer& tap) {
    auto* tapped = tap.view();
    if (!tapped || tapped->tag() < 0 || static_cast<size_t>(tapped->tag()) >= dataSource_.size()) return;
    const auto& reply = dataSource_[static_cast<size_t>(tapped->tag())];
    if (!reply) return;
    auto person = ContactModuleData::getContactInfoByContactId(std::to_string(reply->userId), reply->userType);
    if (!person) return;
    RouteHelper::navigationToVCWithSelf(sharedController(), notifyScreen::kPersonDetail,
                                        [person](RouteParameters& p) { p["person"] = person; });
}

}  // namespace quv
