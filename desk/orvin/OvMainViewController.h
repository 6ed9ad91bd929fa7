#pragma once
// The Orvin home's education news ("教育资讯"): the banner advertisements of
// the desk (place 1) as a 100-point header, then the education-aid items,
// 20 a page, newest first, 80 points a row. The list loads once when its
// views are built and again on every sign-in, with the banner; a pull-down
// loads the newest page again, a pull-up the page older than the last row.
// Pages merge by the request they answer (OvNewsPages): overlapping loads
// never show a row twice. Every answer ends both refresh controls; an empty
// page ends the list (the pull-up control shows that no more come), a
// failure shows the server's text and keeps the rows. A row opens its item
// in the general web page ("教育资讯"); a banner opens its page. Main thread
// only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "desk/orvin/OvNewsPages.h"
#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"

namespace quv {

class ADModel;
class ADScrollView;
class EducationAidModel;

class OvMainViewController : public BaseTableViewLogicViewController,
                             public platform::ui::TableViewDataSource,
                             public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "OvMainViewController";
    static constexpr const char* kNewsTitle = "教育资讯";
    static constexpr int64_t kPageSize = 20;
    static constexpr uint64_t kBannerPlace = 1;
    static constexpr double kBannerHeight = 100;
    static constexpr double kBannerSeconds = 3;
    // The purpose code of the general web page that shows an education-aid item.
    static constexpr int32_t kEducationAidPage = 3;
    static constexpr long kBannerSection = 0;
    static constexpr long kNewsSection = 1;

    OvMainViewController();
    ~OvMainViewController() override;

    // The rows shown, in the order received.
    OvNewsPages::Items dataSource;
    // The banner item tapped last, and the banner items received last.
    std::shared_ptr<ADModel> currentAdvModel;
    std::vector<std::shared_ptr<ADModel>> advImgNameList;
    // The banner pager, made once banner items have come; nullptr while there are none.
    std::shared_ptr<ADScrollView> advScrollView();

    void createViews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void registerNotify();
    void initRefreshUI();
    // Sign-in: the avatar, the banner and the newest page.
    void loginNotify();
    void reloadMainDataList();
    void loadEarierData();
    // The page older than the date, or the newest page without one.
    void requestMainIndexDataWithLastUpdateTime(const std::optional<platform::Date>& lastUpdateTime);
    void requestAdvList();
    void navigationToWebVC(long index);
    // Ends the pull-down refresh and shows that no more pages come.
    void hiddenMyTableViewFooter();
    // The page requests still waiting for their answers.
    int requestsOut() const { return requestsOut_; }

    // ---- Table ----
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;
    double heightForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    void showBanner(const std::vector<std::shared_ptr<ADModel>>& list);
    void pageArrived(const OvNewsPages::Ticket& ticket, const OvNewsPages::Items& page);
    void pageFailed(const std::string& text, int64_t code);

    OvNewsPages pages_;
    int requestsOut_ = 0;
    std::shared_ptr<ADScrollView> advScrollView_;
};

}  // namespace quv
