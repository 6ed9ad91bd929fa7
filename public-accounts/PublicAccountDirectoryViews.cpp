/*
 * Draws the category column and the account list of the directory and reports taps to their
 * owners. Both views follow one pattern: the constructor makes a table filling the view, create()
 * connects the table to the view, and the rows come from an array the owner replaces before
 * reloading. The delegates are held weakly, so a tap after the owner has gone does nothing. The
 * account list also shares its pictures across the process and finds a follow button's row from
 * the button's position, since cells are reused for different rows.
 */
#include "public-accounts/PublicAccountDirectoryViews.h"

#include <cairo.h>

#include <map>
#include <mutex>
#include <string>

#include "data/Edition.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "public-accounts/PublicAccountData.h"
#include "public-accounts/PublicAccountListViewDelegate.h"
#include "public-accounts/SideTableViewDelegate.h"

namespace quv {

namespace ui = platform::ui;

namespace {

// Used for both the cells and the table behind them, so the area below the last category has the
// same colour as an unselected row.
const ui::Color kColumnColour = ui::Color::withRGB255(231, 234, 239);
const ui::Color kColumnSelectedColour = ui::Color::withRGB255(202, 207, 213);

// The picture drawn into a square of that side, as a button shrinks an image
// larger than the room its insets leave.
std::shared_ptr<ui::Image> fitted(const std::shared_ptr<ui::Image>& image, double side) {
    // A missing picture stays null, so callers can pass on what the bundle gave without checking
    // it.
    if (!image) return nullptr;
    return ui::Image::drawn({side, side}, 2, [image, side](cairo_t* cr) {
        image->draw(cr, ui::Rect{0, 0, side, side});
    });
}

// Called from the views' constructors, after the ui::View base has received its frame. The table
// takes that size and starts out clear; an owner that wants a colour sets it afterwards.
template <class Owner>
std::shared_ptr<ui::TableView> fillingTable(Owner& owner) {
    auto table = ui::View::make<ui::TableView>(ui::Rect{{0, 0}, owner.frame().size}, ui::TableViewStyle::Plain);
    table->setBackgroundColor(ui::Color::clear());
    owner.addSubview(table);
    return table;
}

}  // namespace

// ---- The category column ----

PublicTypeViewCell::PublicTypeViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    // The table's own highlight is off because setSelected shows the selection by recolouring the
    // label.
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // As high as the row, so the label's background colours the row's full height.
    titleLabel = ui::View::make<ui::Label>(ui::Rect{0, 0, 80, SideTableView::kRowHeight});
    titleLabel->setFont(ui::Font::boldSystem(14));
    titleLabel->setTextColor(ui::Color::withRGB255(42, 43, 45));
    titleLabel->setTextAlignment(ui::TextAlignment::Center);
    titleLabel->setBackgroundColor(kColumnColour);
    contentView()->addSubview(titleLabel);
}

void PublicTypeViewCell::setSelected(bool selected, bool animated) {
    ui::TableViewCell::setSelected(selected, animated);
    titleLabel->setBackgroundColor(selected ? kColumnSelectedColour : kColumnColour);
}

// Use this rather than the constructor: the table needs a shared pointer to the view, which does
// not exist until construction has finished. A view made without it has a table with no data
// source and no delegate.
std::shared_ptr<SideTableView> SideTableView::create(const ui::Rect& frame, long style) {
    auto view = ui::View::make<SideTableView>(frame);
    view->viewStyle = style;
    view->tableView->setDataSource(view);
    view->tableView->setDelegate(view);
    return view;
}

SideTableView::SideTableView(const ui::Rect& frame) : ui::View(frame) {
    tableView = fillingTable(*this);
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView->setBackgroundColor(kColumnColour);
}

long SideTableView::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(GroupInfoArray.size());
}

