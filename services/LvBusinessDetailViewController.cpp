/*
 * Shows one service from top to bottom and stacks its sections by a running bottom edge,
 * lastBottom_. configLayout builds the head and the introduction at once; for a service with a
 * status it then asks for the payment records, and showRecords adds the record, the expiry note
 * and the pay button below. A service state notice makes readService fetch the service again and
 * rebuild the whole stack. Each path that finishes the layout closes it with endContainerAt, which
 * sets the scrollable height.
 */
#include "services/LvBusinessDetailViewController.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/UIImageViewCategory.h"
#include "helpers/UnknownOutcomeMark.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "services/BusinessOrderView.h"
#include "services/PayRecordListViewController.h"
#include "services/PaySelectionListViewController.h"
#include "services/ServiceOrderRules.h"
#include "session/BusinessModels.h"
#include "session/ServiceStateNotice.h"
#include "session/UnknownOutcomes.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(LvBusinessDetailViewController)

namespace {
const Color kRenewalDetailText = Color::withRGB255(38, 38, 38);
}  // namespace

// ---- The head and the introduction ----------------------------------------------------------

BusinessHeadView::BusinessHeadView(const Rect& frame) : View(frame) {
    // The frames given here are only starting values; layoutSubviews places both views once the
    // real height is known.
    icon_ = View::make<platform::ui::ImageView>(Rect(13, 0, 35, 35));
    icon_->setBackgroundColor(Color::lightGray());
    icon_->layer().setCornerRadius(4);
    icon_->layer().setMasksToBounds(true);
    name_ = View::make<platform::ui::Label>(Rect(0, 0, 0, 14));
    name_->setFont(Font::boldSystem(12));
    addSubview(icon_);
    addSubview(name_);
}

// Centres the icon and the name vertically, each by its own height. At a height of 55 the icon
// starts at 10 and the name at 19.5. The name begins at 13 + 35 + 7 = 55 and leaves 13 free on the
// right, so a width of 320 gives it 252.
void BusinessHeadView::layoutSubviews() {
    const double h = bounds().height();
    icon_->setFrame(Rect(13, (h - 35) / 2, 35, 35));
    const double x = icon_->frame().maxX() + 7;
    name_->setFrame(Rect(x, (h - 16) / 2, bounds().width() - 13 - x, 16));
}

void BusinessHeadView::setDataItem(std::shared_ptr<BusinessDetailGroupModel> item) {
    if (!item) return;
    dataItem = std::move(item);
    name_->setText(dataItem->name);
    name_->setTextColor(kRenewalDetailText);
    UIImageViewCategory::setImageWithURLStr(icon_, dataItem->icon);
}

BusinessIntroductionView::BusinessIntroductionView(const Rect& frame) : View(frame) {
    title_ = View::make<platform::ui::Label>(Rect(13, 8, 0, 14));
    title_->setFont(Font::boldSystem(12));
    title_->setTextColor(kRenewalDetailText);
    line_ = View::make<View>(Rect(13, 30, 0, 1));
    line_->setBackgroundColor(Color::darkGray());
    desc_ = View::make<platform::ui::Label>(Rect(13, 39, 0, 14));
    desc_->setFont(Font::boldSystem(12));
    desc_->setTextColor(kRenewalDetailText);
    // Zero lines means no limit, so the description wraps; layoutForWidth depends on this when it
    // measures the text.
    desc_->setNumberOfLines(0);
    addSubview(title_);
    addSubview(line_);
    addSubview(desc_);
}

void BusinessIntroductionView::setDataItem(std::shared_ptr<BusinessDetailGroupModel> item) {
    if (!item) return;
    dataItem = std::move(item);
    title_->setText(kTitle);
    title_->setTextColor(Color::withRGB255(83, 83, 83));
    desc_->setText(dataItem->desc);
    desc_->setTextColor(kRenewalDetailText);
}

// Stacks title, line and text from the top, so the order of the calls matters: each frame reads
// the bottom of the one before. The title ends at 22, the line lies from 30 to 31 and the text
// starts at 39. A text 14 high therefore gives 39 + 14 + 8 = 61. The view's own frame is left to
// the caller.
double BusinessIntroductionView::layoutForWidth(double width) {
    const double inner = width - 26;
    title_->setFrame(Rect(13, 8, inner, 14));
    line_->setFrame(Rect(13, title_->frame().maxY() + 8, inner, 1));
    // The height of 10000 is only a generous upper bound for measuring; the width is what makes
    // the text wrap.
    const Size text = desc_->sizeThatFits(Size(inner, 10000));
    desc_->setFrame(Rect(13, line_->frame().maxY() + 8, inner, text.height));
    return desc_->frame().maxY() + 8;
}

