/*
 * Builds the renewal form as one table whose rows are shared model objects, and sends the order
 * made from them. The build fills the rows once for one month; a step of the month stepper then
 * travels from the cell to the form, which rewrites the affected rows in place and reloads the
 * table. The tap on the commit button reads the month count back from the same row, so what is
 * ordered is what is shown. The service and payment choice must be set before the views are
 * created, because the build reads them once.
 */
#include "services/OnlinePayViewController.h"

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/ConfirmedCommand.h"
#include "platform/foundation/Date.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "services/PaySelectionListViewController.h"
#include "services/PaymentModels.h"
#include "services/ServiceOrderRules.h"
#include "services/YIncreaseOrDecreaseView.h"
#include "session/BusinessModels.h"
#include "session/UnknownOutcomes.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"
#include "views/buttons/NbButton.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(OnlinePayViewController)

namespace {
const Color kPayFormGrey = Color::withRGB255(244, 244, 244);
const Color kPayFormBorder = Color::withRGB255(233, 233, 233);

// Fills only the three texts; the month row gets its choices and count from the caller afterwards.
// The section name is repeated in each row because the section header reads it from the first one.
std::shared_ptr<OnlinePayModel> payFormRow(const std::string& name, const std::string& value,
                                           const std::string& section) {
    auto row = std::make_shared<OnlinePayModel>();
    row->name = name;
    row->value = value;
    row->sectionName = section;
    return row;
}
}  // namespace

// ---- The row --------------------------------------------------------------------------------

std::shared_ptr<OnlinePayCell> OnlinePayCell::make() {
    // The stepper is linked here, not in the constructor, so a cell built by the constructor alone
    // shows steps but reports none. Create cells through this method.
    auto cell = View::make<OnlinePayCell>();
    cell->stepper_->tapped = cell->weakly(&OnlinePayCell::stepperTapped);
    return cell;
}

// Drops the direction of the step, since the position alone determines the month count. A cell
// without a receiver ignores the step.
void OnlinePayCell::stepperTapped(const std::string& text, int64_t index, bool) {
    if (month) month(text, index);
}

OnlinePayCell::OnlinePayCell(const std::string& reuseIdentifier)
    : JZModelCell(platform::ui::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(kPayFormGrey);
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    box_ = View::make<View>(Rect(5, 0, 0, kHeight));
    box_->setBackgroundColor(Color::white());
    // Walks the addresses of the four members, so each border line is created and stored in one
    // pass. The 1 by 1 frames are placeholders until layoutSubviews knows the size of the cell.
    for (auto* line : {&top_, &left_, &right_, &bottom_}) {
        *line = View::make<View>(Rect(0, 0, 1, 1));
        (*line)->setBackgroundColor(kPayFormBorder);
        box_->addSubview(*line);
    }
    name_ = View::make<platform::ui::Label>(Rect(7.5, 0, 0, 14));
    name_->setFont(Font::system(12));
    name_->setTextColor(Color::withRGB255(154, 154, 154));
    value_ = View::make<platform::ui::Label>(Rect(0, 0, 0, 14));
    value_->setFont(Font::system(12));
    value_->setTextColor(Color::black());
    value_->setTextAlignment(platform::ui::TextAlignment::Right);
    stepper_ = YIncreaseOrDecreaseView::make(Rect(0, 0, 0, 0));
    // Hidden until setModel meets the month row, as the stepper and the value share the right side
    // of the box.
    stepper_->setHidden(true);
    box_->addSubview(name_);
    box_->addSubview(value_);
    box_->addSubview(stepper_);
    contentView()->addSubview(box_);
}

void OnlinePayCell::layoutSubviews() {
    JZModelCell::layoutSubviews();
    // The box keeps 5 points free on both sides. With a content width of 320, w is 310: the value
    // runs from 149 to 304 and the stepper ends at 304 too, 6 points inside the box, so both line
    // up on the right.
    const double w = contentView()->bounds().width() - 10;
    const double h = contentView()->bounds().height();
    box_->setFrame(Rect(5, 0, w, h));
    top_->setFrame(Rect(0, 0, w, 1));
    left_->setFrame(Rect(0, 0, 1, h));
    right_->setFrame(Rect(w - 1, 0, 1, h));
    bottom_->setFrame(Rect(0, h - 1, w, 1));
    name_->setFrame(Rect(7.5, (h - 14) / 2, w / 2, 14));
    value_->setFrame(Rect(w / 2 - 6, (h - 14) / 2, w / 2, 14));
    stepper_->setFrame(Rect(w - 6 - YIncreaseOrDecreaseView::kWidth, (h - YIncreaseOrDecreaseView::kHeight) / 2,
                            YIncreaseOrDecreaseView::kWidth, YIncreaseOrDecreaseView::kHeight));
}

