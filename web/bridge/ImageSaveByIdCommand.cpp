// image/saveByImgId: the picture an element of the page shows, by the
// element's id, into the photo album.
#include "platform/devices/WebView.h"
#include "web/bridge/BridgePictures.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::QuvJSBridge {

namespace {

constexpr const char* kNoPictureIdText = "没有提供图片ID，因此无法保存";

void imageSaveByIdCommand(const Invocation& call) {
    if (call.text.empty()) {
        prompt(*call.state, kNoPictureIdText);
        return;
    }
    // The id goes in as a string literal, so it can only name an element.
    const std::string address = call.webView->stringByEvaluatingJavaScriptFromString(
        "document.getElementById(" + stringArgument(call.text) + ").src");
    savePictureAt(call.state, address, false);
}

}  // namespace

QUV_BRIDGE_COMMAND(kImageSaveByImgId, imageSaveByIdCommand)

}  // namespace quv::QuvJSBridge
