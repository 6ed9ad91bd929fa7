/*
 * Shares one opened service with a phone number through a table: section 0 holds the number field,
 * section 1 lists the services and carries the share button as its footer. The list is requested
 * once the events are connected and lands in dataSources_. Taps keep at most one row in
 * selectedRow_, and the share button sends that service's id with the typed number. The number
 * field is remembered when the first cell is built, and both the contact picker and the share
 * action use it. Fields must be created before views are arranged and events connected.
 */
#include "services/ShareCpToPersonViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/TzDeviceHelper.h"
#include "helpers/UIImageCategory.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "services/PhoneContactsViewController.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(ShareCpToPersonViewController)

namespace {

const Color kShareGround = Color::withWhite(0.929);

}  // namespace

// Stacks three bands of 36, 44 and 36 points: heading, number row and the prompt to choose.
// Together they make 116, the height the screen returns for section 0, so a change to one band
// must be carried over there. Widths come from the main screen rather than from the cell, so the
// layout assumes a table as wide as the screen.
ShareCpFirstCell::ShareCpFirstCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    const double w = platform::ui::Screen::main().bounds.width();
    auto top = View::make<View>(Rect(0, 0, w, 36));
    top->setBackgroundColor(Color::withRGBA(0.863, 0.918, 0.953));
    top->addSubview(
        BaseHelperText::plainLabel(Rect(10, 0, w - 20, 36), kHeading, 14, Color::withRGBA(0.094, 0.082, 0.075)));
    auto middle = View::make<View>(Rect(0, 36, w, 44));
    middle->setBackgroundColor(Color::white());
    headerIconBtn_ = View::make<platform::ui::Button>(Rect(10, 2, 40, 40), platform::ui::ButtonType::Custom);
    headerIconBtn_->setImage(UIImageCategory::changeImageColor(BaseHelperTheme::themeImageWithImageName(kPersonIcon),
                                                               Color::withWhite(0.6)));
    // The field starts 5 points after the icon's right edge at 50 and leaves 10 at the right: on a
    // 320 wide screen it is 255 wide.
    inputTextField_ = View::make<platform::ui::TextField>(Rect(55, 2, w - 55 - 10, 40));
    inputTextField_->keyboardType = platform::ui::KeyboardType::PhonePad;
    inputTextField_->returnKeyType = platform::ui::ReturnKeyType::Done;
    inputTextField_->setFont(Font::system(14));
    inputTextField_->setPlaceholder(kPlaceholder);
    middle->addSubview(headerIconBtn_);
    middle->addSubview(inputTextField_);
    auto bottom = View::make<View>(Rect(0, 80, w, 36));
    bottom->setBackgroundColor(kShareGround);
    bottom->addSubview(BaseHelperText::plainLabel(Rect(10, 0, w - 20, 36), kChooseText, 14, Color::withWhite(0.259)));
    for (const auto& band : {top, middle, bottom}) contentView()->addSubview(band);
}

ShareCpSelectCell::ShareCpSelectCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    const double w = platform::ui::Screen::main().bounds.width();
    // The title ends at w - 40 and the icon starts at w - 35, so a long name stays 5 points clear
    // of it.
    titleLB_ = BaseHelperText::plainLabel(Rect(10, 0, w - 50, 44), "", 14, Color::black());
    // Dividing by 2.0 keeps the half point: (44 - 25) / 2.0 is 9.5, where integer division would
    // give 9.
    selectIcon_ = View::make<platform::ui::ImageView>(Rect(w - 35, (44 - 25) / 2.0, 25, 25));
    contentView()->addSubview(titleLB_);
    contentView()->addSubview(selectIcon_);
    // Gives the cell its first icon; it has to follow the creation of selectIcon_, which setChosen
    // uses without a check.
    setChosen(false);
}

// Changes the flag and the icon together so they cannot disagree. The cell does not know about the
// other rows; keeping a single choice is the screen's task.
void ShareCpSelectCell::setChosen(bool chosen) {
    chosen_ = chosen;
    selectIcon_->setImage(BaseHelperTheme::themeImageWithImageName(chosen ? kChosenIcon : kNotChosenIcon));
}

// ---- The screen -----------------------------------------------------------------------------------

void ShareCpToPersonViewController::loadData() {
    // -1 stands for no choice; row numbers start at 0, so 0 could not serve.
    selectedRow_ = -1;
    dataSources_.clear();
}

void ShareCpToPersonViewController::createFields() {
    mainTableView_ = View::make<platform::ui::TableView>(Rect(0, 0, screenSize.width, screenSize.height));
    headerImageView_ = View::make<platform::ui::ImageView>(Rect(0, 0, screenSize.width, 85));
    footer_ = View::make<View>(Rect(0, 0, screenSize.width, 80));
    // Centred across the footer: at a width of 320 it starts at 60. With 20 above and a height of
    // 40, it leaves 20 below in the 80 high footer.
    shareButton_ = View::make<platform::ui::Button>(Rect((screenSize.width - 200) / 2, 20, 200, 40),
                                                    platform::ui::ButtonType::Custom);
}

