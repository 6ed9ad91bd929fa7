#include "desk/orvin/OvVideoViewController.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(OvVideoViewController)

namespace {

constexpr double kOvVideoBars = 44 + 49;

}  // namespace

void OvVideoViewController::viewDidLoad() {
    BaseWebViewController::viewDidLoad();
    if (!webViewController) return;
    const double applicationHeight =
        platform::ui::Screen::main().bounds.height() - platform::ui::Application::kStatusBarHeight;
    platform::ui::Rect frame = webViewController->frame();
    frame.size.height = applicationHeight - kOvVideoBars;
    webViewController->setFrame(frame);
}

std::string OvVideoViewController::videoAddress() {
    const std::string page = DataConfig::GET_BASE_URL() + "/mobile3/activity/eduResource/wap1.html";
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    if (!global->getIsLogin() || !role) return page + "?userId=0";
    return page + "?userId=" + std::to_string(role->roleId) + "&userType=" + std::to_string(role->roleType) +
           "&area=" + platform::text::percentEncodeUnreserved(role->areaAbb) +
           "&schoolId=" + std::to_string(role->schoolId);
}

}  // namespace quv
