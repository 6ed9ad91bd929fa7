/*
 * Lists the family's services on two pages, not opened and opened, and leads from a row to its
 * details or to the payment methods. requestData fetches all services, configBusinessData sorts
 * them into two lists, and dataSource holds the rows of the page on show; switching pages only
 * changes dataSource and sends no request. The row derives its texts, colour and button from pay
 * type, status and expiry, and leadsToPayment uses the same helpers to decide where the button
 * goes. State notices load the list again, while a changed payment outcome only redraws it.
 */
#include "services/LvBusinessListViewController.h"

#include <cstdlib>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "helpers/UnknownOutcomeMark.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "services/BusinessRecords.h"
#include "services/LvBusinessDetailViewController.h"
#include "services/PaySelectionListViewController.h"
#include "services/ServiceOrderRules.h"
#include "session/BusinessModels.h"
#include "session/ServiceStateNotice.h"
#include "session/UnknownOutcomes.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"
#include "utilities/MoneyText.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(LvBusinessListViewController)

namespace {

double renewalListFrameHeight() {
    return platform::ui::Screen::main().bounds.height() - platform::ui::Application::kStatusBarHeight;
}

// The pay type arrives as text. A missing or non-numeric value gives 0, which this list treats as
// a service without an expiry date; "3" gives 3.
int64_t renewalPayType(const ProjectModel& service) {
    return service.payType ? std::strtoll(service.payType->c_str(), nullptr, 10) : 0;
}

bool renewalOpened(const ProjectModel& service) {
    // Only status 1 counts as opened; a missing status reads as 0 and puts the service on the
    // not-opened page.
    return service.status.value_or(0) == 1;
}

// The days from the service's expiry to the list's reference moment.
int64_t renewalDays(const ProjectModel& service) {
    return ServiceOrderRules::expiryDayCount(service.expiredDate,
                                             LvBusinessListViewController::referenceMoment(platform::Date::now()));
}

}  // namespace

// ---- The row --------------------------------------------------------------------------------

LvBusinessListCell::LvBusinessListCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    // The icon's frame is fixed here and never changed in layoutSubviews, which measures the other
    // parts from it.
    icon_ = View::make<platform::ui::ImageView>(Rect(15, 11.5, 40, 40));
    icon_->setBackgroundColor(Color::lightGray());
    icon_->layer().setCornerRadius(4);
    icon_->layer().setMasksToBounds(true);
    title_ = View::make<platform::ui::Label>(Rect(0, 0, 0, 14));
    title_->setFont(Font::boldSystem(12));
    title_->setTextColor(Color::withRGB255(38, 38, 38));
    price_ = View::make<platform::ui::Label>(Rect(0, 0, 80, 14));
    price_->setFont(Font::system(12));
    price_->setTextAlignment(platform::ui::TextAlignment::Right);
    price_->setTextColor(Color::gray());
    desc_ = View::make<platform::ui::Label>(Rect(0, 0, 0, 14));
    desc_->setFont(Font::system(12));
    desc_->setTextColor(Color::withRGB255(135, 135, 135));
    button_ = View::make<platform::ui::Button>(Rect(0, 0, 55, 20), platform::ui::ButtonType::Custom);
    button_->setTitleColor(Color::white());
    button_->titleLabel()->setFont(Font::system(11));
    button_->layer().setCornerRadius(4);
    button_->layer().setMasksToBounds(true);
    // useTime_ is missing from this list because updateContros makes it only for a row that needs
    // it.
    for (const auto& part : std::vector<std::shared_ptr<View>>{icon_, title_, price_, desc_, button_})
        contentView()->addSubview(part);
}

// Places the parts from the icon, which ends at 55 across and 51.5 down, so the texts start at
// 62.5. With an expiry the description starts at 46.5 - 14 = 32.5. Without one it moves down to
// 56.5 - 14 = 42.5, which makes room for the usage line at 28.5, just under the title that ends at
// 27.
void LvBusinessListCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const double w = contentView()->bounds().width();
    const double h = contentView()->bounds().height();
    const double x = icon_->frame().maxX() + 7.5;
    title_->setFrame(Rect(x, icon_->frame().y() + 1.5, w - 100, 14));
    price_->setFrame(Rect(w - 15 - 80, title_->frame().y(), 80, 14));
    // A layout may run before a service is set, so item_ is checked first; such a cell takes the
    // placement for a service with an expiry.
    const bool noExpiry = item_ && renewalPayType(*item_) == 0;
    const double descBottom = noExpiry ? icon_->frame().maxY() + 5 : icon_->frame().maxY() - 5;
    desc_->setFrame(Rect(x, descBottom - 14, w - 100, 14));
    // The button shares the price's right edge, 15 from the side, and ends 10 above the bottom of
    // the row.
    button_->setFrame(Rect(price_->frame().maxX() - 55, h - 10 - 20, 55, 20));
    if (useTime_) {
        const double height = 12 + 2;
        // An opened cell can be reused for a service with an expiry after it has shown one
        // without. The usage line then gets an empty frame, so the old text takes no room.
        useTime_->setFrame(noExpiry ? Rect(x, desc_->frame().y() - height, w - 100, height) : Rect());
    }
}

