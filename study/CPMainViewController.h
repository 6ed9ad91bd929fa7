#pragma once
// The app market: the learning apps the back end offers the role, each
// with its monthly price, under a cycling advertisement pager (3 s a page).
// A tap on an app opens it (after the login gate); a tap on an
// advertisement opens its page. Appearing loads the list unless
// advertisements are there already, or a load that an appearance started
// is less than 60 seconds old; a pull-down and a sign-in always load. A
// failed load with no app shown shows its failure with "再试一次" under the
// headers (apps shown stay) and its text. In the editions that ask for it,
// nobody signed in sees the not-signed-in prompt and nothing is loaded.
// Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/foundation/Clock.h"
#include "views/base/BaseTableViewCell.h"

namespace platform {
class Timer;
struct Notification;
}  // namespace platform
namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class ADModel;
class CPModel;
class TzCycleScrollView;

// A market row, 73 points high: the icon, the name, the description and the
// price (hidden where the app's price is not known; a price of 0 shows 0.00).
class CPBusinessCell : public BaseTableViewCell {
public:
    static constexpr double kHeight = 73;
    CPBusinessCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    std::shared_ptr<platform::ui::ImageView> iconImgView() const { return iconImgView_; }
    std::shared_ptr<platform::ui::Label> priceLabel() const { return priceLabel_; }
    std::shared_ptr<platform::ui::ImageView> arrowImgView() const { return arrowImgView_; }
    std::shared_ptr<platform::ui::Label> titleLabel() const { return titleLabel_; }
    std::shared_ptr<platform::ui::Label> subTitleLabel() const { return subTitleLabel_; }

private:
    void initUI(const platform::ui::Rect& frame);
    std::shared_ptr<platform::ui::ImageView> iconImgView_;
    std::shared_ptr<platform::ui::Label> priceLabel_;
    std::shared_ptr<platform::ui::ImageView> arrowImgView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> subTitleLabel_;
};

class CPMainViewController : public BaseTableViewLogicViewController,
                             public platform::ui::TableViewDataSource,
                             public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "CPMainViewController";
    static constexpr const char* kCellIdentifier = "TzIconLabelCellCellString";
    static constexpr const char* kEmptyIcon = "emptyDataIcon.pics/bussinessEmptyData";
    static constexpr const char* kEmptyText = "暂无精品应用";
    static constexpr const char* kSignInText = "要使用各种教学辅助类应用吗？登录“咻”一下就可以了哦。";
    static constexpr platform::Duration kHold{60'000};

    CPMainViewController();

    const std::optional<std::vector<std::shared_ptr<ADModel>>>& advImgNameList() const { return advImgNameList_; }
    const std::vector<std::shared_ptr<CPModel>>& cpListDataSource() const { return cpListDataSource_; }
    std::shared_ptr<ADModel> currentAdvModel() const { return currentAdvModel_; }
    bool isLoading() const { return isLoading_; }
    // Made on first use.
    std::shared_ptr<TzCycleScrollView> advScrollView();

    void createViews() override;
    void createEvents() override;
    void viewDidAppear(bool animated) override;

    void requestCpList();
    void loadCpList(const std::vector<std::shared_ptr<CPModel>>& apps);
    void loadAdvData(const std::vector<std::shared_ptr<ADModel>>& ads);
    void navigationToWebVC(long index);
    void navigationToCPDetailVC(const std::shared_ptr<CPModel>& app);
    void loginSuccess(const platform::Notification& notification) override;
    void candRefreshCpData() { isLoading_ = false; }

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;
    double heightForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    // A failed load with no app shown: the network-broken or load-failed
    // prompt with "再试一次" under the headers (the table's footer).
    void showListFailure(int64_t code);
    std::optional<std::vector<std::shared_ptr<ADModel>>> advImgNameList_;
    std::vector<std::shared_ptr<CPModel>> cpListDataSource_;
    std::shared_ptr<TzCycleScrollView> advScrollView_;
    std::shared_ptr<ADModel> currentAdvModel_;
    std::shared_ptr<platform::Timer> holdTimer_;
    bool isLoading_ = false;
};

}  // namespace quv
