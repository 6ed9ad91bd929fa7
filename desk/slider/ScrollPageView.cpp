// The slider home's pager: its pages, its scrolling and its edge pans; what
// it answers its pages is in ScrollPageViewPages.cpp.
#include "desk/slider/ScrollPageView.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "desk/slider/HomeTableViewController.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"

namespace quv {

namespace ui = platform::ui;
using nlohmann::json;
using ui::IndexPath;
using ui::Rect;

// The pager's answers as its scroll view's delegate and its pages' data
// source and delegate, held by the pager.
class ScrollPageView::Answers : public ui::ScrollViewDelegate,
                                public HomeCustomTableViewDataSource,
                                public HomeCustomTableViewDelegate,
                                public TeachingResourceViewDelegate,
                                public TutorGuidanceCollectionViewDelegate {
public:
    explicit Answers(ScrollPageView& pager) : pager_(pager) {}

    void scrollViewDidScroll(ui::ScrollView&) override { pager_.pagesDidScroll(); }
    void scrollViewWillBeginDragging(ui::ScrollView&) override { pager_.pagesWillBeginDragging(); }

    long numberOfSectionsInTableView(ui::TableView&, HomeTableViewController& page) override {
        return pager_.numberOfSections(static_cast<long>(page.tag()));
    }
    long numberOfRowsInTableView(ui::TableView&, long section, HomeTableViewController& page) override {
        return pager_.numberOfRows(static_cast<long>(page.tag()), section);
    }
    std::shared_ptr<ui::TableViewCell> cellForRowInTableView(ui::TableView& table, const IndexPath& path,
                                                             HomeTableViewController& page) override {
        return pager_.cellFor(table, static_cast<long>(page.tag()), path);
    }
    double heightForRowAthIndexPath(ui::TableView& table, const IndexPath& path,
                                    HomeTableViewController& page) override {
        return pager_.rowHeight(table, static_cast<long>(page.tag()), path);
    }
    void didSelectedRowAthIndexPath(ui::TableView&, const IndexPath&, HomeTableViewController&) override {}
    void loadData(Block, HomeTableViewController&) override {}
    void refreshData(Block, HomeTableViewController& page) override { pager_.refreshPage(page); }
    void didSelectedSectionHeandMoreViewIndexPath(const IndexPath&) override {}
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView&, long section,
                                                     HomeTableViewController& page) override {
        return pager_.headerView(static_cast<long>(page.tag()), section);
    }
    double heightForHeaderInSection(ui::TableView&, long section, HomeTableViewController& page) override {
        return pager_.headerHeight(static_cast<long>(page.tag()), section);
    }
    void didSelectVedioItemWithIndexPath(const IndexPath& path, int64_t type) override {
        pager_.didSelectVedioItemWithIndexPath(path, type);
    }

private:
    ScrollPageView& pager_;
};

ScrollPageView::ScrollPageView(const Rect& frame) : View(frame) {
    answers_ = std::make_shared<Answers>(*this);
    mNeedUseDelegate = true;
    commInit();
}

ScrollPageView::~ScrollPageView() {
    if (homeScrollView && panToken_) homeScrollView->panGestureRecognizer()->removeTarget(panToken_);
}

std::weak_ptr<TeachingResourceViewDelegate> ScrollPageView::tileDelegate() const {
    return answers_;
}

std::weak_ptr<TutorGuidanceCollectionViewDelegate> ScrollPageView::tutoringDelegate() const {
    return answers_;
}

void ScrollPageView::commInit() {
    contentItems.clear();
    if (!homeScrollView) {
        homeScrollView = ui::View::make<ui::ScrollView>(Rect{0, 0, frame().width(), frame().height()});
        homeScrollView->showsHorizontalScrollIndicator = false;
        homeScrollView->pagingEnabled = true;
        homeScrollView->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(answers_));
        // The pan belongs to the pager's own scroll view, which goes with the
        // pager; the destructor takes this target off again.
        panToken_ = homeScrollView->panGestureRecognizer()->addTarget(
            [this](ui::GestureRecognizer& pan) { scrollHandlePan(pan); });
    }
    addSubview(homeScrollView);
}

void ScrollPageView::setContentOfTables(long count, const std::vector<json>& descriptions) {
    const double width = frame().width();
    const double height = frame().height();
    for (long i = 0; i < count && i < static_cast<long>(descriptions.size()); ++i) {
        auto page = ui::View::make<HomeTableViewController>(Rect{static_cast<double>(i) * width, 0, width, height});
        page->delegate = std::weak_ptr<HomeCustomTableViewDelegate>(answers_);
        page->dataSource = std::weak_ptr<HomeCustomTableViewDataSource>(answers_);
        const json& description = descriptions[static_cast<size_t>(i)];
        const json style = description.is_object() ? description.value(kViewStyleKey, json(0)) : json(0);
        page->setTag(style.is_number() ? style.get<int64_t>() : 0);
        addLoopScrollowView(*page);
        homeScrollView->addSubview(page);
        contentItems.push_back(std::move(page));
    }
    homeScrollView->setContentSize({static_cast<double>(contentItems.size()) * width, height});
}

void ScrollPageView::addLoopScrollowView(HomeTableViewController& page) {
    if (page.tag() != 1 && page.tag() != 4) return;
    auto picture = ui::View::make<ui::ImageView>(Rect{0, 0, frame().width(), kHeaderPictureHeight});
    picture->setBackgroundColor(ui::Color::clear());
    picture->setImage(BaseHelperTheme::themeImageWithImageName("user_detail_back"));
    page.homeCustomTableView->setTableHeaderView(picture);
}

void ScrollPageView::moveScrollowViewAthIndex(int64_t index) {
    mNeedUseDelegate = false;
    const double width = frame().width();
    homeScrollView->scrollRectToVisible(Rect{static_cast<double>(index) * width, 0, width, frame().height()}, true);
    mCurrentPage = index;
    if (auto target = delegate.lock()) target->didScrollPageViewChangedPage(index);
}

void ScrollPageView::freshContentTableAtIndex(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(contentItems.size())) return;
    contentItems[static_cast<size_t>(index)]->forceToFreshData();
}

int64_t ScrollPageView::pageForOffset(double offsetX, double pagerWidth) {
    return static_cast<int64_t>(std::trunc((offsetX + pagerWidth / 2) / kPageWidthForCounting));
}

void ScrollPageView::pagesDidScroll() {
    auto target = delegate.lock();
    if (!target || !mNeedUseDelegate) return;
    mCurrentPage = pageForOffset(homeScrollView->contentOffset().x, frame().width());
    target->didScrollPageViewChangedPage(mCurrentPage);
}

void ScrollPageView::scrollHandlePan(ui::GestureRecognizer& pan) {
    const double x = homeScrollView->contentOffset().x;
    const double last = homeScrollView->contentSize().width - homeScrollView->frame().width();
    const bool ends = pan.state() == ui::GestureState::Ended || pan.state() == ui::GestureState::Cancelled ||
                      pan.state() == ui::GestureState::Failed;
    // Past either end the drawer follows; a pan it follows ends with it wherever the pages are.
    if ((x >= 0 && x <= last) && !(ends && handingToDrawer_)) return;
    handingToDrawer_ = !ends;
    auto* shown = window();
    auto root = shown ? shown->rootViewController() : nullptr;
    if (auto* drawer = dynamic_cast<ui::DrawerController*>(root.get())) drawer->followPan(pan);
}

}  // namespace quv
