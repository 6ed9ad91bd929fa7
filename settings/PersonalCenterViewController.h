#pragma once
// The drawer's left panel, the personal centre. Its rows come with the
// settings feature; what the sign-in needs of it is here: the parents'
// service alert of one edition.
#include <memory>

#include "shell/base/BaseViewController.h"

namespace platform::ui {
class AlertView;
class DrawerController;
}  // namespace platform::ui

namespace quv {

class PersonalCenterViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "PersonalCenterViewController";
    static constexpr const char* kParentServiceMessage =
        "亲爱的家长用户，如果您想要加强师生沟通、促进学生学习、保障学生安全，快快点击右下角的“订购”按钮吧";
    static constexpr const char* kServiceListTitle = "业务办理";

    PersonalCenterViewController() { hideLeftNav = true; }

    // The personal centre shown in the drawer's left panel; nullptr when none.
    static std::shared_ptr<PersonalCenterViewController> shownIn(platform::ui::DrawerController* drawer);

    // The alert with "取消" and "订购"; "订购" presents the service list.
    std::shared_ptr<platform::ui::AlertView> LunvarChangeRolesToParentAlert();
    // The service list titled "业务办理" in a stack of its own, presented over this screen.
    void showServiceList();
};

}  // namespace quv