void LvBusinessListCell::setDataItem(std::shared_ptr<ProjectModel> item) {
    // A null item leaves the cell with its previous service. updateContros dereferences item_
    // unchecked, so it may run only after a service has been set here.
    if (!item) return;
    item_ = std::move(item);
    updateContros();
}

// Sets every text for the current service, since a reused cell still holds those of the previous
// one. There are three cases: opened with an expiry shows the expiry day and a state from the day
// count, opened without one shows the opening day and the months used, and not opened shows the
// description.
void LvBusinessListCell::updateContros() {
    const ProjectModel& service = *item_;
    title_->setText(service.name.value_or(""));
    const auto price = MoneyText::perMonth(service.price);
    price_->setText(price.value_or(""));
    const bool opened = renewalOpened(service);
    const bool noExpiry = renewalPayType(service) == 0;
    std::string state;
    if (opened && !noExpiry) {
        desc_->setText("到期时间:" + BusinessRecords::dayOf(service.expiredDate));
        switch (ServiceOrderRules::expiryStateOf(renewalDays(service))) {
            case ServiceOrderRules::ExpiryState::InUse:
                state = kInUse;
                break;
            case ServiceOrderRules::ExpiryState::AboutToExpire:
                state = kAboutToExpire;
                break;
            case ServiceOrderRules::ExpiryState::Due:
                state = kRenewNow;
                break;
        }
    } else if (opened) {
        desc_->setText("开通时间:" + BusinessRecords::dayOf(service.openedDate));
        // The label is made once per cell and kept for later reuse; only its text changes after
        // that.
        if (!useTime_) {
            useTime_ = View::make<platform::ui::Label>(Rect());
            useTime_->setFont(Font::system(12));
            useTime_->setBackgroundColor(Color::clear());
            contentView()->addSubview(useTime_);
        }
        useTime_->setText("已使用：" + std::to_string(service.usedMonth) + "个月");
        state = kInUse;
    } else {
        desc_->setText(service.desc.value_or(""));
        state = kOpenNow;
    }
    button_->setTitle(state);
    // A button that orders is not offered at a price that is not known.
    button_->setHidden(!price && state != kInUse);
    // The colour follows the state text, compared by content because state is a std::string. The
    // last colour belongs to the one state not tested, kOpenNow.
    const Color background = state == kInUse           ? Color::withRGB255(132, 128, 255)
                             : state == kAboutToExpire ? Color::withRGB255(254, 197, 10)
                             : state == kRenewNow      ? Color::withRGB255(250, 76, 9)
                                                       : Color::withRGB255(20, 132, 211);
    button_->setBackgroundColor(background);
    UIImageViewCategory::setImageWithURLStr(icon_, service.icon, nullptr);
    // The position of the description depends on the pay type, so a new service needs a new layout
    // even when the cell's size stays the same.
    setNeedsLayout();
}

// ---- The screen -----------------------------------------------------------------------------

platform::Date LvBusinessListViewController::referenceMoment(platform::Date now) {
    const platform::Calendar calendar;
    const int hour = calendar.components(now).hour;
    return calendar.adding(now, platform::CalendarUnit::Hour, 24 - hour);
}

// Made on first use, because businessTableView needs its frame and createViews needs the view
// itself; whichever asks first creates it, and later calls return the same bar.
std::shared_ptr<QuvPageSelectView> LvBusinessListViewController::pageSelectView() {
    if (!pageBar_) {
        pageBar_ = View::make<QuvPageSelectView>(Rect(0, 0, view()->bounds().width(), 34));
        pageBar_->setBackgroundColor(Color::white());
        pageBar_->setTitleFont(Font::system(14));
        pageBar_->setIndicatorColor(BaseHelperTheme::currentThemeColor());
        pageBar_->setSelectedTitleColor(BaseHelperTheme::currentThemeColor());
        pageBar_->setNormalTitleColor(Color::black());
        pageBar_->delegate = asDelegate<QuvPageSelectViewDelegate>();
        // The order of the titles fixes the page numbers used elsewhere: 1 is the not-opened page
        // and 2 the opened one. Changing it means changing configBusinessData and
        // configDataSourceWhenChangeSelectePageViewIndex too.
        pageBar_->setTitlesArray({kNotOpenedPage, kOpenedPage});
    }
    return pageBar_;
}

