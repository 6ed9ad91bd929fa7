#pragma once
// The gift centre "礼品中心": the role's gift packs, newest first, ten at a
// time, one card each under its date, with the badge "新礼包，点击查看" for
// a new pack and "礼包已打开，点击查看" for an opened one. A pull-down asks
// for the newest ten again, a pull-up for the ten before the last; a failed
// request with no card shown shows its failure with "再试一次", which asks
// for the newest ten again. A card opens the gift's page with the role's
// identity, which only a trusted page receives. Opened with the
// conversation's newest message (directly or by the route
// "GiftCenterListViewController" with "giftMessageInfo"), whose
// conversation it marks read.
#include <cstdint>
#include <memory>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class CampusGiftModel;
class MessageInfo;
class PullParams;

class GiftCenterListCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "GiftCenterListCellIdentifier";
    static constexpr const char* kNewTitle = "新礼包，点击查看";
    static constexpr const char* kOpenedTitle = "礼包已打开，点击查看";

    GiftCenterListCell();
    std::shared_ptr<platform::ui::Label> titleLabel;
    std::shared_ptr<platform::ui::ImageView> imageViewWithUrl;
    std::shared_ptr<platform::ui::Button> button;
    int64_t status = 0;

    void setSelected(bool selected, bool animated = false) override;
    // The badge of `status`.
    void showBadge();
};

class GiftCenterListViewController : public BaseTableViewLogicViewController,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "GiftCenterListViewController";
    static constexpr const char* kTitle = "礼品中心";
    static constexpr int64_t kPageSize = 10;

    void setGiftMessageInfo(std::shared_ptr<MessageInfo> message);
    const std::shared_ptr<MessageInfo>& giftMessageInfo() const { return giftMessageInfo_; }
    const std::vector<std::shared_ptr<CampusGiftModel>>& modelArray() const { return modelArray_; }
    std::shared_ptr<PullParams> param;

    void loadData() override;
    void createViews() override;
    void createEvents() override;
    void requestCampusGifts();

    long numberOfSectionsInTableView(platform::ui::TableView&) override {
        return static_cast<long>(modelArray_.size());
    }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 225; }
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return 45; }
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    void willDisplayCell(platform::ui::TableView&, platform::ui::TableViewCell& cell,
                         const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    // The network-broken or load-failed prompt with "再试一次" as the table's footer.
    void showListFailure(int64_t code);
    std::shared_ptr<MessageInfo> giftMessageInfo_;
    std::vector<std::shared_ptr<CampusGiftModel>> modelArray_;
};

}  // namespace quv
