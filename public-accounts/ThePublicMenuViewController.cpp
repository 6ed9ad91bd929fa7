#include "public-accounts/ThePublicMenuViewController.h"

#include "contacts/ContactModels.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/grids/TzCollectionCellModel.h"
#include "views/grids/TzIconCollectionView.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(ThePublicMenuViewController)

namespace {

// The grid with the route's "title" and "publicAccountContacts", pushed.
class RouterForThePublicMenuViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto screen = std::make_shared<ThePublicMenuViewController>();
        screen->setTitle(route::text(parameters, "title"));
        if (auto* contacts =
                route::valueOf<std::vector<std::shared_ptr<PersonModel>>>(parameters, "publicAccountContacts"))
            screen->setPublicAccountContacts(*contacts);
        pushTarget(screen);
    }
};

QUV_REGISTER_ROUTE(RouterForThePublicMenuViewController)

}  // namespace

void ThePublicMenuViewController::createViews() {
    grid_ = ui::View::make<TzIconCollectionView>(ui::Rect{{0, 0}, screenSize});
    auto items = std::make_shared<TzIconCollectionView::ItemList>();
    for (const auto& contact : publicAccountContacts_) {
        if (!contact) continue;
        auto item = std::make_shared<TzCollectionCellModel>();
        if (contact->avatarThumb) item->iconName = *contact->avatarThumb;
        item->titleName = contact->name;
        items->push_back(item);
    }
    grid_->setDataSource(items);
    view()->addSubview(grid_);
}

}  // namespace quv
