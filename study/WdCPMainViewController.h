#pragma once
// The app market of the Wendaro editions: one table with the blackboard of
// the school term (a tap opens the term-date setting), "我的工具", the
// grid of the role's fixed tools ("发短信" opens the message composer, any
// other tool answers "敬请期待"), and "应用超市", the learning apps from the
// server (a tap opens the app). Until a user is signed in the login prompt
// covers it; sign-in loads the apps. A failed load with no app shown shows
// its failure with "再试一次" under the tools (apps shown stay). Each
// appearance replays the board's bar from 0 to week 1 of 20. Opened by name
// without values.
#include <memory>
#include <vector>

#include "logic-bases/BaseLogicViewController.h"
#include "platform/ui/TableView.h"
#include "views/grids/TzIconCollectionView.h"

namespace quv {

class BlackboardView;
class CPModel;
class TzCollectionCellModel;

class WdCPMainViewController : public BaseLogicViewController,
                               public platform::ui::TableViewDataSource,
                               public platform::ui::TableViewDelegate,
                               public TzIconCollectionViewDelegate {
public:
    static constexpr const char* kClassName = "WdCPMainViewController";
    static constexpr const char* kToolsTitle = "我的工具";
    static constexpr const char* kAppsTitle = "应用超市";
    static constexpr const char* kNoAppsText = "暂时没有应用数据";
    static constexpr const char* kComingText = "敬请期待";
    static constexpr const char* kSmsTool = "发短信";
    static constexpr const char* kComposerScreen = "SendNewMessageViewController";
    static constexpr const char* kTermScreen = "CPTermSettingViewController";

    WdCPMainViewController();
    ~WdCPMainViewController() override;

    std::shared_ptr<platform::ui::TableView> mainTableView;
    std::shared_ptr<BlackboardView> blackboradView;
    std::shared_ptr<TzIconCollectionView> contactsView;
    std::shared_ptr<TzIconCollectionView::ItemList> toolsArray = std::make_shared<TzIconCollectionView::ItemList>();
    const std::vector<std::shared_ptr<CPModel>>& cpListDataSource() const { return cpListDataSource_; }
    double startWeek = 0;
    double totalWeek = 0;

    void createViews() override;
    void viewDidAppear(bool animated) override;
    void loginSuccess(const platform::Notification& notification) override;

    void requestCpList();
    void loadCpList(const std::vector<std::shared_ptr<CPModel>>& apps);
    void setProgressVal();
    void navigationToSysToolsVC(long index);
    void collectionViewDidSelectItemAtIndexPath(TzIconCollectionView&, const platform::ui::IndexPath& path) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 3; }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;
    double heightForHeaderInSection(platform::ui::TableView&, long section) override { return section == 0 ? 0 : 24; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    void getMyToolsDataSource();
    // The network-broken or load-failed prompt with "再试一次" as the table's footer.
    void showListFailure(int64_t code);
    // The tool grid, made on first use.
    std::shared_ptr<TzIconCollectionView> toolsView();
    std::vector<std::shared_ptr<CPModel>> cpListDataSource_;
};

}  // namespace quv