void OnlinePayCell::setModel(std::shared_ptr<JZBaseModle> model) {
    JZModelCell::setModel(model);
    auto row = std::dynamic_pointer_cast<OnlinePayModel>(model);
    if (!row) return;
    // Rows with another order rely on the bottom line of the row above, which avoids a double
    // border.
    top_->setHidden(row->order != 0);
    const std::string name = row->name.value_or("");
    name_->setText(name);
    // The month row is recognised by its name, not by its position, so the form must build it with
    // this same constant. Both branches set both hidden flags, because a reused cell may come from
    // the other kind of row.
    if (name == ServiceOrderRules::kMonthRowName) {
        value_->setText("");
        value_->setHidden(true);
        stepper_->setHidden(false);
        // The choices go in before the position that selects among them. Counts start at 1 and
        // positions at 0, so a count of 3 selects position 2.
        stepper_->setValues(row->month);
        // A reused cell's stepper shows the row's own month count.
        stepper_->setCurrentAppearIndex(row->count - 1);
    } else {
        value_->setHidden(false);
        value_->setText(row->value.value_or(""));
        stepper_->setHidden(true);
    }
}

// ---- The form -------------------------------------------------------------------------------

void OnlinePayViewController::createViews() {
    fetchUILayouData();
}

void OnlinePayViewController::fetchUILayouData() {
    setTitle(kTitle);
    tableView = View::make<platform::ui::TableView>(view()->bounds());
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    tableView->setSeparatorColor(Color::clear());
    tableView->setAutoresizingMask(platform::ui::FlexibleWidth | platform::ui::FlexibleHeight);
    // The table may already ask for rows here: models is still empty, so it reports no sections
    // until the rows are filled in and reloaded below.
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());

    const double width = tableView->bounds().width();
    auto header = View::make<PaySelectionListCell>();
    header->setFrame(Rect(0, 0, width, PaySelectionListCell::kHeight));
    header->setBackgroundColor(Color::white());
    header->setModel(paySelectionModel);
    tableView->setTableHeaderView(header);

    auto footer = View::make<View>(Rect(0, 0, width, 70));
    // Grey while it takes no tap.
    commit_ = View::make<NbButton>(Rect(42.5, 30, width - 85, 40));
    commit_->setBackgroundColor(Color::withRGB255(37, 152, 217));
    commit_->setTitle(kCommitTitle);
    commit_->setTitleColor(Color::white());
    commit_->titleLabel()->setFont(Font::system(15));
    commit_->layer().setCornerRadius(5);
    commit_->addAction(platform::ui::TouchUpInside, weakly(&OnlinePayViewController::commitTapped));
    // Must exist before the first tap, since commitTapped uses it without a check.
    order_ = ConfirmedCommand::make(kUnknownResultText);
    order_->guard(commit_);
    // The service, whichever form or list sent a command for it, is not
    // renewed while that command's outcome is not known.
    if (businessData && businessData->businessCode)
        order_->forItem(UnknownOutcomes::ownServiceKey(*businessData->businessCode), CPModuleData::kSubmitOrderCmd,
                        OutcomeEffect::Unseen);
    footer->addSubview(commit_);
    tableView->setTableFooterView(footer);

    // Stands in for an absent service, so the rows below need no null checks. The reference binds
    // to either object without copying it.
    const ProjectModel empty;
    const ProjectModel& service = businessData ? *businessData : empty;
    // The count of 1 must match the 1 passed for the expiry and the subtotal below, or the form
    // would open with figures that contradict its stepper.
    auto monthRow = payFormRow(ServiceOrderRules::kMonthRowName, "", kPaySection);
    monthRow->month = ServiceOrderRules::monthChoices();
    monthRow->count = 1;
    // The order of these rows is fixed: monthRow() reads index 1, and monthChanged() writes the
    // expiry at 2 and the subtotal at 3. A row inserted before them needs those indexes changed as
    // well.
    std::vector<std::shared_ptr<OnlinePayModel>> pay = {
        payFormRow(service.name.value_or(""), ServiceOrderRules::monthlyPriceText(service.price).value_or(""),
                   kPaySection),
        monthRow,
        payFormRow(kExpiryRow, expiryText(1), kPaySection),
        payFormRow(kSubtotalRow, ServiceOrderRules::subtotalText(service.price, 1).value_or(""), kPaySection),
    };
    // No order at a price that is not known.
    commit_->setHidden(!ServiceOrderRules::subtotalText(service.price, 1));
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // The masked number goes in as the row's name, so it stands on the left with no value beside
    // it. Without a role an empty number is passed on.
    std::vector<std::shared_ptr<OnlinePayModel>> phone = {
        payFormRow(ServiceOrderRules::maskedBoundPhone(role ? role->phone : std::string()), "", kPhoneSection)};
    models = {pay, phone};
    view()->addSubview(tableView);
    tableView->reloadData();
}

