/*
 * Puts a paged advertisement banner above the interest home's table and hot topics into its list
 * section. The advertisement answer replaces adDataSource, and pictureAds() derives from it both
 * the banner's pages and the target of a tap, so a page index means the same advertisement in both
 * places. Topics travel separately: getCircleList() stores them in topicList, calls
 * combDataSource(), and the row methods read topicList directly. Both requests answer through
 * whileShown.
 */
#include "circles/WdInterestCircleViewController.h"

#include "circles/InterestCirclesLook.h"
#include "circles/JXQModels.h"
#include "circles/JXQModuleData.h"
#include "circles/TopicTableViewCell.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Screen.h"
#include "shell/base/ScreenClass.h"
#include "views/pagers/ADScrollView.h"

namespace quv {

QUV_REGISTER_SCREEN(WdInterestCircleViewController)

namespace ui = platform::ui;

namespace {
constexpr const char* kWdTopicCellIdentifier = "cellForCellIdentifier";
}

void WdInterestCircleViewController::createViews() {
    InterestCircleViewController::createViews();
    requestAdvertisements();
}

std::string WdInterestCircleViewController::moreButtonTitle() const {
    return InterestCirclesLook::current().provinceHomeMoreTitle;
}

// ---- The banner ----

std::shared_ptr<ADScrollView> WdInterestCircleViewController::adScrollView() {
    // Made at the first call and kept. viewDidAppear() and viewDidDisappear() test the field
    // instead of calling this getter, so they do not create a banner when no advertisement has
    // come.
    if (adScrollView_) return adScrollView_;
    adScrollView_ = ui::View::make<ADScrollView>(ui::Rect{0, 0, ui::Screen::main().bounds.width(), kBannerHeight},
                                                 kBannerSeconds, std::vector<std::shared_ptr<ADViewModel>>{});
    // The controller owns the banner and the banner holds this callback, so a strong reference
    // here would keep both alive.
    adScrollView_->TapActionBlock = weakly(&WdInterestCircleViewController::navigationToADWebView);
    return adScrollView_;
}

void WdInterestCircleViewController::requestAdvertisements() {
    MainIndexModuleData::requestAD(
        kAdPlace, nullptr, nullptr,
        whileShown([this](const std::vector<std::shared_ptr<ADModel>>& ads) { showAdvertisements(ads); }), nullptr);
}

std::vector<std::shared_ptr<ADModel>> WdInterestCircleViewController::pictureAds() const {
    std::vector<std::shared_ptr<ADModel>> shown;
    // Drops null entries and those with an absent or empty picture, keeping the order. With
    // pictures "a", "" and "c" the result has two entries, and index 1 is "c".
    for (const auto& ad : adDataSource) {
        if (ad && ad->adImage && !ad->adImage->empty()) shown.push_back(ad);
    }
    return shown;
}

void WdInterestCircleViewController::showAdvertisements(const std::vector<std::shared_ptr<ADModel>>& ads) {
    // Stored before the loop because pictureAds() reads this field, not the argument.
    adDataSource = ads;
    std::vector<std::shared_ptr<ADViewModel>> banners;
    for (const auto& ad : pictureAds()) {
        auto banner = std::make_shared<ADViewModel>();
        // pictureAds() let through only entries that hold a picture, so the optional has a value
        // here; address and title may be absent and become empty strings.
        banner->imageUrl = *ad->adImage;
        banner->placeImage = BaseHelperTheme::themeImageWithImageName("banner");
        banner->url = ad->adUrl.value_or("");
        banner->title = ad->title.value_or("");
        banners.push_back(std::move(banner));
    }
    if (!tableView) return;
    // Without pages the header is removed, so no empty band stays above the circles.
    if (banners.empty()) {
        tableView->setTableHeaderView(nullptr);
        return;
    }
    adScrollView()->reloadCollectionViewWithNewList(std::move(banners));
    tableView->setTableHeaderView(adScrollView());
}

// The index counts banner pages, so it is looked up in the filtered list, not in adDataSource.
// With two pages 0 and 1 pass, while -1 and 2 are ignored.
void WdInterestCircleViewController::navigationToADWebView(long index) {
    const auto shown = pictureAds();
    if (index < 0 || index >= static_cast<long>(shown.size())) return;
    const auto& ad = shown[static_cast<size_t>(index)];
    goToWebviewWithUrlString(ad->adUrl.value_or(""), ad->title.value_or(""));
}

void WdInterestCircleViewController::viewDidAppear(bool animated) {
    InterestCircleViewController::viewDidAppear(animated);
    if (adScrollView_) adScrollView_->addNotification();
}

void WdInterestCircleViewController::viewDidDisappear(bool animated) {
    InterestCircleViewController::viewDidDisappear(animated);
    if (adScrollView_) adScrollView_->removeNotification();
}

// ---- The hot topics ----

void WdInterestCircleViewController::getCircleList() {
    JXQModuleData::requestRecommendCircleTopicListWithSuccess(
        whileShown([this](const std::vector<std::shared_ptr<JXQItemModel>>& topics) {
            // Success and failure both end the refresh; a failure leaves the earlier topics in
            // place.
            endRefresh();
            topicList = topics;
            combDataSource();
        }),
        whileShown([this](const std::string&, int64_t) { endRefresh(); }));
}

void WdInterestCircleViewController::logoutSuccess(const platform::Notification&) {
    isRefreshMyCircleList = true;
}

// No topics still give one row, three topics give three. listCell() hands that lone row a null
// topic.
long WdInterestCircleViewController::listRows() const {
    return std::max<long>(1, static_cast<long>(topicList.size()));
}

double WdInterestCircleViewController::listRowHeight() const {
    return TopicTableViewCell::kHeight;
}

std::shared_ptr<ui::TableViewCell> WdInterestCircleViewController::listCell(ui::TableView& table, long row) {
    auto cell =
        std::dynamic_pointer_cast<TopicTableViewCell>(table.dequeueReusableCellWithIdentifier(kWdTopicCellIdentifier));
    if (!cell) {
        cell = ui::View::make<TopicTableViewCell>(kWdTopicCellIdentifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    }
    // Set on new and reused cells alike, so a reused cell does not keep its former topic.
    cell->setTopic(row >= 0 && row < static_cast<long>(topicList.size()) ? topicList[static_cast<size_t>(row)]
                                                                         : nullptr);
    return cell;
}

void WdInterestCircleViewController::didSelectListRow(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
}

}  // namespace quv
