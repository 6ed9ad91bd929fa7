/*
 * Shows advertisements as a scrolling list of picture cards and opens an advertisement's page when
 * its card is tapped. createViews builds the background and the table; createEvents empties
 * adArray_ and sends the request, whose success handler appends the reply and reloads the table.
 * Each advertisement is a section with a single row, so the table methods index adArray_ by
 * section and the footers make the gaps between cards. The handlers use the table, so createViews
 * has to come first.
 */
#include "desk/DeskActivityVC.h"

#include "desk/DeskMainViewController.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/UserInfoQuery.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(DeskActivityVC)

namespace {

// Leaves 10 on each side of the card, which setupUI places at x 10.
double cardWidth() {
    return platform::ui::Screen::main().bounds.width() - 20;
}

}  // namespace

// ---- The card ----

DeskActivityCell::DeskActivityCell(std::string reuseIdentifier)
    : TableViewCell(platform::ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    setupUI();
}

// The 40 is the title's share: 10 above it, 20 for the label and 10 below. On a screen 375 wide
// the card is 355 wide, giving 142 + 40 = 182. Keep this in step with setupUI, as the table takes
// its row height from here.
double DeskActivityCell::getCellHeight() {
    return cardWidth() * 0.4 + 40;
}

void DeskActivityCell::setupUI() {
    const double width = cardWidth();
    card_ = View::make<View>(Rect{10, 0, width, getCellHeight()});
    card_->setBackgroundColor(Color::white());
    card_->layer().setCornerRadius(6);
    card_->setClipsToBounds(true);
    contentView()->addSubview(card_);
    titleImageView_ = View::make<platform::ui::ImageView>(Rect{0, 0, width, width * 0.4});
    // The picture fills its 5 to 2 frame without being distorted; clipping cuts off what reaches
    // past the frame and would otherwise cover the title.
    titleImageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    titleImageView_->setClipsToBounds(true);
    card_->addSubview(titleImageView_);
    titleLabel_ = View::make<platform::ui::Label>(Rect{10, titleImageView_->frame().maxY() + 10, width, 20});
    titleLabel_->setTextColor(Color::darkGray());
    titleLabel_->setFont(platform::ui::Font::boldSystem(14));
    card_->addSubview(titleLabel_);
    // Fits the card to the title's real bottom edge. With the present sizes this equals
    // getCellHeight, so the card fills its row exactly.
    Rect frame = card_->frame();
    frame.size.height = titleLabel_->frame().maxY() + 10;
    card_->setFrame(frame);
}

// A null model leaves the card showing what it had. A missing title is set as empty text, so a
// reused card does not keep the old one.
void DeskActivityCell::setModel(std::shared_ptr<ADModel> model) {
    model_ = std::move(model);
    if (!model_) return;
    UIImageViewCategory::setImageWithURLStr(titleImageView_, model_->adImage.value_or(""));
    titleLabel_->setText(model_->title.value_or(""));
}

// ---- The list ----

void DeskActivityVC::createViews() {
    setTitle(kTitle);
    configUI();
}

void DeskActivityVC::createEvents() {
    // The success handler appends to the list, so without this a second call would show the
    // advertisements twice.
    adArray_.clear();
    getAdScrollViewDataSource();
}

void DeskActivityVC::configUI() {
    const Rect screen = platform::ui::Screen::main().bounds;
    // Added before the table so that it lies behind it; the table, cells and footers are clear to
    // let it show through.
    background_ = View::make<platform::ui::ImageView>(view()->bounds());
    background_->setImage(BaseHelperTheme::themeImageWithImageName(kBackgroundImage));
    view()->addSubview(background_);
    tableView = View::make<platform::ui::TableView>(Rect{0, 0, screen.width(), screen.height() - 64});
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    view()->addSubview(tableView);
}

void DeskActivityVC::viewWillAppear(bool animated) {
    BaseTableViewLogicViewController::viewWillAppear(animated);
    // Done at each appearance rather than once, because the bar belongs to the navigation
    // controller and is shared with its other screens.
    configNavigtionBar();
}

void DeskActivityVC::configNavigtionBar() {
    auto* nav = navigationController();
    if (!nav) return;
    auto bar = nav->navigationBar();
    // An empty shadow: a clear picture.
    bar->setShadowImage(platform::ui::Image::drawn({1, 1}, 1, [](cairo_t*) {}));
    bar->setBackgroundImage(BaseHelperTheme::themeImageWithImageName(kBarImage));
}

// Success and failure both hide the progress view and end the header's refresh, so neither keeps
// running after the reply. A failure leaves adArray_ and the table as they are and shows no
// message.
void DeskActivityVC::getAdScrollViewDataSource() {
    MainIndexModuleData::requestAD(DeskMainViewController::kBannerPlace,
                                   whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
                                   nullptr, whileShown([this](const std::vector<std::shared_ptr<ADModel>>& list) {
                                       BaseHelperPrompts::hideProgressHudInView(*view());
                                       headerEndRefreshing();
                                       adArray_.insert(adArray_.end(), list.begin(), list.end());
                                       tableView->reloadData();
                                   }),
                                   whileShown([this](const std::string&, int64_t) {
                                       BaseHelperPrompts::hideProgressHudInView(*view());
                                       headerEndRefreshing();
                                   }));
}

std::shared_ptr<platform::ui::TableViewCell> DeskActivityVC::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<DeskActivityCell>(
        table.dequeueReusableCellWithIdentifier(DeskActivityCell::kIdentifier));
    // No reusable cell of this class was available. The look set here is kept through later reuse,
    // so it is needed only once per cell.
    if (!cell) {
        cell = View::make<DeskActivityCell>();
        cell->setBackgroundColor(Color::clear());
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    }
    const long section = indexPath.section;
    // An index outside the list returns the cell without a new model instead of reading past the
    // end.
    if (section >= 0 && section < static_cast<long>(adArray_.size()))
        cell->setModel(adArray_[static_cast<size_t>(section)]);
    return cell;
}

std::shared_ptr<View> DeskActivityVC::viewForFooterInSection(platform::ui::TableView&, long) {
    auto footer = View::make<View>(Rect{0, 0, platform::ui::Screen::main().bounds.width(), 10});
    footer->setBackgroundColor(Color::clear());
    return footer;
}

void DeskActivityVC::didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) {
    // Comes before the range check, so the row does not stay selected when the method returns
    // early.
    table.deselectRowAtIndexPath(indexPath, true);
    const long section = indexPath.section;
    if (section < 0 || section >= static_cast<long>(adArray_.size())) return;
    const auto& ad = adArray_[static_cast<size_t>(section)];
    std::string url = ad->adUrl.value_or("");
    // Only a real address gets the identity query. An advertisement without one still goes on to
    // the web view call, with an empty address.
    if (!url.empty()) url = UserInfoQuery::appendToURL(url);
    goToWebviewWithCpIdOrAppId("", url, ad->title.value_or(""));
}

}  // namespace quv
