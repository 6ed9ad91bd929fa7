/*
 * Shows paged news under a banner in a table of two sections. loginNotify, run at the end of
 * createViews and on each sign-in, requests the banner and the newest page. Each page request
 * takes a ticket from OvNewsPages and comes back to pageArrived or pageFailed, and requestsOut_
 * counts those still open, so that the loading overlay goes with the last one. Banner answers go
 * through showBanner into advImgNameList, from which advScrollView builds the header. Both kinds
 * of answer end in a reload of the table.
 */
#include "desk/orvin/OvMainViewController.h"

#include "data/PagingParams.h"
#include "desk/DeskItemModels.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "desk/orvin/OvTableViewCell.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "session/UserModuleData.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/pagers/ADScrollView.h"

namespace quv {

namespace ui = platform::ui;
using ui::IndexPath;
using ui::Rect;

QUV_REGISTER_SCREEN(OvMainViewController)

namespace {

constexpr uint64_t kOvNewestPage = 1;
constexpr uint64_t kOvOlderPage = 2;
constexpr double kOvBars = 44 + 49;

double ovScreenWidth() {
    return ui::Screen::main().bounds.width();
}

// Makes one page for each advertisement in the same order, so that the index the pager reports on
// a tap also fits advImgNameList. A missing title or image address becomes empty text. The items
// themselves must not be null.
std::vector<std::shared_ptr<ADViewModel>> ovBannerPages(const std::vector<std::shared_ptr<ADModel>>& list) {
    std::vector<std::shared_ptr<ADViewModel>> pages;
    for (const auto& ad : list) {
        auto page = std::make_shared<ADViewModel>();
        page->title = ad->title.value_or("");
        page->imageUrl = ad->adImage.value_or("");
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace

OvMainViewController::OvMainViewController() = default;
OvMainViewController::~OvMainViewController() = default;

// ---- The screen contract ----

void OvMainViewController::createViews() {
    // The first requests go out last, in loginNotify, because pageArrived uses tableView without a
    // null check.
    registerNotify();
    dataSource.clear();
    const double applicationHeight = ui::Screen::main().bounds.height() - ui::Application::kStatusBarHeight;
    // The table gets what is left below the status bar less 93 points: an application height of
    // 647 leaves 554.
    tableView = ui::View::make<ui::TableView>(Rect{0, 0, ovScreenWidth(), applicationHeight - kOvBars},
                                              ui::TableViewStyle::Plain);
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    view()->addSubview(tableView);
    initRefreshUI();
    BaseHelperText::setExtraCellLineHidden(*tableView);
    loginNotify();
}

void OvMainViewController::registerNotify() {
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, notification::kLogin, whileShown([this](const platform::Notification&) { loginNotify(); }));
}

void OvMainViewController::initRefreshUI() {
    initDownPullRefreshWithBlock(weakly(&OvMainViewController::reloadMainDataList));
    initUpPullRefreshWithBlock(weakly(&OvMainViewController::loadEarierData));
}

void OvMainViewController::viewWillAppear(bool animated) {
    BaseTableViewLogicViewController::viewWillAppear(animated);
    if (advScrollView_) advScrollView_->addNotification();
}

void OvMainViewController::viewWillDisappear(bool animated) {
    BaseTableViewLogicViewController::viewWillDisappear(animated);
    if (advScrollView_) advScrollView_->removeNotification();
}

void OvMainViewController::loginNotify() {
    updateSmallHeadImage();
    requestAdvList();
    reloadMainDataList();
}

// ---- The news pages ----

void OvMainViewController::reloadMainDataList() {
    // The rows stay until the newest page replaces them.
    requestMainIndexDataWithLastUpdateTime(std::nullopt);
}

void OvMainViewController::loadEarierData() {
    // With no rows there is no last date, so a pull-up on an empty list asks for the newest page
    // instead.
    requestMainIndexDataWithLastUpdateTime(OvNewsPages::lastDate(dataSource));
}

// The date alone decides the kind of request: the pull type, the ticket and whether the overlay
// appears all follow from it. They must agree, since a first-page ticket makes merge clear the
// rows.
void OvMainViewController::requestMainIndexDataWithLastUpdateTime(const std::optional<platform::Date>& lastUpdateTime) {
    auto params = std::make_shared<PullParams>();
    params->dt = lastUpdateTime;
    params->size = kPageSize;
    params->pullType = lastUpdateTime ? kOvOlderPage : kOvNewestPage;
    if (!lastUpdateTime) BaseHelperPrompts::showProgressLoadingInView(*view());
    // A page older than a row is appended to the rows shown; the newest page replaces them.
    const OvNewsPages::Ticket asked = lastUpdateTime ? pages_.beginOlderPage() : pages_.beginFirstPage();
    // Counted before the request is sent, so that an answer arriving at once finds itself counted.
    // Each answer, good or bad, takes one off.
    ++requestsOut_;
    MainIndexModuleData::requestEducationAid(
        params, nullptr, whileShown([this, asked](const OvNewsPages::Items& page) { pageArrived(asked, page); }),
        whileShown([this](const std::string& text, int64_t code) { pageFailed(text, code); }));
}

void OvMainViewController::pageArrived(const OvNewsPages::Ticket& ticket, const OvNewsPages::Items& page) {
    // Stale answers are counted off too, or the overlay would stay. With two requests open, the
    // first answer leaves 1 and keeps the overlay; the second leaves 0 and hides it.
    if (--requestsOut_ <= 0) BaseHelperPrompts::hideProgressHudInView(*view());
    // merge has already changed dataSource when it returns anything but Stale, so those paths must
    // reach reloadData below.
    if (pages_.merge(ticket, page, dataSource) == OvNewsPages::Merged::Stale) {
        // A newer first page is shown, and it ended the pull-down: this
        // answer changes nothing but the pull-up's loading.
        footerEndRefreshing();
        return;
    }
    // An empty newest page has cleared the rows by now, while an empty older page has left them as
    // they were. Either way the list ends here.
    if (page.empty()) {
        hiddenMyTableViewFooter();
    } else {
        headerEndRefreshing();
        footerEndRefreshing();
    }
    tableView->reloadData();
}

// The ticket is dropped without a merge. If newest page 3 fails while page 2 is shown, the rows
// stay and older pages asked for under 2 are still accepted.
void OvMainViewController::pageFailed(const std::string& text, int64_t code) {
    if (--requestsOut_ <= 0) BaseHelperPrompts::hideProgressHudInView(*view());
    showProgressHudWithFailText(text, code);
    headerEndRefreshing();
    footerEndRefreshing();
}

void OvMainViewController::hiddenMyTableViewFooter() {
    headerEndRefreshing();
    noticeNoMoreData();
}

// ---- The banner ----

void OvMainViewController::requestAdvList() {
    // One callback serves both list arguments of requestAD, so showBanner may run more than once
    // for a request and has to replace the list, not add to it. A failure is ignored and leaves
    // the present banner.
    auto shown = whileShown([this](const std::vector<std::shared_ptr<ADModel>>& list) { showBanner(list); });
    MainIndexModuleData::requestAD(kBannerPlace, nullptr, shown, shown, [](const std::string&, int64_t) {});
}

void OvMainViewController::showBanner(const std::vector<std::shared_ptr<ADModel>>& list) {
    // The list is stored first because advScrollView reads it to decide whether there is a pager
    // and to build its first pages.
    advImgNameList = list;
    if (auto banner = advScrollView()) banner->reloadCollectionViewWithNewList(ovBannerPages(list));
    if (tableView) tableView->reloadData();
}

std::shared_ptr<ADScrollView> OvMainViewController::advScrollView() {
    // An empty list hides the pager without destroying it; advScrollView_ is kept and filled again
    // when items come.
    if (advImgNameList.empty()) return nullptr;
    if (!advScrollView_) {
        advScrollView_ = ui::View::make<ADScrollView>(Rect{0, 0, ovScreenWidth(), kBannerHeight}, kBannerSeconds,
                                                      ovBannerPages(advImgNameList));
        advScrollView_->isShowTitle = false;
        advScrollView_->TapActionBlock = weakly(&OvMainViewController::navigationToWebVC);
    }
    return advScrollView_;
}

void OvMainViewController::navigationToWebVC(long index) {
    // The index comes from the pager and is checked against the present list: with three items, 0
    // to 2 pass.
    if (index < 0 || index >= static_cast<long>(advImgNameList.size())) return;
    currentAdvModel = advImgNameList[static_cast<size_t>(index)];
    goToWebviewWithUrlString(currentAdvModel->adUrl.value_or(""), currentAdvModel->title.value_or(""));
}

// ---- The table ----

long OvMainViewController::numberOfRowsInSection(ui::TableView&, long section) {
    // The banner section has no rows; it exists only to carry the pager as its header.
    return section == kNewsSection ? static_cast<long>(dataSource.size()) : 0;
}

double OvMainViewController::heightForRowAtIndexPath(ui::TableView&, const IndexPath&) {
    return OvTableViewCell::kRowHeight;
}

double OvMainViewController::heightForHeaderInSection(ui::TableView&, long section) {
    return section == kBannerSection ? kBannerHeight : 0;
}

std::shared_ptr<ui::View> OvMainViewController::viewForHeaderInSection(ui::TableView&, long section) {
    return section == kBannerSection ? advScrollView() : nullptr;
}

std::shared_ptr<ui::TableViewCell> OvMainViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                               const IndexPath& path) {
    // The cast gives null both when no cell can be reused and when the cell is of another type; a
    // new one is made in either case.
    auto cell = std::dynamic_pointer_cast<OvTableViewCell>(
        table.dequeueReusableCellWithIdentifier(OvTableViewCell::kReuseIdentifier));
    if (!cell) cell = ui::View::make<OvTableViewCell>();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // A row outside the list or a null item still returns a cell, since the table needs one for
    // every row it asks about.
    if (path.row >= 0 && path.row < static_cast<long>(dataSource.size()) && dataSource[static_cast<size_t>(path.row)])
        cell->showItem(*dataSource[static_cast<size_t>(path.row)]);
    return cell;
}

void OvMainViewController::didSelectRowAtIndexPath(ui::TableView&, const IndexPath& path) {
    if (path.section != kNewsSection || path.row < 0 || path.row >= static_cast<long>(dataSource.size())) return;
    auto item = dataSource[static_cast<size_t>(path.row)];
    // The item is captured by shared pointer, so it stays alive for the web page even if a reload
    // empties dataSource.
    RouteHelper::navigationToVCWithSelf(sharedController(), "WebViewController", [item](RouteParameters& p) {
        p["title"] = std::string(kNewsTitle);
        p["webViewType"] = static_cast<int64_t>(kEducationAidPage);
        p["educationAidModel"] = item;
    });
}

}  // namespace quv
