#include "web/BaseH5TempViewController.h"

#include <cstdio>

#include "data/DataConfig.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/View.h"
#include "session/QuvGlobal.h"
#include "session/RoleModel.h"

namespace quv {

namespace {

const bool registered = platform::ClassRegistry<platform::ui::ViewController>::add(
    BaseH5TempViewController::kClassName, [] { return std::make_shared<BaseH5TempViewController>(); });

// A text as the inside of a single-quoted script string: quotes, backslashes,
// line breaks and the characters that could close the script are escaped.
std::string scriptString(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\'':
                out += "\\'";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '<':
                out += "\\u003c";
                break;
            case '>':
                out += "\\u003e";
                break;
            case '&':
                out += "\\u0026";
                break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += char(c);
                }
        }
    }
    // The line and paragraph separators end a script line.
    for (const char* sep : {"\xE2\x80\xA8", "\xE2\x80\xA9"}) {
        for (size_t at = out.find(sep); at != std::string::npos; at = out.find(sep, at)) {
            out.replace(at, 3, sep[2] == '\xA8' ? "\\u2028" : "\\u2029");
        }
    }
    return out;
}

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
    return "<script type='text/javascript'> var global = {ctx:'" + scriptString(ctx) +
           "',schoolId:" + std::to_string(r.schoolId) + ",userId:" + std::to_string(r.roleId) + ",areaAbb:'" +
           scriptString(r.areaAbb) + "',userType:" + std::to_string(r.roleType) +
           ",accountType:" + std::to_string(r.roleType) + ",userName:'" + scriptString(r.roleName) +
           "',device:'ios'};</script>";
}

void BaseH5TempViewController::viewDidLoad() {
    auto root = view();
    webView_ = std::make_shared<platform::WebView>(platform::ui::Rect{{0, 0}, root->bounds().size});
    webView_->setAutoresizingMask(platform::ui::FlexibleWidth | platform::ui::FlexibleHeight);
    webView_->delegate = std::shared_ptr<platform::WebViewDelegate>(sharedController(), this);
    root->addSubview(webView_);
    loadPage();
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
