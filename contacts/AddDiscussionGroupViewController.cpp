/*
 * Lists persons in collapsible sections whose presence is decided by the search bar. loadData()
 * fills dataSource_, textDidChange() filters it into searchData_, and the table methods read only
 * searchData_, so there are no sections before the first search. A tap on a section header goes
 * through collapseOrExpand(), which keeps at most one section open, and then reloads the table.
 * Each cell hosts one DiscussionGroupView, found again by its tag, that keeps its own check.
 * createEvents() uses the search bar and the table, so createViews() has to run before it.
 */
#include "contacts/AddDiscussionGroupViewController.h"

#include "contacts/ContactModels.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableViewCell.h"
#include "public-accounts/SystemConfigs.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(AddDiscussionGroupViewController)

// ---- The row ----------------------------------------------------------------------------------

DiscussionGroupView::DiscussionGroupView(const Rect& frame) : ui::View(frame) {
    // Laid out for the 60-point row: 8 above, 44 of picture, 8 below.
    headImageView_ = ui::View::make<ui::ImageView>(Rect(10, 8, 44, 44));
    headImageView_->layer().setCornerRadius(5);
    // The corner radius cuts the picture itself only when the view clips to its bounds.
    headImageView_->setClipsToBounds(true);
    headImageView_->setImage(BaseHelperTheme::themeImageWithImageName("person_chat"));
    nameLabel_ = ui::View::make<ui::Label>(Rect(64, 15, 220, 30));
    nameLabel_->setFont(ui::Font::system(14));
    nameLabel_->setTextColor(Color::black());
    selectButton_ = ui::View::make<ui::Button>(Rect(280, 16, 28, 28));
    selectButton_->setBackgroundImage(BaseHelperTheme::imageFromBundle(std::string("Contacts"), "cell_no_select_icon"),
                                      ui::StateNormal);
    selectButton_->setBackgroundImage(BaseHelperTheme::imageFromBundle(std::string("Contacts"), "cell_select_icon"),
                                      ui::StateSelected);
    // Highlighted shares the selected picture, so the check already shows while a finger is down.
    selectButton_->setBackgroundImage(BaseHelperTheme::imageFromBundle(std::string("Contacts"), "cell_select_icon"),
                                      ui::StateHighlighted);
    // The view owns its button: a button still inside it reaches the view.
    selectButton_->addAction(ui::TouchUpInside, [this](ui::Control& sender) {
        if (sender.superview() == this) selectButtonClick();
    });
    joinLabel_ = ui::View::make<ui::Label>(Rect(240, 15, 60, 30));
    joinLabel_->setText("已加入");
    joinLabel_->setTextAlignment(ui::TextAlignment::Center);
    joinLabel_->setTextColor(Color::lightGray());
    addSubview(headImageView_);
    addSubview(nameLabel_);
    addSubview(selectButton_);
}

void DiscussionGroupView::setContactPersonData(const ContactPersonInfo& info) {
    // Without a picture the current one stays. cellForRowAtIndexPath() leaves headImage unset, so
    // its rows keep the one set in the constructor.
    if (info.headImage) headImageView_->setImage(info.headImage);
    // An absent name counts as empty, and the suffix is still added: a parent named "A" reads
    // "A家长", a parent without a name just "家长".
    const std::string name = info.name.value_or("");
    if (info.type == personType::kParent) {
        nameLabel_->setText(name + "家长");
    } else if (info.type == personType::kStudent) {
        nameLabel_->setText(name + "同学");
    } else {
        nameLabel_->setText(name);
    }
}

void DiscussionGroupView::selectButtonClick() {
    // The button holds the state and isSelected copies it afterwards, so code that changes the
    // button directly must update the field as well.
    selectButton_->setSelected(!selectButton_->isSelected());
    isSelected = selectButton_->isSelected();
}

// ---- The chooser --------------------------------------------------------------------------------

void AddDiscussionGroupViewController::loadData() {
    dataSource_ = SystemConfigs::createGroupTestData();
}

void AddDiscussionGroupViewController::createViews() {
    navItemType(3, false, [] {});
    searchBar_ = ui::View::make<ui::SearchBar>(Rect(0, 0, screenSize.width, 44));
    searchBar_->setPlaceholder("搜索");
    view()->addSubview(searchBar_);
    // Starts right under the 44-point search bar and takes the remaining height.
    table_ = ui::View::make<ui::TableView>(Rect(0, 44, screenSize.width, screenSize.height - 44));
    table_->setBackgroundColor(Color::clear());
    view()->addSubview(table_);
}

void AddDiscussionGroupViewController::createEvents() {
    searchBar_->delegate = asDelegate<ui::SearchBarDelegate>();
    table_->setDataSource(self<AddDiscussionGroupViewController>());
    table_->setDelegate(self<AddDiscussionGroupViewController>());
}

bool AddDiscussionGroupViewController::isMatchWithSeatchText(const std::string& searchText,
                                                             const std::string& originalText) {
    // Compared in UTF-16 units, so a Chinese character in the basic plane is one unit. Searching
    // UTF-8 bytes in order could match bytes scattered over different characters.
    const std::u16string search = platform::text::toUtf16(searchText);
    const std::u16string original = platform::text::toUtf16(originalText);
    size_t from = 0;
    // Each unit is searched for after the previous hit. In "abc", "ac" finds 0 and then 2 and
    // matches; "ca" finds 2, continues from 3 and fails. "aa" needs two separate "a" units. Upper
    // and lower case differ.
    for (char16_t unit : search) {
        const size_t found = original.find(unit, from);
        if (found == std::u16string::npos) return false;
        from = found + 1;
    }
    return true;
}