std::shared_ptr<platform::ui::TableView> LvBusinessListViewController::businessTableView() {
    if (!table_) {
        // The table starts where the page bar ends, and the 34 taken off its height is the height
        // of that bar; the two must change together.
        const double top = pageSelectView()->frame().maxY();
        table_ = View::make<platform::ui::TableView>(
            Rect(0, top, platform::ui::Screen::main().bounds.width(), renewalListFrameHeight() - 44 - 34));
        table_->setSeparatorColor(Color::withRGB255(236, 235, 234));
        table_->setBackgroundColor(Color::withRGBA(0.965, 0.966, 0.956));
        table_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
        table_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    }
    return table_;
}

void LvBusinessListViewController::createViews() {
    view()->addSubview(pageSelectView());
    view()->addSubview(businessTableView());
}

void LvBusinessListViewController::viewDidLoad() {
    BaseLogicViewController::viewDidLoad();
    openedBusinessData.clear();
    unOpenedBusinessData.clear();
    dataSource.clear();
    // table_ is used directly from here on, so the views must have been created by now; only
    // businessTableView, called from createViews, makes the table.
    BaseHelperText::setExtraCellLineHidden(*table_);
    serviceState::observe(this, weakly(&LvBusinessListViewController::requestData));
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, UnknownOutcomes::kChangedNotification,
        whileShown([this](const platform::Notification&) { table_->reloadData(); }));
    // The first load comes after both observers are registered, so a change announced while it is
    // running is not missed.
    requestData();
}

void LvBusinessListViewController::requestData() {
    BusinessMsnParams params;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    params.familyId = role ? role->roleId : 0;
    CPModuleData::requestBusinessDetail(
        params, whileShown([this] { BaseHelperPrompts::showProgressHudInView(*view(), true, false); }),
        whileShown([this](const std::vector<std::shared_ptr<ProjectModel>>& services) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            TzUIViewHelper::removePromptViewInView(*table_);
            configBusinessData(services);
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
            // After a failure the lists already loaded stay on show with just the short message.
            // The prompt with a retry button appears only when both pages have nothing, as after a
            // failed first load.
            if (openedBusinessData.empty() && unOpenedBusinessData.empty()) showFailure(code);
        }));
}

void LvBusinessListViewController::showFailure(int64_t code) {
    // The prompt helper is given this function to set up its button, and a tap on the button runs
    // requestData again.
    auto retry = whileShown([this](platform::ui::Button& button) {
        button.addAction(platform::ui::TouchUpInside, whileShown([this](platform::ui::Control&) { requestData(); }));
    });
    // Code -99 selects the no-network prompt; every other code gets the general data error. Both
    // carry the same retry.
    if (code == -99) {
        QuvUIDataPromptHelper::NoNetworkInView(*table_, retry);
    } else {
        QuvUIDataPromptHelper::DataErrorInView(*table_, retry);
    }
}

// Rebuilds both lists from one answer and keeps the server's order within each. Null entries are
// dropped. The conditional below names one of the two member lists itself, not a copy, so
// push_back fills the member.
void LvBusinessListViewController::configBusinessData(const std::vector<std::shared_ptr<ProjectModel>>& services) {
    openedBusinessData.clear();
    unOpenedBusinessData.clear();
    for (const auto& service : services) {
        if (!service) continue;
        (renewalOpened(*service) ? openedBusinessData : unOpenedBusinessData).push_back(service);
    }
    // The page shown stays: the first one until another is chosen.
    const bool openedPage = pageBar_ && pageBar_->selectIndex() == 2;
    // dataSource must be set again after the lists are rebuilt, otherwise the table would go on
    // showing the rows of the previous answer.
    dataSource = openedPage ? openedBusinessData : unOpenedBusinessData;
    table_->reloadData();
}

// The rows are switched first, because updateUI looks at the new dataSource to decide between the
// empty prompt and the table.
void LvBusinessListViewController::pageSelectView(QuvPageSelectView&, int64_t didChangeSelectIndex) {
    configDataSourceWhenChangeSelectePageViewIndex(didChangeSelectIndex);
    updateUI();
}

void LvBusinessListViewController::configDataSourceWhenChangeSelectePageViewIndex(int64_t index) {
    dataSource = index == 1 ? unOpenedBusinessData : openedBusinessData;
    table_->reloadData();
}

