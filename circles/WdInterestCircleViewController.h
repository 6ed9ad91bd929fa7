#pragma once
// The interest home of the province edition: the home's recommended circles
// ("推荐圈子") under an advertisement banner, and the hot topics ("热门话题")
// below them, each drawn by TopicTableViewCell. The advertisements are asked
// for once, when the screen is built; the banner pages every 3 seconds while
// the screen is shown and opens a tapped advertisement's page. The hot topics
// are asked for only for a signed-in user; the section keeps one row while
// there are none. No row can be swiped and no prompt shows. Sign-in and
// sign-out only mark the lists for a reload. Main thread only.
#include <memory>
#include <vector>

#include "circles/InterestCircleViewController.h"

namespace quv {

class ADModel;
class ADScrollView;
class JXQItemModel;

class WdInterestCircleViewController : public InterestCircleViewController {
public:
    static constexpr const char* kClassName = "WdInterestCircleViewController";
    static constexpr const char* kHotSectionTitle = "推荐圈子";
    static constexpr const char* kTopicSectionTitle = "热门话题";
    static constexpr double kBannerHeight = 100;
    static constexpr double kBannerSeconds = 3;
    // The advertisements of the circle home.
    static constexpr uint64_t kAdPlace = 1;

    std::vector<std::shared_ptr<ADModel>> adDataSource;
    std::vector<std::shared_ptr<JXQItemModel>> topicList;
    std::shared_ptr<ADScrollView> adScrollView();

    void createViews() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void getCircleList() override;
    void showEmptyPromotion() override {}
    void logoutSuccess(const platform::Notification& notification) override;
    // Opens the advertisement of the banner (counted among those with a picture).
    void navigationToADWebView(long index);

protected:
    std::string hotSectionTitle() const override { return kHotSectionTitle; }
    std::string listSectionTitle() const override { return kTopicSectionTitle; }
    std::string moreButtonTitle() const override;
    bool rowsCanBeSwiped() const override { return false; }
    bool observesNewShares() const override { return false; }
    long listRows() const override;
    double listRowHeight() const override;
    std::shared_ptr<platform::ui::TableViewCell> listCell(platform::ui::TableView& table, long row) override;
    void didSelectListRow(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    void requestAdvertisements();
    void showAdvertisements(const std::vector<std::shared_ptr<ADModel>>& ads);
    std::vector<std::shared_ptr<ADModel>> pictureAds() const;
    std::shared_ptr<ADScrollView> adScrollView_;
};

}  // namespace quv
