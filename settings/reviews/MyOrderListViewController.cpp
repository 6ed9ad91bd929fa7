/*
 * Lists the family's ordered services and leads from a row to the screen that cancels its service.
 * Coming into view, a service-state notice and the retry prompt all end in
 * sendOrderListDataRequest, whose success replaces dataSource_ and shows or hides the empty view,
 * while its failure goes through showListFailure. The table callbacks read dataSource_ alone, so a
 * change to it needs a reload. A change in UnknownOutcomes sends no request; it only redraws the
 * rows so that the mark on their cancel buttons is worked out again.
 */
#include "settings/reviews/MyOrderListViewController.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UnknownOutcomeMark.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "services/BusinessCodeScreen.h"
#include "services/BusinessRecords.h"
#include "session/BusinessModels.h"
#include "session/ServiceStateNotice.h"
#include "session/UnknownOutcomes.h"
#include "settings/reviews/MyOrderListLook.h"
#include "settings/reviews/OrderBusinessCell.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(MyOrderListViewController)

void MyOrderListViewController::viewDidLoad() {
    BaseLogicViewController::viewDidLoad();
    setTitle(kTitle);
    serviceState::observe(this, weakly(&MyOrderListViewController::sendOrderListDataRequest));
    platform::NotificationCenter::defaultCenter()->addObserver(this, UnknownOutcomes::kChangedNotification,
                                                               whileShown([this](const platform::Notification&) {
                                                                   // The table is null until createViews has run, hence
                                                                   // the test.
                                                                   if (orderTbaleView_) orderTbaleView_->reloadData();
                                                               }));
}

void MyOrderListViewController::createViews() {
    // Added to the view before the table and so lying beneath it. It starts hidden, because until
    // a reply has come nobody knows that the list is empty.
    makeNoDataView();
    noDataView_->setHidden(true);
    const ui::Rect screen = ui::Screen::main().bounds;
    orderTbaleView_ = ui::View::make<ui::TableView>(ui::Rect{{0, 0}, {screen.width(), screen.height() - 64}});
    orderTbaleView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    orderTbaleView_->setSeparatorInset({0, 10, 0, 10});
    orderTbaleView_->setSeparatorColor(ui::Color::lightGray());
    // The table covers the empty view, which can be seen only through a clear background.
    orderTbaleView_->setBackgroundColor(ui::Color::clear());
    BaseHelperText::setExtraCellLineHidden(*orderTbaleView_);
    orderTbaleView_->setDataSource(asDelegate<ui::TableViewDataSource>());
    orderTbaleView_->setDelegate(asDelegate<ui::TableViewDelegate>());
    view()->addSubview(orderTbaleView_);
}

void MyOrderListViewController::makeNoDataView() {
    if (noDataView_) return;
    noDataView_ = ui::View::make<ui::View>(view()->bounds());
    noDataView_->setBackgroundColor(ui::Color::white());
    auto image = BaseHelperTheme::themeImageWithImageName(kEmptyImage);
    auto picture = ui::View::make<ui::ImageView>(image);
    // Without an image the size is zero and the picture simply takes no room.
    const ui::Size size = image ? image->size() : ui::Size{};
    picture->setFrame({{0, 0}, size});
    const double viewHeight = view()->bounds().size.height;
    // Puts the picture's lower edge 50 above the middle. In a view 600 high an image of 100 is
    // centred at 300 - 50 - 50 = 200 and ends at 250.
    picture->setCenter({ui::Screen::main().bounds.width() / 2, viewHeight / 2 - size.height / 2 - 50});
    noDataView_->addSubview(picture);
    view()->addSubview(noDataView_);
}

void MyOrderListViewController::viewDidAppear(bool animated) {
    BaseLogicViewController::viewDidAppear(animated);
    sendOrderListDataRequest();
}

