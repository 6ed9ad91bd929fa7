#pragma once
// The personal centre and its screens over the shell's main window: a
// signed-in account of chosen roles (each with its own database in the
// test's sandbox), the panel at the left of a side drawer as the
// application builds it, stand-ins for screens of other features, and
// taps through the event layer, against the loopback back end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleFence.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "settings/PersonalCenterViewController.h"
#include "shell/BaseNavigationViewController.h"
#include "shell/base/ScreenClass.h"
#include "tests/login/LoginFixture.h"
#include "tests/support/ReplacedFactories.h"
#include "views/buttons/Buttons.h"

namespace quv::test {

// A screen standing in for another feature's, known by the name it was made for.
class CentreStandIn : public BaseViewController {
public:
    explicit CentreStandIn(std::string madeFor) : madeFor(std::move(madeFor)) {}
    std::string madeFor;
};

// One role of the signed-in test account.
struct CentreRole {
    int64_t id = 0;
    int32_t type = 1;
    uint64_t subRole = 0;
    std::string name;
    std::string school = "青禾实验小学";
    std::string className;
    bool canDelete = false;
    std::string phone = "13800000012";
    int64_t classId = 41;
    int64_t level = 2;
};

class CentreTest : public LoginTest {
protected:
    using RoleSpec = CentreRole;

    void TearDown() override {
        standIns_.restore();
        LoginTest::TearDown();
    }

    static std::shared_ptr<RoleModel> roleOf(const RoleSpec& spec) {
        auto role = std::make_shared<RoleModel>();
        role->roleId = spec.id;
        role->roleType = spec.type;
        role->subRoleType = spec.subRole;
        role->roleName = spec.name;
        role->schoolName = spec.school;
        role->className = spec.className;
        role->canDelete = spec.canDelete;
        role->phone = spec.phone;
        role->accountId = 9001;
        role->joinId = 8000 + spec.id;
        role->areaAbb = "tz";
        role->schoolId = 3101;
        role->classId = spec.classId;
        role->level = spec.level;
        return role;
    }

    // Signs in an account with these roles; the one at `current` is current
    // (checked in the list) and its database open with every table.
    std::shared_ptr<const RoleModel> signIn(const std::vector<RoleSpec>& roles, size_t current = 0) {
        auto user = std::make_shared<UserModel>();
        user->session = "centre-session";
        for (size_t i = 0; i < roles.size(); ++i) {
            auto role = roleOf(roles[i]);
            role->isChecking = i == current;
            user->roles.push_back(role);
        }
        RoleFence::change([&] {
            auto global = QuvGlobal::sharedQuvGlobal();
            global->setUserModel(user);
            global->setCurrentRole(std::make_shared<RoleModel>(*user->roles.at(current)));
            DBHelper::sharedDBHelper()->initWithRole(global->currentRole());
            DBHelper::createAllTable();
        });
        return QuvGlobal::sharedQuvGlobal()->currentRole();
    }

    // The panel as the application builds it: three quarters of the screen
    // wide, in a plain stack, at the left of a drawer around a plain screen.
    struct Panel {
        std::shared_ptr<platform::ui::DrawerController> drawer;
        std::shared_ptr<PersonalCenterViewController> centre;
    };
    Panel mountPanel(bool open = true) {
        Panel panel;
        panel.centre = std::make_shared<PersonalCenterViewController>();
        const auto bounds = platform::ui::Screen::main().bounds;
        panel.centre->view()->setFrame(platform::ui::Rect(0, 0, bounds.width() * 0.75, bounds.height()));
        auto left = std::make_shared<platform::ui::NavigationController>(panel.centre);
        auto centre = std::make_shared<BaseNavigationViewController>(std::make_shared<BaseViewController>());
        panel.drawer = std::make_shared<platform::ui::DrawerController>(centre, left);
        panel.drawer->setLeftSize(bounds.width() * 0.25);
        window->setRootViewController(panel.drawer);
        letTimePass();
        if (open) {
            panel.drawer->openLeft(false);
            letTimePass();
        }
        layOut();
        return panel;
    }
    void layOut() {
        for (const auto& w : platform::ui::Window::windows()) w->layoutIfNeeded();
    }