// ---- The screen -----------------------------------------------------------------------------

void LvBusinessDetailViewController::viewDidLoad() {
    BaseLogicViewController::viewDidLoad();
    // The layout comes before the observers are registered, so a notice finds the screen already
    // built.
    configLayout();
    serviceState::observe(this, weakly(&LvBusinessDetailViewController::readService));
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, UnknownOutcomes::kChangedNotification,
        whileShown([this](const platform::Notification&) { markUnknownPayment(); }));
}

void LvBusinessDetailViewController::readService() {
    if (!businessData) return;
    // The code is copied now and captured by the callback, so the answer is matched against the
    // service that was on show when the request went out.
    const std::string code = businessData->businessCode.value_or("");
    BusinessMsnParams params;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Without a current role the request goes out with family 0.
    params.familyId = role ? role->roleId : 0;
    CPModuleData::requestBusinessDetail(
        params, nullptr, whileShown([this, code](const std::vector<std::shared_ptr<ProjectModel>>& services) {
            for (const auto& service : services) {
                if (!service || service->businessCode.value_or("") != code) continue;
                // The service as the server has it now, with its latest records.
                businessData = service;
                // All sections are subviews of container_, which lies in scroll_, so removing
                // scroll_ takes the entire old layout off the screen.
                if (scroll_) scroll_->removeFromSuperview();
                // These members are filled only when showRecords has something to show, so
                // configLayout does not replace them. Left set, they would still point to views of
                // the removed layout.
                order_.reset();
                remind_.reset();
                orderButton_.reset();
                records_.clear();
                configLayout();
                return;
            }
        }),
        [](const std::string&, int64_t) {});
}

void LvBusinessDetailViewController::configLayout() {
    setTitle(kTitle);
    // The empty model stands in when no service was set, so the layout needs no further null
    // checks. It has no status, so that case returns before requestRecords, which dereferences
    // businessData.
    const ProjectModel empty;
    const ProjectModel& service = businessData ? *businessData : empty;
    const double width = view()->bounds().width();
    scroll_ = View::make<platform::ui::ScrollView>(view()->bounds());
    scroll_->setAutoresizingMask(platform::ui::FlexibleWidth | platform::ui::FlexibleHeight);
    container_ = View::make<View>(Rect(0, 0, width, view()->bounds().height()));
    scroll_->addSubview(container_);
    view()->addSubview(scroll_);

    head_ = View::make<BusinessHeadView>(Rect(0, 0, width, 55));
    head_->setBackgroundColor(Color::white());
    UIImageViewCategory::setImageWithURLStr(head_->businessHeadView(), service.icon);
    head_->businessNameLabel()->setText(service.name.value_or(""));
    container_->addSubview(head_);

    desc_ = View::make<BusinessIntroductionView>(Rect(0, head_->frame().maxY() + 8, width, 0));
    desc_->setBackgroundColor(Color::white());
    desc_->businessTitleLabel()->setText(BusinessIntroductionView::kTitle);
    desc_->businessTitleLabel()->setTextColor(Color::withRGB255(83, 83, 83));
    desc_->businessDescLable()->setText(service.desc.value_or(""));
    // The introduction was made with height 0; its real height comes from layoutForWidth. It
    // starts at 55 + 8 = 63, so with a section height of 61 lastBottom_ becomes 124.
    desc_->setFrame(Rect(0, desc_->frame().y(), width, desc_->layoutForWidth(width)));
    container_->addSubview(desc_);
    lastBottom_ = desc_->frame().maxY();

    // Without a status no records are requested and the layout ends here, for example at 124 + 13
    // = 137.
    if (!service.status) {
        endContainerAt(lastBottom_ + 13);
        return;
    }
    requestRecords();
}

void LvBusinessDetailViewController::requestRecords() {
    BusinessMsnParams params;
    params.businessCode = businessData->businessCode.value_or("");
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    params.familyId = role ? role->roleId : 0;
    params.pullType = 1;
    params.size = 20;
    CPModuleData::requestBusinessOrderList(
        params, nullptr,
        whileShown([this](const std::vector<std::shared_ptr<PayRecordModel>>& records) { showRecords(records); }),
        [](const std::string&, int64_t) {});
}

