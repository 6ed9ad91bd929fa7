/*
 * Fills a table from one contact read and answers the table's row and tap calls from the same
 * vector. The read is started in createEvents, and its reply appends to dataSources_ and reloads
 * the table. Rows and taps both index that vector, so a row number means the same contact in both.
 * createFields has to run first, because createViews and createEvents dereference the table it
 * makes.
 */
#include "services/PhoneContactsViewController.h"

#include "helpers/BaseHelperText.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "services/ServiceOrderRules.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(PhoneContactsViewController)

namespace {

constexpr const char* kPhoneContactCell = "PhoneContactCell";

// Used for the row's second line and for the tap, so the number handed on is the one shown. A
// contact without phones gives an empty string.
std::string firstCleanedPhone(const PhoneContact& contact) {
    return contact.phones.empty() ? std::string() : ServiceOrderRules::phoneFilter(contact.phones.front());
}

}  // namespace

void PhoneContactsViewController::createFields() {
    mainTableView_ = View::make<platform::ui::TableView>(Rect(0, 0, screenSize.width, screenSize.height));
}

void PhoneContactsViewController::createViews() {
    setTitle(kTitle);
    BaseHelperText::setExtraCellLineHidden(*mainTableView_);
    view()->addSubview(mainTableView_);
}

void PhoneContactsViewController::createEvents() {
    mainTableView_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    mainTableView_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    PhoneContactsReader::loadContacts(
        whileShown([this](const std::vector<PhoneContact>& contacts, const std::string& error) {
            // After a failed read neither the vector nor the table is touched.
            if (!error.empty()) return;
            // Appends rather than replaces, so a further delivery would add its rows below the
            // earlier ones.
            dataSources_.insert(dataSources_.end(), contacts.begin(), contacts.end());
            mainTableView_->reloadData();
        }));
}

long PhoneContactsViewController::numberOfRowsInSection(platform::ui::TableView&, long) {
    return static_cast<long>(dataSources_.size());
}

std::shared_ptr<platform::ui::TableViewCell> PhoneContactsViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& ip) {
    auto cell = table.dequeueReusableCellWithIdentifier(kPhoneContactCell);
    if (!cell) {
        cell = View::make<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Subtitle, kPhoneContactCell);
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    }
    // A row outside the vector still gets a cell back, but no contact is read for it.
    if (ip.row >= 0 && static_cast<size_t>(ip.row) < dataSources_.size()) {
        const auto& contact = dataSources_[static_cast<size_t>(ip.row)];
        cell->textLabel()->setText(contact.compositeName);
        cell->detailTextLabel()->setText(firstCleanedPhone(contact));
    }
    return cell;
}

void PhoneContactsViewController::didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& ip) {
    if (ip.row < 0 || static_cast<size_t>(ip.row) >= dataSources_.size()) return;
    // The number is copied out first, so the callback does not depend on the vector staying
    // unchanged.
    const std::string phone = firstCleanedPhone(dataSources_[static_cast<size_t>(ip.row)]);
    // Without a callback the tap still closes the screen.
    if (selectAction) selectAction(phone);
    popViewController();
}

}  // namespace quv