// A service counts as running as soon as it has a status, whatever that status is. Without a
// service the rule gets not running and an expiry of 0.
std::string OnlinePayViewController::expiryText(int64_t months) const {
    const bool running = businessData && businessData->status.has_value();
    return ServiceOrderRules::renewalExpiryText(running, businessData ? businessData->expiredDate : 0, months,
                                                platform::Date::now());
}

std::shared_ptr<OnlinePayModel> OnlinePayViewController::monthRow() const {
    // Null before the form is built, which callers must allow for.
    if (models.empty() || models[0].size() < 2) return nullptr;
    return models[0][1];
}

void OnlinePayViewController::monthChanged(const std::string&, int64_t position) {
    // Position 2 means 3 months, and both the subtotal and the expiry are worked out again from
    // that one number. The price is read from the service each time, not from the displayed text.
    const int64_t months = ServiceOrderRules::monthsAtPosition(position);
    const std::optional<Fen> price = businessData ? businessData->price : std::nullopt;
    // Changes the row objects the table already holds; the cells show the new texts only after the
    // reload below.
    models[0][3]->value = ServiceOrderRules::subtotalText(price, months).value_or("");
    models[0][2]->value = expiryText(months);
    // The count is set before the rows are shown again, so the month row
    // and its stepper never disagree.
    if (auto row = monthRow()) row->count = months;
    tableView->reloadData();
}

void OnlinePayViewController::commitTapped(platform::ui::Control&) {
    auto row = monthRow();
    // Falls back to one month, the count the form opens with, when there is no month row.
    const int64_t months = row ? row->count : 1;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    const std::string commodity = businessData ? businessData->businessCode.value_or("") : std::string();
    const nlohmann::json order = ServiceOrderRules::onlinePayOrder(role.get(), commodity, months);
    // A reply without a page address ends here silently. An address is checked before it is
    // opened, and a refused one only shows the text.
    order_->send(whileShown([this](const std::optional<std::string>& url) {
                     if (!url) return;
                     if (!ServiceOrderRules::isPaymentPageAllowed(*url)) {
                         showProgressHudWithFailText(std::string(kUntrustedPageText), 0);
                         return;
                     }
                     goToWebviewWithExactUrlString(*url, std::string(kPaymentPageFailedText));
                 }),
                 whileShown([this](const std::string& text, int64_t code) { showProgressHudWithFailText(text, code); }),
                 [&order](auto answered, auto failed, auto ended) {
                     // The request reports to the callbacks that order_ supplies, not directly to
                     // the two closures above. The order is captured by reference, so this lambda
                     // may run only before commitTapped returns.
                     CPModuleData::requestSubmitOrderWithParameters(order, nullptr, answered, failed, ended);
                 });
}

long OnlinePayViewController::numberOfRowsInSection(platform::ui::TableView&, long section) {
    // A section outside models has no rows, which also covers a form that is not built yet.
    if (section < 0 || static_cast<size_t>(section) >= models.size()) return 0;
    return static_cast<long>(models[static_cast<size_t>(section)].size());
}

std::shared_ptr<platform::ui::TableViewCell> OnlinePayViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& ip) {
    // The cast gives null both for an empty reuse pool and for a cell of another type, and either
    // case leads to a new cell.
    auto cell =
        std::dynamic_pointer_cast<OnlinePayCell>(table.dequeueReusableCellWithIdentifier(OnlinePayCell::kIdentifier));
    if (!cell) cell = OnlinePayCell::make();
    // Set on each use, so new and reused cells alike report their steps to this form.
    cell->month = weakly(&OnlinePayViewController::monthChanged);
    // Uses at(), so an index path that no longer fits the rows throws instead of reading out of
    // bounds.
    cell->setModel(models.at(static_cast<size_t>(ip.section)).at(static_cast<size_t>(ip.row)));
    return cell;
}

std::shared_ptr<View> OnlinePayViewController::viewForHeaderInSection(platform::ui::TableView& table, long section) {
    auto header = View::make<View>(Rect(0, 0, table.bounds().width(), 39));
    header->setBackgroundColor(kPayFormGrey);
    auto label = View::make<platform::ui::Label>(Rect(14, 0, table.bounds().width() - 14, 39));
    label->setFont(Font::system(15));
    label->setTextColor(Color::black());
    // The title comes from the section's first row; an empty or unknown section keeps a blank
    // header of the same height.
    if (section >= 0 && static_cast<size_t>(section) < models.size() && !models[static_cast<size_t>(section)].empty())
        label->setText(models[static_cast<size_t>(section)].front()->sectionName.value_or(""));
    header->addSubview(label);
    return header;
}

void OnlinePayViewController::didSelectRowAtIndexPath(platform::ui::TableView& table,
                                                      const platform::ui::IndexPath& ip) {
    // Rows lead nowhere, so a selection that does arrive is only cleared.
    table.deselectRowAtIndexPath(ip, true);
}

}  // namespace quv
