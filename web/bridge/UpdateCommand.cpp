// update: the page names the presenting screen's title.
#include <nlohmann/json.hpp>

#include "platform/foundation/Text.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/ViewController.h"
#include "web/bridge/BridgeValues.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::QuvJSBridge {

namespace {

void updateCommand(const Invocation& call) {
    const std::string title = textValue(*call.json, "navigationTitle");
    if (platform::text::isBlank(title)) return;
    if (auto screen = call.presenter()) screen->navigationItem()->setTitle(title);
}

}  // namespace

QUV_BRIDGE_COMMAND(kUpdate, updateCommand)

}  // namespace quv::QuvJSBridge
