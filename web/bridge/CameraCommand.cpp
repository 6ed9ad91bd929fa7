// camera: one photo from the camera (a count in the address is ignored).
#include "web/bridge/BridgePictures.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::QuvJSBridge {

namespace {

void cameraCommand(const Invocation& call) {
    call.state->maxImgNumber = 1;
    takeCamera(call.webView);
}

}  // namespace

QUV_BRIDGE_COMMAND(kCamera, cameraCommand)

}  // namespace quv::QuvJSBridge
