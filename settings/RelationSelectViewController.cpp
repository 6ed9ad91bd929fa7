#include "settings/RelationSelectViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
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
    table_ = ui::View::make<ui::TableView>(ui::Rect{{0, 0}, screenSize});
    view()->addSubview(table_);
}

void RelationSelectViewController::createEvents() {
    table_->setDataSource(self<RelationSelectViewController>());
    table_->setDelegate(self<RelationSelectViewController>());
    UserModuleData::requestRelationArray(
        whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::shared_ptr<RelationModel>& reply) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            if (reply) relations_ = reply->relationships;
            table_->reloadData();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            BaseHelperPrompts::showProgressHudInView(*view(), text, code);
        }));
}

std::shared_ptr<ui::TableViewCell> RelationSelectViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                      const ui::IndexPath& ip) {
    auto cell = table.dequeueReusableCellWithIdentifier("RelationCell");
    if (!cell) cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "RelationCell");
    const std::string& relation = relations_.at(ip.row);
    cell->textLabel()->setText(relation);
    cell->setAccessoryType(relation == relationName ? ui::TableViewCellAccessoryType::Checkmark
                                                    : ui::TableViewCellAccessoryType::None);
    return cell;
}

void RelationSelectViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, false);
    if (ip.row >= static_cast<long>(relations_.size())) return;
    if (auto d = delegate.lock()) d->tableViewdidRelationValue(relations_[ip.row]);
    popViewController();
}

}  // namespace quv