bool AddDiscussionGroupViewController::isExpanded(long section) const {
    // A section outside the list counts as closed, which lets numberOfRowsInSection() index
    // searchData_ without a check of its own.
    return section >= 0 && section < static_cast<long>(searchData_.size()) && searchData_[section].groupExpand;
}

void AddDiscussionGroupViewController::collapseOrExpand(long section) {
    // The number was captured when the header was built, so it is checked against the present
    // list.
    if (section < 0 || section >= static_cast<long>(searchData_.size())) return;
    // A tap on the open section only closes it and leaves the reload to the caller.
    if (searchData_[section].groupExpand) {
        searchData_[section].groupExpand = false;
        return;
    }
    // Closing all before opening one keeps a single section open: with section 0 open, a tap on
    // section 2 closes 0 and opens 2.
    for (auto& each : searchData_) each.groupExpand = false;
    searchData_[section].groupExpand = true;
    // Row 0 exists only in a group with persons, and the table learns of it through the reload, so
    // the reload must come before the scroll.
    if (!searchData_[section].groupData.empty()) {
        table_->reloadData();
        table_->scrollToRowAtIndexPath(ui::IndexPath::forRow(0, section), ui::TableViewScrollPosition::Top, false);
    }
}

void AddDiscussionGroupViewController::textDidChange(ui::SearchBar& bar, const std::string& text) {
    bar.becomeFirstResponder();
    isSearching_ = true;
    // Returns before the filter runs, so an empty text leaves searchData_ as the last search made
    // it.
    if (text.empty()) {
        isSearching_ = false;
        return;
    }
    // Rebuilt from the full dataSource_, not from the previous result, so deleting a character can
    // bring groups back. The new sections start closed, as groupExpand defaults to false.
    searchData_.clear();
    for (const auto& group : dataSource_)
        if (group && isMatchWithSeatchText(text, group->name.value_or("")))
            searchData_.push_back({.groupName = group->name.value_or(""), .groupData = group->persons});
    table_->reloadData();
}

void AddDiscussionGroupViewController::cancelButtonClicked(ui::SearchBar& bar) {
    isSearching_ = false;
    bar.resignFirstResponder();
}

long AddDiscussionGroupViewController::numberOfRowsInSection(ui::TableView&, long section) {
    // Closing a section works by reporting zero rows; its persons stay in searchData_.
    return isExpanded(section) ? static_cast<long>(searchData_[section].groupData.size()) : 0;
}

std::shared_ptr<ui::View> AddDiscussionGroupViewController::viewForHeaderInSection(ui::TableView&, long section) {
    auto band = ui::View::make<ui::View>(Rect(0, 0, screenSize.width, 30));
    band->setBackgroundColor(Color::withRGB255(239, 239, 237));
    band->layer().setBorderWidth(0.5);
    band->layer().setBorderColor(Color::withRGB255(196, 196, 196));
    auto arrow = ui::View::make<ui::ImageView>(Rect(10, 10, 20, 20));
    // The arrow is chosen once, while the header is being built, so a changed section shows the
    // right one only after a reload.
    arrow->setImage(isExpanded(section) ? BaseHelperTheme::themeImageWithImageName("show_down_icon")
                                        : BaseHelperTheme::themeImageWithImageName("show_left_icon"));
    band->addSubview(arrow);
    auto title = ui::View::make<ui::Button>(Rect(40, 0, screenSize.width - 40, 30));
    title->setTitle(section < static_cast<long>(searchData_.size()) ? searchData_[section].groupName : "");
    title->setTitleColor(Color::withRGB255(99, 99, 99));
    title->titleLabel()->setFont(ui::Font::system(15));
    title->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    title->setTitleEdgeInsets({10, 0, 0, 0});
    title->addAction(ui::TouchUpInside, whileShown([this, section](ui::Control&) {
                         collapseOrExpand(section);
                         // Needed for closing and for empty groups, where collapseOrExpand() does
                         // not reload by itself; it also redraws the arrows.
                         table_->reloadData();
                     }));
    band->addSubview(title);
    return band;
}

std::shared_ptr<ui::TableViewCell> AddDiscussionGroupViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                           const ui::IndexPath& ip) {
    auto cell = table.dequeueReusableCellWithIdentifier("DiscussionGroupCell");
    // The person view is added only to a new cell. A reused cell already contains one, and adding
    // another would stack them.
    if (!cell) {
        cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "DiscussionGroupCell");
        cell->setBackgroundColor(Color::withRGB255(246, 245, 244));
        auto row = ui::View::make<DiscussionGroupView>(Rect(0, 0, table.frame().width(), 60));
        // The lookup below finds the view by this tag, so both numbers must agree.
        row->setTag(1);
        row->delegate = asDelegate<DiscussionViewDelegate>();
        cell->contentView()->addSubview(row);
    }
    auto row = std::dynamic_pointer_cast<DiscussionGroupView>(cell->contentView()->viewWithTag(1));
    // at() throws for a section outside the list, whereas a row outside the group, or a null
    // person, just leaves the view as it was.
    const auto& persons = searchData_.at(ip.section).groupData;
    if (row && ip.row < static_cast<long>(persons.size()) && persons[ip.row]) {
        ContactPersonInfo info;
        info.type = persons[ip.row]->type;
        info.name = persons[ip.row]->name;
        row->setContactPersonData(info);
    }
    return cell;
}

// Tapping the row only drops its highlight; the check changes through the button alone.
void AddDiscussionGroupViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
}

}  // namespace quv
