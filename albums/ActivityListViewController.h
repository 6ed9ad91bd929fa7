#pragma once
// "活动": the campus activities of the current role (the home data's command
// 10076), 10 a page in the server's order, one card each: the picture, the
// title, the category, "时间:M/d - M/d", the state ("进行中", "已过期" with
// the seal, "尚未开始", or the number of any other state), the description,
// the push text and a red dot while the activity's conversation (send type
// 7) has unread messages. Pull down for the newest page, pull up for the
// page older than the last card. 2 seconds after every successful reply all
// activity messages are marked read. A card opens the activity's page, with
// the signed-in identity when it asks for it ("needLogin" 1). Failures show
// no text; an empty answer shows "暂无活动，敬请期待", a failure before any
// answer the failure with "再试一次", which asks for the newest page again.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class ActivityModel;
class CornerRadiusView;
class PullParams;
class TzImgTitleButton;

class ActivityListCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "ActivityCellIdentifier";

    explicit ActivityListCell(const std::string& reuseIdentifier);

    std::shared_ptr<platform::ui::ImageView> topImageView;
    std::shared_ptr<platform::ui::ImageView> sealImageView;
    std::shared_ptr<platform::ui::ImageView> dotImageView;
    std::shared_ptr<platform::ui::Label> titleLabel;
    std::shared_ptr<platform::ui::Label> dateLabel;
    std::shared_ptr<platform::ui::Label> stateLabel;
    std::shared_ptr<platform::ui::Label> contentLabel;
    std::shared_ptr<platform::ui::Label> msgLabel;
    std::shared_ptr<CornerRadiusView> categoryLabel;
    std::shared_ptr<TzImgTitleButton> attendButton;

    // Sizes the card to its texts and turns the state number into its look.
    void changeLayout();
};

class ActivityListViewController : public BaseTableViewLogicViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "ActivityListViewController";
    static constexpr int64_t kPageSize = 10;
    static constexpr uint64_t kActivitySendType = 7;
    static constexpr double kMarkReadDelay = 2;
    static constexpr const char* kEmptyText = "暂无活动，敬请期待";

    ActivityListViewController();

    const std::vector<std::shared_ptr<ActivityModel>>& modelArray() const { return activities_; }
    std::shared_ptr<PullParams> params() const { return params_; }
    bool isFirst() const { return isFirst_; }
    // The row heights measured so far, by activity id.
    const std::map<std::string, double>& heightDict() const { return heights_; }
    std::shared_ptr<platform::ui::View> noActivityView();

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void getNew();
    void getOld();
    void requestActivityList();
    static void markMessageReaded();
    void navigationToSchoolVC(const std::shared_ptr<ActivityModel>& activity);

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return 20; }
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 1; }
    void willDisplayCell(platform::ui::TableView&, platform::ui::TableViewCell&,
                         const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    // The network-broken or load-failed prompt with "再试一次" as the table's footer.
    void showListFailure(int64_t code);
    std::vector<std::shared_ptr<ActivityModel>> activities_;
    std::shared_ptr<PullParams> params_;
    std::map<std::string, double> heights_;
    bool isFirst_ = true;
    std::shared_ptr<platform::ui::View> noActivityView_;
};

}  // namespace quv