void LvBusinessListViewController::updateUI() {
    if (dataSource.empty()) {
        // The prompt is placed in the table from 40 down and has no retry, since an empty page is
        // a valid result.
        QuvUIDataPromptHelper::showPromptViewInView(
            *table_, Rect(0, 40, platform::ui::Screen::main().bounds.width(), renewalListFrameHeight() - 44 - 49),
            kEmptyNewIcon, kEmptyIcon, "", nullptr);
        return;
    }
    TzUIViewHelper::removePromptViewInView(*table_);
    table_->reloadData();
}

std::shared_ptr<platform::ui::TableViewCell> LvBusinessListViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const IndexPath& ip) {
    const auto& service = dataSource.at(static_cast<size_t>(ip.row));
    // Opened and not-opened rows use separate reuse identifiers, so a cell that has gained the
    // usage line never comes back for a service that is not opened.
    const char* identifier = service && renewalOpened(*service) ? LvBusinessListCell::kOpenedIdentifier
                                                                : LvBusinessListCell::kNotOpenedIdentifier;
    auto cell = std::dynamic_pointer_cast<LvBusinessListCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = View::make<LvBusinessListCell>(platform::ui::TableViewCellStyle::Subtitle, identifier);
        // The action is added only when the cell is made. Adding it on each reuse would run it
        // several times for one tap.
        cell->rightButton()->addAction(platform::ui::TouchUpInside,
                                       weakly(&LvBusinessListViewController::tapCellRightButtonAction));
    }
    // The service is set before the outcome mark is applied, because setDataItem gives the button
    // its title, colour and visibility anew.
    cell->setDataItem(service);
    // A payment of the service whose outcome is not known yet is not offered again.
    UnknownOutcomeMark::apply(*cell->rightButton(),
                              service && leadsToPayment(*service)
                                  ? UnknownOutcomes::renewalKey(service->businessCode.value_or(""))
                                  : std::string());
    return cell;
}

void LvBusinessListViewController::didSelectRowAtIndexPath(platform::ui::TableView& table, const IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
    if (ip.row < 0 || static_cast<size_t>(ip.row) >= dataSource.size()) return;
    const auto& service = dataSource[static_cast<size_t>(ip.row)];
    // A group service has no detail screen here, so its tap only clears the selection.
    if (!service || service->isGroupBusiness) return;
    gotoDetailBusinessWithData(service);
}

void LvBusinessListViewController::tapCellRightButtonAction(platform::ui::Control& sender) {
    // Cells are reused, so the button keeps no row of its own. Its centre is converted to table
    // coordinates and the row under that point is looked up at the time of the tap; when there is
    // none, the tap is dropped.
    const auto centre = sender.convertPoint(
        platform::ui::Point(sender.bounds().width() / 2, sender.bounds().height() / 2), table_.get());
    auto ip = table_->indexPathForRowAtPoint(centre);
    if (!ip) return;
    accessoryButtonTappedForRowWithIndexPath(*table_, *ip);
}

void LvBusinessListViewController::accessoryButtonTappedForRowWithIndexPath(platform::ui::TableView& table,
                                                                            const IndexPath& ip) {
    if (ip.row < 0 || static_cast<size_t>(ip.row) >= dataSource.size()) return;
    // The pointer is copied, so the service stays alive here even if dataSource is replaced in the
    // meantime.
    const auto service = dataSource[static_cast<size_t>(ip.row)];
    if (!service) return;
    if (leadsToPayment(*service)) {
        pushToPaySelectionControllerWithModel(service);
    } else {
        // A button that does not lead to payment acts like a tap on the row, including its check
        // for group services.
        didSelectRowAtIndexPath(table, ip);
    }
}

// A service without a status leads to payment whatever its pay type or expiry. With a status it
// does so only if the pay type is not 0 and the day count is -7 or more. The count is negative
// before the expiry, so -8 opens the details, while -7, 0 and 5 open the payment methods. The
// button's target and its unknown-outcome mark both rest on this test.
bool LvBusinessListViewController::leadsToPayment(const ProjectModel& service) {
    return !service.status || !(renewalPayType(service) == 0 || renewalDays(service) < -7);
}

void LvBusinessListViewController::gotoDetailBusinessWithData(const std::shared_ptr<ProjectModel>& service) {
    auto detail = std::make_shared<LvBusinessDetailViewController>();
    // The detail screen gets the same model object as the row, so it can build its head and
    // introduction without a request of its own.
    detail->businessData = service;
    if (auto* nav = navigationController()) nav->pushViewController(detail, true);
}

void LvBusinessListViewController::pushToPaySelectionControllerWithModel(const std::shared_ptr<ProjectModel>& service) {
    auto ways = std::make_shared<PaySelectionListViewController>();
    ways->businessData = service;
    if (auto* nav = navigationController()) nav->pushViewController(ways, true);
}

}  // namespace quv