std::shared_ptr<ui::TableViewCell> SideTableView::cellForRowAtIndexPath(ui::TableView& table,
                                                                        const ui::IndexPath& indexPath) {
    // The result is null both when no cell waits for reuse and when the waiting cell has another
    // type; either way a new one is made.
    auto cell = std::dynamic_pointer_cast<PublicTypeViewCell>(
        table.dequeueReusableCellWithIdentifier(PublicTypeViewCell::kReuseIdentifier));
    if (!cell) cell = ui::View::make<PublicTypeViewCell>();
    // at() throws if the row is past the end, so the table must be reloaded whenever the array is
    // replaced. A null category shows an empty title.
    const auto& category = GroupInfoArray.at(static_cast<size_t>(indexPath.row));
    cell->titleLabel->setText(category ? category->name : std::string());
    return cell;
}

void SideTableView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    auto listener = delegate.lock();
    // Unlike the cell lookup, a row past the end or a null category is quietly ignored here.
    if (!listener || row >= GroupInfoArray.size() || !GroupInfoArray[row]) return;
    listener->tableView(table, indexPath, *GroupInfoArray[row]);
}

// ---- The account list ----

PublicAccountListView::Pictures PublicAccountListView::Pictures::load() {
    // Read and drawn once per edition: every list of the process shows the same ones.
    static std::mutex mutex;
    // Keyed by edition, so after a change of edition its own pictures are loaded while the earlier
    // ones remain stored.
    static std::map<std::string, Pictures, std::less<>> loaded;
    const std::string running = edition::current();
    // Held until the pictures are stored, so two threads asking at once cannot both load them.
    std::lock_guard<std::mutex> lock(mutex);
    auto found = loaded.find(running);
    // Returns a copy of the struct, but the images behind its shared pointers are the same objects
    // for every list.
    if (found != loaded.end()) return found->second;
    Pictures pictures;
    auto followed = BaseHelperTheme::imageFromBundle(std::string("Contacts"), "follow");
    // Without the "follow" picture the button keeps the default side of 30 by 30.
    if (followed) pictures.side = followed->size();
    // Half the button's width, which is what the cell's insets of a quarter at each side leave:
    // for 30 that is 30 - 7.5 - 7.5 = 15.
    const double room = pictures.side.width / 2;
    pictures.toFollow = fitted(BaseHelperTheme::imageFromBundle(std::string("Contacts"), "add_icon"), room);
    pictures.followed = fitted(followed, room);
    pictures.avatar = BaseHelperTheme::imageFromBundle(std::string("Contacts"), "person_chat");
    loaded.emplace(running, pictures);
    return pictures;
}

PublicAccountViewCell::PublicAccountViewCell(const PublicAccountListView::Pictures& pictures)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier), avatarPlaceholder(pictures.avatar) {
    // The 7.5 above centres the 50 high avatar in the 65 high row.
    iconImgView = ui::View::make<ui::ImageView>(ui::Rect{10, 7.5, 50, 50});
    // Half of the avatar's side, which makes it a circle; the clipping on the next line is what
    // cuts the picture to that shape.
    iconImgView->layer().setCornerRadius(25);
    iconImgView->setClipsToBounds(true);
    titleLabel = ui::View::make<ui::Label>(ui::Rect{70, 13, 134, 20});
    titleLabel->setFont(ui::Font::boldSystem(15));
    descLabel = ui::View::make<ui::Label>(ui::Rect{70, 35, 134, 25});
    descLabel->setFont(ui::Font::system(14));
    descLabel->setTextColor(ui::Color::withRGB255(186, 186, 186));
    // Placed by the screen's width, not the cell's. With a screen 375 wide and a side of 30 the
    // button starts at 265, 80 short of the right edge after its own width, and at 17.5 from the
    // top of the row.
    const ui::Size side = pictures.side;
    const double width = ui::Screen::main().bounds.width();
    followButton = ui::View::make<ui::Button>(ui::Rect{
        width - side.width - 80, (PublicAccountListView::kRowHeight - side.height) / 2, side.width, side.height});
    followButton->setBackgroundColor(ui::Color::clear());
    followButton->setImageEdgeInsets({side.height / 4, side.width / 4, side.height / 4, side.width / 4});
    // Both pictures are set once; setAccount only switches the selected state to choose between
    // them.
    followButton->setImage(pictures.toFollow, ui::StateNormal);
    followButton->setImage(pictures.followed, ui::StateSelected);
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>{iconImgView, titleLabel, descLabel, followButton})
        contentView()->addSubview(view);
}

