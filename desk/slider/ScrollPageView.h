#pragma once
// The slider home's pager: pages side by side in a horizontally paging
// scroll view, one HomeTableViewController per page description, each of
// the kind its "viewStyle" names (its tag); the pager answers its pages'
// questions by that kind (ScrollPageViewPages.cpp). While the user drags it
// reports the page on every scroll step (pages counted in 320 points); a
// move ordered in code (moveScrollowViewAthIndex) is reported once, by the
// move, until the next drag. Pulling the first page right or the last page
// left moves the side drawer with the finger. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "desk/slider/SliderHomeDelegates.h"
#include "platform/ui/View.h"

namespace platform::ui {
class GestureRecognizer;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class HomeTableViewController;

class ScrollPageView : public platform::ui::View {
public:
    static constexpr const char* kViewStyleKey = "viewStyle";
    static constexpr double kPageWidthForCounting = 320;
    static constexpr double kHeaderPictureHeight = 120;

    explicit ScrollPageView(const platform::ui::Rect& frame);
    ~ScrollPageView() override;

    int64_t mCurrentPage = 0;
    bool mNeedUseDelegate = true;
    std::shared_ptr<platform::ui::ScrollView> homeScrollView;
    std::vector<std::shared_ptr<HomeTableViewController>> contentItems;
    std::weak_ptr<ScrollPageViewDelegate> delegate;

    void commInit();
    // Pages for the first `count` descriptions ({"viewStyle": kind}).
    void setContentOfTables(long count, const std::vector<nlohmann::json>& descriptions);
    void addLoopScrollowView(HomeTableViewController& page);
    void moveScrollowViewAthIndex(int64_t index);
    void freshContentTableAtIndex(int64_t index);
    void initData() { freshContentTableAtIndex(0); }

    // What the pager does as its scroll view's delegate and pan follower.
    void pagesDidScroll();
    void pagesWillBeginDragging() { mNeedUseDelegate = true; }
    void scrollHandlePan(platform::ui::GestureRecognizer& pan);
    // The page a horizontal offset counts as.
    static int64_t pageForOffset(double offsetX, double pagerWidth);

    // ---- The answers to its pages, by page kind (ScrollPageViewPages.cpp) ----
    long numberOfSections(long kind) const;
    long numberOfRows(long kind, long section) const;
    // nullopt: the height of the cell built for the row (kind 7), or the default cell height.
    double rowHeight(platform::ui::TableView& table, long kind, const platform::ui::IndexPath& path);
    double headerHeight(long kind, long section) const;
    std::shared_ptr<platform::ui::View> headerView(long kind, long section);
    std::shared_ptr<platform::ui::TableViewCell> cellFor(platform::ui::TableView& table, long kind,
                                                         const platform::ui::IndexPath& path);
    static const char* reuseIdentifier(long kind, long section);
    void evenMoreButtonAction(int64_t tag);
    void didSelectVedioItemWithIndexPath(const platform::ui::IndexPath& path, int64_t type);
    // One second later, on the main queue, empties the page's rows.
    void refreshPage(HomeTableViewController& page);

private:
    class Answers;
    std::weak_ptr<TeachingResourceViewDelegate> tileDelegate() const;
    std::weak_ptr<TutorGuidanceCollectionViewDelegate> tutoringDelegate() const;
    std::shared_ptr<Answers> answers_;
    uint64_t panToken_ = 0;
    // The pan goes on to the side drawer.
    bool handingToDrawer_ = false;
};

}  // namespace quv
