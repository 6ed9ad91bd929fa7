/*
 * Lists the apps in a table under a header of cycling advertisements, both filled from one
 * request. requestCpList() is the centre: the first appearance, a login, pulling down and the
 * retry after a failure all lead to it, and its blocks pass the reply to loadCpList() and
 * loadAdvData(). Those two keep the data in cpListDataSource_ and advImgNameList_, which the
 * table's methods read, and reload the table. createViews() has to run before createEvents(),
 * which attaches to the table made there.
 */
#include "study/CPMainViewController.h"

#include "core-session/QuvGlobal.h"
#include "desk/HomeModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "helpers/UIViewCategory.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "session/UserModuleData.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "study/StudyLooks.h"
#include "utilities/MoneyText.h"
#include "views/pagers/TzCycleScrollView.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(CPMainViewController)

namespace {

double marketWidth() {
    return platform::ui::Screen::main().bounds.width();
}

// Twenty points less than the screen; the table takes off another 44, so a screen 568 high gives
// 548 here and a table of 504.
double marketApplicationHeight() {
    return platform::ui::Screen::main().bounds.height() - 20;
}

}  // namespace

// ---- CPBusinessCell ----

CPBusinessCell::CPBusinessCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BaseTableViewCell(style, std::move(reuseIdentifier)) {
    // Laid out for the screen's width and the fixed row height, not for the cell's own frame.
    initUI(Rect{0, 0, marketWidth(), kHeight});
}

void CPBusinessCell::initUI(const Rect& frame) {
    const double width = frame.width();
    iconImgView_ = View::make<platform::ui::ImageView>(Rect{15, 0, 50, 50});
    // Centred before anything else is placed, because the price, title and subtitle take their
    // vertical position from the icon's frame.
    iconImgView_->setCenter({iconImgView_->center().x, frame.height() / 2});
    contentView()->addSubview(iconImgView_);
    priceLabel_ = View::make<platform::ui::Label>(Rect{width - 105, iconImgView_->frame().y(), 95, 20});
    priceLabel_->setFont(Font::boldSystem(14));
    priceLabel_->setTextAlignment(platform::ui::TextAlignment::Right);
    priceLabel_->setTextColor(Color::withRGB255(34, 181, 115));
    priceLabel_->setCenter({priceLabel_->center().x, frame.height() / 2});
    contentView()->addSubview(priceLabel_);
    arrowImgView_ = View::make<platform::ui::ImageView>(Rect{width - 63, 0, 63, 63});
    contentView()->addSubview(arrowImgView_);
    const double x = iconImgView_->frame().maxX() + 10;
    // The title fills the space between icon and price: on a screen 320 wide it runs from 75 to
    // 215, so 140 wide. The subtitle below passes under the price and is 235 wide.
    titleLabel_ = View::make<platform::ui::Label>(Rect{x, iconImgView_->frame().y(), priceLabel_->frame().x() - x, 16});
    titleLabel_->setFont(Font::boldSystem(14));
    contentView()->addSubview(titleLabel_);
    subTitleLabel_ = View::make<platform::ui::Label>(Rect{x, titleLabel_->frame().maxY(), width - x - 10, 40});
    subTitleLabel_->setFont(Font::system(13));
    subTitleLabel_->setTextColor(Color::withRGB255(128, 128, 128));
    subTitleLabel_->setNumberOfLines(2);
    subTitleLabel_->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
    contentView()->addSubview(subTitleLabel_);
}

// ---- CPMainViewController ----

CPMainViewController::CPMainViewController() {
    hideLeftNav = true;
}

void CPMainViewController::createViews() {
    cpListDataSource_.clear();
    tableView = View::make<platform::ui::TableView>(Rect{0, 0, marketWidth(), marketApplicationHeight() - 44});
    view()->addSubview(tableView);
    BaseHelperText::setExtraCellLineHidden(*tableView);
    const CPMarketLook& look = CPMarketLook::current();
    setTitle(QuvGlobal::sharedQuvGlobal()->isParent() ? look.parentTitle : look.otherTitle);
}

void CPMainViewController::createEvents() {
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    platform::NotificationCenter::defaultCenter()->addObserver(this, notification::kLogin,
                                                               weakly(&CPMainViewController::loginSuccess));
    initDownPullRefreshWithBlock(weakly(&CPMainViewController::requestCpList));
}

