/*
 * Loads the questions in pages and keeps them in dataSource_, which feeds the table. The two pull
 * handlers set the direction and date in one shared pullParams_, loadServiceData sends it, and the
 * reply goes to loaded or failed together with the direction it was sent with. A load for the
 * newest replaces the rows; a load for older ones appends. createFields must come first, since the
 * later steps and the replies use its views.
 */
#include "settings/CustomerServiceViewController.h"

#include <algorithm>

#include "data/PagingParams.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "settings/help/CustomerQuestionViewController.h"
#include "settings/help/CustomerServiceCellTableViewCell.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "utilities/TzStaticHelper.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(CustomerServiceViewController)

namespace {

const ui::Color kCustomerServiceBackground = ui::Color::withRGB255(243, 242, 240);

// Newest first; an item without a date counts as the oldest.
void customerServiceNewestFirst(std::vector<std::shared_ptr<ServiceQnAItemModel>>& items) {
    // For dates 300, none and 500 the order becomes 500, 300, none. The stable sort keeps items of
    // equal date in the order they arrived, and the strict comparison is what std::stable_sort
    // requires.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        const int64_t left = a && a->dt ? a->dt->millisSince1970() : INT64_MIN;
        const int64_t right = b && b->dt ? b->dt->millisSince1970() : INT64_MIN;
        return left > right;
    });
}

}  // namespace

std::string CustomerServiceViewController::hotlineText(const std::string& number) {
    return std::string(kHotlinePrefix) + " " + number;
}

void CustomerServiceViewController::offerCall(ProgressHudSlot& prompts, const std::string& number) {
    if (NSStringCategory::isNullOrEmpty(number)) return;
    if (!TzStaticHelper::isValidateTelNumber(number)) {
        prompts.showProgressHudWithText(kInvalidNumberText);
        return;
    }
    // The alert outlives this call, so the action holds its own copy of the number rather than the
    // reference.
    ui::AlertView::showWithActions(kCallTitle, number, {"取消", nullptr},
                                   {{"确定", [number] {
                                         if (!TzStaticHelper::isValidateTelNumber(number)) return;
                                         ui::Application::shared()->openURL("tel://" + number);
                                     }}});
}

// Made on first use, set up for the newest page, and then handed out again and again. Callers get
// the same object, read-only, so a later change by a pull handler is visible through a pointer
// obtained earlier.
std::shared_ptr<const PullParams> CustomerServiceViewController::pullParams() {
    if (!pullParams_) {
        pullParams_ = std::make_shared<PullParams>();
        pullParams_->size = kPageSize;
        pullParams_->pullType = 1;
    }
    return pullParams_;
}

void CustomerServiceViewController::createFields() {
    serviceNumberLabel_ = ui::View::make<ui::Label>();
    contentView_ = ui::View::make<ui::View>();
    tableView = ui::View::make<ui::TableView>(ui::Rect{});
}

void CustomerServiceViewController::createViews() {
    setTitle(kTitle);
    view()->setBackgroundColor(kCustomerServiceBackground);
    navItemType(kAddItem, false, weakly(&CustomerServiceViewController::viewTapped));
    const double width = ui::Screen::main().bounds.width();
    const double height = ui::Screen::main().bounds.height();

    serviceNumberLabel_->setFrame({{0, 0}, {width, 50}});
    serviceNumberLabel_->setFont(ui::Font::system(16));
    serviceNumberLabel_->setTextAlignment(ui::TextAlignment::Center);
    serviceNumberLabel_->setTextColor(ui::Color::red());
    serviceNumberLabel_->setBackgroundColor(ui::Color::white());
    serviceNumberLabel_->setNumberOfLines(0);
    // No number is known yet, so only the prefix shows, and touches stay off until a reply brings
    // a number.
    serviceNumberLabel_->setText(hotlineText(servicePhoneNumber_));
    serviceNumberLabel_->setUserInteractionEnabled(false);
    view()->addSubview(serviceNumberLabel_);

    // The box is filled here but not added to the screen; showBox does that once a load turns out
    // empty or fails.
    contentView_->setFrame({{10, 60}, {width - 20, 250}});
    contentView_->setBackgroundColor(ui::Color::white());
    TzUIViewHelper::showPromptViewInView(*contentView_, ui::Rect{{0, 0}, {width - 20, 200}},
                                         BaseHelperTheme::themeImageWithImageName(kEmptyImage), kEmptyText, nullptr);

    // The table starts at 60, below the hotline with a gap of 10, and ends 64 points above the
    // bottom of the screen: at a height of 667 it is 543 high and ends at 603.
    tableView->setFrame({{0, 60}, {width, height - 124}});
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView->setBackgroundColor(ui::Color::clear());
    auto footer = ui::View::make<ui::View>();
    footer->setBackgroundColor(ui::Color::clear());
    tableView->setTableFooterView(footer);
    tableView->setEstimatedRowHeight(100);
    view()->addSubview(tableView);
}

void CustomerServiceViewController::createEvents() {
    serviceNumberLabel_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(weakly(&CustomerServiceViewController::serviceNumberLabelTap)));
    contentView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(weakly(&CustomerServiceViewController::viewTapped)));
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    // The first load uses the starting values of pullParams, so it behaves like a pull for the
    // newest.
    loadServiceData();
    initDownPullRefreshWithBlock(weakly(&CustomerServiceViewController::getNewServiceQnAList));
    initUpPullRefreshWithBlock(weakly(&CustomerServiceViewController::getOldServiceQnAList));
}