void ShareCpToPersonViewController::createViews() {
    setTitle(kTitle);
    mainTableView_->setBackgroundColor(kShareGround);
    BaseHelperText::setExtraCellLineHidden(*mainTableView_);
    headerImageView_->setImage(BaseHelperTheme::themeImageWithImageName(kBanner));
    mainTableView_->setTableHeaderView(headerImageView_);
    footer_->setBackgroundColor(kShareGround);
    shareButton_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    shareButton_->layer().setCornerRadius(5);
    shareButton_->setTitle(kShareTitle);
    shareButton_->setTitleColor(Color::white());
    // The footer itself is not added to the view here; the table receives it through
    // viewForFooterInSection.
    footer_->addSubview(shareButton_);
    view()->addSubview(mainTableView_);
}

void ShareCpToPersonViewController::createEvents() {
    shareButton_->addAction(platform::ui::TouchUpInside, weakly(&ShareCpToPersonViewController::sharebuttonClicked));
    mainTableView_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    mainTableView_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    // Comes last so that the data source is already connected when an answer reloads the table.
    loadServices();
}

void ShareCpToPersonViewController::loadServices() {
    // The first callback shows the loading display, and both the success and the failure callback
    // hide it, so each outcome must keep its hide call. A failure leaves dataSources_ as it was
    // and shows the message.
    UserModuleData::requestOpenedBussinesses(
        whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::vector<std::shared_ptr<OpennedBusinessModel>>& items) {
            // The list must be replaced before reloadData, because the row count and the cells are
            // read from it.
            dataSources_ = items;
            BaseHelperPrompts::hideProgressHudInView(*view());
            mainTableView_->reloadData();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

long ShareCpToPersonViewController::numberOfRowsInSection(platform::ui::TableView&, long section) {
    // With no services loaded, section 1 has no rows, yet its footer does not depend on them, so
    // the share button is still supplied.
    return section == 0 ? 1 : static_cast<long>(dataSources_.size());
}

double ShareCpToPersonViewController::heightForRowAtIndexPath(platform::ui::TableView&,
                                                              const platform::ui::IndexPath& ip) {
    return ip.section == 0 ? 116 : 44;
}

double ShareCpToPersonViewController::heightForFooterInSection(platform::ui::TableView&, long section) {
    // The height is read from the footer's own frame, so the 80 set in createFields is the one
    // place to change it.
    return section == 1 ? footer_->frame().height() : 0;
}

std::shared_ptr<View> ShareCpToPersonViewController::viewForFooterInSection(platform::ui::TableView&, long section) {
    return section == 1 ? footer_ : nullptr;
}

std::shared_ptr<platform::ui::TableViewCell> ShareCpToPersonViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& ip) {
    if (ip.section == 0) {
        auto cell = std::dynamic_pointer_cast<ShareCpFirstCell>(
            table.dequeueReusableCellWithIdentifier(ShareCpFirstCell::kIdentifier));
        // The delegate and the icon's action are attached only when the cell is built. Doing this
        // on every pass would add the action again to a reused cell, and one tap would then open
        // the contacts several times.
        if (!cell) {
            cell =
                View::make<ShareCpFirstCell>(platform::ui::TableViewCellStyle::Default, ShareCpFirstCell::kIdentifier);
            cell->inputTextField()->delegate = asDelegate<platform::ui::TextFieldDelegate>();
            // Kept so that the contact picker and the share button can reach the field without
            // asking the table for its cell.
            inPutTextFiled_ = cell->inputTextField();
            cell->headerIconBtn()->addAction(platform::ui::TouchUpInside,
                                             weakly(&ShareCpToPersonViewController::HeaderIconClicked));
        }
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<ShareCpSelectCell>(
        table.dequeueReusableCellWithIdentifier(ShareCpSelectCell::kIdentifier));
    if (!cell)
        cell = View::make<ShareCpSelectCell>(platform::ui::TableViewCellStyle::Default, ShareCpSelectCell::kIdentifier);
    // The bounds check protects the index into dataSources_; a service without a name gets an
    // empty title.
    if (ip.row >= 0 && static_cast<size_t>(ip.row) < dataSources_.size())
        cell->titleLB()->setText(dataSources_[static_cast<size_t>(ip.row)]->businessName.value_or(""));
    // Set on every pass, because a reused cell may still carry the mark of another row.
    cell->setChosen(ip.row == selectedRow_);
    return cell;
}

// Works as a single choice that can be undone. From no choice, tapping row 2 marks it; tapping row
// 4 clears row 2 and marks row 4; tapping row 4 again clears it and sets selectedRow_ back to -1.
// Taps in section 0 are ignored.
void ShareCpToPersonViewController::didSelectRowAtIndexPath(platform::ui::TableView& table,
                                                            const platform::ui::IndexPath& ip) {
    if (ip.section != 1) return;
    // The table may have no cell to give for a row. Then only selectedRow_ changes, and
    // cellForRowAtIndexPath draws the right mark when that row is next built.
    auto cellAt = [&table](long row) {
        return std::dynamic_pointer_cast<ShareCpSelectCell>(table.cellForRowAtIndexPath({1, row}));
    };
    if (selectedRow_ == ip.row) {
        if (auto cell = cellAt(ip.row)) cell->setChosen(false);
        selectedRow_ = -1;
        return;
    }
    if (selectedRow_ >= 0) {
        if (auto previous = cellAt(selectedRow_)) previous->setChosen(false);
    }
    if (auto cell = cellAt(ip.row)) cell->setChosen(true);
    selectedRow_ = ip.row;
}

// ---- Editing the number ---------------------------------------------------------------------------

void ShareCpToPersonViewController::textFieldDidBeginEditing(platform::ui::TextField&) {
    // Keeps at most one recognizer on the table, since a second would replace tapGesture_ and
    // leave the first one attached with nothing to remove it.
    if (tapGesture_) return;
    // Attached only while the number is being edited, so that a tap on the table ends the editing.
    tapGesture_ =
        std::make_shared<platform::ui::TapGestureRecognizer>(weakly(&ShareCpToPersonViewController::tableTaped));
    mainTableView_->addGestureRecognizer(tapGesture_);
}

void ShareCpToPersonViewController::textFieldDidEndEditing(platform::ui::TextField&) {
    if (!tapGesture_) return;
    // Detached before the reset, because the table is given the raw pointer and needs the object
    // to exist.
    mainTableView_->removeGestureRecognizer(tapGesture_.get());
    tapGesture_.reset();
}

bool ShareCpToPersonViewController::textFieldShouldReturn(platform::ui::TextField& field) {
    // Giving up focus ends the editing, and textFieldDidEndEditing then takes the tap recognizer
    // away.
    field.resignFirstResponder();
    return true;
}

void ShareCpToPersonViewController::tableTaped() {
    view()->endEditing(true);
}

void ShareCpToPersonViewController::HeaderIconClicked() {
    auto* nav = navigationController();
    if (!nav) return;
    auto contacts = std::make_shared<PhoneContactsViewController>();
    // Held weakly so the picker's callback does not keep the field alive; if the field is gone,
    // the picked number is dropped. Otherwise it replaces whatever was typed.
    std::weak_ptr<platform::ui::TextField> field = inPutTextFiled_;
    contacts->selectAction = [field](const std::string& phone) {
        if (auto f = field.lock()) f->setText(phone);
    };
    nav->pushViewController(contacts, true);
}

// ---- Sharing -----------------------------------------------------------------------------------

void ShareCpToPersonViewController::sharebuttonClicked() {
    auto field = inPutTextFiled();
    // Before the first cell is built there is no field; that counts as an empty number and leads
    // to the same prompt.
    const std::string typed = field ? field->text() : std::string();
    // Blanks and line breaks alone count as no number. This check comes before the one for the
    // service, so with both missing only the number is asked for.
    if (platform::text::trimWhitespaceAndNewlines(typed).empty()) {
        showProgressHud(std::string(kNoPhoneText), false, true);
        return;
    }
    // Covers no choice at all as well as a row beyond the end of the current list, so the index
    // used in the request is valid.
    if (selectedRow_ < 0 || static_cast<size_t>(selectedRow_) >= dataSources_.size()) {
        showProgressHud(std::string(kNoChoiceText), false, true);
        return;
    }
    UserModuleData::requestShareBussinessByBussId(
        dataSources_[static_cast<size_t>(selectedRow_)]->businessId, typed,
        whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::shared_ptr<RootModel>&) {
            // The loading display is removed before the alert of shared() appears.
            BaseHelperPrompts::hideProgressHudInView(*view());
            shared();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

void ShareCpToPersonViewController::shared() {
    // The first button has no action, so the screen stays with its number and choice for another
    // share; only the second one leaves.
    platform::ui::AlertView::showWithActions(std::nullopt, std::string(kSharedText), {.title = kShareAgainTitle},
                                             {{.title = kHomeTitle, .action = [] {
                                                   auto window = UIApplicationAppInfo::mainWindow();
                                                   auto root = window ? window->rootViewController() : nullptr;
                                                   if (!root) return;
                                                   // The drawer is closed in the completion, after the
                                                   // presented screens are gone. The block captures
                                                   // nothing and looks the window up again, so it does
                                                   // not depend on this screen still existing. If the
                                                   // root is not a drawer, the dismissal is all that
                                                   // happens.
                                                   root->dismissViewController(true, [] {
                                                       auto main = UIApplicationAppInfo::mainWindow();
                                                       auto* drawer = dynamic_cast<platform::ui::DrawerController*>(
                                                           main ? main->rootViewController().get() : nullptr);
                                                       if (drawer) drawer->closeLeft(true);
                                                   });
                                               }}});
}

}  // namespace quv
