// getClasses: the role's classes as cached, answered as
// getClasses([{"classId":"<id>", "className":"<name>"},...]).
#include "platform/foundation/Text.h"
#include "session/BasicModuleData.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::QuvJSBridge {

namespace {

constexpr const char* kNoClassesText = "您的班级信息为空，请刷新通讯录后再试";

// The id is sent as a quoted string too: class 7 named A becomes {"classId":"7", "className":"A"}.
// Both values go through stringArgument, so a quote in a name cannot end the literal early.
void callbackClassesDataToJs(platform::WebView& web, const std::vector<std::shared_ptr<ClassModel>>& classes) {
    std::string objects;
    for (const auto& model : classes) {
        if (!objects.empty()) objects += ",";
        objects += "{\"classId\":" + stringArgument(std::to_string(model->classId)) +
                   ", \"className\":" + stringArgument(model->name) + "}";
    }
    answer(web, callScript("getClasses", {"[" + objects + "]"}));
}

void getClassesCommand(const Invocation& call) {
    auto classes = BasicModuleData::sharedBasicModuleData()->localClassList();
    // Null entries are dropped before the test, so a list of nothing but nulls gets the prompt,
    // and the loop above can dereference each model.
    std::erase(classes, nullptr);
    if (classes.empty()) {
        prompt(*call.state, kNoClassesText);
        return;
    }
    callbackClassesDataToJs(*call.webView, classes);
}

}  // namespace

QUV_BRIDGE_COMMAND(kGetClasses, getClassesCommand)

}  // namespace quv::QuvJSBridge