// Continues the stack from the lastBottom_ that configLayout left, so it must run after it. An
// empty list adds no record section, but the expiry note and the button may still follow.
void LvBusinessDetailViewController::showRecords(const std::vector<std::shared_ptr<PayRecordModel>>& records) {
    const double width = view()->bounds().width();
    records_ = records;
    if (!records.empty()) {
        order_ = BusinessOrderView::make(Rect(0, lastBottom_ + 8, width, BusinessOrderView::kPreferredHeight));
        order_->setBackgroundColor(Color::white());
        order_->businessOrderRecordLabelTapped = whileShown([this] { recordsTapped(); });
        // The first record of the answer is the one shown; the complete list stays in records_ for
        // recordsTapped.
        order_->setDataItem(records.front());
        container_->addSubview(order_);
        lastBottom_ = order_->frame().maxY();
    }
    // The note and the button need a price with a count above zero, and an expiry state other than
    // InUse. The state also chooses the wording: Due takes the expired note and the renew title,
    // otherwise the about-to-expire note and the continue title are used.
    if (businessData->price && businessData->price->count() > 0) {
        const int64_t days = ServiceOrderRules::expiryDayCount(businessData->expiredDate, platform::Date::now());
        const auto state = ServiceOrderRules::expiryStateOf(days);
        if (state != ServiceOrderRules::ExpiryState::InUse) {
            const bool due = state == ServiceOrderRules::ExpiryState::Due;
            remind_ = View::make<platform::ui::Label>(Rect(13, lastBottom_ + 8, width - 26, 16));
            remind_->setFont(Font::boldSystem(12));
            remind_->setTextColor(Color::withRGBA(1, 0, 0));
            remind_->setTextAlignment(platform::ui::TextAlignment::Center);
            remind_->setText(due ? kExpiredNote : kAboutToExpireNote);
            container_->addSubview(remind_);
            // With lastBottom_ at 200 the note covers 208 to 224 and the button 232 to 267, and
            // the content then ends at 280.
            lastBottom_ = remind_->frame().maxY();
            orderButton_ = View::make<platform::ui::Button>(Rect(36, lastBottom_ + 8, width - 72, 35),
                                                            platform::ui::ButtonType::Custom);
            orderButton_->setTitle(due ? kRenewTitle : kContinueTitle);
            orderButton_->setTitleColor(Color::white());
            orderButton_->setBackgroundColor(Color::withRGB255(6, 131, 213));
            orderButton_->layer().setCornerRadius(3);
            orderButton_->layer().setMasksToBounds(true);
            orderButton_->addAction(platform::ui::TouchUpInside, weakly(&LvBusinessDetailViewController::continuePay));
            markUnknownPayment();
            container_->addSubview(orderButton_);
            lastBottom_ = orderButton_->frame().maxY();
        }
    }
    endContainerAt(lastBottom_ + 13);
}

void LvBusinessDetailViewController::markUnknownPayment() {
    if (orderButton_ && businessData)
        UnknownOutcomeMark::apply(*orderButton_, UnknownOutcomes::renewalKey(businessData->businessCode.value_or("")));
}

// The container and the scroll content get the same height, so the page scrolls exactly as far as
// the stacked sections and the closing margin reach.
void LvBusinessDetailViewController::endContainerAt(double bottom) {
    const double width = view()->bounds().width();
    container_->setFrame(Rect(0, 0, width, bottom));
    scroll_->setContentSize(Size(width, bottom));
}

void LvBusinessDetailViewController::continuePay(platform::ui::Control&) {
    auto ways = std::make_shared<PaySelectionListViewController>();
    ways->businessData = businessData;
    if (auto* nav = navigationController()) nav->pushViewController(ways, true);
}

void LvBusinessDetailViewController::recordsTapped() {
    // The section that leads here exists only when there is at least one record, and it already
    // shows the first. A list screen is therefore opened only from two records on.
    if (records_.size() < 2) {
        showProgressHud(std::string(kNoMoreRecordsText), false, true);
        return;
    }
    auto list = std::make_shared<PayRecordListViewController>();
    list->businessData = businessData;
    list->payRecordList = records_;
    if (auto* nav = navigationController()) nav->pushViewController(list, true);
}

}  // namespace quv
