#include "contacts/PersonDetailViewController.h"

#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(PersonDetailViewController)

// Makes the detail screen of the route's "person" (a PersonModel, when
// given), then goes as the generic route goes.
class RouterForPersonDetailViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto detail = std::make_shared<PersonDetailViewController>();
        if (auto* person = route::valueOf<std::shared_ptr<PersonModel>>(parameters, "person"))
            detail->setPerson(*person);
        navigationViewController = detail;
        navigate(detail);
    }
};

QUV_REGISTER_ROUTE(RouterForPersonDetailViewController)

}  // namespace quv