// Sets each part on every call, including the button's hidden state, because a reused cell still
// shows its previous account. An absent name or description becomes empty text.
void PublicAccountViewCell::setAccount(const PublicAccountRow& account) {
    UIImageViewCategory::setImageWithURLStr(iconImgView, account.thumb, avatarPlaceholder);
    titleLabel->setText(account.name.value_or(""));
    descLabel->setText(account.remarks.value_or(""));
    followButton->setHidden(account.official);
    followButton->setSelected(account.following);
}

// Connects the table after construction for the same reason as SideTableView::create.
std::shared_ptr<PublicAccountListView> PublicAccountListView::create(const ui::Rect& frame, long style) {
    auto view = ui::View::make<PublicAccountListView>(frame);
    view->viewStyle = style;
    view->tableView->setDataSource(view);
    view->tableView->setDelegate(view);
    return view;
}

// The pictures are ready before the table asks for its first cell, which is built from them.
PublicAccountListView::PublicAccountListView(const ui::Rect& frame) : ui::View(frame), pictures_(Pictures::load()) {
    tableView = fillingTable(*this);
}

long PublicAccountListView::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(personArray.size());
}

std::shared_ptr<ui::TableViewCell> PublicAccountListView::cellForRowAtIndexPath(ui::TableView& table,
                                                                                const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<PublicAccountViewCell>(
        table.dequeueReusableCellWithIdentifier(PublicAccountViewCell::kReuseIdentifier));
    if (!cell) {
        // The action is added only when a cell is created. Adding it on each reuse would pile up
        // actions, and one tap would be reported several times.
        cell = ui::View::make<PublicAccountViewCell>(pictures_);
        cell->followButton->addAction(ui::TouchUpInside, weakly(&PublicAccountListView::followTapped));
    }
    if (const auto& account = personArray.at(static_cast<size_t>(indexPath.row))) cell->setAccount(*account);
    return cell;
}

void PublicAccountListView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    // Comes before the checks, so the row loses its highlight even when nobody is listening.
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<size_t>(indexPath.row);
    auto listener = delegate.lock();
    if (listener && row < personArray.size() && personArray[row])
        listener->didSelectAccount(table, indexPath, personArray[row]);
}

// The action carries no row, so the row is found when the tap happens. The button's selected state
// and the account's `following` are left as they are; the pressed button is passed on so the
// listener can update it.
void PublicAccountListView::followTapped(ui::Control& button) {
    const ui::Rect bounds = button.bounds();
    // Converted into the table's coordinates, where rows are 65 high. In row 2, which spans 130 to
    // 195, a button 30 high has its centre at 130 + 17.5 + 15 = 162.5, which leads back to row 2.
    const ui::Point centre = button.convertPoint({bounds.width() / 2, bounds.height() / 2}, tableView.get());
    auto indexPath = tableView->indexPathForRowAtPoint(centre);
    auto listener = delegate.lock();
    auto* pressed = dynamic_cast<ui::Button*>(&button);
    // Gives up when the point lies in no row, the owner is gone or the control is not a button.
    if (!indexPath || !listener || !pressed) return;
    const auto row = static_cast<size_t>(indexPath->row);
    if (row < personArray.size() && personArray[row])
        listener->followButtonAtIndexPath(*tableView, *indexPath, *pressed, personArray[row]);
}

}  // namespace quv
