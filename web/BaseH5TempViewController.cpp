#include "web/BaseH5TempViewController.h"

#include "data/DataConfig.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "platform/ui/View.h"
#include "session/QuvGlobal.h"
#include "session/RoleModel.h"
#include "web/bridge/QuvJSBridge.h"

namespace quv {

namespace {

const bool registered = platform::ClassRegistry<platform::ui::ViewController>::add(
    BaseH5TempViewController::kClassName, [] { return std::make_shared<BaseH5TempViewController>(); });

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string BaseH5TempViewController::getUserInfo() {
    (void)registered;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    const RoleModel empty;
    const RoleModel& r = role ? *role : empty;
    const std::string ctx = DataConfig::GET_BASE_URL() + "/" + DataConfig::GET_H5_PATH();
    using platform::text::scriptStringLiteral;
    return "<script type='text/javascript'> var global = {ctx:" + scriptStringLiteral(ctx) +
           ",schoolId:" + std::to_string(r.schoolId) + ",userId:" + std::to_string(r.roleId) +
           ",areaAbb:" + scriptStringLiteral(r.areaAbb) + ",userType:" + std::to_string(r.roleType) +
           ",accountType:" + std::to_string(r.roleType) + ",userName:" + scriptStringLiteral(r.roleName) +
           ",device:'ios'};</script>";
}

void BaseH5TempViewController::viewDidLoad() {
    auto root = view();
    webView_ = std::make_shared<platform::WebView>(platform::ui::Rect{{0, 0}, root->bounds().size});
    webView_->setAutoresizingMask(platform::ui::FlexibleWidth | platform::ui::FlexibleHeight);
    webView_->delegate = std::shared_ptr<platform::WebViewDelegate>(sharedController(), this);
    QuvJSBridge::setPersentViewController(*webView_, sharedController());
    root->addSubview(webView_);
    loadPage();
}

bool BaseH5TempViewController::shouldStartLoad(platform::WebView& webView,
                                               const platform::WebNavigationAction& action) {
    return QuvJSBridge::webView(webView, action) == QuvJSBridge::kNoCommand;
}

void BaseH5TempViewController::loadPage() {
    platform::Bundle& bundle = platform::Bundle::main();
    auto path = bundle.pathForResource(directory + "/" + index.value_or("index"), "html");
    auto page = path ? platform::sandbox::readFile(*path) : std::nullopt;
    if (!page) {
        platform::console::log("local page not found in " + directory);
        return;
    }
    replaceAll(*page, kUserInfoPlaceholder, getUserInfo());
    webView_->loadHTMLString(*page, "file://" + bundle.resourcePath().string() + "/");
}

}  // namespace quv
