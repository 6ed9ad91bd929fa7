// alert: a plain alert of the page's title and message with one button "好".
#include <nlohmann/json.hpp>

#include "platform/ui/AlertView.h"
#include "web/bridge/BridgeValues.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::QuvJSBridge {

namespace {

void alertCommand(const Invocation& call) {
    platform::ui::AlertView::show(textValue(*call.json, "title"), textValue(*call.json, "msg"), std::string("好"), {},
                                  nullptr);
}

}  // namespace

QUV_BRIDGE_COMMAND(kAlert, alertCommand)

}  // namespace quv::QuvJSBridge