// May run again while rows are shown. The old rows stay until a reply replaces them as a whole, so
// repeated requests leave no duplicates.
void MyOrderListViewController::sendOrderListDataRequest() {
    BusinessMsnParams params;
    if (auto role = QuvGlobal::sharedQuvGlobal()->currentRole()) params.familyId = role->roleId;
    CPModuleData::requestBusinessDetail(params,
                                        whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
                                        whileShown([this](const std::vector<std::shared_ptr<ProjectModel>>& records) {
                                            BaseHelperPrompts::hideProgressHudInView(*view());
                                            // The reply holds every service of the family;
                                            // only those it has ordered are listed.
                                            dataSource_.clear();
                                            for (const auto& record : records)
                                                if (record && record->status == 1) dataSource_.push_back(record);
                                            // Decided on the filtered list: a reply of three
                                            // services, none with status 1, counts as empty.
                                            noDataView_->setHidden(!dataSource_.empty());
                                            // Called again here because an earlier failure may
                                            // have left its prompt as the table's footer.
                                            BaseHelperText::setExtraCellLineHidden(*orderTbaleView_);
                                            orderTbaleView_->reloadData();
                                        }),
                                        whileShown([this](const std::string& text, int64_t code) {
                                            BaseHelperPrompts::hideProgressHudInView(*view());
                                            showListFailure(code);
                                            showProgressHudWithFailText(text, code);
                                        }));
}

void MyOrderListViewController::showListFailure(int64_t code) {
    // Records shown stay, with the failure's text alone.
    if (!dataSource_.empty()) return;
    // Not the empty view: the list did not load.
    noDataView_->setHidden(true);
    // The retry first resets the footer that holds the prompt, then asks again, so the prompt does
    // not stand beside the new attempt.
    QuvUIDataPromptHelper::FailureAsTableFooter(*orderTbaleView_, code, whileShown([this] {
        BaseHelperText::setExtraCellLineHidden(*orderTbaleView_);
        sendOrderListDataRequest();
    }));
}

// Reached from a row's cell through its delegate. Does nothing without a record, without a
// navigation controller, or when the edition's screen name yields no BusinessCodeScreen.
void MyOrderListViewController::cancelBusinessWithCode(const std::shared_ptr<ProjectModel>& record) {
    if (!record) return;
    auto screen = ScreenRegistry::create(MyOrderListLook::current().unsubscribeScreen);
    auto service = std::dynamic_pointer_cast<BusinessCodeScreen>(screen);
    // A failed creation and a screen of another type both end as null after the cast, so one test
    // covers them.
    if (!service || !navigationController()) return;
    // Title, record and origin are all set before the push, so the screen has them by the time it
    // appears.
    service->setTitle(kUnsubscribeTitle);
    service->businessDetailModel = BusinessRecords::fromProject(*record);
    // This list reads the services again as it comes back into view.
    service->startedFrom = kTitle;
    navigationController()->pushViewController(service, true);
}

long MyOrderListViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(dataSource_.size());
}

std::shared_ptr<ui::TableViewCell> MyOrderListViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                    const ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<OrderBusinessCell>(
        table.dequeueReusableCellWithIdentifier(OrderBusinessCell::kReuseIdentifier));
    if (!cell) cell = ui::View::make<OrderBusinessCell>();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->delegate = asDelegate<OrderBusinessDelegate>();
    // A reference into dataSource_, good only within this call, as the next reply clears the
    // vector.
    const auto& record = dataSource_.at(static_cast<size_t>(ip.row));
    // The record goes in first, then the mark is applied to the button. That happens for every
    // row, since a reused cell's button may still carry the mark of another service; a record
    // without a businessCode passes an empty key.
    cell->updateBusinessData(record);
    // A cancelling whose outcome is not known yet is not offered again.
    if (cell->cancelButton())
        UnknownOutcomeMark::apply(*cell->cancelButton(), record && record->businessCode
                                                             ? UnknownOutcomes::ownServiceKey(*record->businessCode)
                                                             : std::string());
    return cell;
}

double MyOrderListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return OrderBusinessCell::kRowHeight;
}

// Tapping a row opens nothing and only drops the selection; the way on is the cell's delegate
// call.
void MyOrderListViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
}

}  // namespace quv