// Asks for the list only when three checks pass: signed in where the edition demands it, no
// advertisements held yet, and no load marked as running. The second check looks at the
// advertisements and not at the apps, so a reply that brought apps but no advertisements does not
// stop a later appearance from asking again.
void CPMainViewController::viewDidAppear(bool animated) {
    BaseTableViewLogicViewController::viewDidAppear(animated);
    if (CPMarketLook::current().needsSignIn && !showLoginPromptViewWithText(kSignInText)) return;
    if (advImgNameList_ && !advImgNameList_->empty()) return;
    if (isLoading_) return;
    requestCpList();
    // One-shot timer, started only for requests made from here; requests after a login, a pull or
    // a retry start none.
    holdTimer_ = platform::Timer::scheduled(kHold, false, weakly(&CPMainViewController::candRefreshCpData));
}

// Marks a load as running but does not check the mark, so a pull or a login asks again even during
// a load. Of the two blocks that take a result, the first fills the table and leaves the progress
// display on; the second ends the progress display and the pull header and fills the table again,
// replacing what the first one showed.
void CPMainViewController::requestCpList() {
    isLoading_ = true;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    CPModuleData::requestCPList(nullptr, nullptr, whileShown([this](const CPListResult& result) {
                                    loadCpList(result.cpList);
                                    loadAdvData(result.advList);
                                }),
                                whileShown([this](const CPListResult& result) {
                                    BaseHelperPrompts::hideProgressHudInView(*view());
                                    headerEndRefreshing();
                                    BaseHelperText::setExtraCellLineHidden(*tableView);
                                    loadCpList(result.cpList);
                                    loadAdvData(result.advList);
                                }),
                                whileShown([this](const std::string& text, int64_t code) {
                                    BaseHelperPrompts::hideProgressHudInView(*view());
                                    headerEndRefreshing();
                                    // Runs on every failure, but changes the table only while it
                                    // has no apps; the text that follows is shown either way.
                                    showListFailure(code);
                                    showProgressHudWithFailText(text, code);
                                }));
}

void CPMainViewController::showListFailure(int64_t code) {
    // Apps shown stay, with the failure's text alone.
    if (!cpListDataSource_.empty()) return;
    // Not "no apps": the list did not load. The failure under the headers.
    TzUIViewHelper::removePromptViewInView(*tableView);
    // The retry sends the whole request again; if that fails too while the list is still empty,
    // the failure is shown here once more.
    QuvUIDataPromptHelper::FailureAsTableFooter(*tableView, code, whileShown([this] {
        BaseHelperText::setExtraCellLineHidden(*tableView);
        requestCpList();
    }));
}

// Replaces the whole list, and can run twice for one request. An empty list also clears the rows
// shown before and puts the "no apps" prompt over the table's full area.
void CPMainViewController::loadCpList(const std::vector<std::shared_ptr<CPModel>>& apps) {
    cpListDataSource_ = apps;
    if (!apps.empty()) {
        TzUIViewHelper::removePromptViewInView(*tableView);
    } else {
        TzUIViewHelper::showPromptViewInView(*tableView, Rect{0, 0, marketWidth(), marketApplicationHeight() - 44},
                                             BaseHelperTheme::themeImageWithImageName(kEmptyIcon), kEmptyText, nullptr);
    }
    tableView->reloadData();
}

void CPMainViewController::loadAdvData(const std::vector<std::shared_ptr<ADModel>>& ads) {
    // Set even when empty: an empty list means the reply had no advertisements, while no value
    // means no reply yet. The reload that follows lets heightForHeaderInSection() collapse the
    // header in the first case.
    advImgNameList_ = ads;
    tableView->reloadData();
    if (ads.empty()) return;
    auto pager = advScrollView();
    // The pages hold the advertisements, not the screen.
    pager->fetchContentViewAtIndex = [ads](long index) -> std::shared_ptr<View> {
        // An index outside the list gets an empty view in place of a page.
        if (index < 0 || index >= static_cast<long>(ads.size())) return View::make<View>(Rect{});
        auto page = View::make<View>(Rect{0, 0, marketWidth(), 150});
        auto image = View::make<platform::ui::ImageView>(page->bounds());
        UIImageViewCategory::setImageWithURLStr(image, ads[static_cast<size_t>(index)]->adImage);
        page->addSubview(image);
        return page;
    };
    // Set after the page block, so that the block is in place once the pager has pages to show.
    pager->setTotalPagesCount([count = static_cast<long>(ads.size())] { return count; });
}

