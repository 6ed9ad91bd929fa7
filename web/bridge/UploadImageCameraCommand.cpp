// uploadImageCamera: the camera or the library, as the person chooses, then as
// camera or uploadImage.
#include "web/bridge/BridgePictures.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::QuvJSBridge {

namespace {

void uploadImageCameraCommand(const Invocation& call) {
    call.state->maxImgNumber = pictureLimit(call.address.count);
    capturePhoto(call.webView);
}

}  // namespace

QUV_BRIDGE_COMMAND(kUploadImageCamera, uploadImageCameraCommand)

}  // namespace quv::QuvJSBridge
