/*
 * Lays out two table screens by hand: an about page with fixed rows, and a feature list filled
 * from a public vector. On the about page the row titles double as keys: the cell builder and the
 * tap handler both compare the text taken from dataSource_, so a title that is reworded must be
 * changed in all these places. The version check runs once in viewDidLoad and leaves a flag that
 * the cell builder reads later. Taps leave the screen either by a direct push or through the route
 * helper.
 */
#include "settings/setup/AboutViewController.h"

#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperFolders.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "settings/web/QuvWebViewController.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(AboutViewController)
QUV_REGISTER_SCREEN(IntroduceViewController)

namespace {

// Makes a new view on each call, so no two rows share one accessory view.
std::shared_ptr<ui::ImageView> settingsArrow() {
    auto arrow =
        ui::View::make<ui::ImageView>(BaseHelperTheme::imageFromBundle(std::string("Settings"), "arrow_right"));
    arrow->setFrame(Rect(0, 0, 12, 20));
    arrow->setBackgroundColor(Color::clear());
    return arrow;
}

std::shared_ptr<ui::Label> aboutLine(const Rect& frame, const std::string& text) {
    auto label = ui::View::make<ui::Label>(frame);
    label->setText(text);
    label->setTextColor(Color::black());
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setFont(ui::Font::system(17));
    return label;
}

}  // namespace

std::string AboutViewController::screenTitle() {
    return "关于" + AlertHelperView::brandTitle();
}

std::string AboutViewController::clientName() {
    return AlertHelperView::brandTitle() + "iOS客户端";
}

void AboutViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(screenTitle());
    // Compares version strings only: "1.0" gives false and "1.1" gives true. Cells read the flag
    // while they are built, so a later change to it shows only after the table reloads.
    needUpdateVersion_ = needUpdateVersionFor(BaseHelperFolders::appVersionNum());
}

void AboutViewController::createViews() {
    const double width = ui::Screen::main().bounds.width();
    auto icon = ui::View::make<ui::ImageView>(BaseHelperTheme::imageFromBundle(std::string("Settings"), "about_icon"));
    // Centres the 90-point icon: a width of 320 gives x = 115, which leaves 115 on either side.
    icon->setFrame(Rect((width - 90) / 2, 35, 90, 90));
    icon->setBackgroundColor(Color::clear());
    view()->addSubview(icon);
    view()->addSubview(aboutLine(Rect(90, 130, 140, 30), clientName()));
    view()->addSubview(aboutLine(Rect(90, 160, 140, 30), "v" + BaseHelperFolders::appVersionNum()));
    // The height is three rows of 44, matching dataSource_ and heightForRowAtIndexPath; another
    // row or a different row height means changing 132 too. The top at 210 leaves 20 points under
    // the version line, which ends at 190.
    table_ = ui::View::make<ui::TableView>(Rect(0, 210, width, 132), ui::TableViewStyle::Plain);
    table_->setDataSource(asDelegate<ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<ui::TableViewDelegate>());
    view()->addSubview(table_);
    // Placed from the bottom edge, unlike the views above. At a screen height of 480 its top is
    // 400, clear of the table's end at 342.
    auto copyright = ui::View::make<ui::Label>(Rect(10, screenSize.height - 80, width - 20, 30));
    copyright->setFont(ui::Font::system(15));
    copyright->setTextAlignment(ui::TextAlignment::Center);
    copyright->setTextColor(Color::withRGBA(0.514, 0.533, 0.533));
    copyright->setText("Copyright © " + AlertHelperView::brandTitle() + " 保留所有权利");
    view()->addSubview(copyright);
}

long AboutViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(dataSource_.size());
}

std::shared_ptr<ui::TableViewCell> AboutViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                              const ui::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier("aboutCell");
    if (!cell) cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Value1, "aboutCell");
    // at() throws std::out_of_range for a row beyond the list, so the row count must keep coming
    // from the same vector.
    const std::string& title = dataSource_.at(static_cast<size_t>(indexPath.row));
    cell->textLabel()->setText(title);
    cell->textLabel()->setFont(ui::Font::system(16));
    // Both branches set the detail text and the accessory because a dequeued cell may come from
    // another row. Without the empty text and the new arrow, a cell that last showed the version
    // state would carry it into "帮助反馈".
    if (title == "检查更新") {
        cell->detailTextLabel()->setFont(ui::Font::system(13));
        cell->detailTextLabel()->setText(needUpdateVersion_ ? kNewVersionText : kCurrentText);
        cell->detailTextLabel()->setTextColor(needUpdateVersion_ ? Color::withRGBA(1.0, 0.378, 0.284)
                                                                 : Color::lightGray());
        cell->setAccessoryView(nullptr);
    } else {
        cell->detailTextLabel()->setText("");
        cell->setAccessoryView(settingsArrow());
    }
    return cell;
}

void AboutViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, false);
    // Rows are told apart by title and not by position, so reordering dataSource_ does not change
    // what a tap opens.
    const std::string& title = dataSource_.at(static_cast<size_t>(indexPath.row));
    auto* nav = navigationController();
    if (title == "功能介绍") {
        // The screen may stand outside a navigation stack; the tap then opens nothing.
        if (nav) nav->pushViewController(std::make_shared<IntroduceViewController>(), true);
    } else if (title == "检查更新") {
        updateAppVersion();
    } else if (title == "帮助反馈") {
        // The signature editor in feedback mode, by name.
        RouteHelper::navigationToVCWithSelf(sharedController(), "SignatureViewController", [](RouteParameters& p) {
            // Values are built with explicit types, so the parameters receive int64_t and
            // std::string where bare literals would give int and const char*.
            p["mySignType"] = int64_t{2};
            p["title"] = std::string("意见反馈");
            p[route::kNavigationType] = uint64_t{route::kPush};
        });
    }
}

void IntroduceViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("功能介绍");
}

void IntroduceViewController::createViews() {
    table_ =
        ui::View::make<ui::TableView>(Rect(0, 0, screenSize.width, screenSize.height), ui::TableViewStyle::Grouped);
    table_->setDataSource(asDelegate<ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<ui::TableViewDelegate>());
    // Entries put into the public vector before the views are created are dropped here. Fill it
    // afterwards and reload the table through mainTable().
    dataSource.clear();
    view()->addSubview(table_);
}

long IntroduceViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(dataSource.size());
}

std::shared_ptr<ui::TableViewCell> IntroduceViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                  const ui::IndexPath& indexPath) {
    // Subtitle style gives the cell its second line. Every text, font and colour is set again
    // below, so a reused cell keeps nothing of its former entry.
    auto cell = table.dequeueReusableCellWithIdentifier("introduceCell");
    if (!cell) cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "introduceCell");
    const auto& entry = dataSource.at(static_cast<size_t>(indexPath.row));
    cell->textLabel()->setText(entry.title);
    cell->textLabel()->setFont(ui::Font::system(15));
    cell->detailTextLabel()->setText(entry.detailTitle);
    cell->detailTextLabel()->setFont(ui::Font::system(12));
    cell->detailTextLabel()->setTextColor(Color::lightGray());
    cell->setAccessoryView(settingsArrow());
    return cell;
}

void IntroduceViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    // Each row leads to the same page: indexPath serves only to clear the selection. Title and
    // address are set before the push, so the page has both when it comes up.
    auto page = std::make_shared<QuvWebViewController>();
    page->setTitle("新增功能介绍");
    // The path starts with a slash, so the configured base is expected to end without one.
    page->setUrlString(platform::Bundle::main().settingString("EducationPortalURL") + "/newmh/home.do?action=index");
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

}  // namespace quv
