// image/save: the picture of an address into the photo album.
#include "web/bridge/BridgePictures.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::QuvJSBridge {

namespace {

void imageSaveCommand(const Invocation& call) {
    savePictureAt(call.state, call.text, true);
}

}  // namespace

QUV_BRIDGE_COMMAND(kImageSave, imageSaveCommand)

}  // namespace quv::QuvJSBridge
