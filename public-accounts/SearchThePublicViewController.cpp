/*
 * Searches accounts on the server and filters the ones already found as the user types. dataSource
 * gathers the replies, while searchData holds the rows on display and is what the table methods
 * index. A change to searchData therefore has to be followed by a reload. isSearching holds the
 * filter back while a request is under way, so that typing does not rebuild the rows before the
 * reply does.
 */
#include "public-accounts/SearchThePublicViewController.h"

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "public-accounts/PublicAccountData.h"
#include "public-accounts/ThePublicBodyViewController.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(SearchThePublicViewController)

bool SearchThePublicViewController::isMatchWithSeatchText(const std::string& typed, const std::string& name) {
    // Both texts are compared as UTF-16 units, so a common Chinese character counts as one unit
    // instead of several UTF-8 bytes that could match parts of different characters.
    const std::u16string wanted = platform::text::toUtf16(typed);
    const std::u16string within = platform::text::toUtf16(name);
    size_t from = 0;
    for (char16_t unit : wanted) {
        // Each search starts after the previous hit, so order counts but adjacency does not. In
        // "abc", "ac" matches: a is found at 0, then c at 2 when looking from 1. "ca" fails,
        // because nothing is left after c. An empty typed text matches every name, and case
        // matters.
        const size_t at = within.find(unit, from);
        if (at == std::u16string::npos) return false;
        from = at + 1;
    }
    return true;
}

void SearchThePublicViewController::loadData() {
    isSearching = false;
    dataSource.clear();
    searchData.clear();
}

void SearchThePublicViewController::createViews() {
    dataTableView = ui::View::make<ui::TableView>(ui::Rect{{0, 0}, screenSize}, ui::TableViewStyle::Plain);
    dataTableView->setBackgroundColor(ui::Color::clear());
    dataSearchBar = ui::View::make<ui::SearchBar>(ui::Rect{0, 0, screenSize.width, ui::SearchBar::kHeight});
    dataSearchBar->setPlaceholder("搜索");
    dataSearchBar->setShowsCancelButton(true);
    dataTableView->setTableHeaderView(dataSearchBar);
    view()->addSubview(dataTableView);
}

void SearchThePublicViewController::createEvents() {
    dataTableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    dataTableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    dataSearchBar->delegate = asDelegate<ui::SearchBarDelegate>();
}

// The trimmed text is kept for the search button, but the filter uses the text as typed, so a
// space in it must occur in the name too.
void SearchThePublicViewController::textDidChange(ui::SearchBar&, const std::string& text) {
    searchKeyWord = NSStringCategory::trimWithSpace(text);
    // The keyword above is updated even now; just the rows are left alone.
    if (isSearching) return;
    searchData.clear();
    for (const auto& account : dataSource) {
        if (account && isMatchWithSeatchText(text, account->name.value_or(""))) searchData.push_back(account);
    }
    dataTableView->reloadData();
}

void SearchThePublicViewController::searchButtonClicked(ui::SearchBar&) {
    isSearching = true;
    if (searchKeyWord.empty()) return;
    ContactModuleData::requestSearchPublicAccount(
        searchKeyWord, nullptr, whileShown([this](const std::shared_ptr<PublicAccountSearchRsltModel>& reply) {
            // The flag is cleared before the reply is examined, and in the failure handler too, so
            // typing filters again whatever the outcome. A null or empty reply leaves the rows as
            // they are.
            isSearching = false;
            if (!reply || reply->items.empty()) return;
            // Replies add up without a check for duplicates: three accounts and then two give five
            // rows. Copying the whole list also drops the filter of the typed text.
            dataSource.insert(dataSource.end(), reply->items.begin(), reply->items.end());
            searchData = dataSource;
            dataTableView->reloadData();
        }),
        whileShown([this](const std::string&, int64_t) { isSearching = false; }));
}

// Lets typing filter again and ends editing; the accounts found so far stay listed.
void SearchThePublicViewController::cancelButtonClicked(ui::SearchBar& bar) {
    isSearching = false;
    bar.endEditing(true);
}

std::shared_ptr<ui::TableViewCell> SearchThePublicViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                        const ui::IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier("PersonalCell");
    if (cell) {
        // The label and star are made anew on each pass, so the old ones must go or they would
        // pile up in a reused cell. The loop runs over a copy of the list, which removing views
        // cannot disturb.
        const auto parts = cell->contentView()->subviews();
        for (const auto& part : parts) part->removeFromSuperview();
    } else {
        cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "PersonalCell");
        cell->setBackgroundColor(ui::Color::clear());
    }
    const auto& account = searchData.at(static_cast<size_t>(path.row));
    auto name = ui::View::make<ui::Label>(ui::Rect{45, 7, 160, 30});
    name->setBackgroundColor(ui::Color::clear());
    name->setFont(ui::Font::system(14));
    name->setText(account->name.value_or(""));
    auto star = ui::View::make<ui::ImageView>(ui::Rect{280, 12, 20, 20});
    star->setImage(BaseHelperTheme::imageFromBundle(std::string("Contacts"),
                                                    account->following ? "start_yellow_icon" : "start_white_icon"));
    cell->contentView()->addSubview(name);
    cell->contentView()->addSubview(star);
    return cell;
}

void SearchThePublicViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    dataSearchBar->endEditing(true);
    table.deselectRowAtIndexPath(path, true);
    auto page = std::make_shared<ThePublicBodyViewController>();
    page->delegate = asDelegate<ThePublicBodyViewDelegate>();
    page->setTitle(ThePublicBodyViewController::kTitle);
    // The account is set before the push because the page reads it once, while creating its views,
    // and does not refill its labels there later.
    page->setPubAccount(searchData.at(static_cast<size_t>(path.row))->MappingToPersonModel());
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

}  // namespace quv
