// uploadImage: up to N pictures (10 when none is named) from the photo
// library, uploaded and answered.
#include "web/bridge/BridgePictures.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::QuvJSBridge {

namespace {

void uploadImageCommand(const Invocation& call) {
    call.state->maxImgNumber = pictureLimit(call.address.count);
    choosePictureFromAlbum(call.webView);
}

}  // namespace

QUV_BRIDGE_COMMAND(kUploadImage, uploadImageCommand)

}  // namespace quv::QuvJSBridge
