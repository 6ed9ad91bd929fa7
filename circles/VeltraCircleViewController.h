#pragma once
// The circles tab of "QuvKesmar": one list of circles from up to three
// sources, shown in this order: the user's own circle covers, the circles the
// user has on the partner learning site, and the circles of an outside
// circle service (the three stored ones, shown before their request
// returns; none for a free user). The partner list comes from the address
// configured for it or the built-in one; only with the built-in list does
// the list end with a row for discovering more circles.
//
// A refresh asks each source whose loading flag is clear and sets its flag;
// 60 seconds later (on the clock) it clears all three, so appearances in
// between send nothing while a pull-down always asks again. When the
// partner and the outside lists have both failed, the table shows the
// no-network or load-failed prompt with a retry; with neither list holding
// a circle it shows "暂时没有圈子数据".
//
// A tapped circle opens as its source requires: an own circle in the post
// list, an outside circle at its address (with an app token when it names a
// learning app, and then only on the outside service's origin), a partner
// circle in the partner app with an app token when that app is installed,
// else at its partner page (PartnerCircleLinks). Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"

namespace platform {
struct Notification;
}

namespace quv {

class QojCircle;
class CPAppGrantModel;

class VeltraCircleViewController : public BaseTableViewLogicViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "VeltraCircleViewController";
    static constexpr const char* kEmptyText = "暂时没有圈子数据";
    static constexpr const char* kEmptyIcon = "empty/km_empty_circle";
    static constexpr const char* kEmptyOldIcon = "emptyDataIcon.pics/bussinessEmptyData";
    static constexpr const char* kMoreCirclesText = "发现更多圈子";
    static constexpr const char* kOpeningPartnerText = "正在打开Ombrel，请稍候...";
    static constexpr const char* kNoAddressText = "没有提供访问地址";
    static constexpr const char* kPlusCellIdentifier = "PlusId";
    static constexpr double kLoadingResetSeconds = 60;
    static constexpr double kRowHeight = 170;
    static constexpr int64_t kOutsidePageSize = 3;

    std::vector<std::shared_ptr<QojCircle>> allCircleDataSource;
    std::vector<std::shared_ptr<QojCircle>> quvCircleDattaSource;
    std::vector<std::shared_ptr<QojCircle>> VeltraDataSource;
    std::vector<std::shared_ptr<QojCircle>> grownUpDataSource;
    std::shared_ptr<QojCircle> selectedCircle;
    bool isQuvCircleLoading = false;
    bool isQojCircleLoading = false;
    bool grownUpCircleLoading = false;
    bool grownUpFaile = false;
    bool QojFaile = false;
    bool isEndPullLoading = false;
    bool isShowMoreCircle = false;

    void loadData() override;
    void createViews() override;
    void createEvents() override;
    void viewDidAppear(bool animated) override;

    void initRefreshUI();
    void registerNotify();
    void loginSuccess(const platform::Notification& notification) override;
    void logoutSuccess(const platform::Notification& notification);
    void forceRefreshByFullTableView();
    void forceRefresh();
    void setLoadingForNo();
    void getCircleListWhenNoData();
    void getQojCircleList();
    void getGrownUpCircleList();
    void getQuvCircleList();
    void combDataSource();
    void requestQojCircleCallback(const std::vector<std::shared_ptr<QojCircle>>& list);
    void getGrownUpCircleListCallback(const std::vector<std::shared_ptr<QojCircle>>& list);
    void endPullLoading();

    void navigationToCircleListVC();
    void navigationToGrownUpVC();
    void navigationToWebViewWithUrl(const std::string& url);
    void getMoreCirles();
    void requestFor3rdAuthCallbackWithQoj(const std::shared_ptr<CPAppGrantModel>& grant);
    void requestFor3rdAuthCallbackWithGrown(const std::shared_ptr<CPAppGrantModel>& grant);

    // TableViewDataSource / TableViewDelegate
    long numberOfRowsInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    void showBothFailedPrompt(int64_t code);
    void openPartnerCircle();
    void openInPartnerApp(const std::optional<std::string>& address);
    std::shared_ptr<platform::ui::TableViewCell> plusCell(platform::ui::TableView& table);
};

}  // namespace quv
