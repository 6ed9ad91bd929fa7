/*
 * Shows the persons of a multi-party call, lets the user change them through the contact picker
 * and starts the call. The route hands over an optional first person, createViews builds the parts
 * and createEvents connects them. dataSource_ is the one list behind it all: the rows, the table's
 * height, the picker's marks and the final call are taken from it, so a change to it has to be
 * followed by resizeTable.
 */
#include "contacts/CallAndPhoneViewController.h"

#include "contacts/AddressBookViewController.h"
#include "contacts/CallBackCells.h"
#include "contacts/ContactModels.h"
#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(CallAndPhoneViewController)

namespace {

// Makes the multi-party screen with the route's "firstModel" (the PersonModel
// listed first, when given), then goes as the generic route goes.
class RouterForCallAndPhoneViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto screen = std::make_shared<CallAndPhoneViewController>();
        // Set before navigating, because createViews reads the first person only once, while it
        // builds the screen. Without the parameter the list starts empty.
        if (auto* person = route::valueOf<std::shared_ptr<PersonModel>>(parameters, "firstModel"))
            screen->setFirstModel(*person);
        navigationViewController = screen;
        navigate(screen);
    }
};

QUV_REGISTER_ROUTE(RouterForCallAndPhoneViewController)

const Color kMultiPartyBarColor = Color::withWhite(0.859, 0.9);

}  // namespace

void CallAndPhoneViewController::createViews() {
    std::string title = "拨打%@电话";
    title.replace(title.find("%@"), 2, AlertHelperView::brandTitle());
    setTitle(title);
    view()->setBackgroundColor(Color::white());
    const double w = screenSize.width;
    // Just high enough for the footer, which is all an empty list shows; resizeTable makes it grow
    // with the rows.
    table_ = ui::View::make<ui::TableView>(Rect(0, 0, w, kFooterHeight));
    table_->setBackgroundColor(Color::white());
    view()->addSubview(table_);
    auto bar = ui::View::make<ui::View>(Rect(0, screenSize.height - 50, w, 50));
    bar->setBackgroundColor(kMultiPartyBarColor);
    confirmButton_ = ui::View::make<ui::Button>(Rect((w - 200) / 2, 7, 200, 36));
    confirmButton_->setTitle(std::string(kConfirmTitle));
    confirmButton_->setTitleColor(Color::white());
    confirmButton_->titleLabel()->setFont(ui::Font::system(16));
    confirmButton_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    confirmButton_->layer().setCornerRadius(3);
    bar->addSubview(confirmButton_);
    view()->addSubview(bar);
    // Not added to the view here: viewForFooterInSection places it inside the table's footer,
    // below the last row.
    moreButton_ = ui::View::make<ui::Button>(Rect(5, 0, w - 10, kFooterHeight));
    moreButton_->setTitle(std::string(kMoreTitle));
    moreButton_->setTitleColor(Color::gray());
    moreButton_->titleLabel()->setFont(ui::Font::system(14));
    if (firstModel_) {
        dataSource_.push_back(firstModel_);
        resizeTable();
    }
}

void CallAndPhoneViewController::createEvents() {
    table_->setDataSource(self<CallAndPhoneViewController>());
    table_->setDelegate(self<CallAndPhoneViewController>());
    confirmButton_->addAction(ui::TouchUpInside, weakly(&CallAndPhoneViewController::confirm));
    moreButton_->addAction(ui::TouchUpInside, weakly(&CallAndPhoneViewController::openPicker));
    // Needed even after createViews has called resizeTable, since that reload ran before the table
    // had its data source.
    table_->reloadData();
}

void CallAndPhoneViewController::resizeTable() {
    Rect frame = table_->frame();
    // The table grows by one row per person until it meets the bar at the bottom, 50 high. On a
    // screen 667 high it stops at 617, and longer lists scroll.
    frame.size.height =
        std::min(static_cast<double>(dataSource_.size()) * kRowHeight + kFooterHeight, screenSize.height - 50);
    table_->setFrame(frame);
    table_->reloadData();
}

std::shared_ptr<ui::View> CallAndPhoneViewController::viewForFooterInSection(ui::TableView& table, long) {
    auto footer = ui::View::make<ui::View>(Rect(0, 0, table.frame().width(), kFooterHeight));
    footer->setBackgroundColor(kMultiPartyBarColor);
    // The footer is made anew on each request but the button is the same one, so the action
    // attached in createEvents stays with it.
    footer->addSubview(moreButton_);
    return footer;
}

std::shared_ptr<ui::TableViewCell> CallAndPhoneViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                     const ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<CalledPhoneCell>(table.dequeueReusableCellWithIdentifier("AndPhoneCell"));
    if (!cell) {
        cell = ui::View::make<CalledPhoneCell>("AndPhoneCell");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    }
    // A row past the end of the list leaves the cell as it is instead of reading outside the
    // vector.
    if (ip.row < static_cast<long>(dataSource_.size())) cell->updateCellData(dataSource_[ip.row]);
    return cell;
}

void CallAndPhoneViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
}

void CallAndPhoneViewController::openPicker() {
    auto picker = std::make_shared<AddressBookViewController>();
    picker->delegate = asDelegate<AddressBookViewControllerDelegate>();
    picker->isFromMain = false;
    picker->isEdit = true;
    // Hands the picker the persons already listed, by id in decimal: person 42 becomes the key
    // "42". The values stay null, so only the keys carry information.
    for (const auto& person : dataSource_)
        if (person) picker->personIdsDic[std::to_string(person->personId)] = nullptr;
    if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

void CallAndPhoneViewController::choosePersons(const PersonList& persons) {
    // An empty choice keeps the current list.
    if (persons.empty()) return;
    // The choice replaces the list and is not appended to it, so a person listed before stays only
    // if the picker returns them again.
    dataSource_ = persons;
    resizeTable();
}

void CallAndPhoneViewController::confirm() {
    // Passes the list as it stands, in the order shown.
    callCTDWithPersons(dataSource_);
}

}  // namespace quv
