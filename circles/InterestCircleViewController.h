#pragma once
// The home of the interest circles: one table with the circles the server
// recommends ("为你推荐", one row of circle icons) above the circles the
// signed-in user follows ("我的圈子", a row each). A tap on a circle opens
// its square with the same model object; a left swipe on a followed circle
// offers "取消关注" and unfollows it. In some editions the recommended
// header links to the list of more circles. Both lists come from the server
// at every load and nothing of them is stored.
//
// The lists load on the first appearance and again on a pull-down, at once
// on a new post or topic ("com.nerbo.quv.submitNewShare"), and on the next
// appearance once isRefreshMyCircleList is set (by a sign-in or sign-out, or
// by a square or the more-circles list after a follow change). Signed out,
// only the recommended circles are asked for and the user's circles show a
// sign-in prompt. Main thread only.
//
// WdInterestCircleViewController (one edition's home) derives from it and
// changes the second section, the banner and the swipe.
#include <memory>
#include <string>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"
#include "views/grids/TzIconCollectionView.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace platform {
struct Notification;
}

namespace quv {

class CircleModel;

class InterestCircleViewController : public BaseTableViewLogicViewController,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate,
                                     public QuvSwipeDeleteTableViewTitleDelegate,
                                     public TzIconCollectionViewDelegate {
public:
    static constexpr const char* kClassName = "InterestCircleViewController";
    static constexpr const char* kHotSectionTitle = "为你推荐";
    static constexpr const char* kMineSectionTitle = "我的圈子";
    static constexpr const char* kUnfollowTitle = "取消关注";
    static constexpr const char* kNoCirclesText = "您还没有关注的圈子~";
    static constexpr const char* kSignInText = "想关注自己的兴趣圈子吗？登录后就可以关注了~ ";
    static constexpr const char* kSignInButtonTitle = "登  录";
    static constexpr const char* kNoCircleDataText = "没有提供正确的圈子数据";
    static constexpr const char* kEmptyIcon = "emptyDataIcon.pics/empty_circle";
    static constexpr const char* kCircleDefaultImage = "circle_default";
    static constexpr double kGridHeight = 80;
    static constexpr double kSectionHeaderHeight = 27;
    static constexpr double kCircleRowHeight = 95;
    // Where the prompt starts: under the two headers and the recommended row.
    static constexpr double kPromptTop = 134;

    std::vector<std::string> sectionArray;
    std::vector<std::shared_ptr<CircleModel>> hotCircleList;
    std::shared_ptr<TzIconCollectionView::ItemList> hotCircleListIconArray;
    std::vector<std::shared_ptr<CircleModel>> circleList;
    std::shared_ptr<TzIconCollectionView> hotCirclesView;
    // Set by other screens: the next appearance reloads both lists.
    bool isRefreshMyCircleList = false;

    void createViews() override;
    void createEvents() override;
    void viewDidAppear(bool animated) override;

    void downPullRefreshData();
    void getHotCircleList();
    virtual void getCircleList();
    void reloadHotCirclesCollectionViewWithData(const std::vector<std::shared_ptr<CircleModel>>& list);
    void reloadTableViewWithData(const std::vector<std::shared_ptr<CircleModel>>& list);
    void combDataSource();
    virtual void showEmptyPromotion();
    void jumpToLoginView();
    void unFollowWithIndexPath(const platform::ui::IndexPath& indexPath);
    void navigationToMainCircleWithCircleModel(const std::shared_ptr<CircleModel>& model);
    void navigationToMoreCircle();
    // Whether the section is the recommended one (its title is the recommended title).
    bool isHotCircleWithSection(long section) const;

    void loginSuccess(const platform::Notification& notification) override;
    virtual void logoutSuccess(const platform::Notification& notification);

    // TableViewDataSource / TableViewDelegate
    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
    double heightForHeaderInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView& table, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
    bool canEditRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
    void commitEditingStyle(platform::ui::TableView& table, platform::ui::TableViewCellEditingStyle style,
                            const platform::ui::IndexPath& path) override;
    // QuvSwipeDeleteTableViewTitleDelegate
    std::optional<std::string> swipeTableView(QuvSwipeDeleteTableView& table, const platform::ui::IndexPath& path,
                                              platform::ui::Button& btn) override;
    std::optional<bool> canEditWithIndexPath(const platform::ui::IndexPath& path) override;
    std::optional<bool> gestureRecognizer(platform::ui::GestureRecognizer& recognizer,
                                          const platform::ui::Touch& touch) override;
    // TzIconCollectionViewDelegate
    void collectionViewDidSelectItemAtIndexPath(TzIconCollectionView& grid,
                                                const platform::ui::IndexPath& path) override;

protected:
    // What the edition's home changes.
    virtual std::string hotSectionTitle() const { return kHotSectionTitle; }
    virtual std::string listSectionTitle() const { return kMineSectionTitle; }
    virtual std::string moreButtonTitle() const;
    virtual bool rowsCanBeSwiped() const { return true; }
    virtual bool observesNewShares() const { return true; }
    virtual long listRows() const { return static_cast<long>(circleList.size()); }
    virtual double listRowHeight() const { return kCircleRowHeight; }
    virtual std::shared_ptr<platform::ui::TableViewCell> listCell(platform::ui::TableView& table, long row);
    virtual void didSelectListRow(platform::ui::TableView& table, const platform::ui::IndexPath& path);
    // The end of one reply: the pull-down closes.
    void endRefresh() { headerEndRefreshing(); }
    // The row of the recommended icons.
    std::shared_ptr<platform::ui::TableViewCell> gridCell(platform::ui::TableView& table);
    void openCircle(const std::shared_ptr<CircleModel>& circle);

private:
    void createHotCircleView();
    void createTableView();
    void registerNotify();
};

}  // namespace quv