// Created on first use, by the table's header or by loadAdvData(), whichever comes first, and then
// kept. Both must get the same pager, or the pages would be loaded into a view the table does not
// show.
std::shared_ptr<TzCycleScrollView> CPMainViewController::advScrollView() {
    if (!advScrollView_) {
        advScrollView_ = View::make<TzCycleScrollView>(Rect{0, 0, marketWidth(), 150}, 3.0);
        advScrollView_->TapActionBlock = weakly(&CPMainViewController::navigationToWebVC);
    }
    return advScrollView_;
}

// The pager shows its own copy of the advertisements while the tap is looked up in the current
// list, so the index is checked again. After an empty reply, for instance, a tap finds nothing and
// does nothing.
void CPMainViewController::navigationToWebVC(long index) {
    if (!advImgNameList_ || index < 0 || index >= static_cast<long>(advImgNameList_->size())) return;
    // Kept in a member because the route's block reads it from there; a missing title or address
    // is passed on as an empty text.
    currentAdvModel_ = (*advImgNameList_)[static_cast<size_t>(index)];
    RouteHelper::navigationToVCWithSelf(sharedController(), "WebViewController", [this](RouteParameters& p) {
        p["title"] = currentAdvModel_->title.value_or("");
        p["url"] = currentAdvModel_->adUrl.value_or("");
    });
}

void CPMainViewController::navigationToCPDetailVC(const std::shared_ptr<CPModel>& app) {
    openCpTasteWithCpModel(app);
}

void CPMainViewController::loginSuccess(const platform::Notification& notification) {
    BaseTableViewLogicViewController::loginSuccess(notification);
    // Reloads whatever is already shown, without the checks made in viewDidAppear().
    requestCpList();
}

// Section 0 has no rows and exists for its header, the advertisements; the apps are in section 1.
long CPMainViewController::numberOfRowsInSection(platform::ui::TableView&, long section) {
    return section == 0 ? 0 : static_cast<long>(cpListDataSource_.size());
}

double CPMainViewController::heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) {
    return path.section == 0 ? 0 : CPBusinessCell::kHeight;
}

double CPMainViewController::heightForHeaderInSection(platform::ui::TableView&, long section) {
    if (section == 1) return 24;
    // Before the first reply the full 150 is reserved; it drops to 0 only once a reply came
    // without advertisements.
    return advImgNameList_ && advImgNameList_->empty() ? 0 : 150;
}

std::shared_ptr<View> CPMainViewController::viewForHeaderInSection(platform::ui::TableView&, long section) {
    if (section == 0) return advScrollView();
    auto header = View::make<View>(Rect{0, 0, marketWidth(), 24});
    header->setBackgroundColor(Color::withRGB255(241, 241, 241));
    auto label = View::make<platform::ui::Label>(Rect{10, 0, 200, 15});
    label->setFont(Font::system(13));
    label->setBackgroundColor(Color::clear());
    label->setText("应用超市");
    // Sized to its text first, so that the centring below works with the label's real height.
    label->sizeToFit();
    header->addSubview(label);
    UIViewCategory::setSubViewsMiddle(*header);
    return header;
}

std::shared_ptr<platform::ui::TableViewCell> CPMainViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<CPBusinessCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) cell = View::make<CPBusinessCell>(platform::ui::TableViewCellStyle::Default, kCellIdentifier);
    const auto row = static_cast<size_t>(path.row);
    // A row beyond the list gets the cell as it is, unfilled.
    if (row >= cpListDataSource_.size()) return cell;
    const auto& app = cpListDataSource_[row];
    UIImageViewCategory::setImageWithURLStr(cell->iconImgView(), app->thumb);
    cell->titleLabel()->setText(app->name);
    cell->subTitleLabel()->setText(app->desc.value_or(""));
    // A price that is not known shows no amount; a real 0 is shown.
    const auto price = MoneyText::perMonth(app->price);
    cell->priceLabel()->setText(price.value_or(""));
    // Set both ways on every pass, since a reused cell may have been hidden for an earlier app
    // without a price.
    cell->priceLabel()->setHidden(!price);
    return cell;
}

void CPMainViewController::didSelectRowAtIndexPath(platform::ui::TableView& table,
                                                   const platform::ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, false);
    const auto row = static_cast<size_t>(path.row);
    if (path.section != 1 || row >= cpListDataSource_.size()) return;
    // The app itself is kept for the block, not its row: a login on the way reloads the list, and
    // the same row could then be another app.
    auto app = cpListDataSource_[row];
    needLoginFunctionWithAction(whileShown([this, app] { navigationToCPDetailVC(app); }));
}

}  // namespace quv
