/*
 * Loads the list of relations from the server and shows it as a table with the current relation
 * ticked. A route builds the screen, handing it the opener as delegate and the relation to tick.
 * The request starts once the table is wired to this object, and its reply fills the rows. A tap
 * reports the chosen text to the delegate and leaves the screen.
 */
#include "settings/RelationSelectViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "settings/account/ProfileChoiceLook.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(RelationSelectViewController)

namespace {

// The chooser with the route's "delegate" (the opening screen, when it takes
// the answer) and "relationName", pushed.
class RouterForRelationSelectViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto chooser = std::make_shared<RelationSelectViewController>();
        // The cast gives null when the opener does not implement the delegate interface; the
        // chooser still works then, but a tap only closes it.
        if (auto* opener = route::valueOf<std::shared_ptr<ui::ViewController>>(parameters, "delegate"))
            chooser->delegate = std::dynamic_pointer_cast<RelationSelectViewControllerDelegate>(*opener);
        chooser->relationName = route::text(parameters, "relationName");
        pushTarget(chooser);
    }
};

QUV_REGISTER_ROUTE(RouterForRelationSelectViewController)

}  // namespace

void RelationSelectViewController::createViews() {
    setTitle(kTitle);
    const auto bounds = ui::Screen::main().bounds;
    table_ = ui::View::make<ui::TableView>(
        ui::Rect(0, 0, bounds.width(), bounds.height() - ui::Application::kStatusBarHeight - 44));
    BaseHelperText::setExtraCellLineHidden(*table_);
    view()->addSubview(table_);
}

void RelationSelectViewController::createEvents() {
    table_->setDataSource(self<RelationSelectViewController>());
    table_->setDelegate(self<RelationSelectViewController>());
    UserModuleData::requestRelationArray(
        whileShown([this] { showProgressLoading(); }), whileShown([this](const std::shared_ptr<RelationModel>& reply) {
            hideProgressHud();
            // A null reply adds no rows, yet the progress display is still removed and the table
            // reloaded.
            if (reply) relations_.insert(relations_.end(), reply->relationships.begin(), reply->relationships.end());
            table_->reloadData();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            hideProgressHud();
            showProgressHudWithFailText(text, code);
        }));
}

std::shared_ptr<ui::TableViewCell> RelationSelectViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                       const ui::IndexPath& ip) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    const std::string& relation = relations_.at(ip.row);
    // The comparison is by exact text, so a relation name that matches no entry leaves every row
    // unticked.
    const bool chosen = relation == relationName;
    cell->textLabel()->setText(relation);
    // Tick and colour are set in both cases because a reused cell may still carry those of a
    // chosen row.
    cell->setAccessoryType(chosen ? ui::TableViewCellAccessoryType::Checkmark : ui::TableViewCellAccessoryType::None);
    cell->textLabel()->setTextColor(chosen && ProfileChoiceLook::current().themedChoice
                                        ? BaseHelperTheme::currentThemeColor()
                                        : ui::Color::black());
    return cell;
}

void RelationSelectViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, false);
    // The unchecked index below relies on this test: with five relations only rows 0 to 4 pass.
    // Other rows neither report nor close the screen.
    if (ip.row < 0 || ip.row >= static_cast<long>(relations_.size())) return;
    // The delegate is held weakly, so an opener that is already gone is skipped; locking keeps it
    // alive during the call. It hears the choice before the pop begins.
    if (auto d = delegate.lock()) d->tableViewdidRelationValue(relations_[ip.row]);
    popViewController();
}

}  // namespace quv