    // The row titles the panel's table shows, top to bottom (rows below
    // the visible ones as their cells would show them).
    std::vector<std::string> shownRows(const Panel& panel) {
        layOut();
        std::vector<std::string> titles;
        auto table = panel.centre->centerTable();
        for (long row = 0; row < table->numberOfRowsInSection(0); ++row) {
            auto cell = table->cellForRowAtIndexPath({0, row});
            if (!cell) cell = panel.centre->cellForRowAtIndexPath(*table, {0, row});
            titles.push_back(cell->textLabel()->text());
        }
        return titles;
    }
    // The icon button with the title inside the root; nullptr when none.
    // The contrast of the role under the name against the panel's ground (the
    // edition's theme colour under the picture, the side-menu colour without).
    static double roleContrast(PersonalCenterViewController& centre, bool overThemeColour) {
        return contrastOnPanel(centre.userRoleLabel()->textColor(), overThemeColour);
    }
    // The contrast of a colour against the panel's ground.
    static double contrastOnPanel(const platform::ui::Color& ink, bool overThemeColour) {
        const auto luminance = [](const platform::ui::Color& c) {
            const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
        };
        const auto ground =
            overThemeColour ? BaseHelperTheme::currentThemeColor() : BaseHelperTheme::leftMenuThemeColor();
        const double a = luminance(ink), b = luminance(ground);
        return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    }
    // The mean colour of a picture's drawn pixels (those more than half opaque).
    static platform::ui::Color inkOf(const platform::ui::Image& picture) {
        double r = 0, g = 0, b = 0, n = 0;
        const auto size = picture.pixelSize();
        for (int y = 0; y < static_cast<int>(size.height); ++y) {
            for (int x = 0; x < static_cast<int>(size.width); ++x) {
                const auto c = picture.pixel(x, y);
                if (c.a <= 0.5) continue;
                r += c.r, g += c.g, b += c.b, n += 1;
            }
        }
        return n > 0 ? platform::ui::Color::withRGBA(r / n, g / n, b / n) : platform::ui::Color::withRGBA(0, 0, 0, 0);
    }
    static std::shared_ptr<QuvIconTextButton> iconButton(platform::ui::View& root, const std::string& title) {
        for (const auto& view : platform::ui::EventInjector::findAll(
                 [&](const platform::ui::View& v) {
                     auto* button = dynamic_cast<const QuvIconTextButton*>(&v);
                     return button && button->title() == title;
                 },
                 &root))
            return std::dynamic_pointer_cast<QuvIconTextButton>(view);
        return nullptr;
    }
    // Taps the view showing the text inside the root, as laid out now.
    bool tapIn(platform::ui::View& root, const std::string& text) {
        layOut();
        auto found = platform::ui::EventInjector::findByText(text, &root);
        if (!found) return false;
        tap(*found);
        letTimePass();
        return true;
    }
    // The screen at the root of the stack the drawer presents; nullptr when none.
    static std::shared_ptr<platform::ui::ViewController> presentedBy(
        const std::shared_ptr<platform::ui::ViewController>& presenter) {
        auto stack =
            std::dynamic_pointer_cast<platform::ui::NavigationController>(presenter->presentedViewController());
        if (!stack || stack->viewControllers().empty()) return nullptr;
        return stack->viewControllers().front();
    }

    // Screens of other features by name: each makes a CentreStandIn.
    void standInFor(const std::vector<std::string>& names) {
        for (const auto& name : names)
            standIns_.replace(name, [name] { return std::make_shared<CentreStandIn>(name); });
    }

private:
    ReplacedFactories<ScreenRegistry> standIns_;
};

}  // namespace quv::test