void CustomerServiceViewController::loadServiceData() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    auto params = pullParams();
    // Copied now because params is shared: another pull may change the type before this reply
    // arrives, and the rows would then be replaced where they should be appended, or the other way
    // round.
    const uint64_t pullType = params->pullType;
    MainIndexModuleData::requestServiceQnAList(
        params, [] {}, whileShown([this, pullType](const std::shared_ptr<ServiceQnAListModel>& model) {
            if (model) loaded(*model, pullType);
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this, pullType](const std::string& text, int64_t code) { failed(text, code, pullType); }));
}

void CustomerServiceViewController::loaded(const ServiceQnAListModel& model, uint64_t pullType) {
    // Taken from each reply, older pages included; a reply without a number clears the hotline and
    // turns its touches off again.
    servicePhoneNumber_ = model.servicePhone.value_or("");
    serviceNumberLabel_->setText(hotlineText(servicePhoneNumber_));
    serviceNumberLabel_->setUserInteractionEnabled(!NSStringCategory::isNullOrEmpty(servicePhoneNumber_));
    std::vector<std::shared_ptr<ServiceQnAItemModel>> items;
    // Null items are dropped here, which lets the cell and height callbacks dereference the rows
    // without a check.
    for (const auto& item : model.items)
        if (item) items.push_back(item);
    // Sorts this page only. An older page goes below the rows already shown without being merged,
    // so 10 rows and a page of 4 give 14, with the first 10 unmoved.
    customerServiceNewestFirst(items);
    if (pullType == 1) {
        // Starts the list over: older pages loaded earlier are gone until they are pulled again.
        dataSource_ = items;
        if (!items.empty()) {
            TzUIViewHelper::removePromptViewInView(*contentView_);
            contentView_->removeFromSuperview();
        } else {
            showBox();
        }
        tableView->reloadData();
        headerEndRefreshing();
    } else if (!items.empty()) {
        contentView_->setHidden(true);
        dataSource_.insert(dataSource_.end(), items.begin(), items.end());
        tableView->reloadData();
        footerEndRefreshing();
    } else {
        // An empty older page leaves the rows alone and reports the end of the list instead of
        // just ending the footer's refreshing.
        noticeNoMoreData();
    }
}

// Leaves dataSource_ and the hotline number as they were. The type tells which pull has to end:
// the header's for the newest, the footer's for older ones.
void CustomerServiceViewController::failed(const std::string& text, int64_t code, uint64_t pullType) {
    showBox();
    if (pullType == 1) {
        showProgressHudWithFailText(text, code);
        headerEndRefreshing();
    } else {
        footerEndRefreshing();
        BaseHelperPrompts::hideProgressHudInView(*view());
        showProgressHudWithFailText(text, code);
    }
    BaseHelperPrompts::hideProgressHudInView(*view());
}

// Undoes both ways in which loaded puts the box away: hiding it after an older page, and taking it
// off the screen after the newest. Added last, it lies over the table.
void CustomerServiceViewController::showBox() {
    contentView_->setHidden(false);
    view()->addSubview(contentView_);
}

void CustomerServiceViewController::getNewServiceQnAList() {
    // Called only to make sure the object exists; the result is read-only, so the changes go
    // through the member.
    pullParams();
    pullParams_->pullType = 1;
    // Drops the date left by an earlier pull for older items, which would otherwise go out with
    // this request.
    pullParams_->dt.reset();
    loadServiceData();
}

void CustomerServiceViewController::getOldServiceQnAList() {
    pullParams();
    pullParams_->pullType = 2;
    // The last row is the oldest one held, given the sorting and appending in loaded: with rows
    // dated 500, 400 and 300 the request carries 300. An empty list, or a last row without a date,
    // sends none.
    pullParams_->dt = dataSource_.empty() || !dataSource_.back() ? std::nullopt : dataSource_.back()->dt;
    loadServiceData();
}

void CustomerServiceViewController::viewTapped() {
    auto question = std::make_shared<CustomerQuestionViewController>();
    // Still empty if no reply has brought a number yet.
    question->servicePhoneNumber = servicePhoneNumber_;
    if (auto* nav = navigationController()) nav->pushViewController(question, true);
}

void CustomerServiceViewController::serviceNumberLabelTap() {
    offerCall(progressHud(), servicePhoneNumber_);
}

long CustomerServiceViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(dataSource_.size());
}

std::shared_ptr<ui::TableViewCell> CustomerServiceViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                        const ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<CustomerServiceCellTableViewCell>(
        table.dequeueReusableCellWithIdentifier(CustomerServiceCellTableViewCell::kReuseIdentifier));
    if (!cell) cell = ui::View::make<CustomerServiceCellTableViewCell>();
    // at() throws on a row beyond the list, so dataSource_ and the table must change together;
    // loaded calls reloadData after each change. The height callback reads the same item, which
    // keeps cell and row height in step.
    cell->cellHeightWithModel(*dataSource_.at(static_cast<size_t>(ip.row)));
    return cell;
}

double CustomerServiceViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) {
    return CustomerServiceCellTableViewCell::heightWithModel(*dataSource_.at(static_cast<size_t>(ip.row)));
}

// A row has no action of its own; this only clears the highlight.
void CustomerServiceViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
}

}  // namespace quv
