/*
 * Runs the points centre page: it requests the summary and the market list, keeps the last answer
 * of each and draws three one-row sections from them. The two requests are independent and may
 * answer in either order; each success replaces its own model and reloads the whole table. Cells
 * take their data from these models when the table asks for them, so a reload is the one way new
 * data reaches the page. Touches in the exchange cell come back here and open the market or the
 * goods detail.
 */
#include "points/TlPointsMainViewController.h"

#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "points/CentModels.h"
#include "points/PointsPages.h"
#include "points/TlPointsCells.h"
#include "points/TlPointsExchangeCell.h"
#include "points/TlPointsHomeModuleData.h"
#include "points/TlPointsMarketDetailViewController.h"
#include "points/TlPointsMarketViewController.h"
#include "session/UnknownOutcomes.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::IndexPath;
using ui::Rect;
using ui::View;

QUV_REGISTER_SCREEN(TlPointsMainViewController)

void TlPointsMainViewController::createFields() {
    tableView = View::make<ui::TableView>(Rect(0, 0, screenSize.width, screenSize.height), ui::TableViewStyle::Plain);
}

void TlPointsMainViewController::createViews() {
    setTitle(kTitle);
    tableView->setBackgroundColor(Color::red());
    // The outer rows are not selectable; what can be touched lies inside the cells, such as the
    // market button and the inner goods table.
    tableView->allowsSelection = false;
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView->setScrollEnabled(false);
    view()->addSubview(tableView);
}

void TlPointsMainViewController::createEvents() {
    navItemType(38, false, weakly(&TlPointsMainViewController::openPointsDetail));
    // Sections, rows and heights all come from this screen, so it is set as data source and
    // delegate before the first answers can ask for a reload.
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    // The goods rows show an exchange whose outcome is not known as it is remembered now.
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, UnknownOutcomes::kChangedNotification,
        whileShown([this](const platform::Notification&) { tableView->reloadData(); }));
    network();
    networkList();
}

void TlPointsMainViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Asked again at each appearance, so points spent or goods changed on a page opened from here
    // show after the return.
    network();
    networkList();
}

void TlPointsMainViewController::network() {
    TlPointsHomeModuleData::requestTlPointsHomePageStart(
        whileShown([this] { showProgressLoading(); }),
        whileShown([this](const std::shared_ptr<TlPointsHomeModel>& summary) {
            hideProgressHud();
            // Replaced on success only. The failure block just takes the progress display down, so
            // the summary shown before stays.
            model = summary;
            tableView->reloadData();
        }),
        whileShown([this](const std::string&, int64_t) { hideProgressHud(); }));
}

void TlPointsMainViewController::networkList() {
    // requestMarketList runs neither the start nor the failure block given here, so the progress
    // display is put up by network() alone. No localSuccess is passed, so the page takes the fresh
    // list only and does not show the kept one.
    TlPointsHomeModuleData::requestMarketList(whileShown([this] { showProgressLoading(); }),
                                              whileShown([this](const std::shared_ptr<TlPointListModel>& list) {
                                                  hideProgressHud();
                                                  listModel = list;
                                                  tableView->reloadData();
                                              }),
                                              [](const std::string&, int64_t) {});
}

void TlPointsMainViewController::pressMark() {
    if (auto* nav = navigationController())
        nav->pushViewController(std::make_shared<TlPointsMarketViewController>(), true);
}

void TlPointsMainViewController::openPointsDetail() {
    // Before the first summary there is no model, so nullopt goes through pointsPageAddress and
    // comes out as nullopt, which stands for no page.
    PointsPages::open(sharedController(), TlPointsHomeModuleData::pointsPageAddress(
                                              model ? std::optional(model->centDetailUrl) : std::nullopt));
}

void TlPointsMainViewController::navigationToPointDetailWithGoodsId(const std::shared_ptr<TlItemModel>& goods) {
    // The whole list goes along with the goods, because the student's points and the address of
    // the exchange record belong to the list and not to the single record.
    TlPointsMarketDetailViewController::openFor(*this, listModel, goods);
}

// ---- Table ----------------------------------------------------------------------------------

double TlPointsMainViewController::heightForRowAtIndexPath(ui::TableView&, const IndexPath& path) {
    switch (path.section) {
        case 0:
            return TlPointsCell::kHeight;
        case 1:
            return TlPointsHelpCell::kHeight;
        // Covers section 2, the last of the three, and matches the order of cases in
        // cellForRowAtIndexPath; the two must change together.
        default:
            return TlPointsExchangeCell::kHeight;
    }
}

std::shared_ptr<ui::TableViewCell> TlPointsMainViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                     const IndexPath& path) {
    if (path.section == 0) {
        auto card = std::dynamic_pointer_cast<TlPointsCell>(
            table.dequeueReusableCellWithIdentifier(TlPointsCell::kReuseIdentifier));
        if (!card) card = View::make<TlPointsCell>(ui::TableViewCellStyle::Default, TlPointsCell::kReuseIdentifier);
        // Without a summary the card keeps what it has, so setModel is never called with null from
        // here.
        if (model) card->setModel(model);
        return card;
    }
    if (path.section == 1) {
        auto help = std::dynamic_pointer_cast<TlPointsHelpCell>(
            table.dequeueReusableCellWithIdentifier(TlPointsHelpCell::kReuseIdentifier));
        if (!help)
            help = View::make<TlPointsHelpCell>(ui::TableViewCellStyle::Default, TlPointsHelpCell::kReuseIdentifier);
        // The role is read each time the row is drawn, so a reload after a change of role picks
        // the other picture.
        const char* picture = QuvGlobal::sharedQuvGlobal()->isTeacher() ? kTeachersPicture : kParentsPicture;
        help->helpIV->setImage(BaseHelperTheme::imageFromBundle(std::string("Points"), picture));
        return help;
    }
    auto exchange = std::dynamic_pointer_cast<TlPointsExchangeCell>(
        table.dequeueReusableCellWithIdentifier(TlPointsExchangeCell::kReuseIdentifier));
    if (!exchange) {
        exchange =
            View::make<TlPointsExchangeCell>(ui::TableViewCellStyle::Default, TlPointsExchangeCell::kReuseIdentifier);
        // Delegate and button action are set only on a newly made cell. A reused one already
        // carries them, and adding the action at each reload would pile up several for one touch.
        exchange->delegate = asDelegate<TlPointsExchangeCellDelegate>();
        exchange->marketBtn->addAction(ui::TouchUpInside, weakly(&TlPointsMainViewController::pressMark));
    }
    // Until a list with goods has come, a new cell keeps the coming-soon panel that its own setup
    // put on top.
    if (listModel && !listModel->items.empty()) exchange->setModel(listModel);
    return exchange;
}

}  // namespace quv
